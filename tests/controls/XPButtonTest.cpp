/*
 * Tests CXPButton, an owner-drawn button with bitmap faces, on a parent that records the messages
 * it receives. SetUp gives each of ten ids a solid 30x14 bitmap of its own colour, so one pixel
 * read from the button tells which bitmap is shown. The cases cover the checked default, the order
 * in which disabled, highlight, pressed and hover looks win, zero and unregistered ids, move
 * notices, auto-repeat ticks under a fake clock, and a click that notifies without toggling.
 */
#include "ControlTestKit.h"

#include "controls/ControlMessages.h"
#include "controls/XPButton.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

namespace {

// The ids are consecutive from 9201 to 9210. SetUp loops from XP_CHK_N to XP_HI, so an id added
// after XP_HI also needs the loop bound moved.
enum : UINT { XP_CHK_N = 9201, XP_CHK_H, XP_CHK_D, XP_N, XP_H, XP_D, XP_DIS_CHK, XP_DIS_UNCHK, XP_HI_CHK, XP_HI };
COLORREF Colour(UINT nID)
{
    // Each colour comes from the id's offset from 9200: XP_N (offset 4) gives RGB(80, 175, 28).
    // Offsets 1 to 10 keep every channel within 0 to 255 and give each id a distinct colour.
    return RGB(20 * (nID - 9200), 255 - 20 * (nID - 9200), 7 * (nID - 9200));
}

class XPButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (UINT id = XP_CHK_N; id <= XP_HI; ++id)
            RegisterSolidBitmap(id, 30, 14, Colour(id));
        m_parent.CreateAt(120, 120, 300, 200);
    }
    void Make(CXPButton& btn, UINT nID, LPCTSTR lpszText = "BY")
    {
        // Every button takes the same 60x30 rectangle. The bitmaps are 30x14, so pixel (3, 3)
        // falls inside whichever bitmap is drawn.
        CreateAttached(btn, "BUTTON", lpszText, BS_OWNERDRAW, CRect(10, 10, 70, 40), &m_parent, nID);
    }
    void SetAll(CXPButton& btn)
    {
        btn.SetBitmaps(XP_CHK_N, XP_CHK_H, XP_CHK_D, XP_N, XP_H, XP_D);
        btn.SetDisabledBitmaps(XP_DIS_CHK, XP_DIS_UNCHK);
        btn.SetHighlightBitmaps(XP_HI_CHK, XP_HI);
    }
    CRecordingParent m_parent;
};

TEST_F(XPButtonTest, NewButtonIsCheckedAndDrawsNoCaption)
{
    CXPButton btn;
    Make(btn, 2001, "ALLBYPASS");
    // A new button is already checked before any bitmap is set.
    EXPECT_TRUE(btn.GetCheck());
    SetAll(btn);
    Pump();
    // UpdateWindow makes the pending paint happen before the pixels are read. The whole 30x14
    // block must be the checked-normal colour, which shows that no "ALLBYPASS" caption is drawn
    // over it.
    btn.UpdateWindow();
    CClientDC dc(&btn);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(dc.GetPixel(x, y), Colour(XP_CHK_N)) << x << "," << y;
}

