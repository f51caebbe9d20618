// EQ response graph: the axes, the plot of each display kind and its curves.
// Everything is drawn off screen and copied to the window once; what stays
// still while a band is dragged (the other outputs' curves, the "By pass"
// mark) comes from m_layers.

#include "pages/FStatic.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "platform/gui/GdiPlus.h"

#include <algorithm>
#include <vector>

namespace {

// CLR_BLACK fills the whole client area under the axis labels, and the same black is used as the
// text background, so the labels sit on a matching ground.
constexpr COLORREF CLR_BLACK = RGB(0, 0, 0);
constexpr COLORREF CLR_WHITE = RGB(255, 255, 255);
constexpr COLORREF CLR_RED = RGB(255, 0, 0);
constexpr COLORREF CLR_GRID = RGB(59, 120, 62);        // grid, and the frame of kinds 3 and 4
constexpr COLORREF CLR_RECORD_FRAME = RGB(0, 180, 0);  // frame of kinds 1 and 2
constexpr COLORREF CLR_BAND_AREA = RGB(68, 86, 98);
constexpr COLORREF CLR_GAIN_LABEL = RGB(100, 100, 100);
constexpr COLORREF CLR_FREQ_LABEL = RGB(224, 224, 224);
constexpr float SHOWN_CURVE_WIDTH = 2.0f;
constexpr float BYPASS_EM = 34.0f;
constexpr float AMPERSAND_EM = 48.0f;

// High- and low-pass bands are the crossover pair: they are labelled with a letter, and
// DrawOutputPlotByType keeps their labels whatever their index.
bool IsCrossover(const CFilter* pBand)
{
    return pBand->GetType() == FILTER_HIGH_PASS || pBand->GetType() == FILTER_LOW_PASS;
}

// For a band at index 0 that is neither crossover, this gives "1"; every other band shows its
// one-based index.
CString HandleText(const CFilter* pBand, int nIndex)
{
    if (pBand->GetType() == FILTER_HIGH_PASS)
        return "H";
    if (pBand->GetType() == FILTER_LOW_PASS)
        return "L";
    CString text;
    text.Format("%d", nIndex + 1);
    return text;
}

// Copies exactly FREQ_POINTS points, so pPoints must hold at least that many.
std::vector<Gdiplus::PointF> GdipPoints(const PointF* pPoints)
{
    std::vector<Gdiplus::PointF> points(FREQ_POINTS);
    for (int i = 0; i < FREQ_POINTS; ++i)
        points[i] = Gdiplus::PointF(pPoints[i].X, pPoints[i].Y);
    return points;
}

// The GDI+ set-up of the curves: anti-aliased, in pixels, inside the plot.
void PrepareCurves(Gdiplus::Graphics& g, const CRect& rcPlot)
{
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetPageUnit(Gdiplus::UnitPixel);
    g.SetClip(Gdiplus::Rect(rcPlot.left, rcPlot.top, rcPlot.Width(), rcPlot.Height()));
}

} // namespace

// Falls back to GRAPH_KIND_NONE, the bare grid, when the chosen kind's record or output is unset
// or no EQ is bound. An unknown kind gives -1, and DrawPlot draws nothing for it.
int CFStatic::DrawnKind() const
{
    switch (m_nDisplayKind) {
    case GRAPH_KIND_NONE: return GRAPH_KIND_NONE;
    case GRAPH_KIND_EFFECT: return m_pEffect && m_pEq ? GRAPH_KIND_EFFECT : GRAPH_KIND_NONE;
    case GRAPH_KIND_MIC: return m_pMic && m_pEq ? GRAPH_KIND_MIC : GRAPH_KIND_NONE;
    case GRAPH_KIND_MUSIC: return m_pMusic && m_pEq ? GRAPH_KIND_MUSIC : GRAPH_KIND_NONE;
    case GRAPH_KIND_OUTPUT: return m_pOutput && m_pEq ? GRAPH_KIND_OUTPUT : GRAPH_KIND_NONE;
    default: return -1;
    }
}

// Checked lookup: null when no EQ is bound or the index lies outside it.
CFilter* CFStatic::BandAt(int nIndex) const
{
    if (!m_pEq || nIndex < 0 || nIndex >= m_pEq->GetSize())
        return nullptr;
    return m_pEq->GetFilter(nIndex);
}

// Only the three record kinds have a curve record; the output kind and all others get null.
CEqCurveData* CFStatic::ShownCurveRecord(int nKind) const
{
    switch (nKind) {
    case GRAPH_KIND_EFFECT: return m_pEffect;
    case GRAPH_KIND_MIC: return m_pMic;
    case GRAPH_KIND_MUSIC: return m_pMusic;
    default: return nullptr;
    }
}

