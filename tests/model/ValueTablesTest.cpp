/*
 * These tests check the frequency and Q tables against formulas computed in the test itself, the
 * conversions between values and table indices or codes, the mapping between frequency or gain and
 * plot pixels, the stepping of delays and the snapping of ratios. Frequencies use a 241-point
 * table and Q values a 296-row table. Several tests also cover inputs outside those ranges or a
 * plot width of zero, where the results clamp to fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "model/ValueTables.h"

namespace {

// The grid as the unit builds it: 1/24 octave steps around 1000 Hz, rounded
// half up (0.1 Hz below 100 Hz, whole Hz above), with the unit's own values
// at fourteen entries.
TEST(FreqTable, FollowsTheFormulaRoundingAndOverrides)
{
    // These fourteen entries differ from the formula and are checked against the listed values
    // instead.
    const std::map<int, double> overrides = {
        {72, 158},    {76, 179},     {99, 344},     {105, 409},  {137, 1030},
        {138, 1060},  {139, 1090},   {140, 1123},   {142, 1190}, {182, 3776},
        {192, 5000},  {217, 10374},  {222, 11987},  {240, 20000},
    };
    for (int i = 0; i < FREQ_POINTS; ++i) {
        // Entry 136 is 1000 Hz and each step multiplies by 2^(1/24). Entry 0 is 1000·2^(-136/24),
        // about 19.69, which rounds to 19.7.
        double v = 1000.0 * std::pow(2.0, (i - 136) / 24.0);
        // floor(x + 0.5) rounds halves up: to 0.1 Hz below 100 Hz and to whole Hz from 100 Hz up.
        double expected = v < 100.0 ? std::floor(v * 10.0 + 0.5) / 10.0 : std::floor(v + 0.5);
        auto it = overrides.find(i);
        if (it != overrides.end())
            expected = it->second;
        EXPECT_DOUBLE_EQ(g_freqTable[i], expected) << "entry " << i;
    }
    EXPECT_EQ(g_freqTable[FREQ_INDEX_1000HZ], 1000.0);
    const double first[] = {19.7, 20.3, 20.9, 21.5, 22.1, 22.7, 23.4, 24.1};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(g_freqTable[i], first[i]);
    const double last[] = {17959, 18486, 19027, 19585, 20000};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(g_freqTable[236 + i], last[i]);
}

TEST(FreqTable, EntryBelowTheGridIsTheZeroSentinelAndAboveIsClamped)
{
    // Indices below 0 give 0.0, and indices past 240 give the last entry, 20000.
    EXPECT_EQ(FreqTableEntry(-1), 0.0);
    EXPECT_EQ(FreqTableEntry(-100), 0.0);
    EXPECT_EQ(FreqTableEntry(0), 19.7);
    EXPECT_EQ(FreqTableEntry(240), 20000.0);
    EXPECT_EQ(FreqTableEntry(241), 20000.0);
}

TEST(QTable, FollowsTheFormulaAndListedRows)
{
    for (int i = 0; i < Q_POINTS; ++i) {
        // n is 2 raised to the bandwidth 0.05 + 0.01·i. For row 0, n ≈ 1.0353, so q = sqrt(n)/(n −
        // 1) ≈ 28.852 after rounding to three decimals.
        double n = std::pow(2.0, 0.05 + 0.01 * i);
        double q = std::sqrt(n) / (n - 1.0);
        EXPECT_NEAR(g_qTable[i], std::floor(q * 1000.0 + 0.5) / 1000.0, 1e-12) << "row " << i;
        if (i > 0) {
            // Q must fall strictly from row to row, since the bandwidth only grows.
            EXPECT_LT(g_qTable[i], g_qTable[i - 1]);
        }
    }
    const std::pair<int, double> rows[] = {{0, 28.852}, {1, 24.043}, {2, 20.608}, {52, 2.515}, {95, 1.414},
                                           {134, 0.999}, {185, 0.707}, {294, 0.406}, {295, 0.404}};
    for (auto [row, q] : rows)
        EXPECT_DOUBLE_EQ(g_qTable[row], q) << "row " << row;
}

TEST(Conversions, FreqToTableIndex)
{
    const std::pair<double, int> cases[] = {
        {1000, 136}, {19.7, 0}, {10, 0}, {-5, 0}, {25000, 240}, {20000, 240},
        {1014, 136}, {1015, 137},  // midway between 1000 and 1030 goes up
        {19.9, 0},   {20.1, 1},    {19999, 240},
    };
    for (auto [hz, index] : cases)
        EXPECT_EQ(FreqToTableIndex(hz), index) << hz << " Hz";
}

TEST(Conversions, QAndBandwidthCodings)
{
    // A Q above row 0 gives 0 and one below row 295 gives 295. 2.514 lies just under row 52's
    // 2.515 and goes to row 53.
    EXPECT_EQ(QToBandwidthIndex(100), 0);
    EXPECT_EQ(QToBandwidthIndex(0.1), 295);
    EXPECT_EQ(QToBandwidthIndex(2.515), 52);
    EXPECT_EQ(QToBandwidthIndex(2.514), 53);

    // Index i stands for a bandwidth of 0.05 + 0.01·i, so 0.57 is index 52 and 3.0 is index 295.
    const std::pair<double, int> widths[] = {{0.05, 0}, {0.57, 52}, {3.0, 295}, {0.575, 52}, {0.0594, 0}};
    for (auto [bw, index] : widths)
        EXPECT_EQ(BandwidthToIndex(bw), index) << bw;
    for (int i = 0; i < Q_POINTS; ++i)
        EXPECT_EQ(BandwidthToIndex(IndexToBandwidth(i)), i);
    // Out-of-range indices clamp to the first and last Q rows.
    EXPECT_EQ(QOfBandwidthIndex(-3), g_qTable[0]);
    EXPECT_EQ(QOfBandwidthIndex(999), g_qTable[295]);
}

TEST(Conversions, GainCodes)
{
    // The code is 200 + 10·dB: 3 dB gives 230, −0.1 dB gives 199 and 12.5 dB gives 325.
    const std::pair<double, int> cases[] = {{0.0, 200}, {-20.0, 0}, {20.0, 400}, {3.0, 230}, {-0.1, 199}, {12.5, 325}};
    for (auto [dB, code] : cases) {
        EXPECT_EQ(GainToCode(dB), code) << dB;
        EXPECT_NEAR(CodeToGain(code), dB, 1e-9);
    }
    for (int code = GAIN_CODE_MIN; code <= GAIN_CODE_MAX; ++code)
        EXPECT_EQ(GainToCode(CodeToGain(code)), code);
}

TEST(PlotMapping, GainAndFrequencyToPlot)
{
    // At a height of 240, 0 dB sits at the middle and ±12 dB at the edges, which is 10 pixels per
    // dB.
    EXPECT_EQ(GainToPlotY(0, 240), 120);
    EXPECT_EQ(GainToPlotY(12, 240), 0);
    EXPECT_EQ(GainToPlotY(-12, 240), 240);
    EXPECT_EQ(GainToPlotY(12.5, 240), -4);  // truncation toward zero
    EXPECT_FLOAT_EQ(GainToPlotYF(6, 240), 60.0f);
    EXPECT_FLOAT_EQ(GainToPlotYF(12.5, 240), -5.0f);
    // A stop band hundreds of dB down must still map to a defined pixel.
    EXPECT_GT(GainToPlotY(-1e300, 240), 0);
    EXPECT_LT(GainToPlotY(1e300, 240), 0);

    EXPECT_EQ(FreqToPlotX(20, 600), 0);
    // Twenty to 20000 Hz spans three decades, so at width 601 each decade is 200 pixels and 2000
    // Hz is at 400.
    EXPECT_EQ(FreqToPlotX(2000, 601), 400);  // W / 3 = 200
    // Frequencies below 20 Hz land left of the plot, at −1.
    EXPECT_EQ(FreqToPlotX(19.7, 600), -1);
    EXPECT_EQ(FreqToPlotX(20000, 600), 600);
    EXPECT_FLOAT_EQ(FreqToPlotXF(200, 600), 200.0f);

    // The table's points land where the formula puts their frequencies, to
    // the bit, at any width (before the plot has one too).
    for (int width : {0, 2, 600, 601, 1117})
        for (int i = 0; i < FREQ_POINTS; ++i) {
            // The index-based mapping must give exactly the same result as mapping g_freqTable[i],
            // including at widths 0 and 2.
            ASSERT_EQ(FreqPointToPlotX(i, width), FreqToPlotX(g_freqTable[i], width)) << i << " at " << width;
            ASSERT_EQ(FreqPointToPlotXF(i, width), FreqToPlotXF(g_freqTable[i], width)) << i << " at " << width;
        }
}

TEST(PlotMapping, PlotToFrequencyAndGain)
{
    // Pixel 100 at width 600 is 20·10^0.5, about 63.2, which gives 63 Hz. Pixels outside the plot
    // clamp to 20 and 20000.
    const std::pair<int, int> xs[] = {{0, 20}, {-50, 20}, {700, 20000}, {200, 200}, {400, 2000}, {100, 63}};
    for (auto [x, hz] : xs)
        EXPECT_EQ(PlotXToFreq(x, 600), hz) << x;
    // Gains are returned as whole dB. Pixel 115 is 0.5 dB and gives 1, and pixel 125 gives −1.
    const std::pair<int, double> ys[] = {{120, 0}, {0, 12}, {110, 1}, {130, -1}, {240, -12}, {115, 1}, {125, -1}};
    for (auto [y, dB] : ys)
        EXPECT_EQ(PlotYToGain(y, 240), dB) << y;
}

TEST(PlotMapping, InversionsBeforeThePlotHasASize)
{
    // With no usable width or height, the inverse mappings give 20 Hz and 0 dB.
    EXPECT_EQ(PlotXToFreq(0, 0), 20);
    EXPECT_EQ(PlotXToFreq(100, 2), 20);
    EXPECT_EQ(PlotYToGain(0, 0), 0.0);
    EXPECT_EQ(PlotYToGain(50, -1), 0.0);
}

struct DelayStepCase
{
    int value;
    int step;
    int cm;
    int inch;
};

TEST(DelaySteps, SingleSteps)
{
    // The steps land on two grids. From 0, one step up gives 1 on the cm grid and 4 on the inch
    // grid, and a step past 960 stays at 960.
    const DelayStepCase cases[] = {
        {960, 1, 960, 960}, {0, -1, 0, 0},   {958, 1, 960, 960}, {959, 1, 960, 960},
        {3, -1, 2, 0},      {0, 1, 1, 4},    {100, 1, 101, 102}, {100, -1, 99, 95},
    };
    for (const DelayStepCase& c : cases) {
        EXPECT_EQ(DelayStepCm(c.value, c.step), c.cm) << c.value << " step " << c.step;
        EXPECT_EQ(DelayStepInch(c.value, c.step), c.inch) << c.value << " step " << c.step;
    }
}

// Each result is fed back as the next input, and count values are collected, not counting the
// start.
std::vector<int> Walk(int (*stepper)(int, int), int start, int step, int count)
{
    std::vector<int> values;
    for (int v = start; count-- > 0;)
        values.push_back(v = stepper(v, step));
    return values;
}

TEST(DelaySteps, Sequences)
{
    // Inch steps alternate between 3 and 4 samples, while cm steps alternate between 1 and 2.
    EXPECT_EQ(Walk(DelayStepInch, 0, 1, 8), (std::vector<int>{4, 7, 11, 14, 18, 21, 25, 28}));
    EXPECT_EQ(Walk(DelayStepInch, 960, -1, 4), (std::vector<int>{957, 954, 950, 947}));
    EXPECT_EQ(Walk(DelayStepCm, 0, 1, 8), (std::vector<int>{1, 3, 4, 5, 7, 8, 10, 11}));
    EXPECT_EQ(Walk(DelayStepCm, 960, -1, 4), (std::vector<int>{959, 957, 956, 955}));
}

TEST(DelaySteps, WholeRangeStaysInsideAndMoves)
{
    for (auto stepper : {DelayStepCm, DelayStepInch}) {
        // Across the whole range, each step must move the value and keep it within 0 and
        // DELAY_MAX_SAMPLES.
        for (int v = 0; v < DELAY_MAX_SAMPLES; ++v) {
            int up = stepper(v, 1);
            EXPECT_GT(up, v);
            EXPECT_LE(up, DELAY_MAX_SAMPLES);
        }
        for (int v = 1; v <= DELAY_MAX_SAMPLES; ++v) {
            int down = stepper(v, -1);
            EXPECT_LT(down, v);
            EXPECT_GE(down, 0);
        }
    }
}

TEST(SnapRatio, KeepsValuesEndingInOneOrSix)
{
    // Values ending in 1 or 6 stay as they are, and others move to such a value: 12 becomes 16, 20
    // and 29 become 26, 200 and 195 become 191, and 5 stays 5.
    const std::pair<int, int> cases[] = {{11, 11}, {12, 16}, {200, 191}, {20, 26}, {23, 26}, {29, 26},
                                         {30, 36}, {31, 31}, {36, 36}, {191, 191}, {5, 5},  {195, 191}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(SnapRatio(in), out) << in;
        // Both snapping functions must agree on every case.
        EXPECT_EQ(SnapRatioAlt(in), out) << in;
    }
}

}  // namespace
