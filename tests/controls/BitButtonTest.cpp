/*
 * Tests CBitButton by registering one solid-coloured bitmap per face and reading a pixel back, so
 * each colour tells which face the button drew. The fixture registers the ten bitmaps and a
 * recording parent window. Make creates a button on that parent and gives it six state faces and
 * two disabled faces. Messages go in through SendMessage or Deliver, and m_parent.Take reads back
 * what reached the parent. CFakeClock lets the click-kind tests read timer periods, fire timers
 * and see how long the button slept.
 */
#include "ControlTestKit.h"

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

namespace {

// The ids run on from 9101 without gaps, which ColourOf relies on to index kColours.
enum : UINT {
    BMP_NORMAL = 9101, BMP_HOVER, BMP_DOWN, BMP_CHK_NORMAL, BMP_CHK_HOVER, BMP_CHK_DOWN, BMP_DIS_UNCHK,
    BMP_DIS_CHK, BMP_MARKED, BMP_CHK_MARKED
};
// There is one colour per id, in the enum's order, and all ten differ, so a single pixel names one
// face.
const COLORREF kColours[] = {RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200),
                             RGB(200, 0, 200), RGB(90, 90, 90), RGB(30, 30, 30), RGB(10, 120, 60), RGB(60, 10, 120)};

// Only ids from BMP_NORMAL to BMP_CHK_MARKED are valid. For example, BMP_DOWN (9103) gives index
// 2, which is RGB(0, 0, 200).
COLORREF ColourOf(UINT nID)
{
    return kColours[nID - BMP_NORMAL];
}

class BitButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every face is 24 by 12, smaller than the 60 by 40 rectangle Make uses, which the size
        // check at the end of the first test depends on.
        for (UINT id = BMP_NORMAL; id <= BMP_CHK_MARKED; ++id)
            RegisterSolidBitmap(id, 24, 12, ColourOf(id));
        m_parent.CreateAt(100, 100, 300, 200);
    }
    void Make(CBitButton& btn, UINT nID, int x = 10, DWORD dwStyle = BS_PUSHBUTTON, LPCTSTR lpszText = "")
    {
        CreateAttached(btn, "BUTTON", lpszText, dwStyle, CRect(x, 10, x + 60, 50), &m_parent, nID);
        btn.SetBitmaps(BMP_NORMAL, BMP_HOVER, BMP_DOWN, BMP_CHK_NORMAL, BMP_CHK_HOVER, BMP_CHK_DOWN);
        btn.SetDisabledBitmaps(BMP_DIS_UNCHK, BMP_DIS_CHK);
    }
    CRecordingParent m_parent;
};

TEST_F(BitButtonTest, FaceFollowsStateAndSizesTheButton)
{
    CBitButton btn;
    Make(btn, 1001);
    struct Case {
        const char* what;
        BOOL bChecked;
        bool bHover, bDown, bLeaveAfterDown, bDisabled;
        UINT nExpected;
    } cases[] = {
        {"normal", FALSE, false, false, false, false, BMP_NORMAL},
        {"hover", FALSE, true, false, false, false, BMP_HOVER},
        {"pressed while hovering", FALSE, true, true, false, false, BMP_DOWN},
        {"pressed after the hover was lost", FALSE, true, true, true, false, BMP_NORMAL},
        {"checked", TRUE, false, false, false, false, BMP_CHK_NORMAL},
        {"checked hover", TRUE, true, false, false, false, BMP_CHK_HOVER},
        {"checked pressed", TRUE, true, true, false, false, BMP_CHK_DOWN},
        {"disabled", FALSE, false, false, false, true, BMP_DIS_UNCHK},
        {"disabled checked", TRUE, true, false, false, true, BMP_DIS_CHK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first clears the hover and press left by the previous case, then sets enable
        // and check before moving and pressing.
        btn.SendMessage(WM_MOUSELEAVE);
        btn.SendMessage(WM_LBUTTONUP, 0, Pt(3, 3));
        btn.EnableWindow(!c.bDisabled);
        btn.SetCheck(c.bChecked);
        if (c.bHover)
            btn.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 3));
        if (c.bDown)
            btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(3, 3));
        // A leave after the press drops the hover, and the expected face goes back to BMP_NORMAL
        // although the button is still down.
        if (c.bLeaveAfterDown)
            btn.SendMessage(WM_MOUSELEAVE);
        EXPECT_EQ(PixelOf(btn, 5, 5), ColourOf(c.nExpected));
    }
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(3, 3));
    CRect rc;
    btn.GetClientRect(&rc);
    // The button has taken the bitmap's 24 by 12 size in place of the 60 by 40 it was created
    // with.
    EXPECT_EQ(rc.Width(), 24);
    EXPECT_EQ(rc.Height(), 12);
}

