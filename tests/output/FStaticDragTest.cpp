// Mouse editing on the EQ graph, scripted by the messages a user's mouse
// makes and timed by the fake clock: hover, cursors, drags of bands,
// bandwidths and crossovers, and what the owner is told.

#include "GraphFixture.h"

#include "QtInput.h"

#include "model/AppGlobals.h"
#include "model/Filter.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <vector>

namespace {

class GraphDrag : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        BindAsOutputPage();
        Pump();
        // The log is cleared after binding, so each test sees only the posts it causes.
        parent.m_log.clear();
    }
    // One tick of timer 3, then what reached the owner.
    std::vector<RecordedMsg> Tick()
    {
        // The fake clock fires the report timer once, and the check fails if the timer is not
        // running.
        EXPECT_TRUE(clock.Fire(graph, TIMER_GRAPH_REPORT));
        Pump();
        // Only UM_EQ_BAND_DRAGGED posts are taken, so other messages in the log do not count.
        return parent.Take(UM_EQ_BAND_DRAGGED);
    }
    HCURSOR CursorAt(CPoint pt)
    {
        Move(pt);
        // Sends WM_SETCURSOR as the system does for a move over the client area; the cursor the
        // graph sets is read back with GetCursor.
        graph.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(graph.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    }
    CPoint Centre(const CFilter& band) const { return band.m_rcHandle.CenterPoint(); }
};

HCURSOR Standard(LPCTSTR id)
{
    // Loads a stock system cursor, so the graph's cursor can be compared with it by handle.
    return ::LoadCursor(nullptr, id);
}

TEST_F(GraphDrag, PlainClickReportsTheBandEveryTickUntilTheOwnerClearsTheFlag)
{
    EXPECT_EQ(clock.Period(graph, TIMER_GRAPH_REPORT), GRAPH_REPORT_MS);
    CFilter& band = Band(9);
    const int nFreq = band.GetFrequency();
    const int nGain = band.GetGainCode();
    EXPECT_TRUE(Tick().empty()) << "nothing to tell before a click";

    Move(Centre(band));
    Press(Centre(band));
    EXPECT_EQ(CWnd::GetCapture(), &graph);
    EXPECT_EQ(CWnd::GetFocus(), &graph);
    EXPECT_TRUE(Tick().empty()) << "held without moving";
    Release(Centre(band));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(band.GetFrequency(), nFreq);
    EXPECT_EQ(band.GetGainCode(), nGain);

    // After the release, each tick reports band 9 with GRAPH_CODE_OUTPUT plus output 0, again and
    // again, until m_bDragEnded is cleared as the owner would clear it.
    for (int nTick = 0; nTick < 3; ++nTick) {
        auto posted = Tick();
        ASSERT_EQ(posted.size(), 1u) << nTick;
        EXPECT_EQ(posted[0].wParam, 9u);
        EXPECT_EQ(posted[0].lParam, GRAPH_CODE_OUTPUT + 0);
    }
    graph.m_bDragEnded = FALSE;
    EXPECT_TRUE(Tick().empty());
}

TEST_F(GraphDrag, HandleDragStopsAtTwelveDecibelsAndReportsAtMostOncePerTick)
{
    CFilter& band = Band(14);
    const CPoint start = Centre(band);
    Move(start);
    Press(start);
    // Moves up in 7-pixel steps with the button held, ending above the plot's top.
    for (int y = start.y; y > -40; y -= 7)
        Move(CPoint(start.x, y), true);
    // With 320 at +12 dB and 80 at -12 dB, 0 dB falls at 200 and each dB is 10 codes.
    EXPECT_EQ(band.GetGainCode(), 320) << "+12 dB above the plot";
    EXPECT_EQ(band.m_rcHandle.top, graph.m_rcPlot.top) << "the box stops at the top";
    auto posted = Tick();
    ASSERT_EQ(posted.size(), 1u) << "many moves, one report";
    EXPECT_EQ(posted[0].wParam, 14u);
    EXPECT_TRUE(Tick().empty()) << "still held, nothing new";

    Move(CPoint(start.x, GRAPH_CY + 60), true);
    EXPECT_EQ(band.GetGainCode(), 80) << "-12 dB below it";
    EXPECT_EQ(band.m_rcHandle.bottom, graph.m_rcPlot.bottom);
    Release(CPoint(start.x, GRAPH_CY + 60));
    EXPECT_EQ(Tick().size(), 1u);
}