// A negative m_nBand is set to -1, and the band under the pointer (m_pDragBand) is emphasised
// instead. Otherwise the selected band is emphasised, and with bMakeCurrent it also becomes the
// drag band, so the next press acts on it.
CFilter* CFStatic::EmphasisedBand(BOOL bMakeCurrent)
{
    if (m_nBand < 0) {
        m_nBand = -1;
        return m_pDragBand;
    }
    // A band index past the EQ emphasises nothing.
    CFilter* pBand = BandAt(m_nBand);
    if (pBand && bMakeCurrent) {
        m_pDragBand = pBand;
        m_nDragBandIndex = m_nBand;
    }
    return pBand;
}

// The axes and the plot each go through their own memory DC. An unbound graph is laid out first so
// that both rectangles hold its present size.
void CFStatic::OnPaint()
{
    CPaintDC dc(this);
    if (!m_pData)
        Layout();
    DrawAxes(dc);
    DrawPlot(dc);
}

void CFStatic::DrawAxes(CDC& dc)
{
    // Nothing reaches the window until Flush; the black rectangle clears the whole client area
    // before the labels go on.
    CMemDC mem(&dc, &m_rcClient);
    mem.SelectStockObject(BLACK_BRUSH);
    mem.SelectStockObject(BLACK_PEN);
    mem.Rectangle(&m_rcClient);
    mem.SetBkColor(CLR_BLACK);
    mem.SetTextColor(CLR_GAIN_LABEL);
    // Gain labels go down the left margin in grey, and frequency labels go under the plot in light
    // grey.
    for (const AxisLabel& label : GainAxisLabels(m_rcClient, m_rcPlot))
        mem.TextOut(label.x, label.y, label.text);
    mem.SetTextColor(CLR_FREQ_LABEL);
    for (const AxisLabel& label : FreqAxisLabels(m_rcPlot))
        mem.TextOut(label.x, label.y, label.text);
    mem.Flush();
}

void CFStatic::DrawPlot(CDC& dc)
{
    // Unbound, the graph shows its empty grid at its present size.
    if (!m_pData)
        Layout();
    // Only m_rcPlot is touched from here on, so the axes drawn by DrawAxes stay as they are.
    if (m_rcPlot.IsRectEmpty())
        return;
    switch (DrawnKind()) {
    case GRAPH_KIND_NONE:
        DrawGridPlot(dc);
        break;
    case GRAPH_KIND_EFFECT:
    case GRAPH_KIND_MIC:
    case GRAPH_KIND_MUSIC:
        DrawRecordPlot(dc, DrawnKind());
        break;
    case GRAPH_KIND_OUTPUT:
        // The output plot is drawn only in work modes 1 and 2; in any other mode this kind draws
        // nothing.
        if (g_nWorkMode == 1 || g_nWorkMode == 2)
            DrawOutputPlot(dc);
        break;
    default:
        break;
    }
}

// The order matters. The black-filled frame clears the plot, the emphasised band's area goes over
// it, and the grid comes last so it stays visible across that area. RestoreDC deselects the local
// pens and brush before they are destroyed.
void CFStatic::DrawFrameAndGrid(CDC& dc, COLORREF crFrame, const CFilter* pEmphasised)
{
    CPen penFrame(PS_SOLID, 1, crFrame);
    CPen penArea(PS_SOLID, 1, CLR_BAND_AREA);
    CBrush brushArea(CLR_BAND_AREA);
    CPen penGrid(PS_SOLID, 1, CLR_GRID);
    const int nSaved = dc.SaveDC();
    dc.SelectStockObject(BLACK_BRUSH);
    dc.SelectObject(&penFrame);
    dc.Rectangle(&m_rcPlot);
    if (pEmphasised) {
        dc.SelectObject(&penArea);
        dc.SelectObject(&brushArea);
        dc.Polygon(pEmphasised->m_points, FILTER_CURVE_POINTS);
    }
    dc.SelectObject(&penGrid);
    // Index 0 of the grid is skipped. The horizontal loop reaches k = GRAPH_GAIN_STEPS, whose line
    // falls on the bottom edge. For example, a height of 240 with 8 steps puts k = 3 at top + 90.
    for (int i = 1; i < GRAPH_GRID_LINES; ++i) {
        dc.MoveTo(m_nGridX[i], m_rcPlot.top);
        dc.LineTo(m_nGridX[i], m_rcPlot.bottom);
    }
    for (int k = 1; k <= GRAPH_GAIN_STEPS; ++k) {
        const int y = GridY(m_rcPlot, k);
        dc.MoveTo(m_rcPlot.left, y);
        dc.LineTo(m_rcPlot.right, y);
    }
    dc.RestoreDC(nSaved);
}

