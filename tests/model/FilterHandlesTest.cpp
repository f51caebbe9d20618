// Handle placement and dragging on a 600 x 240 plot (one decade = 200 px).

#include "model/AppGlobals.h"
#include "model/ControlSeams.h"
#include "model/Filter.h"
#include "model/FilterHandles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int W = 600;
constexpr int H = 240;

std::unique_ptr<CFilter> MakeBand(int nBand, int nFreq, int nGainCode = 200)
{
    auto p = std::make_unique<CFilter>();
    p->SetBandIndex(nBand);
    p->SetPlotRect(CRect(0, 0, W, H));
    p->SetFrequency(nFreq, FALSE);
    p->SetGainCode(nGainCode);
    return p;
}

std::unique_ptr<CFilter> MakeCrossover(int nType, int nFreq, int nRangeMode)
{
    auto p = std::make_unique<CFilter>();
    p->SetType(nType);
    p->SetBandMode(FALSE);
    p->SetBandIndex(32);
    p->SetRangeMode(nRangeMode);
    p->SetPlotRect(CRect(0, 0, W, H));
    p->SetFrequency(nFreq, FALSE);
    return p;
}

void ExpectRect(const CRect& rc, int l, int t, int r, int b)
{
    EXPECT_EQ(rc.left, l);
    EXPECT_EQ(rc.top, t);
    EXPECT_EQ(rc.right, r);
    EXPECT_EQ(rc.bottom, b);
}

// Client point of plot coordinates.
CPoint At(int x, int y)
{
    return CPoint(x + 40, y + 10);
}

class FakeSlider : public CFilterSliderLink
{
public:
    void SetFrequency(int hz) override { frequencies.push_back(hz); }
    void SetValue(int v) override { values.push_back(v); }
    std::vector<int> frequencies;
    std::vector<int> values;
};

class FilterHandles : public ::testing::Test
{
protected:
    void SetUp() override { g_bDeviceConnected = 0; }
    void TearDown() override { g_bDeviceConnected = 0; }
};

}  // namespace

TEST_F(FilterHandles, FlatBandHandleLabelAndBandwidthHandles)
{
    auto band = MakeBand(17, 1000);
    // X(1000) = 339, Y(0) = 120.
    ExpectRect(band->m_rcHandle, 371, 122, 387, 138);
    ExpectRect(band->m_rcLabel, 291, 147, 467, 163);
    // Band edges 1218 Hz (x 356) and 820.7 Hz (x 322), 10 px outside, 10 px below.
    ExpectRect(band->m_rcBwHigh, 402, 136, 410, 144);
    ExpectRect(band->m_rcBwLow, 348, 136, 356, 144);

    // A cut puts the bandwidth handles above the centre.
    band->SetGainCode(199);
    EXPECT_EQ(band->m_rcHandle.CenterPoint().y, 131);
    EXPECT_EQ(band->m_rcBwHigh.CenterPoint().y, 121);
    EXPECT_EQ(band->m_rcBwLow.CenterPoint().y, 121);
}

