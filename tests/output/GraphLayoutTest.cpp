// The graph's plot, grid and axis label places for the output page's size.

#include "pages/GraphLayout.h"

#include "platform/gui/WinGdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The client area the output page gives its graph: 900 x 230 from the origin, so the plot and
// label places below are the page's real ones.
const CRect CLIENT(0, 0, 900, 230);

// Gives the x of the first label whose text equals text, or -1 when none matches, so a missing
// label fails the equality check below instead of indexing past the vector.
int XOf(const std::vector<AxisLabel>& labels, const char* text)
{
    for (const AxisLabel& l : labels)
        if (std::strcmp(l.text, text) == 0)
            return l.x;
    return -1;
}

TEST(GraphLayout, PlotGridAndAxisLabelsSitWhereTheScaleSays)
{
    const CRect plot = PlotRectOf(CLIENT);
    // A 40-pixel left margin for the gain labels, 10 at top and right, 20 at the bottom for the
    // frequency labels: an 850 x 200 plot.
    EXPECT_EQ(plot, CRect(40, 10, 890, 210));
    // 850 div 3 = 283 pixels a decade from 20 Hz.
    const auto grid = GridXOf(plot.Width());
    EXPECT_EQ(grid[0], 40);
    EXPECT_EQ(grid[9], 40 + 283) << "200 Hz";
    EXPECT_EQ(grid[18], 40 + 566) << "2 kHz";
    EXPECT_EQ(grid[26], 40 + 763) << "10 kHz: 2.699 decades, truncated";
    // 200 pixels in eighths is 25 each, so the first line down sits at 10 + 25 = 35 and the eighth
    // on the plot's bottom.
    EXPECT_EQ(GridY(plot, 1), 35);
    EXPECT_EQ(GridY(plot, 8), plot.bottom);
    // A height not divisible by 8: eighths truncated from the top.
    EXPECT_EQ(GridY(CRect(40, 10, 890, 207), 3), 10 + 73);

    const auto gains = GainAxisLabels(CLIENT, plot);
    ASSERT_EQ(gains.size(), 9u);
    EXPECT_STREQ(gains[0].text, "+12");
    // Nine labels from +12 to -12 dB: the top one at 5, the 0dB one at 103 and the -12 one at 200,
    // ten pixels above the plot's bottom; all at x 6.
    EXPECT_EQ(gains[0].y, 5);
    EXPECT_STREQ(gains[4].text, "0dB");
    EXPECT_EQ(gains[4].y, 25 * 4 + 3);
    EXPECT_STREQ(gains[8].text, "-12");
    EXPECT_EQ(gains[8].y, 200);
    for (const AxisLabel& l : gains)
        EXPECT_EQ(l.x, 6);

    const auto freqs = FreqAxisLabels(plot);
    // Each label's x is its grid line shifted left by an offset per label; 20K uses 849, the last
    // pixel column of the 850-wide plot, not 850.
    EXPECT_EQ(XOf(freqs, "20"), 30);
    EXPECT_EQ(XOf(freqs, "50"), GraphFreqX(50, 850) - 8);
    EXPECT_EQ(XOf(freqs, "200"), 40 + 283 - 10);
    EXPECT_EQ(XOf(freqs, "2K"), 40 + 566 - 8);
    EXPECT_EQ(XOf(freqs, "10K"), 40 + 763 - 10);
    EXPECT_EQ(XOf(freqs, "20K"), 40 + 849 - 15);
    for (const AxisLabel& l : freqs)
        EXPECT_EQ(l.y, plot.bottom);
}

TEST(GraphLayout, BandLabelAlignment)
{
    struct Case {
        CRect rcHandle;
        int nFreq;
        UINT nAlign;
    };
    const Case cases[] = {
        {CRect(32, 100, 48, 116), 20, DT_RIGHT},      // off high-pass
        {CRect(32, 100, 48, 116), 15, DT_RIGHT},
        {CRect(400, 100, 416, 116), 1000, DT_CENTER},
        {CRect(881, 100, 897, 116), 20000, DT_LEFT},  // off low-pass
        {CRect(874, 100, 890, 116), 16000, DT_LEFT},  // on the right edge
        {CRect(874, 100, 890, 116), 20, DT_LEFT},     // the edge wins
    };
    // Only the horizontal alignment bits are compared, so other format flags the function adds
    // cannot fail a case; 890 is the plot's right edge.
    for (const Case& c : cases)
        EXPECT_EQ(BandLabelFormat(c.rcHandle, 890, c.nFreq) & (DT_LEFT | DT_CENTER | DT_RIGHT), c.nAlign)
            << c.nFreq << " at " << c.rcHandle.left;
}

} // namespace