void CFStatic::DrawGridPlot(CDC& dc)
{
    CMemDC mem(&dc, &m_rcPlot);
    DrawFrameAndGrid(mem, CLR_WHITE, nullptr);
    mem.Flush();
}

// Labels run from nFirst down to 0, so lower-index labels are drawn last and end up on top where
// handles overlap. bLabelled chooses which bands are labelled. With bRedEmphasis only the
// emphasised band's label is red.
template <class Labelled>
void CFStatic::DrawBandLabels(CDC& dc, int nFirst, const CFilter* pEmphasised, BOOL bRedEmphasis, Labelled bLabelled)
{
    dc.SetBkMode(TRANSPARENT);
    for (int i = nFirst; i >= 0; --i) {
        CFilter* pBand = m_pEq->GetFilter(i);
        if (!bLabelled(i, pBand))
            continue;
        dc.SetTextColor(bRedEmphasis && pBand == pEmphasised ? CLR_RED : CLR_WHITE);
        // The handle rectangle is copied because DrawText takes a writable rectangle.
        CRect rc = pBand->m_rcHandle;
        dc.DrawText(HandleText(pBand, i), &rc, BandLabelFormat(rc, m_rcPlot.right, pBand->GetFrequency()));
    }
}

// Fills both bandwidth boxes with the band-area colour and outlines them in crPen. SaveDC keeps
// the caller's objects.
void CFStatic::DrawBandwidthBoxes(CDC& dc, const CFilter* pBand, COLORREF crPen)
{
    CPen pen(PS_SOLID, 1, crPen);
    CBrush brush(CLR_BAND_AREA);
    const int nSaved = dc.SaveDC();
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(&pBand->m_rcBwLow);
    dc.Rectangle(&pBand->m_rcBwHigh);
    dc.RestoreDC(nSaved);
}

