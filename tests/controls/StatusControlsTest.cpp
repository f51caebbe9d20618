/*
 * Tests three status controls: the blinking caption, the hyperlink label and the mute toggle
 * label. They are driven by messages sent directly and by a fake clock that fires timers, and the
 * results are read back as pixels. CountInk counts the client pixels of one colour, which shows
 * whether text in that colour was painted. The parent records messages, so click notifications can
 * be checked.
 */
#include "ControlTestKit.h"

#include "controls/HyLink.h"
#include "controls/MuteStatic.h"
#include "controls/Show_Link.h"

#include <gtest/gtest.h>

namespace {

// Caption background as painted.
const COLORREF kCaptionBack = RGB(76, 76, 76);

class StatusControlsTest : public ::testing::Test {
protected:
    void SetUp() override { m_parent.CreateAt(200, 200, 400, 200); }
    // Pump and UpdateWindow land pending paints before the pixels are read. With xFrom, only
    // columns from xFrom rightward are counted.
    int CountInk(CWnd& wnd, COLORREF cr, int xFrom = 0)
    {
        Pump();
        wnd.UpdateWindow();
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC dc(&wnd);
        int n = 0;
        for (int x = xFrom; x < rc.Width(); ++x)
            for (int y = 0; y < rc.Height(); ++y)
                n += dc.GetPixel(x, y) == cr;
        return n;
    }
    CRecordingParent m_parent;
};

TEST_F(StatusControlsTest, CaptionBlinksBetweenRedAndLight)
{
    CFakeClock clock;
    CShow_Link caption;
    CreateAttached(caption, "BUTTON", "Not connected", BS_PUSHBUTTON | WS_DISABLED, CRect(10, 10, 200, 34),
                   &m_parent, 2776);
    // A pushbutton style gives kind 0.
    EXPECT_EQ(caption.GetKind(), 0);
    caption.Invalidate();
    EXPECT_EQ(PixelOf(caption, 1, 1), kCaptionBack);
    EXPECT_GT(CountInk(caption, RGB(250, 250, 250)), 0);

    caption.StartBlink();
    // Period gives 0 once StopBlink has run, as checked below, so a nonzero value means the blink
    // timer is set.
    EXPECT_EQ(clock.Period(caption, 1000), 1001u);
    EXPECT_EQ(caption.GetCurrentTextColor(), RGB(250, 250, 250)) << "dim until the first tick";
    // Each tick flips the phase: the first shows red text and the second removes it.
    ASSERT_TRUE(clock.Fire(caption, 1000));
    EXPECT_GT(CountInk(caption, RGB(255, 0, 0)), 0);
    ASSERT_TRUE(clock.Fire(caption, 1000));
    EXPECT_EQ(CountInk(caption, RGB(255, 0, 0)), 0);

    // After a third tick the caption is lit again before the restart.
    ASSERT_TRUE(clock.Fire(caption, 1000));
    caption.StartBlink();  // again: one timer, back to the dim phase
    EXPECT_EQ(clock.m_timers.size(), 1u);
    EXPECT_FALSE(caption.IsBlinkLit());

    caption.StopBlink();
    EXPECT_EQ(clock.Period(caption, 1000), 0u);
    EXPECT_EQ(CountInk(caption, RGB(255, 0, 0)), 0);
    caption.StopBlink();  // while not blinking: repaints, starts nothing
    EXPECT_TRUE(clock.m_timers.empty());
    EXPECT_GT(CountInk(caption, RGB(250, 250, 250)), 0);
}

TEST_F(StatusControlsTest, CaptionIsClippedBeforeTheRightMargin)
{
    CShow_Link caption;
    CreateAttached(caption, "BUTTON", "", BS_PUSHBUTTON, CRect(10, 10, 90, 34), &m_parent, 2777);
    caption.SetText("A status caption far wider than the field");
    caption.Invalidate();
    EXPECT_GT(CountInk(caption, RGB(250, 250, 250)), 0);
    // From column 80 - 19 = 61 of the 80-wide caption there is no text, so text stops 19 pixels
    // short of the right edge.
    EXPECT_EQ(CountInk(caption, RGB(250, 250, 250), 80 - 19), 0);
}

TEST_F(StatusControlsTest, CaptionKindFromStyle)
{
    struct Case {
        DWORD dwStyle;
        int nKind;
    } cases[] = {{BS_PUSHBUTTON, 0}, {BS_AUTOCHECKBOX, 2}, {BS_GROUPBOX, 2}, {BS_AUTORADIOBUTTON, 4}};
    for (const auto& c : cases) {
        CShow_Link caption;
        CreateAttached(caption, "BUTTON", "x", c.dwStyle, CRect(10, 10, 90, 34), &m_parent, 2778);
        EXPECT_EQ(caption.GetKind(), c.nKind);
        // Each case destroys its window before the next one creates a window with the same id
        // 2778.
        caption.DestroyWindow();
    }
}

TEST_F(StatusControlsTest, HyperlinkHoverAndClick)
{
    std::vector<CString> opened;
    auto old = CHyLink::SetOpener([&](const CString& s) { opened.push_back(s); });
    CHyLink link;
    CreateAttached(link, "STATIC", "www.example.test", SS_LEFT | SS_NOTIFY, CRect(10, 10, 200, 34), &m_parent, 1895);
    // Hovering takes mouse capture. A move to x 500, off the 190-wide link, ends hover and
    // releases capture.
    link.SendMessage(WM_MOUSEMOVE, 0, Pt(5, 5));
    EXPECT_TRUE(link.IsHovering());
    EXPECT_EQ(CWnd::GetCapture(), &link);
    EXPECT_GT(CountInk(link, RGB(255, 0, 0)), 0) << "hover colour";
    link.SendMessage(WM_MOUSEMOVE, 0, Pt(500, 5));
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(CountInk(link, RGB(255, 0, 0)), 0);

    link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    link.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));
    Pump();
    link.SetWindowText("");
    link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    link.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));
    Pump();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], CString("www.example.test"));
    EXPECT_TRUE(opened[1].IsEmpty()) << "an empty link is still handed on";
    CHyLink::SetOpener(old);
}