TEST_F(BitButtonTest, CheckedStatesFallBackToUncheckedBitmaps)
{
    CBitButton btn;
    Make(btn, 1002);
    // Zero for the three checked faces makes a checked button use the unchecked ones.
    btn.SetBitmaps(BMP_NORMAL, BMP_HOVER, BMP_DOWN, 0, 0, 0);
    btn.SetCheck(TRUE);
    EXPECT_EQ(PixelOf(btn, 2, 2), ColourOf(BMP_NORMAL));
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(2, 2));
    EXPECT_EQ(PixelOf(btn, 2, 2), ColourOf(BMP_HOVER));
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    EXPECT_EQ(PixelOf(btn, 2, 2), ColourOf(BMP_DOWN));
    btn.SendMessage(WM_LBUTTONUP, 0, Pt(2, 2));
}

TEST_F(BitButtonTest, MarkedLookReplacesOnlyTheResting)
{
    CBitButton btn;
    Make(btn, 1003);
    btn.SetMarkedBitmaps(BMP_MARKED, BMP_CHK_MARKED);
    btn.SetMarked(TRUE);
    EXPECT_EQ(PixelOf(btn, 2, 2), ColourOf(BMP_MARKED));
    btn.SetCheck(TRUE);
    EXPECT_EQ(PixelOf(btn, 2, 2), ColourOf(BMP_CHK_MARKED));
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(2, 2));
    // Hover still shows the ordinary checked-hover face, because the marked face replaces only the
    // resting one.
    EXPECT_EQ(PixelOf(btn, 2, 2), ColourOf(BMP_CHK_HOVER));
}

TEST_F(BitButtonTest, MissingBitmapShowsAPlainFace)
{
    CBitButton btn;
    CreateAttached(btn, "BUTTON", "", BS_PUSHBUTTON, CRect(10, 10, 70, 50), &m_parent, 1004);
    // None of 9999, 9998 or 9997 is registered, so the button draws the system face colour.
    btn.SetBitmaps(9999, 9998, 9997);
    EXPECT_EQ(PixelOf(btn, 5, 5), ::GetSysColor(COLOR_BTNFACE));
    CRect rc;
    btn.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 60) << "a missing skin leaves the template size";
    btn.SetBitmaps(0, 0, 0);
    EXPECT_EQ(PixelOf(btn, 5, 5), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(BitButtonTest, HoverIsMirroredOntoPartnersWhileUnchecked)
{
    CBitButton a, b, c;
    Make(a, 1010, 10);
    Make(b, 1011, 80);
    Make(c, 1012, 150);
    // a's hover is copied onto b and c while a is unchecked.
    a.SetPartners(&b, &c);

    a.SendMessage(WM_MOUSEMOVE, 0, Pt(2, 2));
    EXPECT_TRUE(b.GetHover());
    EXPECT_TRUE(c.GetHover());
    EXPECT_EQ(PixelOf(b, 2, 2), ColourOf(BMP_HOVER));
    a.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(b.GetHover());

    // Checking leaves the partners alone; unchecking switches them off.
    b.SetHover(TRUE);
    a.SetCheck(TRUE);
    EXPECT_TRUE(b.GetHover());
    a.SetCheck(FALSE);
    EXPECT_FALSE(b.GetHover());
    EXPECT_FALSE(c.GetHover());

    // A checked button does not light its partners up.
    a.SetCheck(TRUE);
    a.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 3));
    EXPECT_FALSE(b.GetHover());
    a.SendMessage(WM_MOUSELEAVE);

    // Hiding forgets the partners.
    a.SetCheck(FALSE);
    a.ShowWindow(SW_HIDE);
    a.ShowWindow(SW_SHOW);
    a.SendMessage(WM_MOUSEMOVE, 0, Pt(2, 2));
    EXPECT_FALSE(b.GetHover());
}

