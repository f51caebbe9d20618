// Handle placement and dragging of CFilter on the EQ graphs.

#include "model/FilterHandles.h"

#include "model/AppGlobals.h"
#include "model/ControlSeams.h"
#include "model/Filter.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cmath>

namespace {

// Frequencies from the unit or a file can be 0 or negative; the log axis
// needs them at least 20 Hz.
int PlotX(double hz, int width)
{
    // Raises the frequency to HANDLE_MIN_FREQ before the log axis sees it, so 0 Hz still maps to
    // the left edge.
    return FreqToPlotX(std::max(hz, static_cast<double>(HANDLE_MIN_FREQ)), width);
}

int ClampFreq(int f)
{
    return std::clamp(f, 20, 20000);
}

}  // namespace

// Keeps a high-pass filter at or below limit and a low-pass filter at or above it. For example, in
// the default mode a high-pass drag to 3000 Hz with limit 2000 gives 2000. The tweeter mode lets a
// high-pass filter past limit only at exactly 20000 Hz. RANGE_MODE_HPF_9 does not clamp a
// high-pass target at 20 Hz.
int CrossoverDragTarget(int nRangeMode, int nType, int f, int limit)
{
    const bool bHighPass = (nType == FILTER_HIGH_PASS);
    switch (nRangeMode) {
    case RANGE_MODE_HPF_9:
        if (bHighPass)
            return f > limit ? limit : std::min(f, 20000);
        return f < limit ? limit : ClampFreq(f);
    case RANGE_MODE_HPF_10:
        f = ClampFreq(f);
        return bHighPass ? std::min(f, limit) : std::max(f, limit);
    case RANGE_MODE_HPF_TWEETER:
        f = ClampFreq(f);
        if (!bHighPass)
            return std::max(f, limit);
        if (f > limit)
            return f == 20000 ? 20000 : limit;
        return f;
    default:
        return bHighPass ? std::min(f, limit) : std::max(f, limit);
    }
}

void CFilter::PlaceBandHandle()
{
    const int W = m_nPlotWidth;
    const int H = m_nPlotHeight;
    const double dGain = (m_bEqBypass || m_bOff) ? 0.0 : m_dGain;
    int x = PlotX(m_nFreq, W) - HANDLE_SIZE / 2;
    int y = GainToPlotY(dGain, H) - HANDLE_SIZE / 2;
    // x ends at least -8 and y at least 0, since the -8 clamp on y is overtaken by the second
    // test. Bands with m_nBand 9 and up are held at 0 on the left.
    if (x < -8)
        x = -8;
    if (y < -8)
        y = -8;
    if (y <= 0)
        y = 0;
    // The lowest bands may hang over the left edge; the others stop at it.
    if (x <= 0 && m_nBand >= 9)
        x = 0;

    CRect h(x, y, x + HANDLE_SIZE, y + HANDLE_SIZE);
    // A handle past the right or bottom edge is pinned inside it, with its full HANDLE_SIZE kept.
    if (h.right > W) {
        h.left = W - HANDLE_SIZE;
        h.right = W;
    }
    if (h.bottom > H) {
        h.top = H - HANDLE_SIZE;
        h.bottom = H;
    }
    h.OffsetRect(PLOT_MARGIN_X, PLOT_MARGIN_Y);
    m_rcHandle = h;

    const int R = W + PLOT_MARGIN_X;
    // The label rectangle is moved left when it would cross the right edge R, and to the margin
    // when it would cross the left one. Graphic mode uses narrower offsets because its label shows
    // only the gain.
    if (m_nType == FILTER_PEQ) {
        m_rcLabel.top = h.top + 25;
        m_rcLabel.bottom = h.bottom + 25;
        if (m_bGraphicMode) {
            if (h.right + 20 > R) {
                m_rcLabel.left = R - 50;
                m_rcLabel.right = R;
            } else if (h.left - 20 < PLOT_MARGIN_X) {
                m_rcLabel.left = PLOT_MARGIN_X;
                m_rcLabel.right = h.Width() + 70;
            } else {
                m_rcLabel.left = h.left - 25;
                m_rcLabel.right = h.right + 25;
            }
        } else {
            if (h.right + 80 > R) {
                m_rcLabel.left = R - 160;
                m_rcLabel.right = R;
            } else if (h.left - 60 < PLOT_MARGIN_X) {
                m_rcLabel.left = PLOT_MARGIN_X;
                m_rcLabel.right = h.Width() + 160;
            } else {
                m_rcLabel.left = h.left - 80;
                m_rcLabel.right = h.right + 80;
            }
        }
    } else if (m_nType == FILTER_LOW_SHELF || m_nType == FILTER_HIGH_SHELF) {
        m_rcLabel.top = h.top + 25;
        m_rcLabel.bottom = h.bottom + 25;
        if (h.right + 110 > R) {
            m_rcLabel.left = R - 116;
            m_rcLabel.right = R;
        } else {
            m_rcLabel.left = h.left;
            m_rcLabel.right = h.right + 90;
        }
    }
    // Near the bottom the label goes above the handle.
    if (m_nType <= FILTER_HIGH_SHELF && m_nType >= FILTER_PEQ && h.bottom >= H - 15) {
        m_rcLabel.top = h.top - 25;
        m_rcLabel.bottom = h.bottom - 25;
    }
    // The bandwidth handles take their height from m_rcHandle's centre, so they must be placed
    // after it.
    PlaceBandwidthHandles();
}