TEST_F(GraphDrag, DraggingRedrawsNoKeptLayer)
{
    // Every output after 0 is overlaid with a boost on a different band, so there are kept layers
    // to rebuild.
    for (int i = 1; i < NUM_OUTPUTS; ++i) {
        g_bCurveVisible[i] = 1;
        Output(i).GetBand(3 * i)->SetGainCode(250);
    }
    graph.Redraw(-1);
    // The count is taken after a full redraw; dragging band 17 of output 0 must leave it
    // unchanged.
    const int nBuilt = graph.m_layers.GetRebuildCount();
    const CPoint start = Centre(Band(17));
    Move(start);
    Press(start);
    for (int step = 1; step <= 10; ++step)
        Move(CPoint(start.x + 3 * step, start.y - 4 * step), true);
    Release(CPoint(start.x + 30, start.y - 40));
    EXPECT_EQ(graph.m_layers.GetRebuildCount(), nBuilt);
    // The gain must have moved away from 200, so the drag did change something.
    EXPECT_NE(Band(17).GetGainCode(), 200);
}

TEST_F(GraphDrag, EveryMoveOfADragRedrawsTheCurveAtOnce)
{
    CFilter& band = Band(20);
    const CPoint start = Centre(band);
    Move(start);
    Press(start);
    Move(CPoint(start.x, start.y - 60), true);
    // The handle's centre after the move marks where the peak should be.
    const int nPeakY = band.m_rcHandle.CenterPoint().y;
    // The curve's peak in the window's pixels before any repaint.
    CClientDC dc(&graph);
    const COLORREF crCurve = RGB(39, 214, 25);
    bool bPeakDrawn = false;
    // Searches the column at start.x, three rows above and three below the handle centre, for the
    // curve colour.
    for (int y = nPeakY - 3; y <= nPeakY + 3; ++y)
        bPeakDrawn = bPeakDrawn || dc.GetPixel(start.x, y) == crCurve;
    EXPECT_TRUE(bPeakDrawn);
    Release(CPoint(start.x, start.y - 60));
}

TEST_F(GraphDrag, HighPassGoesOffAtTheLeftEdgeAndStopsAtTheLowPass)
{
    CFilter& hpf = *Output(0).GetHpf();
    CFilter& lpf = *Output(0).GetLpf();
    hpf.SetFrequency(200, TRUE);
    lpf.SetFrequency(5000, TRUE);
    graph.Redraw(-1);
    const CPoint start = Centre(hpf);
    EXPECT_EQ(CursorAt(start), Standard(IDC_SIZEWE)) << "crossovers move sideways";
    Press(start);
    // x 0 lies left of the plot, and 20 is the high-pass's off value.
    Move(CPoint(0, start.y), true);
    EXPECT_EQ(hpf.GetFrequency(), 20) << "off at the plot's left edge";
    // Dragged far right and lower, the high-pass stops at the low-pass's 5000.
    Move(CPoint(GRAPH_CX - 20, start.y + 30), true);
    EXPECT_EQ(hpf.GetFrequency(), 5000) << "never past the low-pass";
    Release(CPoint(GRAPH_CX - 20, start.y + 30));
    auto posted = Tick();
    ASSERT_EQ(posted.size(), 1u);
    // The high-pass reports 31.
    EXPECT_EQ(posted[0].wParam, 31u);

    // The low-pass the other way round. Leaving the high-pass drops it, the
    // next move finds the low-pass.
    hpf.SetFrequency(200, TRUE);
    graph.Redraw(-1);
    const CPoint lpfAt = Centre(lpf);
    Move(lpfAt);
    // The first move over the low-pass only drops the high-pass that was current; the second move
    // makes the low-pass current.
    EXPECT_EQ(graph.m_pDragBand, nullptr);
    Move(lpfAt);
    EXPECT_EQ(graph.m_pDragBand, &lpf);
    Press(lpfAt);
    // x 45 lies below the high-pass's 200, so the low-pass is held at 200.
    Move(CPoint(45, lpfAt.y), true);
    EXPECT_EQ(lpf.GetFrequency(), 200) << "never below the high-pass";
    Move(CPoint(GRAPH_CX + 50, lpfAt.y), true);
    EXPECT_EQ(lpf.GetFrequency(), 20000) << "off at the right";
    Release(CPoint(GRAPH_CX + 50, lpfAt.y));
    // Clears the flag left by the first drag, so the tick reports only the low-pass drag, as 32.
    graph.m_bDragEnded = FALSE;
    posted = Tick();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 32u);
}

