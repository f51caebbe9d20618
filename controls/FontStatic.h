#pragma once
// A label that draws its text itself in Arial of a chosen pixel height and
// colour, optionally on a filled background, aligned left, centred or right,
// and can blink. Every change asks the parent to repaint the area under it
// so the skin shows through.

#include "platform/gui/Controls.h"

class CFontStatic : public CStatic {
public:
    CFontStatic() = default;

    void SetFont(LPCTSTR lpszFace, int nHeight, COLORREF crText, DWORD dwFlags);
    void SetTextColor(COLORREF crText);
    void SetBkColor(COLORREF crBack);
    void SetFontSize(int nHeight);
    void SetText(LPCTSTR lpszText);
    void SetAlignLeft(BOOL bLeft) { m_bLeft = bLeft; }
    void SetAlignRight(BOOL bRight) { m_bRight = bRight; }
    void SetNumberFormat(int nA, int nB, int nOffset, LPCTSTR lpszSuffix);
    void SetNumber(int n);
    void StartBlink();
    void StopBlink();
    void InvalidateParentArea();

    COLORREF GetTextColor() const { return m_crText; }
    int GetFontSize() const { return m_nHeight; }
    BOOL IsBlinking() const { return m_bBlink; }
    // Alignment the label draws with: DT_LEFT, DT_RIGHT or DT_CENTER.
    UINT GetDrawAlignment() const;

protected:
    void PreSubclassWindow() override;
    void ApplyStyleFlags(DWORD dwFlags);
    void DrawLabel(CDC& dc);
    void DrawNow();

    afx_msg void OnPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    BYTE m_bBold = 1, m_bItalic = 0, m_bUnderline = 0, m_bStrikeOut = 0, m_bStyle5 = 0;
    BYTE m_bFillBack = 0;
    BOOL m_bCenter = TRUE, m_bLeft = FALSE, m_bRight = FALSE;
    CString m_strFace = "Arial";
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    int m_nHeight = 14;
    int m_nNumA = 0, m_nNumB = 0, m_nNumOffset = 0;
    CString m_strSuffix;
    BOOL m_bBlink = FALSE, m_bBlinkPhase = FALSE;
};
