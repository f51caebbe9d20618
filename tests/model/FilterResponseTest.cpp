/*
 * Checks CFilter's magnitude response, kept in m_response over the FREQ_POINTS grid of
 * g_freqTable, and the screen points built from it. Band types (peaking, low and high shelf) and
 * crossover high- and low-pass filters in three families are set up through MakeBand or
 * MakeCrossover. Their setters recompute the response, which is then read directly and compared
 * with hand-picked reference values and with closed-form peaking and Butterworth formulas at a 96
 * kHz rate. The grid has 24 points per octave with 1000 Hz at index 136. Other tests pin down
 * which settings leave the response exactly flat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "model/AppGlobals.h"
#include "model/Filter.h"

namespace {

// Type and slope are set first, then frequency, bandwidth and gain. Bandwidth index 52 with gain
// code 260 is the +6 dB, 0.57-octave band that the reference tests use.
void MakeBand(CFilter& f, int type, int freq, int gainCode, int bandwidthIndex = 52, int slope = 0)
{
    f.SetType(type);
    f.SetSlope(slope, FALSE);
    f.SetFrequency(freq, FALSE);
    f.SetBandwidthIndex(bandwidthIndex);
    f.SetGainCode(gainCode);
}

// SetBandMode(FALSE) makes the filter a crossover. A slope variant of 1 changes how the slope code
// is read, as SlopeVariantOneHasTwelveAndTwentyFour shows.
void MakeCrossover(CFilter& f, int type, int family, int slope, int freq, int variant = 0)
{
    f.SetType(type);
    f.SetBandMode(FALSE);
    f.SetSlopeVariant(variant);
    f.SetFamily(family, FALSE);
    f.SetSlope(slope, FALSE);
    f.SetFrequency(freq, FALSE);
}

// Flat means every point is exactly 0.0, not just close to it; the off states are expected to come
// out that way.
bool IsFlat(const CFilter& f)
{
    for (double v : f.m_response) {
        if (v != 0.0)
            return false;
    }
    return true;
}

TEST(FilterResponse, NewBandIsFlatOnTheZeroLine)
{
    CFilter f;
    // A default-constructed filter is already flat. Setting the plot rect builds the points with a
    // 40 px left offset and a 10 px top offset.
    f.SetPlotRect(CRect(0, 0, 600, 240));
    EXPECT_TRUE(IsFlat(f));
    int zeroY = GainToPlotY(0, 240) + 10;
    // The first and last points pin the curve to the plot edges at x 40 and x 640. Points
    // 1..FREQ_POINTS sit at the grid frequencies.
    EXPECT_EQ(f.m_points[0], CPoint(40, zeroY));
    EXPECT_EQ(f.m_points[FILTER_CURVE_POINTS - 1], CPoint(640, zeroY));
    for (int i = 0; i < FREQ_POINTS; ++i) {
        EXPECT_EQ(f.m_points[1 + i].y, zeroY);
        EXPECT_EQ(f.m_points[1 + i].x, FreqToPlotX(g_freqTable[i], 600) + 40);
    }
}

TEST(FilterResponse, PeakingBandReferencePoints)
{
    CFilter f;
    MakeBand(f, FILTER_PEQ, 1000, 260);  // +6 dB, 0.57 octaves
    // The centre gets the full +6 dB and one grid step to either side gets 5.87 dB. One octave
    // away (24 points, at 112 and 160) gets 0.42 dB, the same on both sides of the log axis.
    EXPECT_NEAR(f.m_response[136], 6.0, 0.01);
    EXPECT_NEAR(f.m_response[135], 5.87, 0.02);
    EXPECT_NEAR(f.m_response[137], 5.87, 0.02);
    EXPECT_NEAR(f.m_response[112], 0.42, 0.01);
    EXPECT_NEAR(f.m_response[160], 0.42, 0.01);

    // The curve points follow the response.
    f.SetPlotRect(CRect(0, 0, 600, 240));
    EXPECT_EQ(f.m_points[1 + 136].y, GainToPlotY(f.m_response[136], 240) + 10);
}

TEST(FilterResponse, PeakingBandSnapsToTheGridButShelfDoesNot)
{
    CFilter a, b;
    MakeBand(a, FILTER_PEQ, 1000, 260);
    // A peaking band at 1010 Hz snaps to the same grid point as one at 1000 Hz, so every value
    // matches. A shelf keeps its exact frequency, so the two shelves differ at index 136.
    MakeBand(b, FILTER_PEQ, 1010, 260);
    for (int i = 0; i < FREQ_POINTS; ++i)
        ASSERT_EQ(a.m_response[i], b.m_response[i]) << i;

    CFilter c, d;
    MakeBand(c, FILTER_LOW_SHELF, 1000, 260);
    MakeBand(d, FILTER_LOW_SHELF, 1010, 260);
    EXPECT_NE(c.m_response[136], d.m_response[136]);
}

// Audio EQ Cookbook peaking filter with its bandwidth form of alpha,
// evaluated with complex numbers at z = e^jw and the exact 2 pi / 96000.
double TextbookPeak(double f0, double dB, double octaves, double f)
{
    const double fs = 96000.0;
    // A is the linear amplitude from the gain, 10^(dB/40); +6 dB gives about 1.41.
    double A = std::pow(10.0, dB / 40.0);
    double w0 = 2.0 * std::numbers::pi * f0 / fs;
    double alpha = std::sin(w0) * std::sinh(std::numbers::ln2 / 2.0 * octaves * w0 / std::sin(w0));
    // z1 is z^-1 evaluated on the unit circle at the frequency being tested.
    std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * f / fs);
    std::complex<double> num = (1.0 + alpha * A) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha * A) * z1 * z1;
    std::complex<double> den = (1.0 + alpha / A) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha / A) * z1 * z1;
    return 20.0 * std::log10(std::abs(num / den));
}

TEST(FilterResponse, PeakingMatchesATextbookEvaluation)
{
    struct Case
    {
        int freq;  // grid frequencies, so no snapping
        int gainCode;
        int bandwidthIndex;
    } cases[] = {{1000, 260, 52}, {63, 80, 0}, {5000, 400, 295}, {250, 155, 95}, {20000, 330, 150}};
    for (const Case& c : cases) {
        CFilter f;
        MakeBand(f, FILTER_PEQ, c.freq, c.gainCode, c.bandwidthIndex);
        // Every fifth grid point must match within 0.01 dB.
        for (int i = 0; i < FREQ_POINTS; i += 5) {
            double expected = TextbookPeak(g_freqTable[FreqToTableIndex(c.freq)], CodeToGain(c.gainCode),
                                           IndexToBandwidth(c.bandwidthIndex), g_freqTable[i]);
            ASSERT_NEAR(f.m_response[i], expected, 0.01) << c.freq << " Hz at " << g_freqTable[i];
        }
    }
}

// Butterworth magnitude of order n with the bilinear transform's frequency
// warping: |H|^2 = W^2n / (1 + W^2n) for a high-pass, 1 / (1 + W^2n) for a
// low-pass, W = tan(w / 2) / tan(w0 / 2).
double TextbookButterworth(bool highPass, int order, double fc, double f)
{
    const double fs = 96000.0;
    // W is the warped frequency ratio and equals 1 at the cutoff. At the cutoff both types give
    // 10*log10(1/2), about -3.01 dB.
    double W = std::tan(std::numbers::pi * f / fs) / std::tan(std::numbers::pi * fc / fs);
    double p = std::pow(W, 2.0 * order);
    return 10.0 * std::log10(highPass ? p / (1.0 + p) : 1.0 / (1.0 + p));
}

TEST(FilterResponse, ButterworthMatchesATextbookEvaluation)
{
    // The order is the slope divided by 6 dB per octave; for example, SLOPE_36DB is order 6.
    struct Case
    {
        int type;
        int slope;
        int order;
    } cases[] = {
        {FILTER_HIGH_PASS, SLOPE_12DB, 2}, {FILTER_HIGH_PASS, SLOPE_18DB, 3}, {FILTER_HIGH_PASS, SLOPE_24DB, 4},
        {FILTER_HIGH_PASS, SLOPE_36DB, 6}, {FILTER_HIGH_PASS, SLOPE_48DB, 8}, {FILTER_LOW_PASS, SLOPE_12DB, 2},
        {FILTER_LOW_PASS, SLOPE_6DB, 1},   {FILTER_LOW_PASS, SLOPE_30DB, 5},  {FILTER_LOW_PASS, SLOPE_42DB, 7},
    };
    for (int fc : {100, 1000, 5000}) {
        for (const Case& c : cases) {
            CFilter f;
            MakeCrossover(f, c.type, FAMILY_BUTTERWORTH, c.slope, fc);
            for (int i = 0; i < FREQ_POINTS; i += 4) {
                double expected = TextbookButterworth(c.type == FILTER_HIGH_PASS, c.order, fc, g_freqTable[i]);
                if (expected < -60.0)
                    continue;  // the unit's rounded damping values drift deep in the stop band
                // Every fourth grid point must match within 0.15 dB, at cutoffs of 100, 1000 and
                // 5000 Hz.
                ASSERT_NEAR(f.m_response[i], expected, 0.15)
                    << "type " << c.type << " order " << c.order << " fc " << fc << " at " << g_freqTable[i];
            }
        }
    }
}

TEST(FilterResponse, ShelfReferencePoints)
{
    CFilter low;
    MakeBand(low, FILTER_LOW_SHELF, 100, 260);
    // A +6 dB low shelf at 100 Hz is close to its full gain at the bottom of the grid. It has
    // fallen back to 0 dB by index 240.
    EXPECT_NEAR(low.m_response[0], 6.0, 0.1);
    EXPECT_NEAR(low.m_response[240], 0.0, 0.01);
    EXPECT_GT(low.m_response[0], low.m_response[80]);

    CFilter high;
    MakeBand(high, FILTER_HIGH_SHELF, 10000, 140, 52, 1);  // -6 dB, 12 dB/oct
    EXPECT_NEAR(high.m_response[240], -6.0, 0.5);
    EXPECT_NEAR(high.m_response[0], 0.0, 0.01);

    CFilter unknownSlope;
    // Slope 5 produces no shelf response, so every point stays exactly 0.
    MakeBand(unknownSlope, FILTER_LOW_SHELF, 100, 260, 52, 5);
    EXPECT_TRUE(IsFlat(unknownSlope));
}

struct CrossoverPoint
{
    int family;
    int slope;
    double at1000;
    double oneOctaveDown;
    double twoOctavesDown;
    double threeOctavesDown;
    double tolerance;
};

TEST(FilterResponse, HighPassReferencePoints)
{
    // The sentinel 1e9 marks a reference point that is not checked.
    const double skip = 1e9;
    const CrossoverPoint cases[] = {
        {FAMILY_BUTTERWORTH, SLOPE_12DB, -2.97, -12.3, skip, skip, 0.05},
        {FAMILY_LINKWITZ_RILEY, SLOPE_12DB, -6.02, skip, skip, skip, 0.01},
        {FAMILY_LINKWITZ_RILEY, SLOPE_24DB, -5.95, -24.6, skip, skip, 0.05},
        {FAMILY_BESSEL, SLOPE_30DB, -2.5, skip, -55.0, -96.0, 0.5},  // drawn with the 42 dB/oct set
        {FAMILY_BESSEL, SLOPE_42DB, -2.9, skip, -44.0, -73.0, 0.5},  // drawn with the 30 dB/oct set
    };
    for (const CrossoverPoint& c : cases) {
        CFilter f;
        MakeCrossover(f, FILTER_HIGH_PASS, c.family, c.slope, 1000);
        const double expected[] = {c.at1000, c.oneOctaveDown, c.twoOctavesDown, c.threeOctavesDown};
        // Each expected value is paired with its grid index: 1000 Hz, then one, two and three
        // octaves below.
        const int index[] = {136, 112, 88, 64};
        for (int k = 0; k < 4; ++k) {
            if (expected[k] != skip) {
                EXPECT_NEAR(f.m_response[index[k]], expected[k], c.tolerance)
                    << "family " << c.family << " slope " << c.slope << " point " << k;
            }
        }
    }
}

TEST(FilterResponse, BesselSlopeCodesPickTheirSetsPerFilterType)
{
    // High-pass 30 dB/oct is drawn with the 42 dB/oct set, low-pass 30 dB/oct
    // with the 48 dB/oct set: compare the stop band slopes two to three octaves out.
    auto slope = [](int type, int code) {
        CFilter f;
        MakeCrossover(f, type, FAMILY_BESSEL, code, 1000);
        // The slope is the drop across one octave (24 points) between two and three octaves into
        // the stop band. That is 88 to 64 for the high-pass and 184 to 208 for the low-pass,
        // around the 1000 Hz cutoff at 136.
        return type == FILTER_HIGH_PASS ? f.m_response[88] - f.m_response[64]
                                        : f.m_response[184] - f.m_response[208];
    };
    EXPECT_NEAR(slope(FILTER_HIGH_PASS, SLOPE_30DB), 42.0, 3.0);
    EXPECT_NEAR(slope(FILTER_HIGH_PASS, SLOPE_36DB), 48.0, 3.0);
    EXPECT_NEAR(slope(FILTER_LOW_PASS, SLOPE_30DB), 48.0, 3.0);
    EXPECT_NEAR(slope(FILTER_LOW_PASS, SLOPE_36DB), 42.0, 3.0);
    EXPECT_NEAR(slope(FILTER_LOW_PASS, SLOPE_42DB), 30.0, 3.0);
    EXPECT_NEAR(slope(FILTER_LOW_PASS, SLOPE_48DB), 36.0, 3.0);
    // The 6 and 12 dB/oct low-pass codes keep their own slopes.
    EXPECT_NEAR(slope(FILTER_LOW_PASS, SLOPE_6DB), 6.0, 0.5);
    EXPECT_NEAR(slope(FILTER_LOW_PASS, SLOPE_12DB), 12.0, 1.0);
}

TEST(FilterResponse, EveryFamilyAndSlopeGivesAFiniteFallingCurve)
{
    for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        for (int family = 0; family <= 2; ++family) {
            // Slope codes 0 to 6 and 8 are tried for families 0..2 of both types. The pass band is
            // probed at index 200 or 60. The stop band is probed four octaves (96 points) from the
            // cutoff, at 40 or 232.
            for (int slope : {0, 1, 2, 3, 4, 5, 6, 8}) {
                CFilter f;
                MakeCrossover(f, type, family, slope, 1000);
                double pass = type == FILTER_HIGH_PASS ? f.m_response[200] : f.m_response[60];
                double stop = type == FILTER_HIGH_PASS ? f.m_response[40] : f.m_response[232];
                EXPECT_NEAR(pass, 0.0, 0.5) << type << " " << family << " " << slope;
                EXPECT_LT(stop, -10.0) << type << " " << family << " " << slope;
                // Every point must be finite for every family and slope combination tried, with no
                // NaN or infinity.
                for (double v : f.m_response)
                    ASSERT_TRUE(std::isfinite(v));
            }
        }
    }
}

TEST(FilterResponse, SlopeVariantOneHasTwelveAndTwentyFour)
{
    CFilter twelve, twentyFour, direct;
    MakeCrossover(twelve, FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, 0, 1000, 1);
    MakeCrossover(twentyFour, FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, 1, 1000, 1);
    MakeCrossover(direct, FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, SLOPE_24DB, 1000, 0);
    // Under variant 1, code 0 draws the 12 dB/oct Butterworth, -12.3 dB one octave down as in the
    // reference table. Code 1 matches SLOPE_24DB under variant 0 point for point.
    EXPECT_NEAR(twelve.m_response[112], -12.3, 0.05);
    for (int i = 0; i < FREQ_POINTS; ++i)
        ASSERT_EQ(twentyFour.m_response[i], direct.m_response[i]);
}

TEST(FilterResponse, CrossoverOffStatesAreFlat)
{
    CFilter hpf20, off, lpf20000, lpf19999, unknownFamily, unknownSlope, negativeSlope;
    MakeCrossover(hpf20, FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, SLOPE_12DB, 20);
    MakeCrossover(off, FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, SLOPE_OFF, 1000);
    MakeCrossover(lpf20000, FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, SLOPE_24DB, 20000);
    MakeCrossover(lpf19999, FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, SLOPE_24DB, 19999);
    MakeCrossover(unknownFamily, FILTER_LOW_PASS, 7, SLOPE_24DB, 1000);
    MakeCrossover(unknownSlope, FILTER_HIGH_PASS, FAMILY_BESSEL, 200, 1000);
    MakeCrossover(negativeSlope, FILTER_LOW_PASS, FAMILY_BUTTERWORTH, -3, 1000);
    // A high-pass at 20 Hz and a low-pass at 20000 Hz, the two ends of the grid, are flat; 19999
    // Hz is not. SLOPE_OFF, family 7, slope 200 and slope -3 also give a flat response.
    EXPECT_TRUE(IsFlat(hpf20));
    EXPECT_TRUE(IsFlat(off));
    EXPECT_TRUE(IsFlat(lpf20000));
    EXPECT_FALSE(IsFlat(lpf19999));
    EXPECT_TRUE(IsFlat(unknownFamily));
    EXPECT_TRUE(IsFlat(unknownSlope));
    EXPECT_TRUE(IsFlat(negativeSlope));
}

TEST(FilterResponse, CrossoverIgnoresTheOffAndBypassFlags)
{
    CFilter f;
    MakeCrossover(f, FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, SLOPE_12DB, 1000);
    f.m_bOff = 1;
    f.m_bEqBypass = 1;
    // Even with both flags set, the crossover keeps its -2.97 dB at the cutoff.
    f.RecomputeResponse();
    EXPECT_NEAR(f.m_response[136], -2.97, 0.05);
}

TEST(FilterResponse, UnknownTypeKeepsItsLastCurve)
{
    CFilter f;
    MakeBand(f, FILTER_PEQ, 1000, 260);
    // Type 9 and a new frequency are written straight into the fields. Recomputing keeps the
    // previous peaking curve, still +6 dB at index 136.
    f.m_nType = 9;
    f.m_nFreq = 100;
    f.RecomputeResponse();
    EXPECT_NEAR(f.m_response[136], 6.0, 0.01);
}

}  // namespace