TEST_F(XPButtonTest, LookPrecedence)
{
    CXPButton btn;
    Make(btn, 2002);
    SetAll(btn);
    struct Case {
        const char* what;
        BOOL bChecked, bHover, bDown, bHighlight, bDisabled;
        UINT nExpected;
    } cases[] = {
        {"unchecked", FALSE, FALSE, FALSE, FALSE, FALSE, XP_N},
        {"unchecked hover", FALSE, TRUE, FALSE, FALSE, FALSE, XP_H},
        {"unchecked pressed", FALSE, TRUE, TRUE, FALSE, FALSE, XP_D},
        {"checked pressed", TRUE, TRUE, TRUE, FALSE, FALSE, XP_CHK_D},
        {"highlight beats hover", FALSE, TRUE, FALSE, TRUE, FALSE, XP_HI},
        {"checked highlight", TRUE, FALSE, FALSE, TRUE, FALSE, XP_HI_CHK},
        {"disabled beats highlight", TRUE, FALSE, FALSE, TRUE, TRUE, XP_DIS_CHK},
        {"disabled unchecked", FALSE, FALSE, FALSE, FALSE, TRUE, XP_DIS_UNCHK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same state: enabled, button up and pointer gone, so hover or
        // press from the case before does not carry over.
        btn.SetDisabled(FALSE);
        btn.SendMessage(WM_LBUTTONUP, 0, Pt(2, 2));
        btn.SendMessage(WM_MOUSELEAVE);
        btn.SetHighlight(c.bHighlight);
        btn.SetCheck(c.bChecked);
        if (c.bHover)
            btn.SendMessage(WM_MOUSEMOVE, 0, Pt(2, 2));
        if (c.bDown)
            btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
        // Disabled is applied last, on top of whatever check, highlight, hover and press were set.
        // SetDisabled also changes the window's enabled state, as the next check shows.
        btn.SetDisabled(c.bDisabled);
        EXPECT_EQ(PixelOf(btn, 3, 3), Colour(c.nExpected));
        EXPECT_EQ(btn.IsWindowEnabled(), !c.bDisabled);
    }
}

TEST_F(XPButtonTest, ZeroBitmapKeepsTheOldFaceAndMissingOneShowsAPlainFace)
{
    CXPButton btn;
    Make(btn, 2003);
    // Zero for the three unchecked ids keeps the faces that were there, so unchecking below still
    // shows the checked-normal bitmap.
    btn.SetBitmaps(XP_CHK_N, XP_CHK_H, XP_CHK_D, 0, 0, 0);
    EXPECT_EQ(PixelOf(btn, 3, 3), Colour(XP_CHK_N));
    btn.SetCheck(FALSE);
    EXPECT_EQ(PixelOf(btn, 3, 3), Colour(XP_CHK_N));
    // Ids with no registered bitmap replace the face, and the button falls back to the system
    // button-face colour.
    btn.SetBitmaps(9990, 9991, 9992, 0, 0, 0);
    btn.SetCheck(TRUE);
    EXPECT_EQ(PixelOf(btn, 3, 3), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(XPButtonTest, MoveNotificationOncePerEntry)
{
    CXPButton btn;
    Make(btn, 2004);
    SetAll(btn);
    btn.EnableMoveNotify(1);
    // Four moves inside the button give a single UM_CTRL_MOUSEMOVE. After WM_MOUSELEAVE the next
    // move counts as a new entry, and its lParam carries the control id.
    for (int x = 1; x < 5; ++x)
        btn.SendMessage(WM_MOUSEMOVE, 0, Pt(x, 2));
    EXPECT_EQ(m_parent.Take(UM_CTRL_MOUSEMOVE).size(), 1u);
    btn.SendMessage(WM_MOUSELEAVE);
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(6, 2));
    auto moves = m_parent.Take(UM_CTRL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lParam, 2004);
}

TEST_F(XPButtonTest, AutoRepeatTicksWhileHeld)
{
    CFakeClock clock;
    CXPButton btn;
    Make(btn, 2005);
    SetAll(btn);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(2, 2));
    // The fake clock counts timer starts; without EnableRepeat a press starts none.
    EXPECT_EQ(clock.m_nSetCount, 0) << "off unless switched on";

    btn.EnableRepeat(TRUE);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    // A press starts timer 7 with an 80 ms period. Each fired tick posts UM_XPBTN_REPEAT with the
    // control id in wParam and the running count (1, 2, 3) in lParam.
    EXPECT_EQ(clock.Period(btn, 7), 80u);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clock.Fire(btn, 7));
    Pump();
    auto ticks = m_parent.Take(UM_XPBTN_REPEAT);
    ASSERT_EQ(ticks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ticks[i].wParam, 2005u);
        EXPECT_EQ(ticks[i].lParam, i + 1);
    }
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(2, 2));
    // Release resets the count and stops the timer, which reads back as a period of 0.
    EXPECT_EQ(btn.GetRepeatCount(), 0);
    EXPECT_EQ(clock.Period(btn, 7), 0u);
}

TEST_F(XPButtonTest, ClickStillNotifiesAndDoesNotToggle)
{
    CXPButton btn;
    Make(btn, 2006);
    SetAll(btn);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(2, 2));
    auto cmds = m_parent.Take(WM_COMMAND);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(LOWORD(cmds[0].wParam), 2006);
    // The click sends exactly one WM_COMMAND carrying id 2006, and the button stays checked.
    EXPECT_TRUE(btn.GetCheck());
}

} // namespace
