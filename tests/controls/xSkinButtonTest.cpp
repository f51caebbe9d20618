/*
 * Tests CxSkinButton on a painted parent. Five solid 30x20 skins in distinct colours show which
 * look is drawn, and masks written as rows of '#' and '.' are made into bitmaps whose region is
 * read back as rows for comparison. Face reads the pixel the parent shows under a button point, so
 * anything cut from the region shows the parent's background. The cases cover regions built from
 * masks, draw modes and hit testing, looks by state, button kinds and grouping, the pressed look
 * while held, auto-repeat under a fake clock, and the tooltip.
 */
#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/xSkinButton.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// MASK_FIXTURE is registered again for each case that needs its own mask; MASK_ROUND is fixed in
// SetUp.
enum : UINT { SKIN_NORMAL = 9401, SKIN_DOWN, SKIN_OVER, SKIN_DISABLED, SKIN_FOCUS, MASK_FIXTURE, MASK_ROUND };
constexpr COLORREF NORMAL = RGB(10, 200, 10), DOWN = RGB(200, 10, 10), OVER = RGB(10, 10, 200),
                   DISABLED = RGB(90, 90, 90), FOCUS = RGB(200, 200, 10);

// A mask drawn from rows of text: '#' opaque (black), '.' transparent (white).
void RegisterMask(UINT nID, std::vector<std::string> rows)
{
    // rows must not be empty, because the width is taken from rows[0]; each row is expected to be
    // that long.
    int cx = static_cast<int>(rows[0].size()), cy = static_cast<int>(rows.size());
    // The rows are captured by value. The painter ignores the size it is given and sets each pixel
    // from its character.
    AfxRegisterBitmap(nID, cx, cy, [rows](CDC& dc, int, int) {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                dc.SetPixel(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#' ? RGB(0, 0, 0) : RGB(255, 255, 255));
    });
}

// The region as rows of text, for comparison with the mask.
std::vector<std::string> RowsOf(HRGN hRgn, int cx, int cy)
{
    std::vector<std::string> rows;
    for (int y = 0; y < cy; ++y) {
        std::string row;
        for (int x = 0; x < cx; ++x)
            row += ::PtInRegion(hRgn, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

class CTipSkin : public CxSkinButton {
public:
    // Gives the test access to the button's m_ToolTip so it can look at the tip directly.
    CToolTipCtrl& Tip() { return m_ToolTip; }
};

class SkinButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [id, cr] : {std::pair{SKIN_NORMAL, NORMAL}, {SKIN_DOWN, DOWN}, {SKIN_OVER, OVER},
                              {SKIN_DISABLED, DISABLED}, {SKIN_FOCUS, FOCUS}})
            RegisterSolidBitmap(id, 30, 20, cr);
        RegisterMask(MASK_ROUND, {".####.", "######", "######", ".####."});
        // The parent is 240x140 at screen position (160, 160); buttons default to (10, 10) to (70,
        // 40) inside it.
        m_parent.CreateAt(160, 160, 240, 140);
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        // Capture is released in case a test ended while the button still held the mouse, and the
        // queue is pumped before the next test.
        Pump();
    }
    void Make(CxSkinButton& btn, UINT nID, DWORD dwStyle, const CRect& rc = CRect(10, 10, 70, 40))
    {
        CreateAttached(btn, "BUTTON", "", dwStyle, rc, &m_parent, nID);
    }
    // Client point of the button on the screen.
    CPoint Screen(CWnd& wnd, int x, int y)
    {
        CPoint pt(x, y);
        wnd.ClientToScreen(&pt);
        return pt;
    }
    // The button point goes to screen and then to parent coordinates, and the pixel is read from
    // what the parent shows. A point cut out of the region therefore reads as the parent's
    // background.
    COLORREF Face(CWnd& btn, int x = 3, int y = 3)
    {
        CPoint pt = Screen(btn, x, y);
        m_parent.ScreenToClient(&pt);
        return ShownPixelOf(m_parent, pt.x, pt.y);
    }
    CPaintedParent m_parent;
};

TEST_F(SkinButtonTest, RegionFollowsTheOpaqueRunsOfTheMask)
{
    struct Case {
        const char* what;
        std::vector<std::string> mask;
        std::vector<std::string> expected;
    } cases[] = {
        {"transparent last column", {"###.", "##..", "#.#."}, {"###.", "##..", "#.#."}},
        {"lone pixel in the last column", {"....", "...#", "...."}, {"....", "...#", "...."}},
        {"run reaching the last column", {".###", "#..#", "####"}, {".###", "#..#", "####"}},
        {"all white", {"....", "....", "...."}, {"....", "....", "...."}},
    };
    CxSkinButton btn;
    Make(btn, 4201, BS_PUSHBUTTON);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterMask(MASK_FIXTURE, c.mask);
        CBitmap mask;
        ASSERT_TRUE(mask.LoadBitmap(MASK_FIXTURE));
        // White is passed as the transparent colour, so the region holds exactly the black pixels;
        // the expected rows equal the mask rows in every case.
        HRGN hRgn = btn.BuildRegionFromMask(static_cast<HBITMAP>(mask.m_hObject), RGB(255, 255, 255));
        ASSERT_NE(hRgn, nullptr);
        EXPECT_EQ(RowsOf(hRgn, 4, 3), c.expected);
        CRect box;
        ::GetRgnBox(hRgn, &box);
        // The region never reaches past the mask's 4-pixel width, even when a run ends in the last
        // column.
        EXPECT_LE(box.right, 4);
        ::DeleteObject(hRgn);
    }
    // A null bitmap gives no region at all.
    EXPECT_EQ(btn.BuildRegionFromMask(nullptr, RGB(255, 255, 255)), nullptr);
}

