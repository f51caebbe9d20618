/*
 * Turns a CFilter's settings into a dB response at the FREQ_POINTS grid frequencies and then into
 * plot points. SetPlotRect fixes the x positions and calls RecomputeResponse. RecomputeResponse
 * picks a peaking, shelf, high-pass or low-pass path by m_nType and fills m_response, or zeros it
 * when the filter is off, bypassed or at the end of its range. It then sets the points' y values.
 * Each path builds second-order sections for EvaluateSections. Crossovers choose a section set
 * with CrossoverSet and take damping values from the tables, or, for Bessel low-pass,
 * bilinear-mapped analog prototypes.
 */
#include "model/Filter.h"

#include <cmath>

// Response curves: second-order digital sections at 96 kHz evaluated on the
// unit circle at the grid frequencies. Display only; the unit gets the
// parameters.

namespace {

// Both constants are about 2π / 96000 radians per hertz; 1000 Hz maps to about 0.06545 rad.
constexpr double GRID_RAD_PER_HZ = 6.2831852 / 96000.0;
constexpr double RAD_PER_HZ = 6.544985e-05;
// Caps the sections per filter; EvaluateSections' local array has this many slots.
constexpr int MAX_SECTIONS = 4;

struct Section
{
    double b0, b1, b2, a0, a1, a2;
};

// A section whose numerator equals its denominator: 0 dB everywhere, and EvaluateSections skips
// it.
const Section PASS_THROUGH = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};

// cos w and sin w of every grid point; the same for every filter.
struct GridTrig
{
    double cosW[FREQ_POINTS];
    double sinW[FREQ_POINTS];

    GridTrig()
    {
        for (int i = 0; i < FREQ_POINTS; ++i) {
            double w = GRID_RAD_PER_HZ * g_freqTable[i];
            cosW[i] = std::cos(w);
            sinW[i] = std::sin(w);
        }
    }
};

// Built once, on first use, and shared by every filter afterwards.
const GridTrig& Trig()
{
    static const GridTrig trig;
    return trig;
}

void Flat(double* out)
{
    for (int i = 0; i < FREQ_POINTS; ++i)
        out[i] = 0.0;
}

// Sum of the sections' dB values at every grid point. Each section gives
// 20 log10 sqrt(|num|^2 / |den|^2) = 10 log10 of the power ratio, so the sum
// is 10 log10 of the product of the ratios: one logarithm per point.
void EvaluateSections(const Section* sections, int count, double* out)
{
    // Coefficients divided by a0, so each denominator starts with 1 and a0 drops out of the loop.
    struct Normalised
    {
        double B0, B1, B2, A1, A2;
    } n[MAX_SECTIONS];
    int used = 0;
    for (int k = 0; k < count; ++k) {
        const Section& s = sections[k];
        // Pass-through sections add 0 dB, so they cost no work per point.
        if (s.b0 == 1.0 && s.a0 == 1.0 && s.b1 == 0.0 && s.b2 == 0.0 && s.a1 == 0.0 && s.a2 == 0.0)
            continue;
        // A zero a0 becomes 1e-10 so the division gives finite coefficients.
        double a0 = s.a0 == 0.0 ? 1e-10 : s.a0;
        n[used++] = {s.b0 / a0, s.b1 / a0, s.b2 / a0, s.a1 / a0, s.a2 / a0};
    }
    // When every section is a pass-through the curve is 0 dB at every point.
    if (used == 0) {
        Flat(out);
        return;
    }
    const GridTrig& trig = Trig();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        double c = trig.cosW[i];
        double sn = trig.sinW[i];
        double num = 1.0;
        double den = 1.0;
        for (int k = 0; k < used; ++k) {
            const Normalised& q = n[k];
            // Numerator and denominator are both multiplied by z = e^{jw}. This keeps |H|
            // unchanged and leaves real parts B0 cos w + B1 + B2 cos w and imaginary parts (B0 -
            // B2) sin w; the denominator is the same with B0 = 1.
            double nr = q.B0 * c + q.B1 + q.B2 * c;
            double ni = (q.B0 - q.B2) * sn;
            double dr = c + q.A1 + q.A2 * c;
            double di = (1.0 - q.A2) * sn;
            num *= nr * nr + ni * ni;
            den *= dr * dr + di * di;
        }
        out[i] = 10.0 * std::log10(num / den);
    }
}