TEST_F(BitButtonTest, ClickKindsOfTheLinkGroupButton)
{
    CFakeClock clock;
    CBitButton btn;
    Make(btn, IDC_CLICK_KIND_BUTTON);
    // Creating the button may already have logged messages; clearing the log leaves only what the
    // clicks send.
    m_parent.m_log.clear();

    // Single click: timer 501 for 200 ms, then 513 after a 10 ms wait.
    Deliver(btn, WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    Deliver(btn, WM_LBUTTONUP, 0, Pt(2, 2));
    // A single click arms timer 501 for 200 ms, and the kind message waits until that timer fires.
    EXPECT_EQ(clock.Period(btn, 501), 200u);
    Pump();
    EXPECT_TRUE(m_parent.Take(UM_CLICK_KIND).empty()) << "nothing before the timer";
    EXPECT_EQ(m_parent.Take(WM_COMMAND).size(), 1u) << "the click notification still comes";
    ASSERT_TRUE(clock.Fire(btn, 501));
    Pump();
    auto kinds = m_parent.Take(UM_CLICK_KIND);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
    EXPECT_EQ(clock.m_nSlept, 10u);
    // After firing, the button has slept 10 ms, and timer 501 has a period of 0 again.
    EXPECT_EQ(clock.Period(btn, 501), 0u);

    // Quick double click: 515 alone.
    Deliver(btn, WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    Deliver(btn, WM_LBUTTONUP, 0, Pt(2, 2));
    Deliver(btn, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(2, 2));
    Deliver(btn, WM_LBUTTONUP, 0, Pt(2, 2));
    // The double click has removed the timer, so Fire finds nothing and only the double-click kind
    // is reported.
    EXPECT_FALSE(clock.Fire(btn, 501));
    Pump();
    kinds = m_parent.Take(UM_CLICK_KIND);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].wParam, static_cast<WPARAM>(WM_LBUTTONDBLCLK));

    // Right press: 516 at once.
    Deliver(btn, WM_RBUTTONDOWN, MK_RBUTTON, Pt(2, 2));
    Pump();
    kinds = m_parent.Take(UM_CLICK_KIND);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].wParam, static_cast<WPARAM>(WM_RBUTTONDOWN));
}

TEST_F(BitButtonTest, OtherButtonsReportNoClickKind)
{
    CFakeClock clock;
    CBitButton btn;
    Make(btn, 1020);
    Deliver(btn, WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
    Deliver(btn, WM_LBUTTONUP, 0, Pt(2, 2));
    Deliver(btn, WM_RBUTTONDOWN, MK_RBUTTON, Pt(2, 2));
    Pump();
    // Only IDC_CLICK_KIND_BUTTON gets the click timing; id 1020 sets no timer and sends no kind
    // message.
    EXPECT_EQ(clock.m_nSetCount, 0);
    EXPECT_TRUE(m_parent.Take(UM_CLICK_KIND).empty());
}

TEST_F(BitButtonTest, MoveNotificationOncePerPoint)
{
    CBitButton btn;
    Make(btn, 1030);
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(2, 2));
    EXPECT_TRUE(m_parent.Take(UM_CTRL_MOUSEMOVE).empty()) << "off by default";
    btn.EnableMoveNotify(1);
    // With notification on, the repeated point (3, 2) is reported once, so three moves give two
    // messages. The first message carries the key flags in wParam and the control id in lParam.
    btn.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 2));
    btn.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 2));
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(4, 2));
    auto moves = m_parent.Take(UM_CTRL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_SHIFT));
    EXPECT_EQ(moves[0].lParam, 1030);
}

