#pragma once
// Button drawn from up to five skins (normal, pressed, under the pointer,
// disabled, focused) whose window is cut out of a mask bitmap: white mask
// pixels lie outside the window, so the button can have any outline. It
// writes a caption over the skin, can show a tooltip, can act as a check
// box or a radio button of its dialog group, and can repeat while held.
// Without skins it is a plain face with its caption.

#include "platform/gui/Controls.h"

// Posted by a radio-kind skin button that becomes checked to every other
// control of its dialog group (wParam 0, lParam 0).
constexpr UINT UM_SKIN_RADIO_UNCHECK = 0x410;
// Posted every 200 ms to the parent while a button with auto-repeat is held:
// wParam the control id, lParam the repeat parameter.
constexpr UINT UM_SKINBTN_REPEAT = 0x52C;

class CxSkinButton : public CButton {
public:
    CxSkinButton();
    ~CxSkinButton() override;

    // Ids of 0 are left out (disabled: the normal skin). Draw mode 0 own
    // size (the window takes the mask's size), 1 stretched, 2 tiled.
    void SetSkinBitmaps(UINT nNormal, UINT nDown, UINT nOver, UINT nDisabled, UINT nFocus, UINT nMask,
                        short nDrawMode = 1, short nEdge = 0, short nFocusMargin = 0);
    COLORREF SetNormalTextColor(COLORREF cr);
    void SetTipText(const CString& text);
    void SetTipColors(COLORREF crText, COLORREF crBack);
    void EnableAutoRepeat(int nParam);
    void ClearState();
    LRESULT ReleasePress();

    // The outline of a mask: every run of pixels other than crTransparent,
    // row by row from the bottom; NULL for a NULL bitmap.
    HRGN BuildRegionFromMask(HBITMAP hBmp, COLORREF crTransparent);

    BOOL GetChecked() const { return m_bChecked; }
    int GetKind() const { return m_nKind; }
    short GetDrawMode() const { return m_nDrawMode; }
    BOOL HasRegion() const { return m_hRegion != nullptr; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void PaintStateBitmap(CDC* pDC, HBITMAP hBmp, const CRect& r, int nDrawMode);
    void TileBitmap(CDC* pDC, HBITMAP hBmp, const CRect& r);
    void RelayToTip(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HoldsCapture() const { return ::GetCapture() == m_hWnd; }
    BOOL IsUnderScreenPoint(CPoint ptScreen) const { return ::WindowFromPoint(ptScreen) == m_hWnd; }

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRadioUncheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    HCURSOR m_hCursor = nullptr;
    BOOL m_bChecked = FALSE;
    int m_nKind = 0;
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
    CToolTipCtrl m_ToolTip;
    CBitmap m_bmpNormal, m_bmpDown, m_bmpDisabled, m_bmpMask, m_bmpOver, m_bmpFocus;
    short m_nFocusMargin = 0;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crHotText = RGB(255, 0, 0);
    HRGN m_hRegion = nullptr;  // owned by the window once given to it
    int m_nEdge = 0;
    short m_nDrawMode = 1;
    CFont m_font;
    BOOL m_bAutoRepeat = FALSE;
    int m_nRepeatParam = 0;
};
