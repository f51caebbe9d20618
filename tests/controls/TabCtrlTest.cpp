/*
 * Tests the enhanced tab control: draw-mode checks, the class-wide look flags, the colour helpers,
 * and painting, cursor choice and text fitting on a live control. The look flags are global state
 * shared by every CEnTabCtrl, so TearDown and the colour tests clear them after use. Make attaches
 * a 400 by 200 tab control in owner-draw mode 2 with the dialog background and the given number of
 * captions.
 */
#include "ControlTestKit.h"

#include "controls/ControlMessages.h"
#include "controls/EnTabCtrl.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kDialog = RGB(227, 228, 238);
// Passed to SetLook to switch on a combination of look flags at once.
constexpr DWORD LOOK_ALL = 31;

class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        // Registers a solid black 32 by 32 cursor with hotspot 5,0 for IDC_APP_HAND, so the hand
        // can be told apart from the arrow.
        AfxRegisterCursor(IDC_APP_HAND, 32, 32, POINT{5, 0}, [](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
        });
        m_parent.CreateAt(60, 60, 500, 300);
    }
    // The look is shared by the whole class, so it is cleared after each test to keep the tests
    // independent.
    void TearDown() override { CEnTabCtrl::SetLook(FALSE, 0); }
    void Make(CEnTabCtrl& tab, int nTabs)
    {
        CreateAttached(tab, "SysTabControl32", "", 0, CRect(10, 10, 410, 210), &m_parent, 1368);
        tab.SetBkColor(kDialog);
        tab.SetDrawMode(2);
        for (int i = 0; i < nTabs; ++i) {
            CString s;
            s.Format("Tab %d", i);
            tab.InsertItem(i, s);
        }
    }
    CRect ItemRect(CEnTabCtrl& tab, int i)
    {
        CRect rc;
        tab.GetItemRect(i, &rc);
        return rc;
    }
    CRecordingParent m_parent;
};

TEST_F(TabCtrlTest, DrawModeIsCheckedAndSwitchesTheOwnerDrawStyle)
{
    CEnTabCtrl tab;
    // Only modes 0 to 2 are accepted, and a rejected value leaves mode 0.
    EXPECT_FALSE(tab.SetDrawMode(3));
    EXPECT_FALSE(tab.SetDrawMode(-1));
    EXPECT_EQ(tab.GetDrawMode(), 0);
    // A mode set before creation is kept and applied as TCS_OWNERDRAWFIXED on attach. Mode 0
    // clears that style, and 1 and 2 set it.
    EXPECT_TRUE(tab.SetDrawMode(1)) << "before the window exists";
    CreateAttached(tab, "SysTabControl32", "", 0, CRect(10, 10, 210, 110), &m_parent, 1368);
    EXPECT_TRUE(tab.GetStyle() & TCS_OWNERDRAWFIXED) << "applied when attached";
    EXPECT_TRUE(tab.SetDrawMode(0));
    EXPECT_FALSE(tab.GetStyle() & TCS_OWNERDRAWFIXED);
    EXPECT_TRUE(tab.SetDrawMode(2));
    EXPECT_TRUE(tab.GetStyle() & TCS_OWNERDRAWFIXED);
}

TEST_F(TabCtrlTest, LookFlagsAreClassWide)
{
    CEnTabCtrl::SetLook(TRUE, LOOK_ALL);
    // SetLook writes the global g_dwTabLook: enabling LOOK_ALL gives LOOK_ALL, and disabling it
    // gives 0.
    EXPECT_EQ(g_dwTabLook, LOOK_ALL);
    CEnTabCtrl::SetLook(FALSE, LOOK_ALL);
    EXPECT_EQ(g_dwTabLook, 0u);
}