TEST_F(GraphDrag, LeavingACrossoverDropsItWhileABandStaysCurrent)
{
    CFilter& hpf = *Output(0).GetHpf();
    hpf.SetFrequency(300, TRUE);
    graph.Redraw(-1);
    Move(Centre(hpf));
    EXPECT_EQ(graph.m_pDragBand, &hpf);
    // Over a crossover both fields are set, and moving 60 pixels above it clears both.
    EXPECT_TRUE(graph.m_bOverHandle);
    Move(CPoint(Centre(hpf).x, Centre(hpf).y - 60));
    EXPECT_EQ(graph.m_pDragBand, nullptr);
    EXPECT_FALSE(graph.m_bOverHandle);

    CFilter& band = Band(6);
    Move(Centre(band));
    EXPECT_EQ(graph.m_pDragBand, &band);
    Move(CPoint(Centre(band).x, Centre(band).y - 60));
    EXPECT_EQ(graph.m_pDragBand, &band) << "until another band's box is hovered";
    EXPECT_FALSE(graph.m_bOverHandle);
    Move(Centre(Band(7)));
    EXPECT_EQ(graph.m_pDragBand, &Band(7));
}

TEST_F(GraphDrag, CursorsFollowWhatTheMouseIsOver)
{
    CFilter& band = Band(15);
    band.SetGainCode(260);
    graph.Redraw(-1);
    EXPECT_EQ(CursorAt(Centre(band)), Standard(IDC_SIZEALL));
    EXPECT_EQ(CursorAt(band.m_rcBwHigh.CenterPoint()), Standard(IDC_SIZEWE)) << "bandwidth box";
    EXPECT_EQ(CursorAt(band.m_rcBwLow.CenterPoint()), Standard(IDC_SIZEWE));
    // Three pixels above the plot's bottom, off every box, the cursor is the arrow.
    EXPECT_EQ(CursorAt(CPoint(Centre(band).x, graph.m_rcPlot.bottom - 3)), Standard(IDC_ARROW));
}

TEST_F(GraphDrag, BandwidthBoxesSetTheWidthBetweenItsLimits)
{
    CFilter& band = Band(16);
    band.SetGainCode(280);
    graph.Redraw(-1);
    // Hovering the handle first makes band 16 current before its bandwidth box is pressed.
    Move(Centre(band));
    const CPoint right = band.m_rcBwHigh.CenterPoint();
    Move(right);
    Press(right);
    // Near the right edge the width stops at its 3-octave upper limit; back just right of the
    // handle it stops at 0.05.
    Move(CPoint(GRAPH_CX - 15, right.y), true);
    EXPECT_NEAR(band.m_dBandwidth, 3.0, 1e-9) << "outward stops at 3 octaves";
    Move(CPoint(Centre(band).x + 1, right.y + 40), true);
    EXPECT_NEAR(band.m_dBandwidth, 0.05, 1e-9) << "inward at 0.05";
    Release(CPoint(Centre(band).x + 1, right.y + 40));
    EXPECT_FALSE(band.m_bDragBwHigh);
    EXPECT_EQ(Tick().size(), 1u);
}