TEST_F(FilterHandles, BandHandleEdges)
{
    struct Case
    {
        const char* name;
        int nBand, nFreq, nGainCode;
        CRect handle;
    };
    const Case cases[] = {
        {"lowest band hangs over the left edge", 0, 20, 200, CRect(32, 122, 48, 138)},
        {"band 9 stops at the left edge", 9, 20, 200, CRect(40, 122, 56, 138)},
        {"+12 dB touches the top", 17, 1000, 320, CRect(371, 10, 387, 26)},
        {"-12 dB touches the bottom", 17, 1000, 80, CRect(371, 234, 387, 250)},
        {"20 kHz stops at the right edge", 30, 20000, 200, CRect(624, 122, 640, 138)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto band = MakeBand(c.nBand, c.nFreq, c.nGainCode);
        ExpectRect(band->m_rcHandle, c.handle.left, c.handle.top, c.handle.right, c.handle.bottom);
    }
    // Near the bottom the label moves above the handle.
    auto low = MakeBand(17, 1000, 80);
    EXPECT_EQ(low->m_rcLabel.top, 234 - 25);
    EXPECT_EQ(low->m_rcLabel.bottom, 250 - 25);
}

TEST_F(FilterHandles, LabelPlacementByKind)
{
    // Graphic mode near the right edge, a shelf near the right edge, a PEQ
    // near the left edge.
    auto graphic = MakeBand(30, 20000);
    graphic->SetGraphicMode(TRUE);
    EXPECT_EQ(graphic->m_rcLabel.left, 640 - 50);
    EXPECT_EQ(graphic->m_rcLabel.right, 640);

    auto shelf = MakeBand(30, 16000);
    shelf->SetType(FILTER_HIGH_SHELF);
    shelf->PlaceBandHandle();
    EXPECT_EQ(shelf->m_rcLabel.left, 640 - 116);
    EXPECT_EQ(shelf->m_rcLabel.right, 640);

    auto left = MakeBand(9, 25);
    EXPECT_EQ(left->m_rcLabel.left, 40);
    EXPECT_EQ(left->m_rcLabel.right, 16 + 160);
}

TEST_F(FilterHandles, CrossoverHandles)
{
    // Both sit on the -7 dB line (y 190).
    auto hpf = MakeCrossover(FILTER_HIGH_PASS, 100, 12);
    ExpectRect(hpf->m_rcHandle, 171, 200, 187, 216);
    ExpectRect(hpf->m_rcLabel, 171, 185, 237, 241);

    auto lpf = MakeCrossover(FILTER_LOW_PASS, 20000, 12);
    ExpectRect(lpf->m_rcHandle, 632, 200, 648, 216);
    ExpectRect(lpf->m_rcLabel, 574, 185, 640, 236);
}

TEST_F(FilterHandles, FrequenciesFromOutsideArePlacedAtLeastAt20Hz)
{
    // A band or crossover loaded with 0 or a negative frequency must not
    // reach the log axis below 20 Hz.
    for (int nFreq : {0, -5}) {
        SCOPED_TRACE(nFreq);
        auto band = MakeBand(9, nFreq);
        ExpectRect(band->m_rcHandle, 40, 122, 56, 138);
        EXPECT_GE(band->m_rcBwLow.left, -1000);

        auto hpf = MakeCrossover(FILTER_HIGH_PASS, nFreq, 12);
        EXPECT_EQ(hpf->m_rcHandle.left, 40 - 8);

        band->m_bDragBwHigh = 1;
        EXPECT_TRUE(band->DragBandwidth(40 + 300, 0));
        EXPECT_GE(band->m_dBandwidth, 0.05);
        EXPECT_LE(band->m_dBandwidth, 3.0);
    }
}

TEST_F(FilterHandles, BeginDragKeepsThePointerOffset)
{
    auto band = MakeBand(17, 1000);
    band->BeginDrag(CPoint(381, 128));  // centre is (379, 130)
    EXPECT_EQ(band->m_ptDragOffset.x, 2);
    EXPECT_EQ(band->m_ptDragOffset.y, -2);

    band->m_bDragBwLow = 1;
    band->SetDragOrigin(360, 0);
    EXPECT_EQ(band->m_nDragOriginLow, 360 - band->m_rcBwLow.right);
}

TEST_F(FilterHandles, DragBandToZeroSwitchesItOffAndMarksIt)
{
    auto band = MakeBand(17, 1000, 260);  // +6 dB
    g_bDeviceConnected = 1;
    ASSERT_EQ(band->GetDirty(), 0);
    FakeSlider slider;
    band->SetLinkedControl(&slider);
    band->BeginDrag(band->m_rcHandle.CenterPoint());

    EXPECT_TRUE(band->DragHandle(At(339, 120)));
    EXPECT_EQ(band->m_bOff, 1);
    EXPECT_EQ(band->GetGainCode(), 200);
    EXPECT_EQ(band->GetDirty(), 1);
    ASSERT_FALSE(slider.values.empty());
    EXPECT_EQ(slider.values.back(), 200);
}

TEST_F(FilterHandles, DragToTopEdgeAlwaysCountsAsChange)
{
    // Graphic mode keeps the frequency, the band is already at +12 dB: only
    // the top edge makes the drag a change.
    auto band = MakeBand(17, 1000, 320);
    band->SetGraphicMode(TRUE);
    const CPoint centre = band->m_rcHandle.CenterPoint();
    band->BeginDrag(centre);

    EXPECT_TRUE(band->DragHandle(CPoint(centre.x, 10)));
    EXPECT_DOUBLE_EQ(band->m_dGain, 12.0);
    EXPECT_EQ(band->GetFrequency(), 1000);

    // Above the plot is clamped to its top as well.
    EXPECT_TRUE(band->DragHandle(CPoint(centre.x, -50)));
    EXPECT_DOUBLE_EQ(band->m_dGain, 12.0);

    // An unchanged position inside the plot reports no change.
    const CPoint mid(centre.x, 10 + 60);  // +6 dB
    EXPECT_TRUE(band->DragHandle(mid));
    EXPECT_FALSE(band->DragHandle(mid));
    EXPECT_DOUBLE_EQ(band->m_dGain, 6.0);
}

TEST_F(FilterHandles, DragRules)
{
    // A low shelf stays at or below 2000 Hz, a high shelf at or above.
    auto lowShelf = MakeBand(0, 100, 260);
    lowShelf->SetType(FILTER_LOW_SHELF);
    lowShelf->BeginDrag(lowShelf->m_rcHandle.CenterPoint());
    const int x5000 = FreqToPlotX(5000, W);
    lowShelf->DragHandle(At(x5000, 60));
    EXPECT_EQ(lowShelf->GetFrequency(), 2000);

    auto highShelf = MakeBand(30, 16000, 260);
    highShelf->SetType(FILTER_HIGH_SHELF);
    highShelf->BeginDrag(highShelf->m_rcHandle.CenterPoint());
    highShelf->DragHandle(At(FreqToPlotX(100, W), 60));
    EXPECT_EQ(highShelf->GetFrequency(), 2000);

    // Graphic mode: the gain follows, the frequency does not.
    auto graphic = MakeBand(17, 1000);
    graphic->SetGraphicMode(TRUE);
    graphic->BeginDrag(graphic->m_rcHandle.CenterPoint());
    EXPECT_TRUE(graphic->DragHandle(At(100, 60)));
    EXPECT_EQ(graphic->GetFrequency(), 1000);
    EXPECT_DOUBLE_EQ(graphic->m_dGain, 6.0);

    // Crossover filters do not move with the band handle drag.
    auto hpf = MakeCrossover(FILTER_HIGH_PASS, 100, 12);
    EXPECT_FALSE(hpf->DragHandle(At(300, 60)));
    EXPECT_EQ(hpf->GetFrequency(), 100);
}

TEST_F(FilterHandles, DragBandwidthStopsAtItsLimits)
{
    auto band = MakeBand(17, 1000, 260);
    band->m_bDragBwHigh = 1;
    EXPECT_TRUE(band->DragBandwidth(40 + W, 0));
    EXPECT_EQ(band->GetBandwidthIndex(), 295);
    EXPECT_NEAR(band->m_dBandwidth, 3.0, 1e-9);

    EXPECT_TRUE(band->DragBandwidth(40 + FreqToPlotX(1000, W), 0));
    EXPECT_EQ(band->GetBandwidthIndex(), 0);

    band->m_bDragBwHigh = 0;
    band->m_bDragBwLow = 1;
    EXPECT_TRUE(band->DragBandwidth(40, 0));  // 20 Hz: log2(50) * 2 octaves
    EXPECT_EQ(band->GetBandwidthIndex(), 295);

    // Neither handle held: nothing changes.
    band->m_bDragBwLow = 0;
    EXPECT_TRUE(band->DragBandwidth(40 + 100, 0));
    EXPECT_EQ(band->GetBandwidthIndex(), 295);
}

TEST_F(FilterHandles, DragCrossoverFrequency)
{
    // Mode 12: off the left edge switches the high-pass off (flat at 20 Hz).
    auto hpf = MakeCrossover(FILTER_HIGH_PASS, 1000, 12);
    hpf->SetSlope(0, FALSE);
    EXPECT_TRUE(hpf->DragFrequency(At(-30, 0), 5000));
    EXPECT_EQ(hpf->GetFrequency(), 20);
    for (double v : hpf->m_response)
        ASSERT_EQ(v, 0.0);

    // Beyond the low-pass frequency it stops there.
    EXPECT_TRUE(hpf->DragFrequency(At(FreqToPlotX(8000, W), 0), 5000));
    EXPECT_EQ(hpf->GetFrequency(), 5000);
    // The same frequency again is no change.
    const int x = FreqToPlotX(8000, W);
    hpf->SetFrequency(PlotXToFreq(x, W), FALSE);
    EXPECT_FALSE(hpf->DragFrequency(At(x, 0), 5000));

    // Mode 10: the left edge reaches 20 Hz only through the clamp.
    auto hpf10 = MakeCrossover(FILTER_HIGH_PASS, 1000, 10);
    EXPECT_TRUE(hpf10->DragFrequency(At(-30, 0), 5000));
    EXPECT_EQ(hpf10->GetFrequency(), 20);

    // A low-pass filter keeps above the high-pass frequency.
    auto lpf = MakeCrossover(FILTER_LOW_PASS, 10000, 12);
    EXPECT_TRUE(lpf->DragFrequency(At(-30, 0), 300));
    EXPECT_EQ(lpf->GetFrequency(), 300);
    EXPECT_TRUE(lpf->DragFrequency(At(W + 50, 0), 300));
    EXPECT_EQ(lpf->GetFrequency(), 20000);
    for (double v : lpf->m_response)
        ASSERT_EQ(v, 0.0);
}

TEST(CrossoverDragTarget, RulesPerRangeMode)
{
    struct Case
    {
        int nMode, nType, f, limit, expected;
    };
    const int HP = FILTER_HIGH_PASS;
    const int LP = FILTER_LOW_PASS;
    const Case cases[] = {
        {12, HP, 800, 5000, 800},     {12, HP, 8000, 5000, 5000},  {12, LP, 800, 5000, 5000},
        {12, LP, 8000, 5000, 8000},   {8, HP, 8000, 5000, 5000},   {0, LP, 100, 300, 300},
        {9, HP, 8000, 5000, 5000},    {9, HP, 4000, 5000, 4000},   {9, LP, 100, 300, 300},
        {9, LP, 20000, 300, 20000},   {10, HP, 8000, 5000, 5000},  {10, HP, 10, 5000, 20},
        {10, LP, 100, 300, 300},      {11, HP, 8000, 5000, 5000},  {11, HP, 20000, 5000, 20000},
        {11, HP, 4000, 5000, 4000},   {11, LP, 100, 300, 300},     {11, LP, 30000, 300, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " type " << c.nType << " f " << c.f);
        EXPECT_EQ(CrossoverDragTarget(c.nMode, c.nType, c.f, c.limit), c.expected);
    }
}
