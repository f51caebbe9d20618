#pragma once
// Skinned button with six state bitmaps (normal, hover, pressed for the
// checked and the unchecked state) plus highlight and disabled looks. Draws
// itself at once through its own DC whenever its look changes and never
// draws a caption. A new button starts checked.

#include "platform/gui/Controls.h"

class CFontStatic;

class CXPButton : public CButton {
public:
    CXPButton();
    ~CXPButton() override;

    void SetBitmaps(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedDown, UINT nNormal, UINT nHover,
                    UINT nDown);
    void SetCheck(BOOL bCheck);
    BOOL GetCheck() const { return m_bChecked; }
    void SetDisabledBitmaps(UINT nChecked, UINT nUnchecked);
    void SetDisabled(BOOL bDisabled);
    void SetHighlightBitmaps(UINT nChecked, UINT nUnchecked);
    void SetHighlight(BOOL bHighlight);
    BOOL GetHighlight() const { return m_bHighlight; }
    void SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColorAlt(COLORREF cr);
    COLORREF GetTextColorAlt() const { return m_crTextAlt; }
    void SetHoverTextColor(COLORREF cr);
    COLORREF GetHoverTextColor() const { return m_crTextHover; }
    void EnableRepeat(BOOL bRepeat) { m_bRepeat = bRepeat; }
    int GetRepeatCount() const { return m_nRepeatCount; }
    void EnableSound(BOOL bSound) { m_bSound = bSound; }
    BOOL IsSoundEnabled() const { return m_bSound; }
    void SetSound(BOOL bSoundName, LPCTSTR lpszName);
    void SetHandCursor(BOOL bHand) { m_bHandCursor = bHand; }
    void SetLinkedLabel(CFontStatic* pLabel) { m_pLinkedLabel = pLabel; }
    void EnableMoveNotify(int nEnable) { m_bMoveNotify = nEnable; }
    BOOL GetHover() const { return m_bHover; }
    // Where the mouse let go of the button, in client coordinates, while its
    // click is being told; (-1, -1) for a click from the keyboard.
    CPoint GetClickPoint() const { return m_ptClick; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void PaintFace();
    void PlayHoverSound();

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crText = 0;
    COLORREF m_crTextAlt = RGB(255, 0, 0);
    COLORREF m_crTextHover = RGB(255, 0, 0);
    UINT m_nBmpNormal = 0, m_nBmpHover = 0, m_nBmpDown = 0;
    UINT m_nBmpCheckedNormal = 0, m_nBmpCheckedHover = 0, m_nBmpCheckedDown = 0;
    UINT m_nBmpDisabledChecked = 0, m_nBmpDisabledUnchecked = 0;
    UINT m_nBmpHighlight = 0, m_nBmpHighlightChecked = 0;
    BOOL m_bSound = FALSE;
    BOOL m_bChecked = TRUE;
    BOOL m_bHighlight = FALSE;
    CFont m_font;
    HCURSOR m_hHandCursor = nullptr;
    BOOL m_bHandCursor = TRUE;
    BOOL m_bHover = FALSE, m_bDown = FALSE;
    CString m_strSound;
    BOOL m_bSoundName = FALSE;
    BOOL m_bDisabled = FALSE;
    BOOL m_bRepeat = FALSE;
    CFontStatic* m_pLinkedLabel = nullptr;
    int m_nRepeatCount = 0;
    int m_bMoveNotify = 0;
    CPoint m_ptLastNotify{-1, -1};
    CPoint m_ptClick{-1, -1};
};
