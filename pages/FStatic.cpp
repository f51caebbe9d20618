// EQ response graph: binding, the shown record, the report timer and focus.

#include "pages/FStatic.h"

#include "controls/ControlClock.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"

IMPLEMENT_DYNAMIC(CFStatic, CStatic)

BEGIN_MESSAGE_MAP(CFStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CFStatic::CFStatic()
{
    LoadCursors();
}

CFStatic::~CFStatic() = default;

void CFStatic::Layout()
{
    // All drawing and hit-testing use these cached rects, so they hold the size from the last
    // call.
    GetWindowRect(&m_rcWindow);
    GetClientRect(&m_rcClient);
    m_rcPlot = PlotRectOf(m_rcClient);
    m_nGridX = GridXOf(m_rcPlot.Width());
}

void CFStatic::AttachData(CKTV_Data* pData, int nKind)
{
    m_pData = pData;
    // With pData null, every route pointer becomes null and the Show methods fall back to a null
    // EQ.
    m_pEffect = pData ? pData->GetEffect() : nullptr;
    m_pMicRoute = pData ? &pData->m_micRoute : nullptr;
    m_pMusicRoute = pData ? &pData->m_musicRoute : nullptr;
    m_pOutRoute = pData ? &pData->m_outRoute : nullptr;
    // Without a window only the pointers are stored; layout, the timer and curve placement need a
    // later call made once the window exists.
    if (!m_hWnd)
        return;
    Layout();
    GetControlClock().SetTimer(this, TIMER_GRAPH_REPORT, GRAPH_REPORT_MS);
    // The timer starts even without data; OnTimer still posts only when there is a notify window.
    if (!pData)
        return;
    // Only kinds 3 and 4 get their curves placed on the plot.
    if (nKind == GRAPH_KIND_MUSIC)
        pData->LayoutMusicCurves(m_rcPlot);
    else if (nKind == GRAPH_KIND_OUTPUT)
        pData->LayoutOutputCurves(m_rcPlot);
}

void CFStatic::ShowRecord(CKTVEQ* pEq, int nRecordKind, int nDisplayKind, int nRecordCode)
{
    m_pEq = pEq;
    m_pDragBand = nullptr;
    m_nRecordKind = nRecordKind;
    m_nDisplayKind = nDisplayKind;
    m_nRecordCode = nRecordCode;
    Redraw(-1);
}

void CFStatic::ShowOutput(int n)
{
    // With no output route the EQ is null, yet m_nShownOutput still takes n, which
    // IsShownOutputLinked range-checks.
    m_pOutput = m_pOutRoute ? m_pOutRoute->GetAt(n) : nullptr;
    m_nShownOutput = n;
    // Output n's code is 0x300 + n, so output 2 gives 0x302.
    ShowRecord(m_pOutput ? m_pOutput->GetEq() : nullptr, 3, GRAPH_KIND_OUTPUT, GRAPH_CODE_OUTPUT + n);
}

void CFStatic::ShowMusicInput(int n)
{
    m_pMusic = m_pMusicRoute ? m_pMusicRoute->GetAt(n) : nullptr;
    // Music inputs use n itself as the code, while mic inputs use 0x100 + n.
    ShowRecord(m_pMusic ? m_pMusic->GetEq() : nullptr, 2, GRAPH_KIND_MUSIC, n);
}

void CFStatic::ShowMicInput(int n)
{
    m_pMic = m_pMicRoute ? m_pMicRoute->GetAt(n) : nullptr;
    ShowRecord(m_pMic ? m_pMic->GetEq() : nullptr, 1, GRAPH_KIND_MIC, GRAPH_CODE_MIC + n);
}

void CFStatic::ShowEffect()
{
    ShowRecord(m_pEffect ? m_pEffect->GetEq() : nullptr, 0, GRAPH_KIND_EFFECT, 0);
}

void CFStatic::SetDisplayKind(int nKind)
{
    m_nDisplayKind = nKind;
    Redraw(-1);
}

void CFStatic::Redraw(int nBand)
{
    m_nBand = nBand;
    // Without a window only the band choice is kept.
    if (!m_hWnd)
        return;
    // Draws at once through a client DC instead of invalidating, so the plot is current before the
    // caller continues.
    CClientDC dc(this);
    DrawPlot(dc);
}

BOOL CFStatic::EnableWindow(BOOL bEnable)
{
    // Invalidated first, so the next paint draws the control in its new enabled state.
    InvalidateRect(&m_rcClient, FALSE);
    return CStatic::EnableWindow(bEnable);
}

void CFStatic::Enable(BOOL bEnable)
{
    // The current band is dropped first, so no handle stays current across the change.
    m_pDragBand = nullptr;
    EnableWindow(bEnable);
    UpdateWindow();
}

BOOL CFStatic::IsShownOutputLinked() const
{
    // Returns FALSE when there is no data, no link anywhere, or the shown index lies outside
    // 0..NUM_OUTPUTS-1; key 0 means unlinked.
    if (!m_pData || !g_bAnyOutputLinked || m_nShownOutput < 0 || m_nShownOutput >= NUM_OUTPUTS)
        return FALSE;
    const int nKey = g_outputLinkKey[m_nShownOutput];
    if (nKey == 0)
        return FALSE;
    // Linked only when another output has the same key. With keys {3, 0, 3, ...}, outputs 0 and 2
    // are linked and output 1 is not.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (i != m_nShownOutput && g_outputLinkKey[i] == nKey)
            return TRUE;
    return FALSE;
}

void CFStatic::StopTimer()
{
    if (m_hWnd)
        GetControlClock().KillTimer(this, TIMER_GRAPH_REPORT);
}

void CFStatic::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_GRAPH_REPORT || !m_pNotifyWnd)
        return;
    // Posts when the band changed since the last tick, clearing that flag. It also posts when a
    // drag ended; because only the owner clears m_bDragEnded, it repeats every 200 ms until then.
    if (m_bBandChanged)
        m_bBandChanged = FALSE;
    else if (!m_bDragEnded)
        return;
    m_pNotifyWnd->PostMessage(UM_EQ_BAND_DRAGGED, static_cast<WPARAM>(m_nDragBandIndex),
                              static_cast<LPARAM>(m_nRecordCode));
}

void CFStatic::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    // Posted rather than sent, so the owner handles it after the focus has moved.
    if (m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(UM_EQ_GRAPH_KILLFOCUS, 0, 0);
}
