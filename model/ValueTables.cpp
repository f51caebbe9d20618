/*
 * Holds the fixed frequency and Q grids and converts between user values, table indexes, device
 * codes and plot coordinates. A frequency is snapped to its nearest grid entry by FreqToTableIndex
 * and read back by FreqTableEntry, while gain and bandwidth each map linearly to an integer code.
 * The plot maps three decades from 20 Hz across the width, and +12 dB to -12 dB down the height.
 * The delay helpers step a sample count until the centimetre or inch value shown changes by at
 * least one whole unit. The only state built at run time is the cached table of logarithms behind
 * the point-based plot mappings.
 */
#include "model/ValueTables.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Entry i = 1000 * 2^((i - 136) / 24) Hz, below 100 Hz rounded half up to
// 0.1 Hz, from 100 Hz up to whole Hz, except the fourteen entries the unit's
// own grid holds differently (72, 76, 99, 105, 137..140, 142, 182, 192, 217,
// 222, 240). Written out so that the table is ready before any static
// constructor of another file reads it.
const double g_freqTable[FREQ_POINTS] = {
    19.7, 20.3, 20.9, 21.5, 22.1, 22.7, 23.4, 24.1, 24.8, 25.5,
    26.3, 27.0, 27.8, 28.7, 29.5, 30.4, 31.3, 32.2, 33.1, 34.1,
    35.1, 36.1, 37.2, 38.3, 39.4, 40.5, 41.7, 42.9, 44.2, 45.5,
    46.8, 48.2, 49.6, 51.1, 52.6, 54.1, 55.7, 57.3, 59.0, 60.7,
    62.5, 64.3, 66.2, 68.2, 70.2, 72.2, 74.3, 76.5, 78.7, 81.1,
    83.4, 85.9, 88.4, 91.0, 93.6, 96.4, 99.2, 102.0, 105.0, 108.0,
    111.0, 115.0, 118.0, 121.0, 125.0, 129.0, 132.0, 136.0, 140.0, 144.0,
    149.0, 153.0, 158.0, 162.0, 167.0, 172.0, 179.0, 182.0, 187.0, 193.0,
    198.0, 204.0, 210.0, 216.0, 223.0, 229.0, 236.0, 243.0, 250.0, 257.0,
    265.0, 273.0, 281.0, 289.0, 297.0, 306.0, 315.0, 324.0, 334.0, 344.0,
    354.0, 364.0, 375.0, 386.0, 397.0, 409.0, 420.0, 433.0, 445.0, 459.0,
    472.0, 486.0, 500.0, 515.0, 530.0, 545.0, 561.0, 578.0, 595.0, 612.0,
    630.0, 648.0, 667.0, 687.0, 707.0, 728.0, 749.0, 771.0, 794.0, 817.0,
    841.0, 866.0, 891.0, 917.0, 944.0, 972.0, 1000.0, 1030.0, 1060.0, 1090.0,
    1123.0, 1155.0, 1190.0, 1224.0, 1260.0, 1297.0, 1335.0, 1374.0, 1414.0, 1456.0,
    1498.0, 1542.0, 1587.0, 1634.0, 1682.0, 1731.0, 1782.0, 1834.0, 1888.0, 1943.0,
    2000.0, 2059.0, 2119.0, 2181.0, 2245.0, 2311.0, 2378.0, 2448.0, 2520.0, 2594.0,
    2670.0, 2748.0, 2828.0, 2911.0, 2997.0, 3084.0, 3175.0, 3268.0, 3364.0, 3462.0,
    3564.0, 3668.0, 3776.0, 3886.0, 4000.0, 4117.0, 4238.0, 4362.0, 4490.0, 4621.0,
    4757.0, 4896.0, 5000.0, 5187.0, 5339.0, 5496.0, 5657.0, 5823.0, 5993.0, 6169.0,
    6350.0, 6536.0, 6727.0, 6924.0, 7127.0, 7336.0, 7551.0, 7772.0, 8000.0, 8234.0,
    8476.0, 8724.0, 8980.0, 9243.0, 9514.0, 9792.0, 10079.0, 10374.0, 10679.0, 10992.0,
    11314.0, 11645.0, 11987.0, 12338.0, 12699.0, 13071.0, 13454.0, 13849.0, 14254.0, 14672.0,
    15102.0, 15545.0, 16000.0, 16469.0, 16951.0, 17448.0, 17959.0, 18486.0, 19027.0, 19585.0,
    20000.0,};

