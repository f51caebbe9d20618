#pragma once
// An EQ graph the size the output page gives it (900 x 230), bound to a
// parameter set and reporting to a recording parent, on the fake clock.

#include "controls/ControlTestKit.h"

#include "model/AppMessages.h"
#include "model/KTV_Data.h"
#include "pages/FStatic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The graph's protected state, for the tests.
class CTestGraph : public CFStatic {
public:
    using CFStatic::DrawAmpersandMark;
    using CFStatic::DrawOutputPlotByType;
    using CFStatic::m_bBandChanged;
    using CFStatic::m_bOverHandle;
    using CFStatic::m_layers;
    using CFStatic::m_nBand;
    using CFStatic::m_nDragBandIndex;
    using CFStatic::m_rcPlot;
    using CFStatic::TrackMouseByType;
};

constexpr int GRAPH_X = 10;
constexpr int GRAPH_Y = 10;
constexpr int GRAPH_CX = 900;
constexpr int GRAPH_CY = 230;
constexpr UINT IDC_TEST_GRAPH = 4000;

class GraphFixture : public ::testing::Test {
protected:
    CKTV_Data data;
    CFakeClock clock;
    CRecordingParent parent;
    CTestGraph graph;

    void SetUp() override
    {
        parent.CreateAt(0, 0, GRAPH_CX + 2 * GRAPH_X, GRAPH_CY + 2 * GRAPH_Y);
        CreateAttached(graph, "STATIC", "", SS_NOTIFY | SS_CENTER | WS_GROUP,
                       CRect(GRAPH_X, GRAPH_Y, GRAPH_X + GRAPH_CX, GRAPH_Y + GRAPH_CY), &parent, IDC_TEST_GRAPH);
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        parent.DestroyWindow();
    }
    // As the output page binds its graph.
    void BindAsOutputPage()
    {
        graph.SetNotifyWnd(&parent);
        graph.AttachData(&data, GRAPH_KIND_OUTPUT);
        graph.ShowOutput(0);
        graph.SetDisplayKind(GRAPH_KIND_OUTPUT);
    }
    // As the input pages bind theirs.
    void BindAsInputPage(int nInput)
    {
        graph.SetNotifyWnd(&parent);
        graph.AttachData(&data, GRAPH_KIND_MUSIC);
        graph.ShowMusicInput(nInput);
        graph.SetDisplayKind(GRAPH_KIND_MUSIC);
        graph.Enable(TRUE);
    }
    CKTV_OutData& Output(int n) { return *data.GetOutput(n); }
    CFilter& Band(int n) { return *data.GetOutput(0)->GetBand(n); }
    // Mouse messages as the message loop delivers them.
    void Move(CPoint pt, bool bButton = false)
    {
        Deliver(graph, WM_MOUSEMOVE, bButton ? MK_LBUTTON : 0, Pt(pt.x, pt.y));
    }
    void Press(CPoint pt) { Deliver(graph, WM_LBUTTONDOWN, MK_LBUTTON, Pt(pt.x, pt.y)); }
    void Release(CPoint pt) { Deliver(graph, WM_LBUTTONUP, 0, Pt(pt.x, pt.y)); }
    // Hover, press, moves with the button held, release.
    void Drag(CPoint from, std::initializer_list<CPoint> moves)
    {
        Move(from);
        Press(from);
        CPoint last = from;
        for (CPoint pt : moves) {
            Move(pt, true);
            last = pt;
        }
        Release(last);
    }
    // Where a picture to look at goes (TEST_OUTPUT_DIR, else the test's
    // temporary folder).
    std::string Png(const char* name) const
    {
        const char* dir = std::getenv("TEST_OUTPUT_DIR");
        return (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "nerio-graph-" + name + ".png";
    }
};