TEST(TabColours, DarkerAndLighter)
{
    // The cases fit scaling each channel by f and truncating, e.g. 127*0.9 = 114.3 gives 114 and
    // 227*0.7 = 158.9 gives 158. Lighter stops at 255, and black stays black.
    struct Case {
        COLORREF cr;
        float f;
        bool bLighter;
        COLORREF expected;
    } cases[] = {
        {RGB(127, 168, 222), 0.9f, false, RGB(114, 151, 199)}, {RGB(227, 228, 238), 0.7f, false, RGB(158, 159, 166)},
        {RGB(227, 228, 238), 0.75f, false, RGB(170, 171, 178)}, {RGB(227, 228, 238), 1.5f, true, RGB(255, 255, 255)},
        {RGB(255, 255, 255), 0.9f, false, RGB(229, 229, 229)}, {RGB(0, 0, 0), 1.9f, true, RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        COLORREF got = c.bLighter ? CEnTabCtrl::Lighter(c.cr, c.f) : CEnTabCtrl::Darker(c.cr, c.f);
        EXPECT_EQ(got, c.expected) << c.f;
    }
}

TEST(TabColours, TabColourByLookAndDrawnItem)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // With COLOR and SELECTION the selected tab is black, and with SELECTION alone it is the face
    // lightened by 1.4. Item 3 under COLOR keeps the background, and item 2 under COLOR takes
    // RGB(114,151,199), which is Darker(RGB(127,168,222), 0.9).
    struct Case {
        DWORD dwLook;
        BOOL bSelected;
        int nDrawing;
        COLORREF expected;
    } cases[] = {
        {TAB_LOOK_SELECTION | TAB_LOOK_COLOR, TRUE, 0, RGB(0, 0, 0)},
        {TAB_LOOK_SELECTION, TRUE, 0, CEnTabCtrl::Lighter(face, 1.4f)},
        {TAB_LOOK_COLOR, TRUE, 0, face},
        {TAB_LOOK_COLOR, FALSE, 3, kDialog},
        {TAB_LOOK_COLOR | TAB_LOOK_FLAT | TAB_LOOK_BACKTABS, FALSE, 2, RGB(114, 151, 199)},
        {0, FALSE, 2, CEnTabCtrl::Darker(face, 0.9f)},
        {TAB_LOOK_FLAT, FALSE, 2, kDialog},
    };
    CEnTabCtrl tab;
    tab.SetBkColor(kDialog);
    for (const auto& c : cases) {
        CEnTabCtrl::SetLook(TRUE, c.dwLook);
        // GetTabColor reads m_nDrawingItem, so the test sets it directly for each case.
        tab.m_nDrawingItem = c.nDrawing;
        EXPECT_EQ(tab.GetTabColor(c.bSelected), c.expected) << "look " << c.dwLook << " item " << c.nDrawing;
    }
    EXPECT_EQ(tab.GetTabTextColor(TRUE), RGB(229, 0, 0));
    EXPECT_EQ(tab.GetTabTextColor(FALSE), RGB(229, 229, 229));
    CEnTabCtrl::SetLook(FALSE, 0);
}

TEST_F(TabCtrlTest, WithoutTabsOnlyTheFrameAndBackgroundArePainted)
{
    CEnTabCtrl::SetLook(TRUE, LOOK_ALL);
    CEnTabCtrl tab;
    Make(tab, 0);
    tab.Invalidate(TRUE);
    CRect rcPage(0, 0, 400, 200);
    tab.AdjustRect(FALSE, &rcPage);
    // The frame's top line is two pixels above the page rect that AdjustRect derives from the full
    // 400 by 200 client area.
    const int yFrame = rcPage.top - 2;
    EXPECT_EQ(PixelOf(tab, 100, 0), kDialog) << "erased strip along the top";
    EXPECT_EQ(PixelOf(tab, 100, 1), kDialog);
    EXPECT_EQ(PixelOf(tab, 100, yFrame), RGB(255, 255, 255)) << "frame top";
    EXPECT_EQ(PixelOf(tab, 0, 100), RGB(255, 255, 255)) << "frame left";
    // The right and bottom edges use Darker(kDialog, 0.75) = RGB(170,171,178).
    EXPECT_EQ(PixelOf(tab, 399, 100), RGB(170, 171, 178)) << "frame right";
    EXPECT_EQ(PixelOf(tab, 100, 199), RGB(170, 171, 178)) << "frame bottom";
}

