// The limiter transfer curve: where it lies for a client size, how a drag
// of its knee maps to a threshold and reaches the model and the bound
// controls, what it refuses without an output or a scale, and its pixels.

#include "InputTestKit.h"
#include "QtInput.h"

#include "controls/NumSpin.h"
#include "input/COM_EXT_LIMStatic.h"
#include "model/DataDefine.h"
#include "platform/gui/SysInfo.h"

namespace {

// Control IDs for the graph, the level edit and its spin; the graph's ID comes back as the wParam
// of every UM_LIMIT_KNEE_MOVED report checked below.
constexpr UINT IDC_GRAPH = 4100;
constexpr UINT IDC_LEVEL_EDIT = 4101;
constexpr UINT IDC_LEVEL_SPIN = 4102;
// The dynamics page's graph: 67 x 90 units of Arial 8.
const CRect GRAPH_RECT(10, 10, 110, 156);

// Laying out a 100 x 146 client in curve mode gives a 70 x 126 plot at (20,5)-(90,131). The
// threshold range 0..420 therefore maps to 126/420 = 0.3 px per unit vertically and 70/420 px
// horizontally. Knee(0) sits at the lower-left corner and Knee(420) at the upper-right.
TEST(LimGraphGeometry, PlotScalesAndTheDraggedThreshold)
{
    LimGraphGeometry g;
    g.Layout(CRect(0, 0, 100, 146), true);
    EXPECT_EQ(g.rcPlot, CRect(20, 5, 90, 131));
    EXPECT_DOUBLE_EQ(g.dScaleV, 126.0 / 420);
    EXPECT_DOUBLE_EQ(g.dScaleH, 70.0 / 420);
    EXPECT_DOUBLE_EQ(g.Start().x, 20);
    EXPECT_DOUBLE_EQ(g.Start().y, 129);
    EXPECT_DOUBLE_EQ(g.Knee(0).x, 20);
    EXPECT_DOUBLE_EQ(g.Knee(0).y, 131);
    EXPECT_DOUBLE_EQ(g.Knee(420).x, 90);
    EXPECT_DOUBLE_EQ(g.Knee(420).y, 5);
    EXPECT_DOUBLE_EQ(g.End(210).x, 90);
    EXPECT_DOUBLE_EQ(g.End(210).y, g.Knee(210).y);
    // RowOf counts down from the plot top: 120 x 0.3 = 36 rows below y 5. ColumnOf counts right
    // from the left edge: 300 x 70/420 = 50 columns past x 20.
    EXPECT_EQ(g.RowOf(120), 5 + 36);
    EXPECT_EQ(g.ColumnOf(300), 20 + 50);

    // Each row pairs a drag y with the expected threshold and ratio threshold. For y 101, which is
    // 30 px above the bottom at 131, 30 / 0.3 = 100. Rows at or above the top clamp to 420 for the
    // threshold but to 360 for the ratio threshold, and rows at or below the bottom clamp to 0.
    const struct {
        int y;
        int nThreshold;
        int nRatioThreshold;
    } drags[] = {{-40, 420, 360}, {5, 420, 360}, {101, 100, 100}, {131, 0, 0}, {200, 0, 0}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.y);
        EXPECT_EQ(g.ThresholdAt(d.y), d.nThreshold);
        EXPECT_EQ(g.RatioThresholdAt(d.y), d.nRatioThreshold);
    }

    // Measured before the curve mode: no scale yet, nothing to divide by.
    LimGraphGeometry early;
    // With false, Layout leaves no scale behind, so both mappings answer with an empty optional
    // rather than dividing by zero.
    early.Layout(CRect(0, 0, 100, 146), false);
    EXPECT_FALSE(early.ThresholdAt(50).has_value());
    // A geometry that was never laid out has no scale either.
    EXPECT_FALSE(LimGraphGeometry{}.RatioThresholdAt(50).has_value());
}

