// EQ response graph: hovering, dragging and the cursors over the handles.

#include "pages/FStatic.h"

#include "model/AppGlobals.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "platform/core/Debug.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>

namespace {

bool IsCrossover(const CFilter* pBand)
{
    return pBand->GetType() == FILTER_HIGH_PASS || pBand->GetType() == FILTER_LOW_PASS;
}

} // namespace

// Loads the stock move and resize cursors that OnSetCursor chooses from.
void CFStatic::LoadCursors()
{
    TRACE("loading from IDC_HAND\n");
    m_hCursorMove = ::LoadCursor(nullptr, IDC_SIZEALL);
    m_hCursorSizeWE = ::LoadCursor(nullptr, IDC_SIZEWE);
    m_hCursorSizeNS = ::LoadCursor(nullptr, IDC_SIZENS);
}

// Hovering and dragging work only for the kinds from effect to output, and only while an EQ is
// bound.
BOOL CFStatic::IsTracking() const
{
    return m_nDisplayKind >= GRAPH_KIND_EFFECT && m_nDisplayKind <= GRAPH_KIND_OUTPUT && m_pEq;
}

// A crossover's limit is its partner's frequency: the low-pass for a high-pass band, and the
// high-pass otherwise.
int CFStatic::CrossoverLimit(const CFilter* pCrossover) const
{
    const CFilter* pOther = pCrossover->GetType() == FILTER_HIGH_PASS ? m_pEq->GetLpf() : m_pEq->GetHpf();
    return pOther->GetFrequency();
}

// The music kind tracks at most GRAPH_MUSIC_HANDLES handles; every other kind tracks all bands.
void CFStatic::TrackMouse(CPoint point)
{
    const int nEntries = static_cast<int>(m_pEq->GetSize());
    TrackEntries(point, m_nDisplayKind == GRAPH_KIND_MUSIC ? std::min(GRAPH_MUSIC_HANDLES, nEntries) : nEntries);
}

// With bLimited the count matches DrawOutputPlotByType for the output (6 or 3), or 7 for music. It
// is then capped at the band count.
void CFStatic::TrackMouseByType(CPoint point, BOOL bLimited)
{
    if (!IsTracking())
        return;
    int nEntries = static_cast<int>(m_pEq->GetSize());
    if (bLimited) {
        if (m_nDisplayKind == GRAPH_KIND_MUSIC)
            nEntries = 7;
        else
            nEntries = m_nShownOutput <= 1 ? 6 : 3;
    }
    TrackEntries(point, std::min(nEntries, static_cast<int>(m_pEq->GetSize())));
}

// With no current band, a move scans for a handle under the pointer. A crossover band moves by
// frequency only. Any other band goes through TrackBand, whose answer sets m_bOverHandle.
void CFStatic::TrackEntries(CPoint point, int nEntries)
{
    if (!m_pDragBand) {
        m_bOverHandle = ScanHandles(point, nEntries);
        return;
    }
    if (IsCrossover(m_pDragBand)) {
        TrackCrossover(point);
        return;
    }
    m_bOverHandle = TrackBand(point, nEntries);
}

BOOL CFStatic::ScanHandles(CPoint point, int nEntries)
{
    // The first band hit, counting up from 0, wins. It becomes the drag band, its hover flag is
    // set and the plot is redrawn.
    for (int i = 0; i < nEntries; ++i) {
        CFilter* pBand = m_pEq->GetFilter(i);
        if (!pBand->m_rcHandle.PtInRect(point))
            continue;
        pBand->m_bOverHandle = 1;
        m_pDragBand = pBand;
        m_nDragBandIndex = i;
        Redraw(-1);
        return TRUE;
    }
    return FALSE;
}

void CFStatic::TrackCrossover(CPoint point)
{
    CFilter* pBand = m_pDragBand;
    const BOOL bInside = pBand->m_rcHandle.PtInRect(point);
    // Leaving the handle while not dragging releases the crossover band, so the next move scans
    // again.
    if (!bInside && !pBand->m_bDragHandle) {
        m_pDragBand = nullptr;
        m_bOverHandle = FALSE;
        return;
    }
    // Outside while dragging the plot is drawn after every step, inside only
    // after a change.
    if (pBand->m_bDragHandle) {
        m_bDragResult = pBand->DragFrequency(point, CrossoverLimit(pBand));
        if (m_bDragResult)
            m_bBandChanged = TRUE;
        if (m_bDragResult || !bInside)
            Redraw(-1);
    }
    m_bOverHandle = TRUE;
}

// One bandwidth drag step; it redraws only when the band actually changed.
void CFStatic::DragBandwidthStep(CPoint point)
{
    m_bDragResult = m_pDragBand->DragBandwidth(point.x, point.y);
    if (m_bDragResult) {
        m_bBandChanged = TRUE;
        Redraw(-1);
    }
}