TEST_F(SkinButtonTest, AllWhiteMaskShowsNothingAndTakesNoClick)
{
    RegisterMask(MASK_FIXTURE, {"......", "......", "......"});
    CxSkinButton btn;
    Make(btn, 4202, BS_PUSHBUTTON);
    // An all-white mask still sets a region (HasRegion), but it is empty: the point shows the
    // parent's background and the hit goes to the parent.
    btn.SetSkinBitmaps(SKIN_NORMAL, SKIN_DOWN, 0, 0, 0, MASK_FIXTURE, 1);
    EXPECT_TRUE(btn.HasRegion());
    EXPECT_EQ(Face(btn), m_parent.m_crBack);
    EXPECT_EQ(::WindowFromPoint(Screen(btn, 3, 3)), m_parent.m_hWnd);
    // Parent point (13, 13) is button point (3, 3), because the button sits at (10, 10); the click
    // sends no WM_COMMAND.
    QtClick(m_parent, CPoint(13, 13));
    Pump();
    EXPECT_TRUE(m_parent.Take(WM_COMMAND).empty());
}

TEST_F(SkinButtonTest, DrawModeZeroTakesTheMaskSizeAndTheOutlineHits)
{
    // The region keeps the mask's own size; stretched, the mask's cut corner
    // covers the whole region and what it cuts shows the page. Tiling does
    // not use the mask.
    struct Case {
        short nDrawMode;
        CSize size;
        COLORREF crInside;
    } cases[] = {{0, CSize(6, 4), NORMAL}, {1, CSize(60, 30), RGB(0, 128, 255)}, {2, CSize(60, 30), NORMAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nDrawMode);
        CxSkinButton btn;
        Make(btn, 4203, BS_PUSHBUTTON);
        btn.SetSkinBitmaps(SKIN_NORMAL, SKIN_DOWN, 0, 0, 0, MASK_ROUND, c.nDrawMode);
        EXPECT_EQ(btn.GetDrawMode(), c.nDrawMode);
        CRect rc;
        btn.GetClientRect(&rc);
        // Mode 0 shrinks the window to the 6x4 mask, while modes 1 and 2 keep the 60x30 rectangle.
        EXPECT_EQ(rc.Size(), c.size);
        // (0, 0) is '.' in the mask's first row and (1, 0) is '#'. (20, 10) lies beyond the 6x4
        // mask in every mode, so the region keeps the mask's size even on a 60x30 window.
        EXPECT_EQ(::WindowFromPoint(Screen(btn, 0, 0)), m_parent.m_hWnd) << "a cut corner";
        EXPECT_EQ(::WindowFromPoint(Screen(btn, 1, 0)), btn.m_hWnd);
        EXPECT_EQ(Face(btn, 3, 2), c.crInside);
        EXPECT_EQ(::WindowFromPoint(Screen(btn, 20, 10)), m_parent.m_hWnd) << "outside the region";
        // Each case's button is destroyed so the next one can reuse id 4203 and the same
        // rectangle.
        btn.DestroyWindow();
    }
    CxSkinButton clamped;
    Make(clamped, 4204, BS_PUSHBUTTON);
    clamped.SetSkinBitmaps(SKIN_NORMAL, 0, 0, 0, 0, 0, 7);
    // A draw mode past the highest one is clamped to 2.
    EXPECT_EQ(clamped.GetDrawMode(), 2);
}

