#pragma once
// The status caption: a one-line light text on a dark field that can blink
// between red and its normal colour.

#include "platform/gui/Controls.h"

class CShow_Link : public CButton {
public:
    CShow_Link() = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void StartBlink();
    void StopBlink();
    void SetFont(CFont* pFont) { m_pFont = pFont; }
    void SetText(LPCTSTR lpszText) { SetWindowText(lpszText); }
    BOOL IsBlinking() const { return m_bBlink; }
    BOOL IsBlinkLit() const { return m_bBlinkLit; }
    int GetKind() const { return m_nKind; }
    // The colour the caption is drawn in now.
    COLORREF GetCurrentTextColor() const;

protected:
    void PreSubclassWindow() override;
    void PaintCaption();

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nKind = 0;
    LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
    COLORREF m_crText = RGB(250, 250, 250);
    COLORREF m_crTextDim = RGB(250, 250, 250);
    COLORREF m_crBlink = RGB(255, 0, 0);
    COLORREF m_crBack = RGB(76, 76, 76);
    CFont* m_pFont = nullptr;
    BOOL m_bBlink = FALSE;
    BOOL m_bBlinkLit = FALSE;
};