// The edges lie at freq × 2^(bw/2) and freq / 2^(bw/2). For example, 1000 Hz with 2 octaves gives
// 2000 and 500 Hz. The handles sit 10 px below the centre for a boost or 0 dB and 10 px above for
// a cut, each pushed 10 px outward horizontally.
void CFilter::PlaceBandwidthHandles()
{
    const int W = m_nPlotWidth;
    const CPoint c = m_rcHandle.CenterPoint();
    const int y = (m_dGain >= 0.0) ? c.y + 10 : c.y - 10;
    const double dEdge = std::pow(2.0, m_dBandwidth / 2.0);
    const double dFreq = std::max(m_nFreq, HANDLE_MIN_FREQ);

    const int fu = static_cast<int>(dFreq * dEdge);
    const int xu = PlotX(fu, W) + PLOT_MARGIN_X + 10;
    m_rcBwHigh = CRect(xu - BW_HANDLE_HALF, y - BW_HANDLE_HALF, xu + BW_HANDLE_HALF, y + BW_HANDLE_HALF);

    // The lower edge of a band above 20 Hz is positive and may lie below 20 Hz.
    const double fl = dFreq / dEdge;
    const int xl = FreqToPlotX(fl, W) + PLOT_MARGIN_X - 10;
    m_rcBwLow = CRect(xl - BW_HANDLE_HALF, y - BW_HANDLE_HALF, xl + BW_HANDLE_HALF, y + BW_HANDLE_HALF);
}

void CFilter::PlaceCrossoverHandle()
{
    const int W = m_nPlotWidth;
    int x = PlotX(m_nFreq, W) - HANDLE_SIZE / 2;
    // An x of -7 stays as it is, and anything lower becomes -8.
    if (x < -7)
        x = -8;
    // A handle that would end past W + 8 is replaced by one spanning W - 8 to W + 8.
    const int y = GainToPlotY(-7.0, m_nPlotHeight);  // the handle sits on the -7 dB line

    CRect h(x, y, x + HANDLE_SIZE, y + HANDLE_SIZE);
    if (W + 8 < x + HANDLE_SIZE)
        h = CRect(W - 8, y, W + 8, y + HANDLE_SIZE);
    h.OffsetRect(PLOT_MARGIN_X, PLOT_MARGIN_Y);
    m_rcHandle = h;

    if (m_nType != FILTER_HIGH_PASS && m_nType != FILTER_LOW_PASS)
        return;
    const int R = W + PLOT_MARGIN_X;
    m_rcLabel.top = h.top - 15;
    if (h.right + 50 > R) {
        m_rcLabel.right = R;
        m_rcLabel.left = R - 66;
    } else {
        m_rcLabel.left = h.left;
        m_rcLabel.right = h.right + 50;
    }
    m_rcLabel.bottom = h.bottom + (m_nType == FILTER_HIGH_PASS ? 25 : 20);
}

void CFilter::BeginDrag(CPoint pt)
{
    // The pointer's offset from the handle centre is kept, so later drags move the centre by the
    // same amount and the handle does not jump to the pointer.
    m_ptDragOffset = CPoint(pt - m_rcHandle.CenterPoint());
}

void CFilter::SetDragOrigin(int x, int)
{
    // Records how far the pointer is from the inner edge of the bandwidth handle being dragged; y
    // is not used.
    if (m_bDragBwLow)
        m_nDragOriginLow = x - m_rcBwLow.right;
    else if (m_bDragBwHigh)
        m_nDragOriginHigh = x - m_rcBwHigh.left;
}