// Q = sqrt(2^N) / (2^N - 1) for N = 0.05 + 0.01 * i octaves, rounded to three
// decimals; written out for the same reason as the frequency grid.
const double g_qTable[Q_POINTS] = {
    28.852, 24.043, 20.608, 18.031, 16.027, 14.424, 13.112, 12.019, 11.094, 10.301,
    9.614, 9.012, 8.482, 8.01, 7.588, 7.208, 6.864, 6.551, 6.266, 6.004,
    5.764, 5.541, 5.336, 5.144, 4.966, 4.8, 4.645, 4.499, 4.362, 4.233,
    4.112, 3.997, 3.889, 3.786, 3.688, 3.595, 3.507, 3.423, 3.343, 3.266,
    3.193, 3.123, 3.056, 2.992, 2.93, 2.871, 2.814, 2.759, 2.707, 2.656,
    2.607, 2.56, 2.515, 2.471, 2.428, 2.387, 2.348, 2.309, 2.272, 2.236,
    2.201, 2.167, 2.134, 2.102, 2.071, 2.041, 2.012, 1.983, 1.955, 1.928,
    1.902, 1.877, 1.852, 1.827, 1.804, 1.78, 1.758, 1.736, 1.714, 1.693,
    1.673, 1.653, 1.633, 1.614, 1.596, 1.577, 1.559, 1.542, 1.525, 1.508,
    1.492, 1.475, 1.46, 1.444, 1.429, 1.414, 1.4, 1.385, 1.371, 1.358,
    1.344, 1.331, 1.318, 1.305, 1.293, 1.28, 1.268, 1.256, 1.245, 1.233,
    1.222, 1.211, 1.2, 1.189, 1.179, 1.168, 1.158, 1.148, 1.138, 1.128,
    1.119, 1.109, 1.1, 1.091, 1.082, 1.073, 1.064, 1.056, 1.047, 1.039,
    1.031, 1.023, 1.015, 1.007, 0.999, 0.991, 0.984, 0.976, 0.969, 0.961,
    0.954, 0.947, 0.94, 0.933, 0.927, 0.92, 0.913, 0.907, 0.9, 0.894,
    0.887, 0.881, 0.875, 0.869, 0.863, 0.857, 0.851, 0.845, 0.84, 0.834,
    0.828, 0.823, 0.817, 0.812, 0.807, 0.801, 0.796, 0.791, 0.786, 0.781,
    0.776, 0.771, 0.766, 0.761, 0.757, 0.752, 0.747, 0.742, 0.738, 0.733,
    0.729, 0.724, 0.72, 0.716, 0.711, 0.707, 0.703, 0.699, 0.695, 0.69,
    0.686, 0.682, 0.678, 0.674, 0.671, 0.667, 0.663, 0.659, 0.655, 0.652,
    0.648, 0.644, 0.641, 0.637, 0.633, 0.63, 0.626, 0.623, 0.62, 0.616,
    0.613, 0.609, 0.606, 0.603, 0.6, 0.596, 0.593, 0.59, 0.587, 0.584,
    0.581, 0.577, 0.574, 0.571, 0.568, 0.565, 0.563, 0.56, 0.557, 0.554,
    0.551, 0.548, 0.545, 0.543, 0.54, 0.537, 0.534, 0.532, 0.529, 0.526,
    0.524, 0.521, 0.518, 0.516, 0.513, 0.511, 0.508, 0.506, 0.503, 0.501,
    0.498, 0.496, 0.493, 0.491, 0.489, 0.486, 0.484, 0.482, 0.479, 0.477,
    0.475, 0.473, 0.47, 0.468, 0.466, 0.464, 0.461, 0.459, 0.457, 0.455,
    0.453, 0.451, 0.449, 0.447, 0.445, 0.442, 0.44, 0.438, 0.436, 0.434,
    0.432, 0.43, 0.428, 0.427, 0.425, 0.423, 0.421, 0.419, 0.417, 0.415,
    0.413, 0.411, 0.41, 0.408, 0.406, 0.404,};

const int g_outputBandFreqs[31] = {
    20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000,
};
const int g_peqDefaultFreqs[15] = {
    20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455, 12210, 20000,
};
const int g_effectBandFreqs[3] = {100, 1000, 10000};

double FreqTableEntry(int i)
{
    // Index 300 reads the last entry, 20000; index -1 reads 0.0.
    if (i < 0)
        return 0.0;
    if (i >= FREQ_POINTS)
        i = FREQ_POINTS - 1;
    return g_freqTable[i];
}

int GainToCode(double dB)
{
    // The code is (dB + 20) * 10, rounded half up: 0 dB gives 200 and 3.16 dB gives 232.1,
    // truncated to 232. Nothing is clamped, so a gain outside -20..+20 dB gives a code outside
    // 0..400.
    return static_cast<int>((dB + 20.0) * 100.0 / 10.0 + 0.5);
}