// Hosts the graph beside a numeric edit and its buddy spin, all children of a parent window
// painted with a dark background whose messages are logged.
class LimGraphTest : public InputPageFixture {
protected:
    void SetUp() override
    {
        InputPageFixture::SetUp();
        m_host.m_crBack = RGB(17, 20, 25);
        m_host.CreateAt(0, 0, 240, 200);
        CreateAttached(m_graph, "STATIC", "", SS_NOTIFY, GRAPH_RECT, &m_host, IDC_GRAPH);
        CreateAttached(m_edit, "EDIT", "", ES_CENTER, CRect(120, 10, 180, 28), &m_host, IDC_LEVEL_EDIT);
        CreateAttached(m_spin, "msctls_updown32", "", 0, CRect(180, 10, 190, 28), &m_host, IDC_LEVEL_SPIN);
        m_spin.SetBuddy(&m_edit);
        // With step 0.1 and offset 30 the edit reads a position as position x 0.1 - 30 dBu: 0
        // shows -30.0dBu and 420 shows +12. The spin's 0..420 range matches the graph's threshold
        // range.
        m_edit.SetStep(0.1);
        m_edit.SetOffset(30.0);
        m_edit.SetType(NUM_TYPE_DBU, "");
        m_spin.SetRange(0, 420);
    }
    // As the dynamics page sets its graphs up, output n selected.
    void Bind(int nOutput, bool bControls = true)
    {
        // Measures first, then sets the mode, binds the controls and the outputs, and selects the
        // channel. The pump and the cleared log keep messages sent during setup from counting as
        // knee reports.
        m_graph.CalcGeometry();
        m_graph.SetMode(LIM_MODE_CURVE);
        m_graph.SetThresholdControls(bControls ? &m_spin : nullptr, bControls ? &m_edit : nullptr);
        m_graph.SetOutputs(&m_data);
        m_graph.SelectChannel(nOutput);
        Pump();
        m_host.m_log.clear();
    }
    // The handle's centre, in the graph's client coordinates.
    CPoint Handle() const { return m_graph.GetHandleRect().CenterPoint(); }
    void Move(CPoint pt, WPARAM keys = MK_LBUTTON) { Deliver(m_graph, WM_MOUSEMOVE, keys, Pt(pt.x, pt.y)); }
    // Hovers with no button held before pressing, the same sequence a real pointer produces before
    // a click on the handle.
    void Grab()
    {
        Move(Handle(), 0);
        Deliver(m_graph, WM_LBUTTONDOWN, MK_LBUTTON, Pt(Handle().x, Handle().y));
    }
    void Release() { Deliver(m_graph, WM_LBUTTONUP, 0, Pt(0, 0)); }
    std::vector<RecordedMsg> KneeReports() { return m_host.Take(UM_LIMIT_KNEE_MOVED); }

    CPaintedParent m_host;
    CCOM_EXT_LIMStatic m_graph;
    CNumEdit m_edit;
    CNumSpin m_spin;
};

TEST_F(LimGraphTest, ADragSetsTheThresholdOncePerChangedValue)
{
    // Starts from threshold 200, so the first step above the plot is already a change.
    Out(2).SetLimitThreshold(200);
    Bind(2);
    const CRect plot = m_graph.Geometry().rcPlot;
    Grab();
    ASSERT_TRUE(m_graph.IsDragging());
    const struct {
        const char* name;
        CPoint pt;
        int nThreshold;
        bool bReported;
    } steps[] = {
        {"above the plot", CPoint(plot.left + 10, plot.top - 30), 420, true},
        {"sideways", CPoint(plot.right + 20, plot.top - 30), 420, false},
        {"into the plot", CPoint(plot.left + 10, plot.bottom - 30), 100, true},
        {"the same row again", CPoint(plot.left + 40, plot.bottom - 30), 100, false},
        {"below the plot", CPoint(plot.left + 10, plot.bottom + 12), 0, true},
    };
    // The dirty flag is reset before each step, so it shows only whether that move wrote a
    // threshold. The sideways move and the second move on the same row leave the value at 420 and
    // 100, so they must neither set the flag nor post a report.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Out(2).SetLimiterDirty(0);
        Move(s.pt);
        EXPECT_EQ(Out(2).GetLimitThreshold(), s.nThreshold);
        EXPECT_EQ(m_graph.GetThreshold(), s.nThreshold);
        EXPECT_EQ(m_spin.GetPos(), s.nThreshold);
        EXPECT_EQ(Out(2).GetLimiterDirty(), s.bReported ? 1 : 0);
        const std::vector<RecordedMsg> reports = KneeReports();
        ASSERT_EQ(reports.size(), s.bReported ? 1u : 0u);
        if (s.bReported) {
            EXPECT_EQ(reports[0].wParam, IDC_GRAPH);
            EXPECT_EQ(reports[0].lParam, s.nThreshold);
        }
    }
    // The last step set 0, which the edit shows as 0 x 0.1 - 30 = -30.0dBu.
    EXPECT_EQ(TextOf(m_edit), "-30.0dBu");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // While the drag is live, the parent answers WM_CTLCOLOREDIT for the bound edit with the
    // highlight background.
    m_host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(m_edit.m_hWnd));
    EXPECT_EQ(dc.GetBkColor(), RGB(137, 172, 209)) << "the edit is highlighted";
    Release();
    EXPECT_FALSE(m_graph.IsDragging());
    // After the release a move with no button held only hovers and leaves the last threshold (0)
    // in place.
    Move(CPoint(plot.left + 10, plot.top), 0);
    EXPECT_EQ(Out(2).GetLimitThreshold(), 0) << "moves after the release only hover";
}