BOOL CFilter::DragHandle(CPoint pt)
{
    if (m_nType == FILTER_HIGH_PASS || m_nType == FILTER_LOW_PASS)
        return FALSE;
    const int W = m_nPlotWidth;
    const int H = m_nPlotHeight;
    // The pointer is turned into plot coordinates within 0 to the plot size. In graphic mode only
    // the gain follows it, and the gain is limited to ±12 dB.
    const int x = std::clamp<int>(pt.x - m_ptDragOffset.x - PLOT_MARGIN_X, 0, std::max(W, 0));
    const int y = std::clamp<int>(pt.y - m_ptDragOffset.y - PLOT_MARGIN_Y, 0, std::max(H, 0));

    const int nOldFreq = m_nFreq;
    const int nOldCode = GetGainCode();
    {
        CParamWriteGuard guard;
        if (!m_bGraphicMode)
            m_nFreq = PlotXToFreq(x, W);
        m_dGain = std::clamp(PlotYToGain(y, H), -12.0, 12.0);
        if (m_dGain == 0.0) {
            m_bOff = 1;
        } else {
            m_bOff = 0;
            m_bEqBypass = 0;
        }
    }

    // A pointer at the top edge counts as a change, so the band is sent.
    const BOOL bChanged = m_nFreq != nOldFreq || GetGainCode() != nOldCode || y == 0;
    // Goes through SetFrequency so the sent frequency steps and the band is marked for sending.
    if (bChanged)
        SetFrequency(m_nFreq, TRUE);
    if (m_nType == FILTER_LOW_SHELF && m_nFreq > 2000)
        SetFrequency(2000, TRUE);
    else if (m_nType == FILTER_HIGH_SHELF && m_nFreq < 2000)
        SetFrequency(2000, TRUE);

    // The gain snaps to the value its code stands for, so the display and the unit agree, and the
    // linked control gets that code.
    const int nCode = GainToCode(m_dGain);
    {
        CParamWriteGuard guard;
        m_dGain = CodeToGain(nCode);
    }
    if (m_pLinkedControl != nullptr)
        m_pLinkedControl->SetValue(nCode);

    PlaceBandHandle();
    PlaceBandwidthHandles();
    RecomputeResponse();
    return bChanged;
}

BOOL CFilter::DragBandwidth(int x, int)
{
    x -= PLOT_MARGIN_X;
    const double dFreq = std::max(m_nFreq, HANDLE_MIN_FREQ);
    const double dPointer = PlotXToFreq(x, m_nPlotWidth);
    double dBandwidth;
    // The bandwidth is 2·log2 of the ratio between pointer and centre frequency. For example, a
    // high-edge drag to 2000 Hz on a 1000 Hz band gives 2 octaves. It is clamped to 0.05 to 3 and
    // then snapped to a table index. The result is TRUE even when neither edge is being dragged.
    if (m_bDragBwLow)
        dBandwidth = 2.0 * std::log10(dFreq / dPointer) / std::log10(2.0);
    else if (m_bDragBwHigh)
        dBandwidth = 2.0 * std::log10(dPointer / dFreq) / std::log10(2.0);
    else
        return TRUE;
    dBandwidth = std::clamp(dBandwidth, 0.05, 3.0);
    SetBandwidthIndex(BandwidthToIndex(dBandwidth));
    return TRUE;
}

BOOL CFilter::DragFrequency(CPoint pt, int limit)
{
    int x = pt.x - m_ptDragOffset.x - PLOT_MARGIN_X;
    // Except in the HPF_10 and tweeter modes, a pointer at or left of the plot's left edge sends a
    // high-pass filter to 20 Hz at once.
    if (m_nRangeMode != RANGE_MODE_HPF_10 && m_nRangeMode != RANGE_MODE_HPF_TWEETER && x <= 0) {
        x = 0;
        if (m_nType == FILTER_HIGH_PASS) {
            // Dragged off the left edge: the high-pass filter is switched off.
            SetFrequency(20, TRUE);
            return TRUE;
        }
    }
    x = std::min(x, m_nPlotWidth);
    const int f = PlotXToFreq(x, m_nPlotWidth);
    // Returns FALSE, with nothing changed, when the frequency is the same or the filter is not a
    // crossover filter.
    if (f == m_nFreq)
        return FALSE;
    if (m_nType != FILTER_HIGH_PASS && m_nType != FILTER_LOW_PASS)
        return FALSE;

    SetFrequency(CrossoverDragTarget(m_nRangeMode, m_nType, f, limit), TRUE);
    // A low-pass filter has its handle and response redone once more after SetFrequency.
    if (m_nType == FILTER_LOW_PASS) {
        PlaceCrossoverHandle();
        RecomputeResponse();
    }
    return TRUE;
}