TEST_F(StatusControlsTest, MuteToggleShowsItsStateAndLeavesClicksToTheParent)
{
    CMuteStatic mute;
    CreateAttached(mute, "STATIC", "", SS_LEFT, CRect(10, 10, 70, 34), &m_parent, 4200);
    // Creation adds SS_NOTIFY although only SS_LEFT was passed, so the parent hears about clicks.
    EXPECT_TRUE(mute.GetStyle() & SS_NOTIFY);
    mute.Invalidate();
    // In the on state the back is grey-blue with white ink. SetOn(FALSE) gives a light back with
    // red ink.
    EXPECT_EQ(PixelOf(mute, 1, 1), RGB(100, 105, 109));
    EXPECT_GT(CountInk(mute, RGB(255, 255, 255)), 0);
    mute.SetOn(FALSE);
    EXPECT_EQ(PixelOf(mute, 1, 1), RGB(200, 201, 205));
    EXPECT_GT(CountInk(mute, RGB(255, 0, 0)), 0);

    m_parent.m_log.clear();
    mute.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    mute.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));
    Pump();
    bool bClicked = false;
    for (const auto& m : m_parent.Take(WM_COMMAND))
        bClicked |= LOWORD(m.wParam) == 4200 && HIWORD(m.wParam) == STN_CLICKED;
    EXPECT_TRUE(bClicked);
    EXPECT_FALSE(mute.IsOn()) << "the label does not switch itself";

    mute.SetTexts("Mute", "Live");
    mute.ResetTexts(2);
    mute.SetOn(TRUE);
    // After new texts are set, the on state still paints white text.
    EXPECT_GT(CountInk(mute, RGB(255, 255, 255)), 0);
}

} // namespace