// Tests the handle first, then the low box, then the high box. A drag in progress keeps following
// the pointer after it leaves its target, and returns FALSE. Bands in graphic mode have no boxes,
// so a miss there rescans at once. Entering one box clears the other box's drag flag.
BOOL CFStatic::TrackBand(CPoint point, int nEntries)
{
    CFilter* pBand = m_pDragBand;
    const BOOL bInHandle = pBand->m_rcHandle.PtInRect(point);
    if (!bInHandle && pBand->m_bDragHandle) {
        m_bDragResult = pBand->DragHandle(point);
        if (m_bDragResult)
            m_bBandChanged = TRUE;
        Redraw(-1);
        return FALSE;
    }
    if (bInHandle) {
        pBand->m_bOverHandle = 1;
        pBand->m_bOverBwLow = 0;
        pBand->m_bOverBwHigh = 0;
        if (pBand->m_bDragHandle) {
            m_bDragResult = pBand->DragHandle(point);
            if (m_bDragResult) {
                m_bBandChanged = TRUE;
                Redraw(-1);
            }
        }
        return TRUE;
    }
    if (pBand->GetGraphicMode())
        return ScanHandles(point, nEntries);
    const BOOL bInLow = pBand->m_rcBwLow.PtInRect(point);
    if (!bInLow && pBand->m_bDragBwLow) {
        DragBandwidthStep(point);
        return FALSE;
    }
    if (bInLow) {
        pBand->m_bOverHandle = 0;
        pBand->m_bOverBwLow = 1;
        pBand->m_bOverBwHigh = 0;
        pBand->m_bDragBwHigh = 0;
        if (pBand->m_bDragBwLow)
            DragBandwidthStep(point);
        return TRUE;
    }
    const BOOL bInHigh = pBand->m_rcBwHigh.PtInRect(point);
    if (!bInHigh && pBand->m_bDragBwHigh) {
        DragBandwidthStep(point);
        return FALSE;
    }
    if (bInHigh) {
        pBand->m_bOverHandle = 0;
        pBand->m_bOverBwHigh = 1;
        pBand->m_bOverBwLow = 0;
        pBand->m_bDragBwLow = 0;
        if (pBand->m_bDragBwHigh)
            DragBandwidthStep(point);
        return TRUE;
    }
    return ScanHandles(point, nEntries);
}

// Starts a drag on what the last move left under the pointer. The handle can be dragged for any
// band, but a bandwidth box only for a PEQ band.
void CFStatic::StartDrag(CPoint point)
{
    CFilter* pBand = m_pDragBand;
    if (!m_bOverHandle || !pBand)
        return;
    if (pBand->m_bOverHandle) {
        pBand->m_bDragHandle = 1;
        pBand->BeginDrag(point);
        return;
    }
    if (pBand->GetType() != FILTER_PEQ)
        return;
    if (pBand->m_bOverBwLow)
        pBand->m_bDragBwLow = 1;
    else if (pBand->m_bOverBwHigh)
        pBand->m_bDragBwHigh = 1;
    pBand->SetDragOrigin(point.x, point.y);
}

// A handle drag clears every hover and drag flag, while a box drag clears only that box's flags.
// m_pDragBand stays set, so the band remains current after the release.
void CFStatic::EndDrag()
{
    CFilter* pBand = m_pDragBand;
    if (!pBand)
        return;
    if (pBand->m_bOverHandle) {
        pBand->m_bOverHandle = pBand->m_bOverBwLow = pBand->m_bOverBwHigh = 0;
        pBand->m_bDragHandle = pBand->m_bDragBwLow = pBand->m_bDragBwHigh = 0;
        m_bOverHandle = FALSE;
        return;
    }
    if (pBand->m_bOverBwLow) {
        pBand->m_bOverBwLow = pBand->m_bDragBwLow = 0;
        m_bOverHandle = FALSE;
    }
    if (pBand->m_bOverBwHigh) {
        pBand->m_bOverBwHigh = pBand->m_bDragBwHigh = 0;
        m_bOverHandle = FALSE;
    }
}

// Shows a horizontal resize cursor for boxes and crossovers, a vertical one for a handle in
// graphic mode, the move cursor for other handles and the arrow elsewhere. Returning TRUE keeps
// the default handler from replacing it.
BOOL CFStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    HCURSOR hCursor = nullptr;
    if (m_pDragBand && m_bOverHandle) {
        if (m_pDragBand->m_bOverBwLow || m_pDragBand->m_bOverBwHigh || IsCrossover(m_pDragBand))
            hCursor = m_hCursorSizeWE;
        else if (m_pDragBand->GetGraphicMode())
            hCursor = m_hCursorSizeNS;
    }
    if (!hCursor && m_bOverHandle && m_hCursorMove)
        hCursor = m_hCursorMove;
    ::SetCursor(hCursor ? hCursor : ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CFStatic::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    // Capture keeps moves and the release arriving while a drag carries the pointer off the graph.
    SetCapture();
    // The press looks at what lies under it as a move there would: the band
    // the last move made current may be gone (a page refresh, after a pair
    // link for one) or another one (taking the focus commits an edit, whose
    // redraw emphasises its own band), and the press would only select.
    if (IsTracking() && (g_nWorkMode == 1 || g_nWorkMode == 2))
        TrackMouse(point);
    if (IsTracking())
        StartDrag(point);
    m_bDragEnded = FALSE;
    CStatic::OnLButtonDown(nFlags, point);
}

void CFStatic::OnLButtonUp(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    m_bDragEnded = TRUE;
    if (IsTracking())
        EndDrag();
    CStatic::OnLButtonUp(nFlags, point);
}

void CFStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    // Tracking runs only in work modes 1 and 2, the same modes in which the output plot is drawn.
    if (IsTracking() && (g_nWorkMode == 1 || g_nWorkMode == 2))
        TrackMouse(point);
    CStatic::OnMouseMove(nFlags, point);
}