TEST_F(LimGraphTest, TheHandleTakesARealDragAndShowsTheHandCursor)
{
    Out(0).SetLimitThreshold(210);
    Bind(0);
    const CPoint handle = Handle();
    // QtMouseMove and QtMousePress take the host's coordinates, so the graph-client handle point
    // is shifted by GRAPH_RECT's top-left corner.
    QtMouseMove(m_host, handle + CSize(GRAPH_RECT.left, GRAPH_RECT.top));
    EXPECT_TRUE(m_graph.IsOverHandle());
    m_graph.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_graph.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor is compared only when the graph has loaded a hand cursor.
    if (m_graph.GetHandCursor()) {
        EXPECT_EQ(::GetCursor(), m_graph.GetHandCursor());
    }
    const CPoint top = CPoint(handle.x, m_graph.Geometry().rcPlot.top) + CSize(GRAPH_RECT.left, GRAPH_RECT.top);
    QtMousePress(m_host, handle + CSize(GRAPH_RECT.left, GRAPH_RECT.top));
    // Move delivers in graph coordinates, so the offset is taken off again; dragging to the plot's
    // top row gives 420.
    Move(top - CSize(GRAPH_RECT.left, GRAPH_RECT.top));
    QtMouseRelease(m_host, top);
    EXPECT_EQ(Out(0).GetLimitThreshold(), 420);
    EXPECT_EQ(CWnd::GetFocus(), &m_graph) << "a press takes the focus";
    // A host point 25 px in and 120 px down lies away from the handle, which at 420 sits at the
    // upper-right.
    QtMouseMove(m_host, CPoint(GRAPH_RECT.left + 25, GRAPH_RECT.top + 120));
    EXPECT_FALSE(m_graph.IsOverHandle());
}

TEST_F(LimGraphTest, NothingIsDraggedWithoutAnOutputOrBoundControls)
{
    // No output: the empty handle at (0,0) is no handle.
    Bind(-1);
    // With no output selected the handle rect is empty, so a press at its (0,0) corner must not
    // start a drag.
    EXPECT_TRUE(m_graph.GetHandleRect().IsRectEmpty());
    Move(CPoint(1, 1), 0);
    Deliver(m_graph, WM_LBUTTONDOWN, MK_LBUTTON, Pt(1, 1));
    EXPECT_FALSE(m_graph.IsDragging());
    Move(CPoint(1, 60));
    Release();

    // An output without bound controls shows no threshold it does not get.
    Out(1).SetLimitThreshold(300);
    // False binds a null spin and edit; the drag then changes neither the output, nor the graph's
    // own threshold, nor posts a report.
    Bind(1, false);
    Grab();
    Move(CPoint(40, 140));
    Release();
    EXPECT_EQ(Out(1).GetLimitThreshold(), 300);
    EXPECT_EQ(m_graph.GetThreshold(), 300);
    EXPECT_TRUE(KneeReports().empty());
}

TEST_F(LimGraphTest, TheCurveModeSetBeforeMeasuringStillGetsItsScale)
{
    // Mode, controls and outputs are set before CalcGeometry, so the plot has no scale and the
    // first drag cannot map a row to a threshold.
    m_graph.SetMode(LIM_MODE_CURVE);
    m_graph.SetThresholdControls(&m_spin, &m_edit);
    m_graph.SetOutputs(&m_data);
    m_graph.SelectChannel(3);
    Grab();
    Move(CPoint(30, 20));
    Release();
    EXPECT_EQ(Out(3).GetLimitThreshold(), 420) << "not moved: the default stays";
    // Measuring afterwards still yields a scale; Refresh brings the handle to the curve before the
    // next grab.
    m_graph.CalcGeometry();
    EXPECT_GT(m_graph.Geometry().dScaleV, 0);
    m_graph.Refresh();
    Grab();
    Move(CPoint(30, m_graph.Geometry().rcPlot.bottom));
    Release();
    EXPECT_EQ(Out(3).GetLimitThreshold(), 0);
}

