#pragma once
// The skinned spin button a numeric edit carries: a value text over a
// bitmap with three zones, left (step down), middle and right (step up).
// Its owner edit shows it while read-only and switches its active look with
// its own focus; a click hands the focus back to the edit, a double click or
// a held press on a side zone steps the linked numeric spin.

#include "platform/gui/Controls.h"

class CNumSpin;

class CSpinBtn : public CButton {
    DECLARE_DYNAMIC(CSpinBtn)
public:
    CSpinBtn() = default;
    ~CSpinBtn() override = default;

    // Bitmaps of no zone, the left, middle and right zone; the button takes
    // the size of the first.
    void SetBitmaps(UINT nNone, UINT nLeft, UINT nMiddle, UINT nRight);
    void SetDisabledBitmap(UINT nID) { m_nBmpDisabled = nID; }
    void SetSpin(UINT nSpinID, CNumSpin* pSpin);
    // Active look (middle zone marked) while the owner edit has the focus.
    void SetFocusLook(BOOL bActive);
    BOOL IsActive() const { return m_bActive; }
    // 0 none, 1 left, 2 middle, 3 right.
    int GetZone() const { return m_nZone; }
    // Zone of a client point; 0 outside all three.
    int ZoneAt(CPoint point) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    // One step of the linked spin by the zone: left down, right up.
    void Step();
    void StartTracking(UINT nHoverMs);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nDrawMode = 0;
    LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
    UINT m_nBmpNone = 0;
    UINT m_nBmpLeft = 0;
    UINT m_nBmpMiddle = 0;
    UINT m_nBmpRight = 0;
    UINT m_nBmpDisabled = 0;
    COLORREF m_clrText = RGB(255, 255, 255);
    CFont* m_pFont = nullptr;
    COLORREF m_clrTextDisabled = RGB(155, 155, 155);
    BOOL m_bHasFocus = FALSE;
    BOOL m_bActive = FALSE;
    BOOL m_bPressed = FALSE;
    int m_nRepeatMs = 100;
    int m_nRepeatTimer = 2;
    CRect m_rcLeft, m_rcMiddle, m_rcRight;
    int m_nZone = 0;
    UINT m_nSpinId = 0;
    CNumSpin* m_pSpin = nullptr;
    short m_nWheelDelta = 0;
};
