/*
 * Checks two label controls by drawing them on a recording parent window and reading back pixels,
 * window text and messages. CFontStatic cases cover the alignment chosen by font flags, repainting
 * of the parent under the label, number formatting and timer-driven blinking. CTransparentStatic
 * cases cover repeated and cross-thread text, word wrapping and the answer to the colour request,
 * and a free function's mapping of static styles to DrawText flags is checked from a table. Each
 * fixture test gets a fresh parent from SetUp. The pixel helpers pump messages and force a paint
 * before sampling, so they must be called after the changes they measure.
 */
#include "ControlTestKit.h"

#include "controls/FontStatic.h"
#include "controls/TransparentStatic.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The labels' background: exact-colour matching of red or blue ink works because nothing else on
// the label is drawn in those colours.
const COLORREF kBack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

class LabelTest : public ::testing::Test {
protected:
    // Parent at (150,150), sized 320×200; the label rectangles below are in its client
    // coordinates.
    void SetUp() override { m_parent.CreateAt(150, 150, 320, 200); }
    // Columns of the label that hold a pixel of the colour: first and last.
    std::pair<int, int> InkSpan(CWnd& wnd, COLORREF cr)
    {
        // Pending messages are handled and the label is painted before sampling; without this the
        // DC would still show the state before the last Invalidate.
        Pump();
        wnd.UpdateWindow();
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC dc(&wnd);
        int first = -1, last = -1;
        // Columns are scanned left to right, each from the top down, and the break stops at a
        // column's first matching pixel. first is therefore the leftmost and last the rightmost
        // inked column, and {-1,-1} means no pixel of that exact colour.
        for (int x = 0; x < rc.Width(); ++x)
            for (int y = 0; y < rc.Height(); ++y)
                if (dc.GetPixel(x, y) == cr) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    // The same scan turned on its side: it counts the rows holding at least one pixel of the
    // colour, 0 if none, so a taller block of text gives a larger count.
    int InkRows(CWnd& wnd, COLORREF cr)
    {
        Pump();
        wnd.UpdateWindow();
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC dc(&wnd);
        int n = 0;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                if (dc.GetPixel(x, y) == cr) {
                    ++n;
                    break;
                }
        return n;
    }
    CRecordingParent m_parent;
};

TEST_F(LabelTest, FontStaticFlagsResetTheAlignment)
{
    CFontStatic label;
    CreateAttached(label, "STATIC", "WW", SS_LEFT, CRect(10, 10, 210, 34), &m_parent, 3001);
    label.SetBkColor(kBack);
    struct Case {
        DWORD dwFlags;
        UINT nAlign;
    } cases[] = {{0x01, DT_CENTER}, {0x21, DT_CENTER}, {0x81, DT_RIGHT}, {0x41, DT_LEFT}, {0xA1, DT_CENTER}};
    for (const auto& c : cases) {
        // Left alignment is forced before every SetFont, so each case proves the flags reset it
        // rather than keep whatever came before.
        label.SetAlignLeft(TRUE);
        label.SetFont("Arial", 14, kRed, c.dwFlags);
        EXPECT_EQ(label.GetDrawAlignment(), c.nAlign) << "flags " << c.dwFlags;
        label.Invalidate();
        auto [first, last] = InkSpan(label, kRed);
        ASSERT_GE(first, 0) << "flags " << c.dwFlags;
        // The label is 200 wide: left text must end before column 60, right text must start after
        // 140, and centred text must lie wholly between them.
        if (c.nAlign == DT_LEFT)
            EXPECT_LT(last, 60);
        else if (c.nAlign == DT_RIGHT)
            EXPECT_GT(first, 140);
        else
            EXPECT_TRUE(first > 60 && last < 140) << first << ".." << last;
    }
}

TEST_F(LabelTest, FontStaticChangesRepaintTheParentUnderIt)
{
    CFontStatic label;
    CreateAttached(label, "STATIC", "x", SS_LEFT, CRect(40, 30, 100, 50), &m_parent, 3002);
    // The test requires SS_NOTIFY on a label created with only SS_LEFT.
    EXPECT_TRUE(label.GetStyle() & SS_NOTIFY);
    Pump();
    // The parent is painted first so its update region is empty; GetUpdateRect then reports only
    // what SetFont and later SetText invalidated.
    m_parent.UpdateWindow();
    CRect rcUpdate;
    label.SetFont("Arial", 14, label.GetTextColor(), 0x01);
    ASSERT_TRUE(m_parent.GetUpdateRect(&rcUpdate)) << "same colour still repaints";
    // (50,40) in parent coordinates lies inside the label's rectangle (40,30)-(100,50), so the
    // invalidated area covers the parent under the label.
    EXPECT_TRUE(rcUpdate.PtInRect(CPoint(50, 40)));
    m_parent.UpdateWindow();
    label.SetText("y");
    ASSERT_TRUE(m_parent.GetUpdateRect(&rcUpdate));
    CString str;
    label.GetWindowText(str);
    EXPECT_EQ(str, CString("y"));
}

TEST_F(LabelTest, FontStaticNumbersAndBlink)
{
    CFakeClock clock;
    CFontStatic label;
    CreateAttached(label, "STATIC", "", SS_LEFT, CRect(10, 10, 110, 34), &m_parent, 3003);
    label.SetNumberFormat(0, 0, 10, " dB");
    label.SetNumber(13);
    CString str;
    label.GetWindowText(str);
    // With the format set above, the value 13 is expected to show as "3" followed by the unit
    // text.
    EXPECT_EQ(str, CString("3 dB"));

    label.SetBkColor(kBack);
    label.SetTextColor(RGB(0, 0, 255));
    label.StartBlink();
    // StartBlink must arm timer 1001 with period 1000; the two fires step through the phases, the
    // first red and the second near white.
    EXPECT_EQ(clock.Period(label, 1001), 1000u);
    ASSERT_TRUE(clock.Fire(label, 1001));
    EXPECT_GE(InkSpan(label, kRed).first, 0) << "lit phase is red";
    ASSERT_TRUE(clock.Fire(label, 1001));
    EXPECT_GE(InkSpan(label, RGB(250, 250, 250)).first, 0);
    label.StopBlink();
    // Period 0 means the timer is gone; the label must then show its own blue text again with no
    // red left.
    EXPECT_EQ(clock.Period(label, 1001), 0u);
    EXPECT_GE(InkSpan(label, RGB(0, 0, 255)).first, 0);
    EXPECT_LT(InkSpan(label, kRed).first, 0);
}

// Plain alignments add DT_WORDBREAK, SS_CENTERIMAGE gives a vertically centred single line
// instead, and the ellipsis styles carry no word break.
TEST(StaticStyleFlags, FromAlignmentAndEllipsisStyles)
{
    struct Case {
        DWORD dwStyle;
        UINT nFlags;
    } cases[] = {
        {SS_LEFT, DT_WORDBREAK},
        {SS_RIGHT, DT_RIGHT | DT_WORDBREAK},
        {SS_CENTER, DT_CENTER | DT_WORDBREAK},
        {SS_CENTER | SS_CENTERIMAGE, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {SS_LEFT | SS_NOPREFIX, DT_NOPREFIX | DT_WORDBREAK},
        {SS_ENDELLIPSIS, DT_END_ELLIPSIS},
        {SS_PATHELLIPSIS, DT_PATH_ELLIPSIS},
        {SS_WORDELLIPSIS, DT_WORD_ELLIPSIS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaticStyleToDrawFlags(c.dwStyle), c.nFlags) << "style " << c.dwStyle;
}

TEST_F(LabelTest, TransparentStaticSetTextComparesWithItsOwnText)
{
    CTransparentStatic label;
    CreateAttached(label, "STATIC", "", SS_LEFT, CRect(10, 10, 110, 30), &m_parent, 3004);
    label.SetText("a");
    // SetWindowText changes the window without touching what SetText remembers, so the second
    // SetText("a") matches that record and is skipped although the window shows "b".
    label.SetWindowText("b");
    label.SetText("a");
    CString str;
    label.GetWindowText(str);
    EXPECT_EQ(str, CString("b")) << "the same text as last given changes nothing";
    label.SetText("c");
    label.GetWindowText(str);
    EXPECT_EQ(str, CString("c"));
}

TEST_F(LabelTest, TransparentStaticTextFromAWorkerThread)
{
    CTransparentStatic label;
    CreateAttached(label, "STATIC", "", SS_LEFT, CRect(10, 10, 110, 30), &m_parent, 3010);
    // Both SetText calls run off the window's thread; the join and then Pump let any work they
    // left for the UI thread finish before the text is read.
    std::thread worker([&label] {
        label.SetText("Erasing");
        label.SetText("Writing");
    });
    worker.join();
    Pump();
    CString str;
    label.GetWindowText(str);
    EXPECT_EQ(str, CString("Writing"));
}

TEST_F(LabelTest, TransparentStaticWrapsWithoutCenterImage)
{
    CFontStatic back;  // a dark field under the labels, as a skin would be
    CreateAttached(back, "STATIC", "", SS_LEFT, CRect(0, 0, 320, 200), &m_parent, 3005);
    back.SetBkColor(kBack);
    CTransparentStatic wrapped, single;
    CreateAttached(wrapped, "STATIC", "", SS_LEFT, CRect(10, 10, 60, 80), &m_parent, 3006);
    // Both labels are 50×70 with the same text; only single has SS_CENTERIMAGE.
    CreateAttached(single, "STATIC", "", SS_LEFT | SS_CENTERIMAGE, CRect(80, 10, 130, 80), &m_parent, 3007);
    for (CTransparentStatic* p : {&wrapped, &single}) {
        p->SetTextColor(kRed);
        p->SetText("aaa bbb ccc ddd");
    }
    int nWrapped = InkRows(wrapped, kRed);
    int nSingle = InkRows(single, kRed);
    EXPECT_GT(nSingle, 0);
    // More than five extra inked rows are required, so the wrapped label must break into further
    // lines of text, not differ by a stray pixel.
    EXPECT_GT(nWrapped, nSingle + 5) << "word breaks give more lines";
}

TEST_F(LabelTest, LabelsAnswerTheColourRequestTransparently)
{
    CFontStatic font;
    CTransparentStatic plain;
    CreateAttached(font, "STATIC", "a", SS_LEFT, CRect(10, 10, 50, 30), &m_parent, 3008);
    CreateAttached(plain, "STATIC", "b", SS_LEFT, CRect(60, 10, 100, 30), &m_parent, 3009);
    for (CWnd* p : {static_cast<CWnd*>(&font), static_cast<CWnd*>(&plain)}) {
        CClientDC dc(p);
        // The request goes to the parent as the system would send it, with the label's own DC and
        // handle. For both label classes the expected answer is the stock null brush and a
        // transparent mode set on that DC.
        LRESULT brush = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                             reinterpret_cast<LPARAM>(p->m_hWnd));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    }
}

} // namespace