TEST_F(SkinButtonTest, LookFollowsStateWithoutSkinsPlainFace)
{
    CxSkinButton btn;
    Make(btn, 4205, BS_AUTOCHECKBOX);
    // No mask is given here. The checks run in order: hover shows the over skin, leaving with
    // focus shows the focus skin, checking shows the down skin, and disabling beats the check.
    btn.SetSkinBitmaps(SKIN_NORMAL, SKIN_DOWN, SKIN_OVER, SKIN_DISABLED, SKIN_FOCUS, 0);
    EXPECT_EQ(Face(btn), NORMAL);
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 3));
    EXPECT_EQ(Face(btn), OVER);
    btn.SendMessage(WM_MOUSELEAVE);
    btn.SetFocus();
    EXPECT_EQ(Face(btn), FOCUS);
    btn.SendMessage(BM_SETCHECK, TRUE);
    EXPECT_EQ(Face(btn), DOWN);
    btn.EnableWindow(FALSE);
    EXPECT_EQ(Face(btn), DISABLED);

    CxSkinButton plain;
    Make(plain, 4206, BS_PUSHBUTTON, CRect(100, 10, 220, 60));
    plain.SetWindowText("GO");
    // With no skins the button draws the system face with a black caption, and the caption turns
    // red while the pointer is over it. Caption box (140, 20, 180, 50) lies inside the button's
    // 100 to 220 by 10 to 60.
    EXPECT_EQ(Face(plain), ::GetSysColor(COLOR_BTNFACE));
    CRect caption(140, 20, 180, 50);
    EXPECT_TRUE(CShownPixels(m_parent).Shows(caption, RGB(0, 0, 0)));
    EXPECT_FALSE(CShownPixels(m_parent).Shows(caption, RGB(255, 0, 0)));
    plain.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 3));
    EXPECT_TRUE(CShownPixels(m_parent).Shows(caption, RGB(255, 0, 0))) << "hot caption under the pointer";
}

TEST_F(SkinButtonTest, RadioKindsUncheckTheirGroupAndCheckBoxesToggleOnSpace)
{
    CxSkinButton a, b, c, other, check, push;
    Make(a, 4211, BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 10, 40, 30));
    Make(b, 4212, BS_AUTORADIOBUTTON, CRect(50, 10, 80, 30));
    Make(c, 4213, BS_RADIOBUTTON | BS_AUTOCHECKBOX, CRect(90, 10, 120, 30));
    Make(other, 4214, BS_AUTORADIOBUTTON | WS_GROUP, CRect(130, 10, 160, 30));
    Make(check, 4215, BS_AUTOCHECKBOX | WS_GROUP, CRect(10, 50, 40, 70));
    Make(push, 4216, BS_PUSHBUTTON, CRect(50, 50, 80, 70));
    EXPECT_EQ(a.GetKind(), 4);
    EXPECT_EQ(c.GetKind(), 2) << "check-box bits win";
    EXPECT_EQ(check.GetKind(), 2);
    EXPECT_EQ(push.GetKind(), 0);

    // a and other are checked in separate groups, because WS_GROUP on other starts a new group;
    // clicking b unchecks a but leaves other checked.
    a.SendMessage(BM_SETCHECK, TRUE);
    other.SendMessage(BM_SETCHECK, TRUE);
    Pump();
    // Released over it: checked, the rest of its group unchecked.
    QtClick(b, CPoint(5, 5));
    Pump();
    EXPECT_TRUE(b.GetChecked());
    EXPECT_FALSE(a.GetChecked());
    EXPECT_TRUE(other.GetChecked()) << "another group";
    // The click sends exactly one WM_COMMAND.
    EXPECT_EQ(m_parent.Take(WM_COMMAND).size(), 1u);

    // Space on a radio checks it and unchecks the rest of its group.
    a.SendMessage(WM_KEYDOWN, VK_SPACE);
    Pump();
    EXPECT_TRUE(a.GetChecked());
    EXPECT_FALSE(b.GetChecked());

    QtClick(check, CPoint(5, 5));
    Pump();
    EXPECT_FALSE(check.GetChecked()) << "a click leaves a check box as it was";
    // Space toggles the check box each time, whether it arrives as a full key press or as a bare
    // WM_KEYDOWN.
    QtKey(check, VK_SPACE);
    EXPECT_TRUE(check.GetChecked());
    check.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_FALSE(check.GetChecked());

    push.SendMessage(BM_SETCHECK, TRUE);
    EXPECT_EQ(push.SendMessage(BM_GETCHECK), 0) << "a push button takes no check";
}

