// The curve visibility panel: its toggles, the flags they set, the page
// refresh they ask for, and what the EQ graph then shows.

#include "GraphFixture.h"

#include "QtInput.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "output/Changnal_Line.h"
#include "platform/gui/Resources.h"

#include <cstdlib>
#include <vector>

namespace {

// A page that refreshes as the output page does: the selected output on
// its graph again.
class CGraphPage : public ICurvePanelOwner {
public:
    // Stands in for the output page. The panel calls RefreshPage through m_pOwner, and this
    // version counts the calls and shows g_nSelectedOutput on the graph again, so the overlays
    // follow the current flags.
    explicit CGraphPage(CFStatic* pGraph) : m_pGraph(pGraph) {}
    void RefreshPage() override
    {
        ++m_nRefreshes;
        // With no graph, the refresh is only counted.
        if (m_pGraph)
            m_pGraph->ShowOutput(g_nSelectedOutput);
    }
    CFStatic* m_pGraph;
    int m_nRefreshes = 0;
};

class CurvePanel : public GraphFixture {
protected:
    CChangnal_Line panel;
    CGraphPage page{&graph};

    void SetUp() override
    {
        GraphFixture::SetUp();
        RegisterCurvePanel();
        ASSERT_TRUE(panel.Create(&parent));
        // The owner is set after Create, so every click in the tests reaches page.
        panel.m_pOwner = &page;
        panel.MoveWindow(0, 0, CURVE_PANEL_CX, CURVE_PANEL_CY);
        panel.ShowWindow(SW_SHOW);
        graph.MoveWindow(GRAPH_X + 50, GRAPH_Y, GRAPH_CX, GRAPH_CY);
        BindAsOutputPage();
        Pump();
    }
    // m_btnCurve is stored backwards: the toggle for output n sits at index CURVE_TOGGLES - 1 - n.
    // Output 0 therefore uses the last element, whose id is 2856 - (CURVE_TOGGLES - 1).
    CBitButton& ToggleOf(int nOutput) { return panel.m_btnCurve[CURVE_TOGGLES - 1 - nOutput]; }
    void Click(int nOutput)
    {
        CRect rc;
        ToggleOf(nOutput).GetWindowRect(&rc);
        panel.ScreenToClient(&rc);
        QtClick(panel, rc.CenterPoint());
        Pump();
    }
    COLORREF Overlay(int nOutput) const
    {
        // g_clrCurves holds ARGB values. The alpha byte is dropped and red, green and blue are
        // repacked for RGB, which puts red in the low byte.
        const ARGB clr = g_clrCurves[nOutput];
        return RGB((clr >> 16) & 0xFF, (clr >> 8) & 0xFF, clr & 0xFF);
    }
    bool GraphShows(COLORREF cr)
    {
        // Paints anything pending first, so the pixels read back match the current flags.
        graph.UpdateWindow();
        return CShownPixels(graph).Shows(graph.m_rcPlot, cr, 10);
    }
};

TEST_F(CurvePanel, ToggleElementsRunBackwardsAndOnlyEightAreSeen)
{
    for (int i = 0; i < CURVE_TOGGLES; ++i)
        EXPECT_EQ(panel.m_btnCurve[i].GetDlgCtrlID(), 2856 - i) << i;
    for (int n = 0; n < CURVE_TOGGLES; ++n) {
        // Toggles at or past NUM_OUTPUTS are both hidden and disabled.
        const bool bShown = n < NUM_OUTPUTS;
        EXPECT_EQ(ToggleOf(n).IsWindowVisible() != FALSE, bShown) << n;
        EXPECT_EQ(ToggleOf(n).IsWindowEnabled() != FALSE, bShown) << n;
    }
    // One column placed in System font units, 20 pixels apart; a toggle
    // takes its face's size.
    CRect rc;
    ToggleOf(3).GetWindowRect(&rc);
    panel.ScreenToClient(&rc);
    EXPECT_EQ(rc.left, 6);
    // With ToggleOf(3) at top 68 and rows 20 pixels apart, ToggleOf(1) sits at top 28, which is
    // the rectangle the language test reads.
    EXPECT_EQ(rc.top, 68);
    EXPECT_EQ(rc.Width(), SKIN_CURVE_TOGGLE_CX);
    EXPECT_EQ(rc.Height(), SKIN_CURVE_TOGGLE_CY);
}

TEST_F(CurvePanel, ToggleSetsTheFlagAndRefreshesUnlessItIsTheSelectedOutput)
{
    g_nSelectedOutput = 0;
    Output(4).GetBand(18)->SetGainCode(300);
    // Output 4 has a shaped curve, but its flag is still off, so nothing of it is drawn.
    EXPECT_FALSE(GraphShows(Overlay(4)));

    Click(4);
    EXPECT_EQ(g_bCurveVisible[4], 1);
    EXPECT_TRUE(ToggleOf(4).GetCheck());
    // Output 4 is not the selected output 0, so the click refreshes the page once, and that redraw
    // adds the overlay.
    EXPECT_EQ(page.m_nRefreshes, 1);
    EXPECT_TRUE(GraphShows(Overlay(4))) << "drawn beside the selected output";

    Click(4);
    EXPECT_EQ(g_bCurveVisible[4], 0);
    EXPECT_FALSE(ToggleOf(4).GetCheck());
    EXPECT_EQ(page.m_nRefreshes, 2);
    EXPECT_FALSE(GraphShows(Overlay(4)));
}

TEST_F(CurvePanel, SelectedOutputsOwnToggleWaitsForAnotherSelection)
{
    Output(2).GetBand(25)->SetGainCode(100);
    g_nSelectedOutput = 2;
    graph.ShowOutput(2);
    Click(2);
    EXPECT_EQ(g_bCurveVisible[2], 1);
    // Clicking the selected output's own toggle still sets its flag, but the page is not
    // refreshed.
    EXPECT_EQ(page.m_nRefreshes, 0) << "nothing redrawn";

    g_nSelectedOutput = 0;
    // Once output 0 is selected, the manual refresh draws output 2 as an overlay.
    page.RefreshPage();
    EXPECT_TRUE(GraphShows(Overlay(2))) << "an overlay once another output is selected";
}

TEST_F(CurvePanel, EnterAndEscapeLeaveThePanelOpen)
{
    ToggleOf(0).SetFocus();
    for (UINT vk : {VK_RETURN, VK_ESCAPE}) {
        // Both keys go through Qt to the focused toggle.
        QtKey(ToggleOf(0), vk);
        Pump();
        EXPECT_TRUE(panel.IsWindowVisible()) << vk;
    }
}

TEST_F(CurvePanel, RendersInEachLanguage)
{
    Click(1);
    Click(5);
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        panel.Invalidate();
        panel.UpdateWindow();
        const char* names[] = {"en", "zh", "de"};
        // Writes into TEST_OUTPUT_DIR when it is set and into gtest's temp dir otherwise.
        const std::string png = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "nerio-curve-panel-" +
                                names[nLanguage] + ".png";
        EXPECT_TRUE(panel.RenderToImageFile(png.c_str()));
    }
    CShownPixels shown(panel);
    // The rectangle at top 28 is where ToggleOf(1) sits. It is read after the loop, when the
    // language is still 2.
    EXPECT_TRUE(shown.Shows(CRect(6, 28, 38, 42), RGB(168, 255, 1), 30)) << "output 2 lit in its colour";
}

} // namespace