double CodeToGain(int code)
{
    // Code 232 gives 3.2 dB.
    return code * 0.1 - 20.0;
}

int BandwidthToIndex(double octaves)
{
    // The added 0.05 absorbs floating-point error; a width between two grid
    // values falls to the lower index.
    return static_cast<int>((octaves - 0.05) / 0.01 + 0.05);
}

double IndexToBandwidth(int index)
{
    // Index 45 gives 0.5 octave.
    return index * 0.01 + 0.05;
}

double QOfBandwidthIndex(int index)
{
    if (index < 0)
        index = 0;
    if (index > BANDWIDTH_INDEX_MAX)
        index = BANDWIDTH_INDEX_MAX;
    return g_qTable[index];
}

int FreqToTableIndex(double hz)
{
    // The scan finds the first entry at or above hz, then picks the closer of it and the entry
    // before it; a tie goes to the higher entry. For example, 1010 Hz lies 10 above entry 136
    // (1000) and 20 below entry 137 (1030), so the result is 136. Anything below 19.7 Hz gives 0
    // and anything above 20000 Hz gives 240.
    for (int i = 0; i < FREQ_POINTS; ++i) {
        if (g_freqTable[i] >= hz) {
            if (i == 0)
                return 0;
            double d1 = hz - g_freqTable[i - 1];
            double d2 = g_freqTable[i] - hz;
            return d1 < d2 ? i - 1 : i;
        }
    }
    return FREQ_POINTS - 1;
}

int QToBandwidthIndex(double q)
{
    // The table descends, so the result is the first index whose Q does not exceed q. It is not
    // rounded to the nearest entry: q = 1.41 passes entry 95 (1.414) and stops at 96 (1.4). A q
    // above 28.852 gives 0.
    for (int i = 0; i < BANDWIDTH_INDEX_MAX; ++i) {
        if (q >= g_qTable[i])
            return i;
    }
    return BANDWIDTH_INDEX_MAX;
}

int GainToPlotY(double dB, int height)
{
    // A curve deep in a filter's stop band must not overflow the int.
    double y = height / 24.0 * (12.0 - dB) + 0.5;
    // The test is written negated so that a NaN also ends at -1e9.
    if (!(y > -1e9))
        y = -1e9;
    if (y > 1e9)
        y = 1e9;
    return static_cast<int>(y);
}

float GainToPlotYF(double dB, int height)
{
    // Same mapping, but without rounding or clamping.
    return static_cast<float>(height / 24.0 * (12.0 - dB));
}

int FreqToPlotX(double hz, int width)
{
    // width / 3 is integer division. With width 400 each decade is 133 wide, so 1 kHz lands at
    // log10(50) * 133 = 225.97, which truncates to 225.
    return static_cast<int>(std::log10(hz / 20.0) * (width / 3));
}

float FreqToPlotXF(double hz, int width)
{
    return static_cast<float>(std::log10(hz / 20.0) * (width / 3));
}

namespace {

const std::array<double, FREQ_POINTS>& FreqPointDecades()
{
    // The table is built once, on first use; the language makes this initialisation happen once
    // even when several threads make the first call. g_freqTable is a constant array, so it is
    // already filled when this runs.
    static const std::array<double, FREQ_POINTS> decades = [] {
        std::array<double, FREQ_POINTS> result{};
        for (int i = 0; i < FREQ_POINTS; ++i)
            result[static_cast<size_t>(i)] = std::log10(g_freqTable[i] / 20.0);
        return result;
    }();
    return decades;
}

} // namespace

int FreqPointToPlotX(int i, int width)
{
    // i is not checked and must lie in 0..FREQ_POINTS-1.
    return static_cast<int>(FreqPointDecades()[static_cast<size_t>(i)] * (width / 3));
}

float FreqPointToPlotXF(int i, int width)
{
    return static_cast<float>(FreqPointDecades()[static_cast<size_t>(i)] * (width / 3));
}

int PlotXToFreq(int x, int width)
{
    int decade = width / 3;
    if (decade <= 0)
        return 20;
    // This is the inverse of FreqToPlotX: with width 400, x = 266 gives 20 * 10^2 = 2000 Hz. The
    // result is clamped to 20..20000 and truncated.
    double f = 20.0 * std::pow(10.0, static_cast<double>(x) / decade);
    if (f < 20.0)
        f = 20.0;
    if (f > 20000.0)
        f = 20000.0;
    return static_cast<int>(f);
}

double PlotYToGain(int y, int height)
{
    if (height <= 0)
        return 0.0;
    // The result is rounded to whole dB: with height 240, y = 90 gives 12 - 9 = 3.
    return std::round(12.0 - y * 24.0 / height);
}

double FilterLog10(double v)
{
    return std::log10(v);
}

