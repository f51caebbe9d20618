// The title tip: shown over a cell only when its text is cut off, keeping
// the mouse while shown, handing clicks and keys to the windows below.

#include "GridTestKit.h"

namespace {

// Records each left press, key down and mouse move with its own handle and parameters, then lets
// the default handling run. Tests use the record to see what the tip hands on.
class CClickRecorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_MOUSEMOVE)
            m_msgs.push_back({m_hWnd, message, wParam, lParam, 0, {0, 0}});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<MSG> m_msgs;
};

class TitleTip : public GridTest {
protected:
    // The recorder is a child of the owner at (10,10) and takes the focus before the tip is
    // created, because a tip with no focused window shows nothing.
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(300, 200);
        ASSERT_TRUE(m_parent.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 190), &m_owner, 5));
        m_parent.SetFocus();
        ASSERT_TRUE(m_tip.Create(&m_parent));
    }
    CGridOwner m_owner;
    CClickRecorder m_parent;
    CTitleTip m_tip;
};

TEST_F(TitleTip, ATextThatFitsShowsNoTip)
{
    m_tip.Show(CRect(10, 10, 200, 30), "short");
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TitleTip, ACutOffTextShowsOverTheCellAndKeepsTheMouse)
{
    m_tip.Show(CRect(10, 10, 40, 30), "a text much too long for its cell");
    ASSERT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), &m_tip);
    CRect rc;
    m_tip.GetWindowRect(&rc);
    CPoint cell(10, 10);
    m_parent.ClientToScreen(&cell);
    // The tip's top-left sits on the cell's top-left in screen coordinates. It is wider than the
    // 30-pixel cell so the whole text fits.
    EXPECT_EQ(rc.TopLeft(), cell);
    EXPECT_GT(rc.Width(), 30);

    m_tip.Show(CRect(50, 50, 60, 60), "a text much too long for its cell");
    CRect again;
    m_tip.GetWindowRect(&again);
    EXPECT_EQ(again, rc) << "a second show while visible neither moves nor redraws";

    m_tip.Hide();
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TitleTip, AClickOnTheTipReachesTheWindowBelow)
{
    m_tip.Show(CRect(10, 10, 40, 30), "a text much too long for its cell");
    ASSERT_TRUE(m_tip.IsWindowVisible());
    // The press at (5,5) in the tip arrives at the recorder as (15,15), because the tip lies at
    // (10,10) of the recorder's client area. The handed-on press is counted only after the queue
    // is pumped.
    DeliverMsg(m_tip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(m_tip.IsWindowVisible());
    PumpGrid();
    ASSERT_EQ(m_parent.m_msgs.size(), 1u);
    EXPECT_EQ(m_parent.m_msgs[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(m_parent.m_msgs[0].lParam, MAKELPARAM(15, 15)) << "in the window's own client coordinates";
}

TEST_F(TitleTip, AKeyGoesToTheParentAndMovingOffHidesTheTip)
{
    m_tip.Show(CRect(10, 10, 40, 30), "a text much too long for its cell");
    DeliverMsg(m_tip, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    PumpGrid();
    ASSERT_EQ(m_parent.m_msgs.size(), 1u);
    EXPECT_EQ(m_parent.m_msgs[0].wParam, static_cast<WPARAM>(VK_DOWN));

    m_parent.m_msgs.clear();
    // The last rectangle is the hover area. A move at (3,3) stays inside it. A move at (3,60)
    // leaves it, hides the tip and is passed on to the recorder as a mouse move.
    m_tip.Show(CRect(10, 10, 40, 30), "a text much too long for its cell", 0, CRect(10, 10, 40, 30));
    m_tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(m_tip.IsWindowVisible()) << "inside the hover area";
    m_tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 60));
    EXPECT_FALSE(m_tip.IsWindowVisible());
    PumpGrid();
    ASSERT_EQ(m_parent.m_msgs.size(), 1u);
    EXPECT_EQ(m_parent.m_msgs[0].message, static_cast<UINT>(WM_MOUSEMOVE));
}

TEST_F(TitleTip, WithoutAFocusedWindowNothingShows)
{
    ::SetFocus(nullptr);
    m_tip.Show(CRect(10, 10, 40, 30), "a text much too long for its cell");
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(TitleTip, TheGridMakesItsTipAndHidesItWhenScrolling)
{
    CTestGrid grid;
    AttachGrid(grid, m_owner, CRect(0, 0, 200, 100));
    ShapeGrid(grid, 30, 2, 1, 1, 20, {40, 100});
    // The grid has its tip window once it is shaped, and one line of vertical scrolling hides a
    // shown tip.
    ASSERT_TRUE(::IsWindow(grid.TitleTip().m_hWnd));
    grid.SetFocus();
    grid.TitleTip().Show(CRect(40, 20, 60, 40), "a text much too long for its cell");
    ASSERT_TRUE(grid.TitleTip().IsWindowVisible());
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(grid.TitleTip().IsWindowVisible());
}

} // namespace