// Crossover section sets, indexed 6, 12, ..., 48 dB/oct.
enum
{
    SET_6,
    SET_12,
    SET_18,
    SET_24,
    SET_30,
    SET_36,
    SET_42,
    SET_48,
    SET_COUNT
};

struct DampingSet
{
    // Unset entries are zero-initialised, so a set lists only its real sections. For example,
    // LINKWITZ_RILEY's 18 dB/oct set {1.0, 0.704} is one first-order plus one second-order
    // section, and the last two slots pass through.
    double d[MAX_SECTIONS];  // 0 is a pass-through
    double divisor;          // of the corner frequency; 1 for none
};

// The sets of 6, 18, 30 and 42 dB/oct make their first section first-order.
bool FirstOrderFirst(int set)
{
    return set == SET_6 || set == SET_18 || set == SET_30 || set == SET_42;
}

const DampingSet LINKWITZ_RILEY[SET_COUNT] = {
    {{1.0}, 1.0},
    {{1.0}, 1.0},
    {{1.0, 0.70422535211}, 1.0},
    {{0.70422535211, 0.70422535211}, 1.0},
    {{1.0, 0.62, 0.62}, 1.0},
    {{1.0, 0.5, 0.5}, 1.0},
    {{1.0, 0.453134315, 0.92592592593, 0.453134315}, 1.0},
    {{0.92592592593, 0.373134315, 0.92592592593, 0.373134315}, 1.0},
};

const DampingSet BUTTERWORTH_HIGH_PASS[SET_COUNT] = {
    {{0.70422535}, 1.0},
    {{0.70422535}, 1.0},
    {{1.0, 0.5}, 1.0},
    {{0.92592593, 0.38167939}, 1.0},
    {{1.0, 0.8064616129, 0.3086417953}, 1.0},
    {{0.96153846, 0.70422535211, 0.2590673575}, 1.0},
    {{1.0, 0.90909090909, 0.625, 0.2222222222}, 1.0},
    {{0.98039126, 0.83333333, 0.55555556, 0.1953125}, 1.0},
};

const DampingSet BUTTERWORTH_LOW_PASS[SET_COUNT] = {
    {{1.0}, 1.0},
    {{0.70422535}, 1.0},
    {{1.0, 0.5}, 1.0},
    {{0.92592593, 0.38167939}, 1.0},
    {{1.0, 0.8064616129, 0.3086417953}, 1.0},
    {{0.96153846, 0.70422535211, 0.2590673575}, 1.0},
    {{1.0, 0.90909090909, 0.625, 0.2222222222}, 1.0},
    {{0.98039216, 0.83333333, 0.55555556, 0.1953125}, 1.0},
};

const DampingSet BESSEL_HIGH_PASS[SET_COUNT] = {
    {{0.70422535}, 1.2683112435},
    {{0.70422535}, 1.2683112435},
    {{0.756, 0.72463768}, 1.2854981442},
    {{0.96153846, 0.61728395}, 1.5006420029},
    {{0.6656, 0.8928571428, 0.54347826}, 1.3854981442},
    {{0.980392156, 0.819672131, 0.490196}, 1.5554981442},
    {{0.5937, 0.943396226415, 0.757575757576, 0.4424778761}, 1.5554981442},
    {{0.98039216, 0.89285714, 0.70422535, 0.40650406}, 1.679120141},
};

// Bessel low-pass sections as analog prototypes 1 / (q s^2 + p s + 1).
struct Prototype
{
    double p, q;
};

struct PrototypeSet
{
    Prototype sec[MAX_SECTIONS];  // p = 0 is a pass-through
    double divisor;
};