TEST_F(GraphDrag, ShelfBandwidthBoxesStartNoDrag)
{
    CFilter& band = Band(4);
    band.SetType(FILTER_LOW_SHELF);
    band.SetGainCode(260);
    graph.Redraw(-1);
    // The width is kept so the check can show that dragging the low box of a low shelf leaves it
    // unchanged.
    const double dWidth = band.m_dBandwidth;
    Move(Centre(band));
    const CPoint left = band.m_rcBwLow.CenterPoint();
    Move(left);
    Press(left);
    Move(CPoint(left.x - 40, left.y), true);
    Release(CPoint(left.x - 40, left.y));
    EXPECT_EQ(band.m_dBandwidth, dWidth);
}

TEST_F(GraphDrag, GraphicModeMovesTheGainOnlyAndHidesTheBandwidthBoxes)
{
    Output(0).SetGraphicEq(1);
    graph.Redraw(-1);
    CFilter& band = Band(11);
    const int nFreq = band.GetFrequency();
    const CPoint start = Centre(band);
    // In graphic mode the handle gets the vertical cursor, and a point in the former bandwidth box
    // gets the arrow.
    EXPECT_EQ(CursorAt(start), Standard(IDC_SIZENS));
    EXPECT_EQ(CursorAt(band.m_rcBwLow.CenterPoint()), Standard(IDC_ARROW)) << "no box to hit";
    Move(start);
    Press(start);
    Move(CPoint(start.x + 40, start.y - 50), true);
    Release(CPoint(start.x + 40, start.y - 50));
    EXPECT_EQ(band.GetFrequency(), nFreq);
    // The drag went 40 pixels right and 50 up; only the gain follows it.
    EXPECT_GT(band.GetGainCode(), 200);
}

TEST_F(GraphDrag, MusicInputReachesItsFirstFifteenHandlesOnly)
{
    // Binds music input 1, where only bands 1 to 15 are tracked and the high-pass is not.
    BindAsInputPage(1);
    CMusic_InData& music = *data.GetMusic(1);
    music.GetBand(20)->SetGainCode(300);
    music.GetHpf()->SetFrequency(100, TRUE);
    graph.Redraw(-1);
    // Starts with no current band, so each null check below reflects only the hover.
    graph.m_pDragBand = nullptr;
    Move(music.GetBand(20)->m_rcHandle.CenterPoint());
    EXPECT_EQ(graph.m_pDragBand, nullptr) << "band 21";
    Move(music.GetHpf()->m_rcHandle.CenterPoint());
    EXPECT_EQ(graph.m_pDragBand, nullptr) << "the high-pass";
    CFilter& band = *music.GetBand(14);
    Move(band.m_rcHandle.CenterPoint());
    EXPECT_EQ(graph.m_pDragBand, &band) << "band 15";

    Drag(band.m_rcHandle.CenterPoint(), {CPoint(band.m_rcHandle.CenterPoint().x, 20)});
    auto posted = Tick();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 14u);
    // Music inputs report their index without GRAPH_CODE_OUTPUT added.
    EXPECT_EQ(posted[0].lParam, 1) << "music inputs report their plain index";
}

TEST_F(GraphDrag, NoTrackingOutsideWorkModesOneAndTwoNorInKindZero)
{
    // In work mode 0 a hover picks no band.
    g_nWorkMode = 0;
    Move(Centre(Band(3)));
    EXPECT_EQ(graph.m_pDragBand, nullptr);
    g_nWorkMode = 1;
    // In work mode 1 with kind none, the press still takes the capture, but no band is tracked.
    graph.SetDisplayKind(GRAPH_KIND_NONE);
    Move(Centre(Band(3)));
    Press(Centre(Band(3)));
    EXPECT_EQ(CWnd::GetCapture(), &graph) << "kind 0 still takes the capture";
    Release(Centre(Band(3)));
    EXPECT_EQ(graph.m_pDragBand, nullptr);
}

