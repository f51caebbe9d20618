#pragma once
// A report list that draws every row itself: colours per column and per
// cell, a fixed row height, and its own header painted with a vertical
// gradient and the column titles. Column dividers cannot be dragged and
// most navigation keys are swallowed. Texts use the application's shared
// list font of the interface language.

#include "platform/gui/ListView.h"

#include <vector>

// One colour rule; column rules carry no row.
struct ListColorEntry {
    int nRow;
    int nCol;
    COLORREF rgb;
};

class CHeaderCtrlCl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CHeaderCtrlCl)
public:
    std::vector<CString> m_astrHeading;  // titles in column order
    CString m_strFormat;                 // per column: '0' left, '1' centred, '2' right
    int m_nBkR = 180, m_nBkG = 179, m_nBkB = 179;  // the gradient's top row
    int m_nGradient = 3;                 // taken from each component per row
    float m_fHeightFactor = 1.0f;
    int m_nFontHeight = 15;
    int m_nFontWidth = 0;
    COLORREF m_crText = RGB(0, 0, 0);

protected:
    // One column's face: the gradient from top to bottom (inclusive).
    void PaintGradient(CDC& dc, int left, int right, int top, int bottom) const;
    afx_msg void OnPaint();
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CListCtrlCl : public CListCtrl {
    DECLARE_DYNAMIC(CListCtrlCl)
public:
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    // The titles go; the alignment codes stay.
    BOOL ClearHeadings();
    void SetHeaderBkColor(int R, int G, int B, int nGradient);
    void SetHeaderHeight(float fFactor);
    void SetHeaderFontHW(int nHeight, int nWidth);
    void SetHeaderTextColor(COLORREF cr);
    // Measures the rows again at once.
    void SetRowHeight(int nHeight);
    BOOL SetTextColor(COLORREF cr);
    void SetFontHW(int nHeight, int nWidth);
    void SetColumnBkColor(int nCol, COLORREF cr);
    void SetColumnTextColor(int nCol, COLORREF cr);
    // One cell entry per column the header has now.
    void SetRowBkColor(int nRow, COLORREF cr);
    void SetRowTextColor(int nRow, COLORREF cr);
    // Only one cell at a time carries such a colour: earlier cell and row
    // entries of the kind go.
    void SetCellBkColor(int nCol, int nRow, COLORREF cr);
    void SetCellTextColor(int nCol, int nRow, COLORREF cr);
    BOOL FindColumnBkColor(int nCol, COLORREF& cr) const;
    BOOL FindColumnTextColor(int nCol, COLORREF& cr) const;
    BOOL FindCellBkColor(int nCol, int nRow, COLORREF& cr) const;
    BOOL FindCellTextColor(int nCol, int nRow, COLORREF& cr) const;

    CHeaderCtrlCl& Header() { return m_header; }
    int GetRowHeight() const { return m_nRowHeight; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

protected:
    CHeaderCtrlCl m_header;
    int m_nRowHeight = 0;
    std::vector<ListColorEntry> m_listColumnBk;
    std::vector<ListColorEntry> m_listCellBk;
    std::vector<ListColorEntry> m_listColumnText;
    std::vector<ListColorEntry> m_listCellText;
    COLORREF m_crText = RGB(0, 0, 0);
    int m_nFontHeight = 12;
    int m_nFontWidth = 0;
};