const PrototypeSet BESSEL_LOW_PASS[SET_COUNT] = {
    {{}, 1.0},  // 6 dB/oct uses the first-order low-pass section instead
    {{{1.0, 0.3333333333}}, 1.3616541287},
    {{{0.5693712514, 0.154812441}, {0.430628846, 0.0}}, 1.75567236868},
    {{{0.369, 0.087858766}, {0.6278294896, 0.109408}}, 2.1139176749},
    {{{0.6656, 0.0}, {1.1402, 0.4128}, {0.6216, 0.3245}}, 1.0},
    {{{1.2217, 0.3887}, {0.9686, 0.3505}, {0.5131, 0.2756}}, 1.0},
    {{{0.5937, 0.0}, {1.0944, 0.3395}, {0.8304, 0.3011}, {0.4332, 0.2381}}, 1.0},
    {{{0.117235677, 0.02064747}, {0.226516664, 0.0259273886}, {0.3067559, 0.0294683265}, {0.3494916166, 0.031272257}},
     3.17961723751},
};

// The section set a crossover filter draws with; -1 draws flat (an unknown
// slope code from the unit or a file must not index outside the tables).
int CrossoverSet(int type, int family, int slope, int variant)
{
    // A slope variant of 1 with raw slope code 1 always draws as 24 dB/oct, whatever the family.
    if (variant == 1 && slope == 1)
        return SET_24;
    // Bessel codes for 30 to 48 dB/oct map to other sets, and 30 and 36 differ between high-pass
    // and low-pass. Any other Bessel code falls through to the plain mapping below.
    if (family == FAMILY_BESSEL && variant != 1) {
        bool highPass = type == FILTER_HIGH_PASS;
        switch (slope) {
        case SLOPE_30DB: return highPass ? SET_42 : SET_48;
        case SLOPE_36DB: return highPass ? SET_48 : SET_42;
        case SLOPE_42DB: return SET_30;
        case SLOPE_48DB: return SET_36;
        default: break;
        }
    }
    switch (slope) {
    case SLOPE_12DB: return SET_12;
    case SLOPE_18DB: return SET_18;
    case SLOPE_24DB: return SET_24;
    case SLOPE_30DB: return SET_30;
    case SLOPE_36DB: return SET_36;
    case SLOPE_42DB: return SET_42;
    case SLOPE_48DB: return SET_48;
    case SLOPE_6DB: return SET_6;
    default: return -1;
    }
}

// Bessel low-pass gets nullptr because ComputeLowPassResponse builds it from BESSEL_LOW_PASS
// prototypes. An unknown family also gets nullptr, which callers draw flat.
const DampingSet* DampingTable(int type, int family)
{
    switch (family) {
    case FAMILY_LINKWITZ_RILEY: return LINKWITZ_RILEY;
    case FAMILY_BUTTERWORTH: return type == FILTER_HIGH_PASS ? BUTTERWORTH_HIGH_PASS : BUTTERWORTH_LOW_PASS;
    case FAMILY_BESSEL: return type == FILTER_HIGH_PASS ? BESSEL_HIGH_PASS : nullptr;
    default: return nullptr;
    }
}

struct CornerTrig
{
    double c, s, t;
};

CornerTrig Corner(int freq, double divisor)
{
    // The divisor lowers the frequency the sections are designed at. For example, Bessel high-pass
    // at 24 dB/oct designs 1000 Hz at about 666 Hz.
    double w0 = RAD_PER_HZ * (freq / divisor);
    return {std::cos(w0), std::sin(w0), std::tan(w0 / 2.0)};
}

Section HighPassSection(double d, bool firstOrder, const CornerTrig& k)
{
    if (d == 0.0)
        return PASS_THROUGH;
    if (firstOrder)
        return {1.0, -1.0, 0.0, 1.0 + d * k.t, d * k.t - 1.0, 0.0};
    double b = (1.0 + k.c) / 2.0;
    // Second-order high-pass whose damping term is sin w0 · d. A smaller d gives a sharper knee; d
    // = 0.704 corresponds to Q ≈ 0.71.
    return {b, -(1.0 + k.c), b, 1.0 + k.s * d, -2.0 * k.c, 1.0 - k.s * d};
}