TEST_F(BitButtonTest, HandCursorOverTheButton)
{
    // The hand cursor is a 32 by 32 black image with hot spot (5, 0). The test checks only that
    // the button sets some cursor other than the arrow.
    AfxRegisterCursor(IDC_APP_HAND, 32, 32, POINT{5, 0}, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    });
    CBitButton btn;
    Make(btn, 1035);
    btn.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(btn.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), nullptr);
    EXPECT_NE(::GetCursor(), ::AfxLoadStandardCursor(IDC_ARROW));
}

TEST_F(BitButtonTest, KindFromTheTemplateStyle)
{
    struct Case {
        DWORD dwStyle;
        int nKind;
    } cases[] = {{BS_PUSHBUTTON, 0}, {BS_DEFPUSHBUTTON, 0}, {BS_AUTOCHECKBOX, 2}, {BS_OWNERDRAW, 2},
                 {BS_GROUPBOX, 2},   {BS_AUTORADIOBUTTON, 4}};
    int x = 10;
    for (const auto& c : cases) {
        CBitButton btn;
        CreateAttached(btn, "BUTTON", "", c.dwStyle, CRect(x, 10, x + 30, 40), &m_parent, 1040);
        EXPECT_EQ(btn.GetKind(), c.nKind) << "style " << c.dwStyle;
        if (c.nKind == 0) {
            EXPECT_EQ(btn.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
        }
        // Each button is destroyed before the next one is made with the same id, 1040.
        btn.DestroyWindow();
    }
}

TEST_F(BitButtonTest, DisabledCaptionUsesItsOwnColourAndEmptyCaptionDrawsNothing)
{
    // Every state gets an all-black 80 by 20 face, so any white or yellow pixel counted must be
    // caption text.
    RegisterSolidBitmap(9150, 80, 20, RGB(0, 0, 0));
    CBitButton btn;
    CreateAttached(btn, "BUTTON", "", BS_PUSHBUTTON, CRect(10, 10, 90, 30), &m_parent, 1050);
    btn.SetBitmaps(9150, 9150, 9150);
    btn.SetDisabledBitmaps(9150, 9150);
    // Pumps pending messages and repaints before counting the pixels of one colour over the whole
    // face.
    auto countColour = [&](COLORREF cr) {
        Pump();
        btn.UpdateWindow();
        CClientDC dc(&btn);
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                n += dc.GetPixel(x, y) == cr;
        return n;
    };
    btn.SetTextColors(RGB(255, 255, 255), 0, 0, 0, 0, 0);
    EXPECT_EQ(countColour(RGB(255, 255, 255)), 0) << "empty caption";
    btn.SetWindowText("WWW");
    btn.SetDisabledTextColor(RGB(255, 255, 0));
    btn.SetDisabledTextFormat(DT_LEFT);
    // The disabled caption should be yellow, left-aligned and indented by 10 pixels.
    btn.SetDisabledTextIndent(10);
    btn.EnableWindow(FALSE);
    btn.Invalidate(FALSE);
    EXPECT_GT(countColour(RGB(255, 255, 0)), 0);
    {
        CClientDC dc(&btn);
        // The indent check scans columns 0 to 9 on every row of the face.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_NE(dc.GetPixel(x, y), RGB(255, 255, 0)) << "indent keeps the left 10 pixels free";
    }
}

} // namespace