TEST_F(SkinButtonTest, PushedLookFollowsThePointerWhileHeld)
{
    CxSkinButton btn;
    Make(btn, 4221, BS_PUSHBUTTON);
    btn.SetSkinBitmaps(SKIN_NORMAL, SKIN_DOWN, 0, 0, 0, 0);
    ::SetCursorPos(Screen(btn, 5, 5).x, Screen(btn, 5, 5).y);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    EXPECT_EQ(Face(btn), DOWN);
    // The pointer leaves and comes back twice, so the normal and pressed looks must alternate more
    // than once while the button is held.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ::SetCursorPos(Screen(btn, 120, 5).x, Screen(btn, 120, 5).y);
        btn.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Pt(120, 5));
        EXPECT_EQ(Face(btn), NORMAL);
        ::SetCursorPos(Screen(btn, 5, 5).x, Screen(btn, 5, 5).y);
        btn.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Pt(5, 5));
        EXPECT_EQ(Face(btn), DOWN);
    }
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));
    // Release over the button brings back the normal look and sends one WM_COMMAND.
    EXPECT_EQ(Face(btn), NORMAL);
    EXPECT_EQ(m_parent.Take(WM_COMMAND).size(), 1u);

    // A double click is a second press.
    btn.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(5, 5));
    // A double click takes capture like a press, and its release sends one WM_COMMAND.
    EXPECT_EQ(::GetCapture(), btn.m_hWnd);
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));
    EXPECT_EQ(m_parent.Take(WM_COMMAND).size(), 1u);

    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    // ReleasePress ends the press without a button-up message: it gives up capture and brings back
    // the normal look.
    btn.ReleasePress();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Face(btn), NORMAL);
}

TEST_F(SkinButtonTest, HeldButtonRepeatsEveryTwoHundredMilliseconds)
{
    CFakeClock clock;
    CxSkinButton btn;
    Make(btn, 4231, BS_PUSHBUTTON);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    // Timer 6 is not started by a press until EnableAutoRepeat is called.
    EXPECT_EQ(clock.Period(btn, 6), 0u) << "no repeat unless asked";
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));

    // The value passed here comes back as the lParam of every UM_SKINBTN_REPEAT, with the control
    // id in wParam, and the timer period is 200 ms.
    btn.EnableAutoRepeat(77);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    EXPECT_EQ(clock.Period(btn, 6), 200u);
    // The pointer moves far off the button, yet both fired ticks still post repeats.
    btn.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Pt(300, 5));
    ASSERT_TRUE(clock.Fire(btn, 6));
    ASSERT_TRUE(clock.Fire(btn, 6));
    Pump();
    auto repeats = m_parent.Take(UM_SKINBTN_REPEAT);
    ASSERT_EQ(repeats.size(), 2u) << "wherever the pointer is";
    EXPECT_EQ(repeats[0].wParam, 4231u);
    EXPECT_EQ(repeats[0].lParam, 77);
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(300, 5));
    // Release stops the timer, which reads back as a period of 0.
    EXPECT_EQ(clock.Period(btn, 6), 0u);
}

TEST_F(SkinButtonTest, TipShowsWhatTheButtonRelays)
{
    CTipSkin btn;
    Make(btn, 4241, BS_PUSHBUTTON);
    btn.SetTipColors(RGB(1, 2, 3), RGB(4, 5, 6));
    // The tip window is created only by the first SetTipText. A second call changes the text of
    // the same single tool rather than adding another.
    EXPECT_EQ(btn.Tip().m_hWnd, nullptr) << "no tip until a text is given";
    btn.SetTipText("Reset");
    ASSERT_NE(btn.Tip().m_hWnd, nullptr);
    btn.SetTipText("Reset all");
    EXPECT_EQ(btn.Tip().GetToolCount(), 1);
    btn.Tip().SetDelayTime(1);
    // After a short delay and a hover, the tip shows the latest text; the press that follows hides
    // it again.
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(5, 5));
    AfxPumpMessagesFor(30);
    EXPECT_EQ(btn.Tip().GetShownText(), CString("Reset all"));
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    EXPECT_TRUE(btn.Tip().GetShownText().IsEmpty()) << "a press hides the tip";
}

} // namespace