namespace {

double DelayMs(int n)
{
    // The top count reads exactly 20 ms instead of the product 960 * DELAY_MS_PER_SAMPLE.
    return n == DELAY_MAX_SAMPLES ? 20.0 : n * DELAY_MS_PER_SAMPLE;
}

// The distance as the edit shows it: "%0.0f" of the value, read back.
double ShownWhole(double v)
{
    char text[64];
    // The value is rounded by printf, as the edit rounds it, so steps compare the very number the
    // user sees.
    std::snprintf(text, sizeof(text), "%0.0f", v);
    return std::atof(text);
}

double ShownCm(int n)
{
    // Sound at 346 m/s: 48 samples make 1 ms, which is 34.6 cm and is shown as 35.
    return ShownWhole(346.0 / 1000.0 * DelayMs(n) * 100.0);
}

// 3.2808 feet per metre times 12 inches.
constexpr double INCHES_PER_METRE = 3.2808 * 12.0;

double ShownInch(int n)
{
    // The top count alone uses 346.4 m/s; for example, 48 samples give 0.346 m, which is 13.62
    // inches and is shown as 14.
    double c = n == DELAY_MAX_SAMPLES ? 346.4 : 346.0;
    return ShownWhole(c / 1000.0 * DelayMs(n) * INCHES_PER_METRE);
}

int ClampDelay(int v)
{
    if (v < 0)
        return 0;
    if (v > DELAY_MAX_SAMPLES)
        return DELAY_MAX_SAMPLES;
    return v;
}

bool Qualifies(double shown, double ref, int step)
{
    // A candidate qualifies once its shown value has moved at least one whole unit from the start,
    // in the direction of step.
    return step > 0 ? shown - ref >= 1.0 : shown - ref <= -1.0;
}

int SamplesOfMs(double ms)
{
    // The conversion rounds half up; 20 ms or more gives the top count.
    if (ms < 20.0)
        return static_cast<int>(ms / DELAY_MS_PER_SAMPLE + 0.5);
    return DELAY_MAX_SAMPLES;
}

}  // namespace

int DelayStepCm(int value, int step)
{
    // At the end the step points to, the value comes back unchanged.
    if ((step > 0 && value == DELAY_MAX_SAMPLES) || (step < 0 && value == 0))
        return value;
    double ref = ShownCm(value);
    int n = value + step;
    // The walk goes one sample at a time until the shown centimetres change. If it reaches a bound
    // first, the last count tried is kept. A step of 0 ends at once.
    while (!Qualifies(ShownCm(n), ref, step)) {
        int next = n + step;
        // The top end is a candidate too: 959 and 958 show the same
        // centimetres, 960 the next.
        if (next > DELAY_MAX_SAMPLES || next < 0 || step == 0)
            break;
        n = next;
    }
    // For a count below 960 the round trip through milliseconds gives the same count back, and 960
    // stays 960.
    return ClampDelay(SamplesOfMs(DelayMs(n)));
}

int DelayStepInch(int value, int step)
{
    if ((step > 0 && value == DELAY_MAX_SAMPLES) || (step < 0 && value == 0))
        return value;
    double ref = ShownInch(value);
    int n = value + step;
    while (!Qualifies(ShownInch(n), ref, step)) {
        int next = n + step;
        // Unlike the centimetre step, this one jumps straight to the end once no count before the
        // bound changes the shown inches.
        if (next >= DELAY_MAX_SAMPLES || next < 0 || step == 0)
            return step > 0 ? DELAY_MAX_SAMPLES : 0;
        n = next;
    }
    if (n <= 0)
        return 0;
    if (n >= DELAY_MAX_SAMPLES)
        return DELAY_MAX_SAMPLES;
    // The result is the sample count of the whole inch shown, not the count the walk stopped at.
    // For example, stepping up from 0: 2 samples first show 1 inch, 1 inch is 0.0254 m, which is
    // 0.0733 ms, and that rounds to 4 samples.
    double metres = ShownInch(n) / INCHES_PER_METRE;
    return ClampDelay(SamplesOfMs(1000.0 * metres / 346.4));
}

int SnapRatio(int v)
{
    // A value above 11 that does not end in 1 or 6 moves to the 6 of its tens: 20, 23 and 29 all
    // become 26, and 12 becomes 16. Values up to 11 pass through unchanged.
    if (v > 11 && (v - 1) % 10 != 0 && (v - 1) % 10 != 5)
        v = (v / 10) * 10 + 6;
    // The cap applies after snapping, so 200 becomes 206 and then 191.
    return v > 191 ? 191 : v;
}

int SnapRatioAlt(int v)
{
    // Identical to SnapRatio.
    return SnapRatio(v);
}
