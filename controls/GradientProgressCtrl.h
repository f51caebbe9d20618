#pragma once
// Progress bar of the bulk transfers and the firmware update, painted as a
// red-to-blue gradient over the done part. The device link's worker thread
// moves it with SetPos, which only stores the position and posts PBM_SETPOS
// to the bar's own window; all drawing happens on the GUI thread.

#include "platform/gui/Controls.h"

#include <atomic>

class CGradientProgressCtrl : public CProgressCtrl {
public:
    CGradientProgressCtrl();
    ~CGradientProgressCtrl() override = default;

    void SetRange(int nLower, int nUpper);
    void SetRange32(int nLower, int nUpper) { SetRange(nLower, nUpper); }
    int GetRangeUpper() const { return m_nUpper; }
    int GetCurrentPos() const { return m_nPos; }
    // Any thread.
    void SetPos(int nPos);
    void SetStep(int nStep);
    void StepIt();
    void SetBkColor(COLORREF crBack) { m_crBack = crBack; }
    void SetShowPercent(BOOL bShow) { m_bShowPercent = bShow; }
    void PaintNow() { OnPaint(); }
    // The percentage text of a position (whole at the upper bound).
    static CString PercentText(int nPos, int nLower, int nUpper);

    std::atomic<int> m_nLower{0};
    std::atomic<int> m_nUpper{100};
    int m_nStep = 10;
    std::atomic<int> m_nPos{0};
    COLORREF m_crStart = RGB(255, 0, 0);
    COLORREF m_crEnd = RGB(0, 0, 255);
    COLORREF m_crBack;
    COLORREF m_crText = 0;
    BOOL m_bShowPercent = FALSE;

protected:
    void DrawGradient(CDC* pDC, const CRect& rcClient, int nDone, BOOL bVertical);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnSetPosMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