void CFStatic::DrawDetailText(CDC& dc, CFilter* pEmphasised, COLORREF crText)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(crText);
    CRect rc = pEmphasised->m_rcLabel;
    dc.DrawText(pEmphasised->GetLabelText(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// This is the shared body of both output plots. The shown output's curve is updated before it is
// drawn. Labels, boxes and the detail text follow the curves so that they sit on top.
template <class Labelled>
void CFStatic::DrawOutputPlotWith(CDC& dc, Labelled bLabelled, COLORREF crBoxes)
{
    CMemDC mem(&dc, &m_rcPlot);
    // This must run before the box test below, because EmphasisedBand(TRUE) can replace
    // m_pDragBand.
    CFilter* pEmphasised = EmphasisedBand(TRUE);
    DrawFrameAndGrid(mem, CLR_GRID, pEmphasised);
    m_pOutput->UpdateCurve();
    DrawOutputCurves(mem);
    DrawBandLabels(mem, static_cast<int>(m_pEq->GetSize()) - 1, pEmphasised, TRUE, bLabelled);
    // Bandwidth boxes are drawn only for a PEQ drag band that is not in graphic mode.
    if (m_pDragBand && m_pDragBand->GetType() == FILTER_PEQ && !m_pDragBand->GetGraphicMode())
        DrawBandwidthBoxes(mem, m_pDragBand, crBoxes);
    if (pEmphasised)
        DrawDetailText(mem, pEmphasised, CLR_RED);
    mem.Flush();
}

void CFStatic::DrawOutputPlot(CDC& dc)
{
    DrawOutputPlotWith(dc, [](int, const CFilter*) { return true; }, CLR_RED);
}

// Labels only the first 6 bands when the shown output index is 0 or 1, and only 3 otherwise, plus
// the crossover bands wherever they are. Boxes are outlined in the output's curve colour. It draws
// nothing unless the output kind can be drawn and the plot is non-empty.
void CFStatic::DrawOutputPlotByType(CDC& dc)
{
    if (DrawnKind() != GRAPH_KIND_OUTPUT || m_rcPlot.IsRectEmpty())
        return;
    const int nLabelled = m_nShownOutput <= 1 ? 6 : 3;
    DrawOutputPlotWith(
        dc, [nLabelled](int i, const CFilter* pBand) { return i < nLabelled || IsCrossover(pBand); },
        m_pOutput->GetCurveColor());
}

// Draws the effect, mic or music record. Music also makes the selected band current and uses the
// grid-coloured frame and the sum-curve colour. When its EQ is flat it shows "By pass". Music is
// the only kind with a red label for the emphasised band.
void CFStatic::DrawRecordPlot(CDC& dc, int nKind)
{
    CEqCurveData* pRecord = ShownCurveRecord(nKind);
    const BOOL bMusic = nKind == GRAPH_KIND_MUSIC;
    CMemDC mem(&dc, &m_rcPlot);
    CFilter* pEmphasised = EmphasisedBand(bMusic);
    DrawFrameAndGrid(mem, bMusic ? CLR_GRID : CLR_RECORD_FRAME, pEmphasised);
    pRecord->UpdateCurve();
    DrawBezierCurve(mem, *pRecord, bMusic ? g_clrSumCurve : pRecord->GetCurveGdipColor());
    if (bMusic && pRecord->IsEqFlat())
        DrawBypassMark(mem);
    const int nLast = static_cast<int>(m_pEq->GetSize()) - 1;
    // Only music in work mode 1 limits the labels. For example, with 10 bands and a
    // GRAPH_MUSIC_HANDLES of 7, nFirst is min(6, 9) = 6, so bands 7 to 9 are left unlabelled.
    const int nFirst = bMusic && g_nWorkMode == 1 ? std::min(GRAPH_MUSIC_HANDLES - 1, nLast) : nLast;
    DrawBandLabels(mem, nFirst, pEmphasised, bMusic, [](int, const CFilter*) { return true; });
    // Effect and mic records outline the boxes in their curve colour even in graphic mode; music
    // shows red boxes only outside it.
    if (m_pDragBand && m_pDragBand->GetType() == FILTER_PEQ) {
        if (!bMusic)
            DrawBandwidthBoxes(mem, m_pDragBand, pRecord->GetCurveColor());
        else if (!m_pDragBand->GetGraphicMode())
            DrawBandwidthBoxes(mem, m_pDragBand, CLR_RED);
    }
    if (pEmphasised)
        DrawDetailText(mem, pEmphasised, bMusic ? CLR_RED : CLR_WHITE);
    mem.Flush();
}

// The other outputs' curves come from the cached overlay layer, which is rebuilt only when one of
// them changes. The shown output is then drawn directly over them at SHOWN_CURVE_WIDTH on every
// call.
void CFStatic::DrawOutputCurves(CDC& dc)
{
    std::vector<OverlayCurve> overlays;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CKTV_OutData* pOutput = m_pOutRoute->GetAt(i);
        // Skipped here: the shown output, outputs whose curve is hidden, and empty route entries.
        if (i == m_nShownOutput || !g_bCurveVisible[i] || !pOutput)
            continue;
        // Each curve is updated before its points enter the layer key, so a changed curve forces a
        // rebuild of the picture.
        pOutput->UpdateCurve();
        overlays.push_back({g_clrCurves[i], pOutput->m_ptfCurve});
    }
    m_layers.DrawOverlays(dc, m_rcPlot, overlays);

    Gdiplus::Graphics g(dc.m_hDC);
    PrepareCurves(g, m_rcPlot);
    ARGB clr = 0;
    Gdiplus::Pen pen(Gdiplus::Color(m_pOutput->GetCurveGdipColor(clr)), SHOWN_CURVE_WIDTH);
    const std::vector<Gdiplus::PointF> points = GdipPoints(m_pOutput->m_ptfCurve);
    // The output curve is a polyline through the points, whereas records are drawn as Beziers.
    g.DrawLines(&pen, points.data(), FREQ_POINTS);
    if (m_pOutput->IsEqFlat())
        DrawBypassMark(dc);
}

// GDI+ DrawBeziers reads a start point followed by three points per segment, so FREQ_POINTS has to
// be of the form 3n+1.
void CFStatic::DrawBezierCurve(CDC& dc, const CEqCurveData& record, ARGB clr)
{
    Gdiplus::Graphics g(dc.m_hDC);
    PrepareCurves(g, m_rcPlot);
    Gdiplus::Pen pen{Gdiplus::Color(clr), SHOWN_CURVE_WIDTH};
    const std::vector<Gdiplus::PointF> points = GdipPoints(record.m_ptfCurve);
    g.DrawBeziers(&pen, points.data(), FREQ_POINTS);
}

// x is half the plot's width and y a third of its height, both used as client coordinates. The
// text is centred on x with its top at y.
void CFStatic::DrawBypassMark(CDC& dc)
{
    m_layers.DrawHaloMark(dc, m_rcPlot, L"By pass", BYPASS_EM, m_rcPlot.Width() / 2, m_rcPlot.Height() / 3);
}

// The mark's centre is placed 20 pixels left of the plot's right edge, with its top on the plot's
// top edge.
void CFStatic::DrawAmpersandMark(CDC& dc)
{
    m_layers.DrawHaloMark(dc, m_rcPlot, L"&", AMPERSAND_EM, m_rcPlot.right - 20, m_rcPlot.top);
}