Section LowPassSection(double d, bool firstOrder, const CornerTrig& k)
{
    if (d == 0.0)
        return PASS_THROUGH;
    if (firstOrder)
        return {k.t, k.t, 0.0, k.t + d, k.t - d, 0.0};
    double b = (1.0 - k.c) / 2.0;
    // At DC (c = 1, s = 0) the numerator sums to 2(1 - c) and the denominator to 2 - 2c, so this
    // section is also 0 dB at 0 Hz.
    return {b, 1.0 - k.c, b, 1.0 + k.s * d, -2.0 * k.c, 1.0 - k.s * d};
}

// The sections of a damping set at a corner frequency, built by
// HighPassSection or LowPassSection.
void DampedSections(const DampingSet& ds, int set, int freq,
                    Section (*makeSection)(double, bool, const CornerTrig&), Section* s)
{
    CornerTrig k = Corner(freq, ds.divisor);
    // All four slots are always filled. Only slot 0 is first-order, and only for the odd sets, so
    // each slot's order follows the set's slope.
    for (int j = 0; j < MAX_SECTIONS; ++j)
        s[j] = makeSection(ds.d[j], j == 0 && FirstOrderFirst(set), k);
}

Section BilinearPrototype(const Prototype& pq, double K)
{
    if (pq.p == 0.0)
        return PASS_THROUGH;
    double K2 = K * K;
    // Bilinear map of 1 / (q s² + p s + 1) with s = (1/K)(1 - z⁻¹)/(1 + z⁻¹), after multiplying
    // through by K²(1 + z⁻¹)². At z = 1 both sides sum to 4K², so DC stays 0 dB. A q of 0 gives a
    // first-order response.
    return {K2, 2.0 * K2, K2, K2 + pq.p * K + pq.q, 2.0 * K2 - 2.0 * pq.q, K2 - pq.p * K + pq.q};
}

}  // namespace

void CFilter::SetPlotRect(CRect rc)
{
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    PlaceHandles();
    // Both ends of the point array sit on the 0 dB line at the plot's left and right edges, so the
    // curve starts and ends there.
    int zeroY = GainToPlotY(0.0, m_nPlotHeight) + PLOT_MARGIN_Y;
    m_points[0] = CPoint(PLOT_MARGIN_X, zeroY);
    m_points[FILTER_CURVE_POINTS - 1] = CPoint(m_nPlotWidth + PLOT_MARGIN_X, zeroY);
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_points[1 + i].x = FreqPointToPlotX(i, m_nPlotWidth) + PLOT_MARGIN_X;
    // The x positions above need m_nPlotWidth. The y positions filled here need m_nPlotHeight, so
    // this call comes after both are stored.
    RecomputeResponse();
}

void CFilter::RecomputeResponse()
{
    // While a hold is counted, m_response and the y positions keep their old values.
    if (m_nResponseHold > 0)
        return;
    switch (m_nType) {
    case FILTER_PEQ:
        if (m_bEqBypass || m_bOff)
            Flat(m_response);
        else
            ComputePeakingResponse();
        break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        if (m_bEqBypass || m_bOff)
            Flat(m_response);
        else
            ComputeShelfResponse();
        break;
    case FILTER_HIGH_PASS:
        // A high-pass at 20 Hz, the bottom of the range, draws flat like one switched off.
        if (m_nFreq == 20 || m_nSlope == SLOPE_OFF)
            Flat(m_response);
        else
            ComputeHighPassResponse();
        break;
    case FILTER_LOW_PASS:
        // A low-pass at 20000 Hz, the top of the range, draws flat.
        if (m_nFreq == 20000 || m_nSlope == SLOPE_OFF)
            Flat(m_response);
        else
            ComputeLowPassResponse();
        break;
    default:
        break;
    }
    // Also runs for unknown types, which re-plot their existing m_response.
    UpdateCurvePointsY();
}

void CFilter::UpdateCurvePointsY()
{
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_points[1 + i].y = GainToPlotY(m_response[i], m_nPlotHeight) + PLOT_MARGIN_Y;
}

void CFilter::ComputePeakingResponse()
{
    // The band is drawn at the nearest grid frequency.
    double f0 = g_freqTable[FreqToTableIndex(m_nFreq)];
    // At f0 this section's gain is A², which is m_dGain in dB. For example, a gain of 6 gives A ≈
    // 1.413.
    double A = std::pow(10.0, m_dGain / 40.0);
    double w0 = RAD_PER_HZ * f0;
    double sw = std::sin(w0);
    double alpha = sw * std::sinh(0.34657359 * m_dBandwidth * w0 / sw);
    double c2 = -2.0 * std::cos(w0);
    Section s = {1.0 + alpha * A, c2, 1.0 - alpha * A, 1.0 + alpha / A, c2, 1.0 - alpha / A};
    EvaluateSections(&s, 1, m_response);
}

