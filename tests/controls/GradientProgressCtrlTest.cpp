/*
 * Paints a gradient progress bar inside a recording parent and reads single pixels back. The tests
 * check which part of the bar is coloured, and with which colour, for horizontal and vertical
 * bars, out-of-range positions and empty ranges. PercentText is tested as a plain static function.
 * One test moves the position from a worker thread and expects the GUI thread to draw the result
 * once messages are pumped.
 */
#include "ControlTestKit.h"

#include "controls/GradientProgressCtrl.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Background given to every bar; any pixel outside the done part shows it.
const COLORREF kBack = RGB(128, 128, 128);

class GradientProgressCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { m_parent.CreateAt(50, 50, 600, 300); }
    // Creates a cx by cy progress control at (10, 10) in the parent.
    void Make(CGradientProgressCtrl& bar, int cx, int cy, DWORD dwStyle = 0)
    {
        CreateAttached(bar, "msctls_progress32", "", dwStyle, CRect(10, 10, 10 + cx, 10 + cy), &m_parent, 4001);
        bar.SetBkColor(kBack);
    }
    CRecordingParent m_parent;
};

TEST_F(GradientProgressCtrlTest, DonePartIsAFixedGradient)
{
    CGradientProgressCtrl bar;
    Make(bar, 510, 8);
    bar.SetRange(0, 100);
    // At 510 pixels, each of 255 bands is two pixels wide, running from red to blue: band b is
    // RGB(255 - b, 0, b). So x = 2 is band 1, x = 509 is band 254, and x = 254 is band 127, giving
    // RGB(128, 0, 127). A column keeps its colour at any position; a lower position only cuts the
    // bar short.
    struct Case {
        const char* what;
        int nPos;
        int x;
        COLORREF cr;
    } cases[] = {
        {"at the lower bound only the background", 0, 0, kBack},
        {"full bar starts red", 100, 0, RGB(255, 0, 0)},
        {"second band", 100, 2, RGB(254, 0, 1)},
        {"last band", 100, 509, RGB(1, 0, 254)},
        {"half bar keeps its colours", 50, 2, RGB(254, 0, 1)},
        {"half bar", 50, 254, RGB(128, 0, 127)},
        {"rest of a half bar", 50, 300, kBack},
        {"above the upper bound is a full bar", 250, 509, RGB(1, 0, 254)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar.SetPos(c.nPos);
        EXPECT_EQ(PixelOf(bar, c.x, 4), c.cr);
    }
    EXPECT_EQ(bar.GetCurrentPos(), 100) << "clamped to the upper bound";
}

TEST_F(GradientProgressCtrlTest, SmallPositionShowsWholeBands)
{
    CGradientProgressCtrl bar;
    Make(bar, 100, 8);
    bar.SetRange(0, 100);
    // One per cent of 100 pixels is a single column, yet columns 0 and 1 are both coloured and
    // column 2 is not.
    bar.SetPos(1);
    EXPECT_NE(PixelOf(bar, 0, 4), kBack);
    EXPECT_NE(PixelOf(bar, 1, 4), kBack);
    EXPECT_EQ(PixelOf(bar, 2, 4), kBack);
    EXPECT_EQ(PixelOf(bar, 99, 4), kBack);
}

TEST_F(GradientProgressCtrlTest, StepPastTheEndAndEmptyRangesShowTheBackground)
{
    CGradientProgressCtrl bar;
    Make(bar, 100, 8);
    bar.SetRange(0, 100);
    bar.SetStep(30);
    // Four steps of 30 take the position to 120.
    for (int i = 0; i < 4; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.GetCurrentPos(), 120) << "not clamped";
    bar.Invalidate();
    // A position past the upper bound reached through StepIt paints only background, unlike
    // SetPos, which clamps and fills the bar.
    EXPECT_EQ(PixelOf(bar, 0, 4), kBack);

    // An upper bound of 0 must not divide: the bar shows as not started.
    bar.SetRange(-10, 0);
    bar.SetPos(-5);
    EXPECT_EQ(PixelOf(bar, 0, 4), kBack);
    // A range of zero width also paints only background, and the range is kept as set.
    bar.SetRange(5, 5);
    bar.SetPos(5);
    EXPECT_EQ(PixelOf(bar, 0, 4), kBack);
    EXPECT_EQ(bar.GetRangeUpper(), 5);
}

TEST_F(GradientProgressCtrlTest, VerticalBarFillsFromTheTop)
{
    CGradientProgressCtrl bar;
    // At 255 pixels high each row is one band, so y = 100 is RGB(155, 0, 100). Half the range
    // stops the fill before y = 200.
    Make(bar, 8, 255, PBS_VERTICAL);
    bar.SetRange(0, 100);
    bar.SetPos(50);
    EXPECT_EQ(PixelOf(bar, 4, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(bar, 4, 100), RGB(155, 0, 100));
    EXPECT_EQ(PixelOf(bar, 4, 200), kBack);
}

TEST_F(GradientProgressCtrlTest, PercentTextOnTheBar)
{
    CGradientProgressCtrl bar;
    Make(bar, 200, 20);
    bar.SetRange(0, 100);
    bar.SetShowPercent(TRUE);
    bar.SetPos(100);
    Pump();
    bar.UpdateWindow();
    CClientDC dc(&bar);
    int nInk = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            nInk += dc.GetPixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(nInk, 0);
}

TEST(GradientProgressText, WholeOnlyAtTheUpperBound)
{
    // Only a position at the upper bound gives a whole number. Other positions show two decimals
    // of (nPos - nLower) / (nUpper - nLower), so 7 in 5..9 is 2 / 4, or 50.00 %. An empty range
    // gives empty text.
    struct Case {
        int nPos, nLower, nUpper;
        const char* text;
    } cases[] = {{100, 0, 100, "100 %"}, {50, 0, 100, "50.00 %"}, {1, 0, 3, "33.33 %"}, {7, 5, 9, "50.00 %"},
                 {0, 0, 0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CGradientProgressCtrl::PercentText(c.nPos, c.nLower, c.nUpper), CString(c.text));
}

TEST_F(GradientProgressCtrlTest, WorkerThreadOnlyStoresAndPosts)
{
    CGradientProgressCtrl bar;
    Make(bar, 100, 8);
    bar.SetRange(0, 100);
    // Pumped before the worker starts, so pending creation messages are handled first.
    Pump();
    std::thread worker([&bar] {
        for (int i = 1; i <= 100; ++i)
            bar.SetPos(i);
    });
    // Every SetPos call finishes on the worker before the position and pixels are read.
    worker.join();
    EXPECT_EQ(bar.GetCurrentPos(), 100);
    EXPECT_EQ(PixelOf(bar, 99, 4), RGB(1, 0, 254)) << "drawn on the GUI thread from the posted messages";
}

} // namespace
