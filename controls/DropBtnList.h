#pragma once
// The owner-drawn list inside the drop-down pop-up: dark cells, white
// centred text, a teal highlight that follows the mouse, and optional group
// headers drawn as a bold title with a rule.

#include "platform/gui/Controls.h"

#include <memory>
#include <vector>

struct DropBtnItem {
    BYTE bHeader = 0;
    COLORREF crText = RGB(255, 255, 255);
    COLORREF crSelText = RGB(255, 255, 255);
};

constexpr UINT IDC_DROPBTN_LIST = 1825;

class CDropBtnList : public CListBox {
public:
    CDropBtnList() = default;
    ~CDropBtnList() override;

    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    int AddString(LPCTSTR lpszText);
    int InsertString(int nIndex, LPCTSTR lpszText);
    // Appends an item of group nGroup; nGroup = groups + 1 opens a new group
    // with this item as its header. -1 for a group number further on.
    int AddGroupItem(LPCTSTR lpszText, int nGroup, COLORREF crText, COLORREF crSelText);
    int DeleteString(UINT nIndex);
    void ResetContent();
    void SetLastSel(int n) { m_nLastSel = n; }
    int GetLastSel() const { return m_nLastSel; }
    DropBtnItem* GetDrawnItem() const { return m_pItem; }
    // The record of an item; NULL outside the list.
    const DropBtnItem* GetItemRecord(int nIndex) const;
    int GetGroupCount() const { return m_nGroups; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    int AppendItem(int nGroup, const CString& strText);
    void PrepareRecord(DropBtnItem* pRecord);
    void DeleteAllItems();
    void DrawEntry(CDC& dc, CRect rc, BOOL bHighlight);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    int m_nGroups = 0;
    int m_nLastSel = 0;
    std::vector<std::unique_ptr<DropBtnItem>> m_items;
    CRect m_rcClient;
    CFont* m_pFont = nullptr;
    std::unique_ptr<CFont> m_pBoldFont;
    CString m_strText;
    std::unique_ptr<CPen> m_pPen;
    std::unique_ptr<CBrush> m_pBrush;
    std::unique_ptr<CBrush> m_pSelBrush;
    DropBtnItem* m_pItem = nullptr;
    std::unique_ptr<DropBtnItem> m_pPending;
};
