#pragma once
// The skinned slider of every page: a channel bitmap with a thumb bitmap
// moving along it, drawn off screen without flicker. Vertical unless told
// otherwise; position 0 is at the top (or left). Takes the mouse, the keys
// and the wheel, shows its focus by the active thumb (shared with a buddy
// numeric edit) and tells its parent only by posted messages carrying the
// raw position: UM_SLIDER_MOVING while it moves (at most every 50 ms, and
// on gaining the focus), UM_SLIDER_MOVED when a drag, key or wheel turn ends.

#include "model/ControlSeams.h"
#include "platform/gui/Controls.h"

class CNumEdit;

// Where the thumb runs inside the channel, along the slider's axis; pure
// arithmetic, no window.
struct SliderTrack {
    int nChannel = 0;      // channel length along the axis
    int nThumb = 0;        // thumb length along the axis
    int nMarginStart = 0;  // top or left margin
    int nMarginEnd = 0;    // bottom or right margin
    int nMin = 0;
    int nMax = 100;

    int Travel() const { return nChannel - nMarginStart - nMarginEnd - nThumb; }
    int Start() const { return nMarginStart + nThumb / 2; }
    int End() const { return nChannel - nMarginEnd - nThumb / 2; }
    // Pixel of the thumb centre for a position; Start() without travel or
    // range.
    int PositionToPixel(int nPos) const;
    // Position of a centre pixel; the minimum without travel or range.
    int PixelToPosition(int nPixel) const;
    // Where the pointer drags the thumb centre: at most End(), then at least
    // Start().
    int PointerTarget(int nPointer, int nGrabOffset) const;
};

class CBitmapSlider : public CStatic, public CFilterSliderLink {
    DECLARE_DYNAMIC(CBitmapSlider)
public:
    CBitmapSlider();
    ~CBitmapSlider() override;

    // Images. Masked images are drawn through a mask of their transparent
    // colour (0xFF000000: the colour of the image's pixel at x, y). Id 0
    // unloads. FALSE when an image cannot be loaded.
    BOOL SetBitmapChannel(UINT nChannelID, UINT nActiveID = 0, BOOL bTransparent = FALSE,
                          COLORREF clrTransparent = 0xFF000000, int x = 0, int y = 0);
    BOOL SetBitmapThumb(UINT nThumbID, UINT nActiveID = 0, BOOL bTransparent = FALSE,
                        COLORREF clrTransparent = 0xFF000000, int x = 0, int y = 0);
    // The thumb image set last (-1: none yet).
    UINT GetThumbId() const { return m_nThumbId; }
    // Its silhouette becomes the mask of every thumb image.
    void SetBitmapThumbDisabled(UINT nID);

    // The minimum is always 0.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    void SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    // Values count from the bottom: position = maximum - value (value type
    // 10: maximum - (value - 80)), kept within the range.
    void SetValue(int nValue) override;
    int GetValue() const;
    void SetReversedPos(int nValue);
    int GetReversedPos() const { return m_nMax - m_nPos; }
    // 0 plain, 1 and 2 frequency grid (2 from entry 192 up), 10 band gain.
    void SetValueType(int nType) { m_nValueType = nType; }
    void SetFrequency(int nHz) override;
    int GetFrequency();
    int SetPageSize(int nPage);
    void SetMargin(int nLeft, int nTop, int nRight, int nBottom);
    void SetMarginLeft(int n) { m_nMarginLeft = n; }
    void SetMarginTop(int n) { m_nMarginTop = n; }
    void SetMarginRight(int n) { m_nMarginRight = n; }
    void SetMarginBottom(int n) { m_nMarginBottom = n; }
    void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
    // Input on or off (the window stays enabled); ends a drag.
    void Enable(BOOL bEnable = TRUE);
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetDrawFocusRect(BOOL bDraw, BOOL bRedraw = FALSE);
    // Non-zero: mouse moves outside a drag are told by UM_CTRL_MOUSEMOVE.
    void EnableMoveNotify(int nNotify) { m_bMoveNotify = nNotify; }
    void SetBuddyEdit(CNumEdit* pEdit) { m_pBuddyEdit = pEdit; }
    void SetFocusState(BOOL bFocus);
    BOOL GetFocusState() const { return m_bFocusLook; }
    BOOL IsDragging() const { return m_bDragging; }
    void SetUserValue(int n) { m_nUserValue = n; }

    SliderTrack Track() const;

protected:
    void PreSubclassWindow() override;
    void PaintSlider(CDC& dc);
    void DrawChannel(CDC& dc, CDC& imageDC);
    void DrawThumb(CDC& dc, CDC& imageDC, CBitmap& image, CPoint place);
    CPoint ThumbPlace() const;
    int AxisOf(CPoint point) const { return m_bVertical ? point.y : point.x; }
    // A press beside the thumb moves it one step toward the pointer.
    void StepTowardPoint(CPoint point);
    void PostToParent(UINT message);
    void FreeChannel();
    void FreeThumb();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnTakeFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nUserValue = 0;
    CNumEdit* m_pBuddyEdit = nullptr;
    int m_nValueType = 0;
    HCURSOR m_hHandCursor = nullptr;
    BOOL m_bHandCursor = TRUE;
    int m_bMoveNotify = 0;
    CPoint m_ptLastNotify{-1, -1};
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 13;
    CRect m_rcClient;
    int m_nChannelCx = 0, m_nChannelCy = 0;
    int m_nThumbCx = 0, m_nThumbCy = 0;
    int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0, m_nMarginBottom = 0;
    int m_nSavedThumbX = -1, m_nSavedThumbY = -1;
    int m_nGrabOffset = 0;
    BOOL m_bPosChanged = FALSE;
    BOOL m_bVertical = TRUE;
    BOOL m_bHasActiveChannel = FALSE, m_bHasActiveThumb = FALSE;
    BOOL m_bMaskedChannel = FALSE, m_bMaskedThumb = FALSE;
    BOOL m_bThumbLoaded = FALSE, m_bChannelLoaded = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bFocusLook = FALSE;
    BOOL m_bDrawFocusRect = TRUE;
    BOOL m_bEnabled = TRUE;
    CBitmap m_bmpChannel, m_bmpChannelMask;
    CBitmap m_bmpChannelActive, m_bmpChannelActiveMask;
    CBitmap m_bmpThumb, m_bmpThumbMask;
    CBitmap m_bmpThumbActive;
    CBitmap m_bmpThumbSave;
    CBitmap m_bmpThumbDisabled;
    UINT m_nThumbId = static_cast<UINT>(-1);
};