void CFilter::ComputeShelfResponse()
{
    double factor;
    double S;
    if (m_nSlope == 0) {
        // The drawn corner is the set frequency times this factor. For example, a low shelf at
        // 1000 Hz with slope 0 is designed at 2000 Hz.
        factor = m_nType == FILTER_LOW_SHELF ? 2.0 : 0.4545454546;
        S = 0.5;
    } else if (m_nSlope == 1) {
        factor = m_nType == FILTER_LOW_SHELF ? 1.2727272727 : 0.76923076923;
        S = 1.3;
    } else {
        Flat(m_response);  // no such shelf slope
        return;
    }
    // A zero gain makes A = 1, which is a flat section, so no work is done.
    if (m_dGain == 0.0) {
        Flat(m_response);
        return;
    }
    double w0 = RAD_PER_HZ * m_nFreq * factor;
    double A = std::pow(10.0, m_dGain / 40.0);
    double c = std::cos(w0);
    double alpha = std::sin(w0) / 2.0 * std::sqrt((A + 1.0 / A) * (1.0 / S - 1.0) + 2.0);
    double r = 2.0 * std::sqrt(A) * alpha;
    Section s;
    if (m_nType == FILTER_LOW_SHELF) {
        s = {A * ((A + 1) - (A - 1) * c + r), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - r),
             (A + 1) + (A - 1) * c + r,        -2 * ((A - 1) + (A + 1) * c),   (A + 1) + (A - 1) * c - r};
    } else {
        s = {A * ((A + 1) + (A - 1) * c + r), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - r),
             (A + 1) - (A - 1) * c + r,        2 * ((A - 1) - (A + 1) * c),      (A + 1) - (A - 1) * c - r};
    }
    EvaluateSections(&s, 1, m_response);
}

void CFilter::ComputeHighPassResponse()
{
    int set = CrossoverSet(FILTER_HIGH_PASS, m_nFamily, m_nSlope, m_nSlopeVariant);
    const DampingSet* table = DampingTable(FILTER_HIGH_PASS, m_nFamily);
    // An unknown slope code or family draws flat rather than indexing the tables.
    if (set < 0 || table == nullptr) {
        Flat(m_response);
        return;
    }
    Section s[MAX_SECTIONS];
    DampedSections(table[set], set, m_nFreq, HighPassSection, s);
    EvaluateSections(s, MAX_SECTIONS, m_response);
}

void CFilter::ComputeLowPassResponse()
{
    int set = CrossoverSet(FILTER_LOW_PASS, m_nFamily, m_nSlope, m_nSlopeVariant);
    if (set < 0) {
        Flat(m_response);
        return;
    }
    Section s[MAX_SECTIONS];
    // Bessel at 6 dB/oct skips this branch because BESSEL_LOW_PASS's SET_6 entry is empty.
    if (m_nFamily == FAMILY_BESSEL && set != SET_6) {
        const PrototypeSet& ps = BESSEL_LOW_PASS[set];
        CornerTrig k = Corner(m_nFreq, ps.divisor);
        // K is tan(w0/2) at the divided corner. Prototype slots with p = 0 become pass-through
        // sections.
        for (int j = 0; j < MAX_SECTIONS; ++j)
            s[j] = BilinearPrototype(ps.sec[j], k.t);
    } else {
        const DampingSet* table = m_nFamily == FAMILY_BESSEL ? LINKWITZ_RILEY  // 6 dB/oct: d = 1.0, no divisor
                                                             : DampingTable(FILTER_LOW_PASS, m_nFamily);
        if (table == nullptr) {
            Flat(m_response);
            return;
        }
        DampedSections(table[set], set, m_nFreq, LowPassSection, s);
    }
    EvaluateSections(s, MAX_SECTIONS, m_response);
}