TEST_F(LimGraphTest, CurvePixelsAtBothEndsOfTheRange)
{
    // The test's own expectation for the third channel colour, compared against painted pixels.
    const COLORREF channel = RGB(1, 37, 255);  // output 3's colour
    const struct {
        int nThreshold;
        const char* picture;
    } cases[] = {{0, "limcurve_0.png"}, {420, "limcurve_420.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nThreshold);
        Out(2).SetLimitThreshold(static_cast<short>(c.nThreshold));
        Bind(2);
        // Output index 2 draws in g_clrChannel3: the zero-based index selects the next-numbered
        // channel colour.
        EXPECT_EQ(m_graph.GetCurveColor(), g_clrChannel3);
        const CRect plot = m_graph.Geometry().rcPlot;
        const CShownPixels shown(m_graph);
        // On the 70-px-wide plot, mid.x = 55 is 35 px from the left edge, the column of threshold
        // 35 x 420/70 = 210. At 420 the curve is the diagonal, so it crosses mid.x at Knee(210).y.
        const CPoint mid((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
        if (c.nThreshold == 0) {
            EXPECT_TRUE(shown.Shows(CRect(mid.x, plot.bottom - 1, mid.x + 1, plot.bottom + 1), channel, 40))
                << "the flat part on the bottom line";
            EXPECT_TRUE(shown.Shows(CRect(plot.left - 3, plot.bottom - 3, plot.left + 3, plot.bottom + 3),
                                    RGB(255, 255, 0), 30))
                << "the handle at the lower-left end";
        } else {
            const int y = static_cast<int>(m_graph.Geometry().Knee(210).y);
            EXPECT_TRUE(shown.Shows(CRect(mid.x - 1, y - 1, mid.x + 2, y + 2), channel, 40)) << "the diagonal";
            EXPECT_TRUE(shown.Shows(CRect(plot.right - 3, plot.top - 3, plot.right + 3, plot.top + 3),
                                    RGB(255, 255, 0), 30))
                << "the handle at the upper-right corner";
        }
        // The frame's colour on the left edge, the grid on the row of 120, and black to the right
        // of the plot.
        EXPECT_EQ(shown.At(plot.left, plot.top + 60), RGB(0, 180, 0)) << "frame";
        EXPECT_EQ(shown.At(plot.left + 5, m_graph.Geometry().RowOf(120)), RGB(21, 100, 21)) << "grid";
        EXPECT_EQ(shown.At(plot.right + 5, plot.top + 40), RGB(0, 0, 0)) << "background";
        // The +12 label (420 x 0.1 - 30) is drawn left of the plot near its top row.
        EXPECT_TRUE(shown.Shows(CRect(0, plot.top - 5, plot.left, plot.top + 12), RGB(200, 200, 200), 60))
            << "the +12 label";
        EXPECT_TRUE(SavePicture(m_host, c.picture));
    }
}

TEST_F(LimGraphTest, ChannelColoursAndAnIndexOutsideKeepsTheColour)
{
    const ARGB colours[8] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4,
                             g_clrChannel5, g_clrChannel6, g_clrChannel7, g_clrChannel8};
    Bind(0);
    for (int n = 0; n < 8; ++n) {
        m_graph.SelectChannel(n);
        EXPECT_EQ(m_graph.GetCurveColor(), colours[n]) << n;
    }
    // Index 8 is past the eight colours; the curve keeps the colour of the last valid selection.
    m_graph.SelectChannel(8);
    EXPECT_EQ(m_graph.GetCurveColor(), colours[7]);
}

// Nothing calls them; their main path.
TEST_F(LimGraphTest, RatioDragWritesTheRatioByteAndTheTwinMappingOnlyAnswers)
{
    // The device is marked as not connected before the ratio drag runs.
    g_bDeviceConnected = 0;
    Out(5).SetLimitThreshold(0);
    Bind(5);
    const LimGraphGeometry& g = m_graph.Geometry();
    const int kneeY = static_cast<int>(g.Knee(0).y);
    // A point 600 px above the knee pushes the computed ratio below 1, and it is written as 1.
    m_graph.DragRatio(0, kneeY - 600);
    EXPECT_EQ(Out(5).GetCompRatio(), 1) << "below 1 is held at 1";
    m_graph.DragRatio(0, kneeY + 60);
    EXPECT_EQ(Out(5).GetCompRatio(), 191) << "the denominator below 1 counts as 1";
    // The ratio written to the output also appears in the live record's first mixExt byte for
    // output 5.
    EXPECT_EQ(g_liveRecord.outputs[5].mixExt[0], 191);
    // A row above the plot maps to the ratio threshold's cap of 360, and the compressor threshold
    // stays 0: the ratio drag writes only the ratio.
    EXPECT_EQ(m_graph.RatioThresholdAt(g.rcPlot.top - 10), 360);
    EXPECT_EQ(Out(5).GetCompThreshold(), 0);
}

}  // namespace