// Uses the bare fixture with no data bound; each WM_MOUSEMOVE carries MK_LBUTTON, and every
// message is at (300, 100).
TEST_F(GraphFixture, UnboundGraphTakesTheMouseWithoutTracking)
{
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP})
        Deliver(graph, message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0, Pt(300, 100));
    graph.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(graph.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(graph.m_pDragBand, nullptr);
}

TEST_F(GraphDrag, FocusLossTellsTheOwner)
{
    CRecordingParent other;
    other.CreateAt(0, 400, 50, 50);
    // Pressing and releasing gives the graph the focus, so moving the focus to other counts as a
    // loss.
    Press(Centre(Band(2)));
    Release(Centre(Band(2)));
    parent.m_log.clear();
    other.SetFocus();
    Pump();
    auto posted = parent.Take(UM_EQ_GRAPH_KILLFOCUS);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 0u);
    EXPECT_EQ(posted[0].lParam, 0);
    // Destroyed here so the window does not outlive the test.
    other.DestroyWindow();
}

TEST_F(GraphDrag, WithoutAnOwnerNothingIsPostedButDragsWork)
{
    graph.SetNotifyWnd(nullptr);
    Drag(Centre(Band(8)), {CPoint(Centre(Band(8)).x, 30)});
    EXPECT_GT(Band(8).GetGainCode(), 200);
    EXPECT_TRUE(Tick().empty());
}

TEST_F(GraphDrag, EnableDropsTheCurrentBand)
{
    Move(Centre(Band(5)));
    ASSERT_EQ(graph.m_pDragBand, &Band(5));
    // Enable(FALSE) both disables the window and drops the current band; Enable(TRUE) enables the
    // window again.
    graph.Enable(FALSE);
    EXPECT_EQ(graph.m_pDragBand, nullptr);
    EXPECT_FALSE(graph.IsWindowEnabled());
    graph.Enable(TRUE);
    EXPECT_TRUE(graph.IsWindowEnabled());
}

TEST_F(GraphDrag, AllEntriesVariantReachesTheCrossoversOfAMusicInput)
{
    BindAsInputPage(0);
    CFilter& hpf = *data.GetMusic(0)->GetHpf();
    hpf.SetFrequency(200, TRUE);
    graph.Redraw(-1);
    graph.m_pDragBand = nullptr;
    // With FALSE every entry is reached, the music input's high-pass included. With TRUE only
    // bands 1 to 7 are, so band index 8 is not hit.
    graph.TrackMouseByType(Centre(hpf), FALSE);
    EXPECT_EQ(graph.m_pDragBand, &hpf);
    graph.m_pDragBand = nullptr;
    graph.TrackMouseByType(Centre(*data.GetMusic(0)->GetBand(8)), TRUE);
    EXPECT_EQ(graph.m_pDragBand, nullptr) << "limited: bands 1 to 7";
}

TEST_F(GraphDrag, RealMouseDragsABand)
{
    CFilter& band = Band(18);
    const CPoint start = Centre(band);
    // Uses Qt mouse events instead of delivered messages, and must end in the same drag and
    // report.
    QtMouseMove(graph, start);
    QtMousePress(graph, start);
    QtMouseMove(graph, CPoint(start.x, start.y - 45));
    QtMouseRelease(graph, CPoint(start.x, start.y - 45));
    Pump();
    EXPECT_GT(band.GetGainCode(), 200);
    auto posted = Tick();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 18u);
}

TEST_F(GraphDrag, LinkedOutputIsKnownByItsSharedKey)
{
    EXPECT_FALSE(graph.IsShownOutputLinked());
    // Output 0 and output 6 share key 4, and the global link flag is on.
    g_outputLinkKey[0] = 4;
    g_outputLinkKey[6] = 4;
    g_bAnyOutputLinked = 1;
    EXPECT_TRUE(graph.IsShownOutputLinked());
    // A different key on output 6 leaves output 0 sharing with no one.
    g_outputLinkKey[6] = 3;
    EXPECT_FALSE(graph.IsShownOutputLinked());
}

} // namespace
