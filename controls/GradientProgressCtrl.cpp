/*
 * Keeps range, step and position in its own members and mirrors them to the native bar; the bounds
 * and position are atomic so a worker thread can write them. SetPos posts PBM_SETPOS, and its
 * handler lets the native bar take the message and then invalidates, so painting runs on the
 * window's thread. OnPaint reads only the members. For a position outside the range it fills the
 * background; otherwise it fills bands from m_crStart toward m_crEnd up to the done length and can
 * write the percentage on top.
 */
#include "controls/GradientProgressCtrl.h"

#include "controls/MyMemDC.h"
#include "platform/core/Debug.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CGradientProgressCtrl, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(PBM_SETPOS, OnSetPosMessage)
END_MESSAGE_MAP()

CGradientProgressCtrl::CGradientProgressCtrl() : m_crBack(::GetSysColor(COLOR_BTNFACE)) {}

void CGradientProgressCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nPos = nLower;
    // The native bar gets each bound as 16 bits, while the stored members that painting uses keep
    // the full values.
    if (m_hWnd)
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}

void CGradientProgressCtrl::SetPos(int nPos)
{
    int nUpper = m_nUpper;
    // Only the top is clamped; a position at or below the lower bound paints as not started.
    if (nPos > nUpper)
        nPos = nUpper;
    m_nPos = nPos;
    ASSERT(m_hWnd != nullptr);
    if (m_hWnd)
        ::PostMessage(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos), 0);
}

void CGradientProgressCtrl::SetStep(int nStep)
{
    m_nStep = nStep;
    if (m_hWnd)
        SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep));
}

void CGradientProgressCtrl::StepIt()
{
    m_nPos += m_nStep;
    if (m_hWnd)
        SendMessage(PBM_STEPIT);
}

LRESULT CGradientProgressCtrl::OnSetPosMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    // The bar is drawn from m_nPos, which may have moved again since the post.
    Invalidate(FALSE);
    return lResult;
}

void CGradientProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Each atomic is read once, so the range checks and the drawing below use the same values.
    const int nPos = m_nPos;
    const int nLower = m_nLower;
    const int nUpper = m_nUpper;
    // An empty or upside-down range (an upper bound of 0 among them) has
    // nothing to divide: it shows as not started.
    if (nPos <= nLower || nPos > nUpper || nUpper <= nLower || nUpper == 0) {
        CRect rcBack = rc;
        // Inflated by 2 so the fill reaches past every client edge.
        rcBack.InflateRect(2, 2);
        dc.FillSolidRect(&rcBack, m_crBack);
        return;
    }
    const BOOL bVertical = (GetStyle() & PBS_VERTICAL) != 0;
    const float fLength = static_cast<float>(bVertical ? rc.Height() : rc.Width());
    // The done length is the position's share of the upper bound: width 200, position 50 and upper
    // 100 give 100 pixels.
    const int nDone = static_cast<int>(static_cast<float>(nPos) / static_cast<float>(nUpper) * fLength);
    DrawGradient(&dc, rc, nDone, bVertical);
    if (m_bShowPercent) {
        CString str = PercentText(nPos, nLower, nUpper);
        dc.SetTextColor(m_crText);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(str, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

CString CGradientProgressCtrl::PercentText(int nPos, int nLower, int nUpper)
{
    CString str;
    if (nUpper <= nLower)
        return str;
    float fPercent = static_cast<float>(nPos - nLower) * 100.0f / static_cast<float>(nUpper - nLower);
    // Whole at the upper bound: in 0..200, position 200 gives "100 %" and position 50 gives "25.00
    // %".
    str.Format(nPos == nUpper ? "%3.0f %%" : "%3.2f %%", static_cast<double>(fPercent));
    return str;
}

void CGradientProgressCtrl::DrawGradient(CDC* pDC, const CRect& rcClient, int nDone, BOOL bVertical)
{
    CMyMemDC memDC(pDC);
    const int r0 = GetRValue(m_crStart), g0 = GetGValue(m_crStart), b0 = GetBValue(m_crStart);
    const int dr = GetRValue(m_crEnd) - r0, dg = GetGValue(m_crEnd) - g0, db = GetBValue(m_crEnd) - b0;
    // There is one band per step of the largest channel difference. Red to blue differs by 255 in
    // two channels, so there are 255 bands; a width of 510 makes each band 2 pixels, and band i
    // takes r0 + i * fr and likewise for green and blue.
    const int nBands = std::max({std::abs(dr), std::abs(dg), std::abs(db), 1});
    const int nLength = bVertical ? rcClient.Height() : rcClient.Width();
    const float fBand = static_cast<float>(nLength) / static_cast<float>(nBands);
    const float fr = static_cast<float>(dr) / nBands, fg = static_cast<float>(dg) / nBands,
                fb = static_cast<float>(db) / nBands;
    auto span = [&](int nFrom, int nTo) {
        return bVertical ? CRect(rcClient.left, nFrom, rcClient.right + 1, nTo)
                         : CRect(nFrom, rcClient.top, nTo, rcClient.bottom + 1);
    };
    for (int i = 0; i < nBands; ++i) {
        int nFrom = static_cast<int>(static_cast<float>(i) * fBand);
        int nTo = static_cast<int>(static_cast<float>(i + 1) * fBand);
        COLORREF cr = RGB(static_cast<BYTE>(r0 + i * fr), static_cast<BYTE>(g0 + i * fg),
                          static_cast<BYTE>(b0 + i * fb));
        CBrush brush(cr);
        CRect rcBand = span(nFrom, nTo);
        memDC.FillRect(&rcBand, &brush);
        // A band is painted whole before this check, so the done part ends on a band boundary.
        // With 2-pixel bands and nDone 101, the band from 100 to 102 is drawn and the background
        // starts at 102.
        if (nTo > nDone) {
            CRect rcRest = span(nTo, nLength);
            memDC.FillSolidRect(&rcRest, m_crBack);
            break;
        }
    }
}

BOOL CGradientProgressCtrl::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, because OnPaint covers the client area itself with the background or with
    // bands plus the rest.
    return TRUE;
}

HBRUSH CGradientProgressCtrl::CtlColor(CDC*, UINT)
{
    return nullptr;
}
