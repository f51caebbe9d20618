// The EQ graph drawn: what each display kind shows of the bound record, read
// back at chosen pixels and rendered to nerio-graph-*.png to look at.

#include "GraphFixture.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"

#include <vector>

namespace {

// Colours read back from the painted graph; each test either compares single pixels or searches a
// rectangle for one of them.
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GRID = RGB(59, 120, 62);
constexpr COLORREF RECORD_FRAME = RGB(0, 180, 0);
constexpr COLORREF BAND_AREA = RGB(68, 86, 98);
constexpr COLORREF MARK_FILL = RGB(155, 155, 155);
constexpr COLORREF SUM_CURVE = RGB(255, 1, 85);

COLORREF RgbOf(ARGB clr)
{
    // Drops the alpha byte and repacks the rest so red sits in RGB's low byte.
    return RGB((clr >> 16) & 0xFF, (clr >> 8) & 0xFF, clr & 0xFF);
}

class GraphLook : public GraphFixture {
protected:
    // What the graph shows once everything pending is painted.
    CShownPixels Shown()
    {
        // UpdateWindow paints any pending invalidation before the snapshot is taken.
        graph.UpdateWindow();
        return CShownPixels(graph);
    }
    CRect Plot() const { return graph.m_rcPlot; }
    // An output EQ with a boost, a cut and a crossover at work.
    void ShapeOutput(int n)
    {
        Output(n).GetBand(5)->SetGainCode(300);
        Output(n).GetBand(12)->SetGainCode(120);
        Output(n).GetHpf()->SetFrequency(80, TRUE);
    }
};

TEST_F(GraphLook, UnboundGraphShowsItsEmptyGridAndIgnoresBandIndexes)
{
    // On an unbound graph a band index changes nothing; Invalidate forces one full paint.
    graph.Redraw(5);
    graph.Redraw(-1);
    graph.Invalidate();
    CShownPixels shown = Shown();
    // Computed from the client rectangle with the fixture's PlotRectOf.
    const CRect plot = PlotRectOf(CRect(0, 0, GRAPH_CX, GRAPH_CY));
    EXPECT_EQ(shown.At(plot.left, plot.top + 5), WHITE) << "kind 0 frame";
    EXPECT_EQ(shown.At(plot.right - 1, plot.bottom - 3), WHITE);
    EXPECT_EQ(shown.At(GridXOf(plot.Width())[9], plot.top + 50), GRID) << "200 Hz line";
    EXPECT_EQ(shown.At(plot.left + 5, GridY(plot, 4)), GRID) << "0 dB line";
    // Inside the frame the background is black.
    EXPECT_EQ(shown.At(plot.left + 5, plot.top + 5), BLACK);
    EXPECT_FALSE(shown.Shows(plot, BAND_AREA));
}

TEST_F(GraphLook, OutputPlotWithoutEmphasisHasFrameGridCurveAndLabelsOnly)
{
    ShapeOutput(0);
    BindAsOutputPage();
    CShownPixels shown = Shown();
    // A bound output's frame is drawn in the grid colour.
    EXPECT_EQ(shown.At(Plot().left, Plot().top + 5), GRID) << "green frame";
    EXPECT_TRUE(shown.Shows(Plot(), RgbOf(g_clrChannel1), 10)) << "the output's curve in its colour";
    EXPECT_FALSE(shown.Shows(Plot(), BAND_AREA));
    // With no band emphasised there is no red anywhere in the plot.
    EXPECT_FALSE(shown.Shows(Plot(), RED, 40)) << "no red label, box or text";
    EXPECT_TRUE(shown.Shows(Band(5).m_rcHandle, WHITE, 40)) << "band 6 labelled";
    EXPECT_FALSE(shown.Shows(Plot(), MARK_FILL)) << "not flat: no \"By pass\"";
    EXPECT_TRUE(graph.RenderToImageFile(Png("output").c_str()));
}

TEST_F(GraphLook, EmphasisedBandShowsItsAreaBoxesRedLabelAndDetail)
{
    ShapeOutput(0);
    BindAsOutputPage();
    // A band index both emphasises band 5 and makes it the current band.
    graph.Redraw(5);
    CShownPixels shown = Shown();
    CFilter& band = Band(5);
    const CPoint top = band.m_rcHandle.CenterPoint();
    // A column 4 pixels wide, 20 to 40 pixels below the peak, must show the band-area colour.
    EXPECT_TRUE(shown.Shows(CRect(top.x - 2, top.y + 20, top.x + 2, top.y + 40), BAND_AREA))
        << "the area under the peak";
    EXPECT_TRUE(shown.Shows(band.m_rcHandle, RED, 40)) << "its number in red";
    EXPECT_TRUE(shown.Shows(band.m_rcBwLow, RED)) << "bandwidth boxes";
    EXPECT_TRUE(shown.Shows(band.m_rcBwHigh, RED));
    EXPECT_TRUE(shown.Shows(band.m_rcLabel, RED, 40)) << "detail text";
    EXPECT_FALSE(shown.Shows(Band(12).m_rcHandle, RED, 40));
    EXPECT_EQ(graph.m_pDragBand, &band) << "a band index makes the band current";
    EXPECT_TRUE(graph.RenderToImageFile(Png("emphasis").c_str()));

    // -1 keeps emphasising the current band.
    graph.Redraw(-1);
    EXPECT_TRUE(Shown().Shows(band.m_rcHandle, RED, 40));
    // With the current band cleared, -1 emphasises nothing.
    graph.m_pDragBand = nullptr;
    graph.Redraw(-1);
    EXPECT_FALSE(Shown().Shows(Plot(), BAND_AREA));
}

TEST_F(GraphLook, BandIndexPastTheEqEmphasisesNothing)
{
    ShapeOutput(0);
    BindAsOutputPage();
    // 33 is one past the low-pass's 32, and -7 is negative without being -1; like 1000, each
    // clears the current band.
    for (int nBand : {33, 1000, -7}) {
        graph.Redraw(nBand);
        CShownPixels shown = Shown();
        EXPECT_FALSE(shown.Shows(Plot(), BAND_AREA)) << nBand;
        EXPECT_EQ(graph.m_pDragBand, nullptr) << nBand;
    }
}

TEST_F(GraphLook, HighPassEmphasisedStaysCurrentAndGraphicModeHidesBoxes)
{
    ShapeOutput(0);
    BindAsOutputPage();
    // 31 is the high-pass, which becomes current and keeps index 31.
    graph.Redraw(31);
    EXPECT_EQ(graph.m_pDragBand, Output(0).GetHpf());
    EXPECT_EQ(graph.m_nDragBandIndex, 31);
    graph.Redraw(-1);
    EXPECT_TRUE(Shown().Shows(Output(0).GetHpf()->m_rcHandle, RED, 40));

    Output(0).SetGraphicEq(1);
    // In graphic mode band 5 is still red, but its bandwidth boxes are not drawn.
    graph.Redraw(5);
    CShownPixels shown = Shown();
    EXPECT_TRUE(shown.Shows(Band(5).m_rcHandle, RED, 40));
    EXPECT_FALSE(shown.Shows(Band(5).m_rcBwLow, RED)) << "graphic mode: no bandwidth boxes";
    EXPECT_FALSE(shown.Shows(Band(5).m_rcBwHigh, RED));
}

// Where a label's text lies in its box: the first and last columns with
// white in it.
struct Ink {
    int first;
    int last;
};
Ink InkColumns(const CShownPixels& shown, const CRect& rc)
{
    // Columns are scanned left to right and a column counts when it shows white above 60; both
    // ends stay -1 when no column does.
    int first = -1, last = -1;
    for (int x = rc.left; x < rc.right; ++x)
        if (shown.Shows(CRect(x, rc.top, x + 1, rc.bottom), WHITE, 60)) {
            if (first < 0)
                first = x;
            last = x;
        }
    return Ink{first, last};
}

TEST_F(GraphLook, LabelsAlignByFrequencyAndThePlotsRightEdge)
{
    BindAsOutputPage();
    // 20 and 20000 are the crossovers' off positions, which puts their boxes over the plot's
    // edges.
    Output(0).GetHpf()->SetFrequency(20, TRUE);
    Output(0).GetLpf()->SetFrequency(20000, TRUE);
    Output(0).GetBand(14)->SetFrequency(500, TRUE);
    graph.Redraw(-1);
    CShownPixels shown = Shown();

    const CRect hpf = Output(0).GetHpf()->m_rcHandle;
    ASSERT_LT(hpf.left, Plot().left) << "the off high-pass sits across the plot's left edge";
    auto ink = InkColumns(shown, hpf);
    EXPECT_GE(ink.first, Plot().left) << "right-aligned, so its \"H\" shows inside the plot";
    EXPECT_GE(ink.last, hpf.right - 3);

    const CRect lpf = Output(0).GetLpf()->m_rcHandle;
    ASSERT_GT(lpf.right, Plot().right);
    ink = InkColumns(shown, lpf);
    EXPECT_LE(ink.first, lpf.left + 2) << "20 kHz and above: left-aligned";

    const CRect last = Band(30).m_rcHandle;
    // Band 30's box ends exactly at the plot's right edge.
    ASSERT_EQ(last.right, Plot().right);
    ink = InkColumns(shown, last);
    EXPECT_LE(ink.first, last.left + 2) << "a box on the right edge: left-aligned";

    const CRect mid = Band(14).m_rcHandle;
    ink = InkColumns(shown, mid);
    // The ink's middle is (first + last + 1) / 2, for example 100 and 111 give 106, and it must
    // lie within 1 pixel of the box centre.
    EXPECT_LE(std::abs((ink.first + ink.last + 1) / 2 - mid.CenterPoint().x), 1) << "centred";
    EXPECT_TRUE(graph.RenderToImageFile(Png("alignment").c_str()));
}

TEST_F(GraphLook, FlatEqShowsTheByPassMarkOverItsCurve)
{
    BindAsOutputPage();
    CShownPixels flat = Shown();
    // The area is 160 pixels wide and 45 tall, centred across the plot, starting a third of the
    // way down.
    const CRect markArea(Plot().Width() / 2 - 80, Plot().Height() / 3, Plot().Width() / 2 + 80,
                         Plot().Height() / 3 + 45);
    EXPECT_TRUE(flat.Shows(markArea, MARK_FILL));
    EXPECT_FALSE(flat.Shows(CRect(Plot().left + 1, Plot().top + 1, Plot().left + 100, Plot().top + 20), MARK_FILL));
    EXPECT_TRUE(graph.RenderToImageFile(Png("bypass").c_str()));

    // Bypassed bands count as flat.
    Output(0).GetBand(3)->SetGainCode(260);
    // One band at 260 makes the EQ no longer flat, so the mark goes.
    graph.Redraw(-1);
    EXPECT_FALSE(Shown().Shows(markArea, MARK_FILL));
    // Bypassing the whole EQ makes it flat again.
    Output(0).SetEqBypass(1);
    graph.Redraw(-1);
    EXPECT_TRUE(Shown().Shows(markArea, MARK_FILL));
}

TEST_F(GraphLook, VisibleOutputsAreOverlaidInTheirColoursUnderTheShownCurve)
{
    ShapeOutput(0);
    Output(3).GetBand(20)->SetGainCode(290);
    Output(5).GetBand(8)->SetGainCode(110);
    g_bCurveVisible[3] = 1;
    g_bCurveVisible[5] = 1;
    g_bCurveVisible[9] = 1;  // no such output: ignored
    BindAsOutputPage();
    CShownPixels shown = Shown();
    EXPECT_TRUE(shown.Shows(Plot(), RgbOf(g_clrCurves[3]), 10));
    EXPECT_TRUE(shown.Shows(Plot(), RgbOf(g_clrCurves[5]), 10));
    // Output 4's flag is off, so it is not drawn.
    EXPECT_FALSE(shown.Shows(Plot(), RgbOf(g_clrCurves[4]), 10));
    EXPECT_TRUE(graph.RenderToImageFile(Png("overlays").c_str()));

    // Selecting an overlaid output draws it once, in width 2: on the flat
    // stretch at 0 dB (y 110) rows 109 and 110 are lit, row 111 is not.
    g_bCurveVisible[5] = 0;
    graph.ShowOutput(3);
    CShownPixels selected = Shown();
    // x lies halfway between the boxes of bands 27 and 28.
    const int x = (Output(3).GetBand(27)->m_rcHandle.right + Output(3).GetBand(28)->m_rcHandle.left) / 2;
    EXPECT_TRUE(selected.Shows(CRect(x, 109, x + 1, 111), RgbOf(g_clrChannel4), 10));
    EXPECT_EQ(selected.At(x, 111), BLACK) << "no width-3 copy under it";
    // Output 0's flag is unset, so it is not overlaid even though it is no longer selected.
    EXPECT_FALSE(selected.Shows(Plot(), RgbOf(g_clrCurves[0]), 10)) << "output 0 is no overlay";
    g_bCurveVisible[0] = 1;
    graph.ShowOutput(3);
    EXPECT_TRUE(Shown().Shows(Plot(), RgbOf(g_clrCurves[0]), 10));
}

TEST_F(GraphLook, KeptLayersGiveThePictureAFreshGraphDraws)
{
    ShapeOutput(0);
    g_bCurveVisible[2] = 1;
    BindAsOutputPage();
    graph.Redraw(5);
    const int nBuilt = graph.m_layers.GetRebuildCount();
    // The overlay's data changes: its layer is drawn again.
    Output(2).GetBand(16)->SetGainCode(280);
    // The redraw after the overlay's data changed must rebuild at least one layer.
    graph.Redraw(5);
    EXPECT_GT(graph.m_layers.GetRebuildCount(), nBuilt);

    CRecordingParent other;
    other.CreateAt(0, 300, GRAPH_CX + 2 * GRAPH_X, GRAPH_CY + 2 * GRAPH_Y);
    // A new graph, bound to the same data in another parent, is drawn from scratch; every plot
    // pixel must match the graph that kept its layers.
    CTestGraph fresh;
    CreateAttached(fresh, "STATIC", "", SS_NOTIFY, CRect(GRAPH_X, GRAPH_Y, GRAPH_X + GRAPH_CX, GRAPH_Y + GRAPH_CY),
                   &other, IDC_TEST_GRAPH);
    fresh.AttachData(&data, GRAPH_KIND_OUTPUT);
    fresh.ShowOutput(0);
    fresh.Redraw(5);
    fresh.UpdateWindow();
    CShownPixels a = Shown();
    CShownPixels b(fresh);
    int nDiffer = 0;
    for (int y = Plot().top; y < Plot().bottom; ++y)
        for (int x = Plot().left; x < Plot().right; ++x)
            nDiffer += a.At(x, y) != b.At(x, y);
    EXPECT_EQ(nDiffer, 0);
    other.DestroyWindow();
}

TEST_F(GraphLook, MusicInputShowsItsBezierCurveAndFifteenLabels)
{
    BindAsInputPage(2);
    CMusic_InData& music = *data.GetMusic(2);
    CShownPixels flat = Shown();
    // A flat input shows the "By pass" mark just as a flat output does.
    EXPECT_TRUE(flat.Shows(Plot(), MARK_FILL)) << "flat input: \"By pass\"";
    music.GetBand(4)->SetGainCode(290);
    graph.Redraw(4);
    CShownPixels shown = Shown();
    // The input's curve is drawn in the SUM_CURVE colour.
    EXPECT_TRUE(shown.Shows(Plot(), SUM_CURVE, 10));
    EXPECT_TRUE(shown.Shows(music.GetBand(4)->m_rcHandle, RED, 40));
    EXPECT_TRUE(shown.Shows(music.GetBand(14)->m_rcHandle, WHITE, 40)) << "band 15 labelled";
    EXPECT_FALSE(shown.Shows(music.GetBand(20)->m_rcHandle, WHITE, 40)) << "band 21 not";
    EXPECT_EQ(graph.m_pDragBand, music.GetBand(4));
    EXPECT_TRUE(graph.RenderToImageFile(Png("music").c_str()));

    // In work mode 2 every band of the input is labelled, band 21 included.
    g_nWorkMode = 2;
    graph.Redraw(-1);
    EXPECT_TRUE(Shown().Shows(music.GetBand(20)->m_rcHandle, WHITE, 40)) << "work mode 2 labels all";
}

TEST_F(GraphLook, EffectAndMicKindsDrawEveryLabelWhite)
{
    graph.SetNotifyWnd(&parent);
    graph.AttachData(&data, GRAPH_KIND_EFFECT);
    // Binding lays out only outputs and music inputs.
    data.GetEffect()->SetPlotRect(Plot());
    data.GetMic(0)->SetPlotRect(Plot());
    for (int nKind : {GRAPH_KIND_EFFECT, GRAPH_KIND_MIC}) {
        if (nKind == GRAPH_KIND_EFFECT)
            graph.ShowEffect();
        else
            graph.ShowMicInput(0);
        graph.Redraw(1);
        CShownPixels shown = Shown();
        // Both kinds use the record frame colour.
        EXPECT_EQ(shown.At(Plot().left, Plot().top + 5), RECORD_FRAME) << nKind;
        CFilter* pBand = nKind == GRAPH_KIND_EFFECT ? data.GetEffect()->GetBand(1) : data.GetMic(0)->GetBand(1);
        EXPECT_TRUE(shown.Shows(pBand->m_rcHandle, WHITE, 40)) << nKind;
        EXPECT_TRUE(shown.Shows(pBand->m_rcLabel, WHITE, 40)) << "detail text, white";
        // For these kinds a band index emphasises band 1 without making it current.
        EXPECT_EQ(graph.m_pDragBand, nullptr) << "emphasis leaves the current band alone";
        EXPECT_TRUE(graph.RenderToImageFile(Png(nKind == GRAPH_KIND_EFFECT ? "effect" : "mic").c_str()));
    }
}

TEST_F(GraphLook, OutputKindDrawsOnlyInWorkModesOneAndTwo)
{
    BindAsOutputPage();
    // In work mode 0 the output kind draws neither frame nor grid.
    g_nWorkMode = 0;
    graph.Invalidate();
    CShownPixels shown = Shown();
    EXPECT_FALSE(shown.Shows(Plot(), GRID)) << "neither frame nor grid";
}

TEST_F(GraphLook, UnusedVariantsLabelAFewBandsAndWriteTheAmpersand)
{
    ShapeOutput(2);
    BindAsOutputPage();
    graph.ShowOutput(2);
    // The normal paint runs first; both variants then draw straight onto the client DC, so the
    // snapshot holds both.
    graph.UpdateWindow();
    {
        CClientDC dc(&graph);
        graph.DrawOutputPlotByType(dc);
        graph.DrawAmpersandMark(dc);
    }
    CShownPixels shown = Shown();
    EXPECT_TRUE(shown.Shows(Output(2).GetBand(2)->m_rcHandle, WHITE, 40));
    EXPECT_FALSE(shown.Shows(Output(2).GetBand(3)->m_rcHandle, WHITE, 40)) << "outputs 2 to 5: three bands";
    EXPECT_TRUE(shown.Shows(Output(2).GetHpf()->m_rcHandle, WHITE, 40));
    // The ampersand mark sits in the plot's top-right corner, within 50 by 45 pixels.
    EXPECT_TRUE(shown.Shows(CRect(Plot().right - 50, Plot().top, Plot().right, Plot().top + 45), MARK_FILL));
}

TEST_F(GraphLook, RendersInEachLanguage)
{
    ShapeOutput(0);
    g_bCurveVisible[1] = 1;
    Output(1).GetBand(22)->SetGainCode(270);
    // With the low-pass slope off, its detail label is still drawn.
    Output(0).GetLpf()->SetSlope(SLOPE_OFF, TRUE);
    BindAsOutputPage();
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        // Index 32 emphasises the low-pass, whose detail text must be red in each language.
        graph.Redraw(32);
        graph.Invalidate();
        graph.UpdateWindow();
        const char* names[] = {"en", "zh", "de"};
        EXPECT_TRUE(graph.RenderToImageFile(Png(names[nLanguage]).c_str()));
        EXPECT_TRUE(Shown().Shows(Output(0).GetLpf()->m_rcLabel, RED, 40));
    }
}

} // namespace