TEST_F(TabCtrlTest, TabsInTheColourScheme)
{
    CEnTabCtrl::SetLook(TRUE, TAB_LOOK_FLAT | TAB_LOOK_COLOR | TAB_LOOK_SELECTION | TAB_LOOK_BACKTABS);
    CEnTabCtrl tab;
    Make(tab, 5);
    tab.SetCurSel(1);
    tab.Invalidate(TRUE);
    auto inside = [&](int i) {
        CRect rc = ItemRect(tab, i);
        return PixelOf(tab, rc.CenterPoint().x, rc.top + 1);
    };
    // Tab 3 keeps the background, tab 2 takes the scheme blue, and the selected tab is black.
    EXPECT_EQ(inside(3), kDialog) << "tab 3 keeps the dialog colour";
    EXPECT_EQ(inside(2), RGB(114, 151, 199));
    EXPECT_EQ(inside(1), RGB(0, 0, 0)) << "selected";
    CRect rc0 = ItemRect(tab, 0);
    EXPECT_EQ(PixelOf(tab, rc0.left + 1, rc0.top + 5), CEnTabCtrl::Darker(RGB(114, 151, 199), 0.75f))
        << "tab 0 has a dark left edge";
    CRect rc3 = ItemRect(tab, 3);
    EXPECT_EQ(PixelOf(tab, rc3.left + 1, rc3.top + 5), kDialog) << "tab 3 has no edges";
}

TEST_F(TabCtrlTest, GradientRunsDownTheTab)
{
    CEnTabCtrl::SetLook(TRUE, LOOK_ALL);
    CEnTabCtrl tab;
    Make(tab, 3);
    tab.SetCurSel(0);
    tab.Invalidate(TRUE);
    CRect rc = ItemRect(tab, 2);
    COLORREF top = PixelOf(tab, rc.CenterPoint().x, rc.top + 1);
    COLORREF low = PixelOf(tab, rc.CenterPoint().x, rc.bottom - 1);
    EXPECT_EQ(top, RGB(114, 151, 199)) << "starts at the tab colour";
    EXPECT_NE(low, top);
    // Towards the darkened background, Darker(RGB(227,228,238), 0.7) = RGB(158,159,166).
    EXPECT_GT(GetRValue(low), 114);
    EXPECT_LE(GetRValue(low), 158);
    EXPECT_LE(GetBValue(low), 199);
}

TEST_F(TabCtrlTest, HandOnlyOverSelectableTabs)
{
    CEnTabCtrl::SetLook(TRUE, LOOK_ALL);
    CEnTabCtrl tab;
    Make(tab, 5);
    tab.SetCurSel(1);
    HCURSOR hArrow = ::AfxLoadStandardCursor(IDC_ARROW);
    auto cursorOver = [&](int i) {
        CPoint pt = ItemRect(tab, i).CenterPoint();
        tab.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        // WM_SETCURSOR follows the move as the system would send it, and GetCursor returns what
        // the control chose.
        tab.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(tab.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    // Tabs 0 and 2 show the hand. The selected tab and tab 3 keep the arrow.
    EXPECT_NE(cursorOver(2), hArrow);
    EXPECT_NE(::GetCursor(), nullptr);
    EXPECT_EQ(cursorOver(1), hArrow) << "selected tab";
    EXPECT_EQ(cursorOver(3), hArrow) << "tab 3";
    EXPECT_NE(cursorOver(0), hArrow);
    tab.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(tab.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hArrow) << "the hand lasts for one cursor request";
}

TEST_F(TabCtrlTest, LongTextIsCutWithAnEllipsis)
{
    CEnTabCtrl tab;
    Make(tab, 0);
    CClientDC dc(&tab);
    CString s = "A rather long tab caption";
    // FitTextToWidth shortens s in place and returns its new extent, which must fit in 60 pixels
    // with the text ending in three dots.
    CSize size = CEnTabCtrl::FitTextToWidth(s, &dc, 60);
    EXPECT_LE(size.cx, 60);
    EXPECT_TRUE(s.GetLength() >= 3 && s.Right(3) == CString("...")) << s.GetString();
}

} // namespace
