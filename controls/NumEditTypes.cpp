// One row per value type of the numeric edit: display rule, parse rule and
// unit texts. Rules shared by several types are named below the helpers.

#include "controls/NumEditTypes.h"

#include "controls/NumEdit.h"
#include "model/AppGlobals.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace numedit {

// A g_nLanguage of 1 selects the Chinese texts. Every other value selects the default texts.
bool IsChinese()
{
    return g_nLanguage == 1;
}

// Only one double is passed, so the format must hold exactly one floating-point conversion.
// DelayText appends unit words to the format itself, so those words go through Format as well.
CString Printf(const char* pszFormat, double v)
{
    CString s;
    s.Format(pszFormat, v);
    return s;
}

}  // namespace numedit

using namespace numedit;

namespace {

// Twelve inches to each of the 3.2808 feet in a metre gives about 39.37 inches per metre.
constexpr double INCHES_PER_METRE = 3.2808 * 12.0;
constexpr double FEET_PER_METRE = 3.2808;
// Milliseconds per raw step for the long delay and distance types. For example, 8400 ms divided by
// 0.021 gives 400000 steps.
constexpr double LONG_DELAY_UNIT_MS = 0.021;
// The Q parse limits a typed number to these ends before it picks the nearest shown Q.
constexpr double Q_MAX = 28.852;
constexpr double Q_MIN = 0.404;
// Limits computed in floating point meet the typed number only nearly.
constexpr double SLACK = 1e-9;

using Units = std::vector<CString>;
using Parsed = std::optional<int>;

// A delay unit as the field shows it: Chinese has its own word.
struct DelayUnit {
    // lpszText is shown outside Chinese and lpszTextZh in Chinese. DelayUnits lists both, so
    // either spelling is accepted whenever it is typed.
    LPCTSTR lpszText;
    LPCTSTR lpszTextZh;
};
constexpr DelayUnit UNIT_MS{"MS", "毫秒"};
constexpr DelayUnit UNIT_CM{"CM", "厘米"};
constexpr DelayUnit UNIT_INCH{"INCH", "英寸"};

// Which word is shown depends on the language at formatting time. RefreshLanguage later swaps it
// in place for types that keep their text.
CString OffText()
{
    return IsChinese() ? OFF_TEXT_ZH : OFF_TEXT;
}

CString PrintInt(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

double Db(const NumEditState& s)
{
    return s.nValue * s.dStep - s.dOffset;
}

// Raw delay values count samples, and DELAY_MS_PER_SAMPLE turns them into milliseconds.
double DelayMs(const NumEditState& s)
{
    return s.nValue * DELAY_MS_PER_SAMPLE;
}

// A delay's number, with the unit only when the field was given one.
CString DelayText(const char* pszNumber, double d, const NumEditState& s, const DelayUnit& unit)
{
    // The unit is joined onto the format, so the number's conversion stays the only one and the
    // unit follows the digits with no blank.
    CString strFormat = pszNumber;
    if (s.HasUnit())
        strFormat += IsChinese() ? unit.lpszTextZh : unit.lpszText;
    return Printf(strFormat, d);
}

Units DelayUnits(const NumEditState& s, const DelayUnit& unit)
{
    // With no field unit the list is empty, so IsNumberText accepts only a bare number. With a
    // unit, both language forms pass in either language.
    return s.HasUnit() ? Units{unit.lpszText, unit.lpszTextZh} : Units{};
}

CString HertzText(int v)
{
    return PrintInt(v) + "Hz";
}

// Converted to int toward zero; a decimal typed as 0.7 that lands a hair
// below a whole number after scaling still gives that number.
int Trunc(double v)
{
    // SLACK is added in the direction of v's sign before the cast cuts toward zero. So 0.7 / 0.1,
    // which is 6.999999999999999, becomes 7 and not 6, and -0.7 / 0.1 becomes -7.
    return static_cast<int>(v + std::copysign(SLACK, v));
}

int Round(double v)
{
    // Every caller passes a value already limited at zero or above. Adding 0.5 and truncating then
    // rounds halves up: 2.5 gives 3 and 2.4 gives 2.
    return static_cast<int>(v + 0.5);
}

// A commit limits the number to [lo, hi]; the silent parse takes it only
// inside (unless the type limits there too), give or take what the shown
// text rounds away, so that a shown end typed back is taken.
std::optional<double> Limit(double t, double lo, double hi, bool bClamp, double dShownSlack = SLACK)
{
    // Ends computed from a negative step arrive reversed. Swapping them keeps std::clamp's
    // precondition that lo is not above hi.
    if (lo > hi)
        std::swap(lo, hi);
    // A commit maps any number into range. For example, 25 typed against [0, 20] gives 20.
    if (bClamp)
        return std::clamp(t, lo, hi);
    // A silent parse refuses anything beyond an end by more than the slack. A number within the
    // slack is pulled onto that end below.
    if (t < lo - dShownSlack || t > hi + dShownSlack)
        return std::nullopt;
    return std::clamp(t, lo, hi);
}

// Samples of a delay in milliseconds; the top of the 20 ms range is the
// maximum.
int DelaySamples(double ms, int nMax)
{
    // At or above 20 ms the result is nMax itself, whatever 20 divided by the per-sample time
    // would round to.
    if (ms >= 20.0 - SLACK)
        return nMax;
    return Round(ms / DELAY_MS_PER_SAMPLE);
}

// The bandwidth index whose shown Q is nearest to q: every shown Q typed
// back gives its own index.
int NearestShownQ(double q)
{
    // A tie keeps the lower index, because only a strictly smaller distance replaces the best.
    int nBest = 0;
    double dBest = HUGE_VAL;
    for (int i = 0; i <= BANDWIDTH_INDEX_MAX; ++i) {
        // The distance is measured against each index's shown text read back, so a typed "1.414"
        // compares with the printed digits and not with the table's unrounded value.
        const double d = std::fabs(_ttof(CNumEdit::QText(i)) - q);
        if (d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    return nBest;
}

// Shared parse rules.

Parsed ParseWhole(const NumEditState& s, const NumEditTyped& in, bool bCommit)
{
    // _ttoi reads only the leading whole number, so "12.7" or "12Hz" gives 12. Since the ends are
    // ints, the limited result is already whole.
    if (std::optional<double> lim = Limit(_ttoi(in.strText), s.nMin, s.nMax, bCommit))
        return static_cast<int>(*lim);
    return std::nullopt;
}

// Decibels shown as value * step - offset, held to the range.
Parsed ParseDb(const NumEditState& s, double t)
{
    // A zero step would divide by zero below, so no value is produced.
    if (s.dStep == 0)
        return std::nullopt;
    // ParseDb always clamps, so the dereference never meets an empty optional. Even a silent parse
    // moves an out-of-range number to the nearest shown end.
    const double lim = *Limit(t, s.nMin * s.dStep - s.dOffset, s.nMax * s.dStep - s.dOffset, true);
    // This inverts Db as (t + offset) / step. For example, typed -10 with offset 30 and step 0.5
    // gives 20 * 10 / 5 = 40.
    return Trunc((lim + s.dOffset) * 10 / (s.dStep * 10));
}

Parsed ParseDbNoOff(const NumEditState& s, const NumEditTyped& in, bool)
{
    return ParseDb(s, in.t);
}

Parsed ParseScaled(const NumEditState& s, const NumEditTyped& in, bool bCommit)
{
    if (s.dStep == 0)
        return std::nullopt;
    // The display truncates value * step, and this divides back. For example, step 2.5 and typed
    // 50 give 20.
    if (std::optional<double> lim = Limit(in.t, s.nMin * s.dStep, s.nMax * s.dStep, bCommit))
        return Trunc(*lim / s.dStep);
    return std::nullopt;
}

Parsed ParseFraction(const NumEditState& s, double t, double f, bool bCommit)
{
    // f is the shown amount per raw step. For example, tenths typed as 3.7 give Trunc(37.0…) = 37.
    if (std::optional<double> lim = Limit(t, s.nMin * f, s.nMax * f, bCommit))
        return Trunc(*lim / f);
    return std::nullopt;
}

// Shared unit rules.

Units NoUnits(const NumEditState&)
{
    // An empty list lets only a bare number pass IsNumberText.
    return {};
}

Units FieldUnit(const NumEditState& s)
{
    // If strUnit is empty, IsNumberText skips the empty entry, so only a bare number passes.
    return {s.strUnit};
}

Units Hertz(const NumEditState&)
{
    return {"Hz"};
}

Units Dbu(const NumEditState&)
{
    return {"dBu"};
}

Units MsUnits(const NumEditState& s)
{
    return DelayUnits(s, UNIT_MS);
}

// dB with a unit given, dBu without.
Units DbOrDbu(const NumEditState& s)
{
    // This matches FormatDbOrDbu: having a field unit selects "dB" over "dBu" in both the display
    // and the accepted text.
    return {s.HasUnit() ? "dB" : "dBu"};
}

CString FormatDbOrDbu(const NumEditState& s, double x)
{
    // "%0.0f" rounds the shown decibels to a whole number.
    return Printf(s.HasUnit() ? "%0.0fdB" : "%0.0fdBu", x);
}

// Milliseconds scaled by c/340, as both millisecond delay types show them.
CString FormatDelayMs(const NumEditState& s)
{
    // c / 1000 * 100 / 34 equals c / 340. For example, a c of 343.4 shows milliseconds 1% larger
    // than the raw delay.
    return DelayText("%0.3f", DelayMs(s) * (s.c / 1000) * 100 / 34, s, UNIT_MS);
}

using C = NumEditClamp;

// Columns: type, clamp, display; reads text, signed, off text; parse;
// units.
const NumEditType NUM_EDIT_TYPES[] = {
    {NUM_TYPE_DELAY_MS, C::None, FormatDelayMs, true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // Typed in the unit shown, which scales milliseconds by c/340.
         if (std::optional<double> lim = Limit(in.t * 340.0 / s.c, 0.0, 20.0, bCommit, 0.0005 * 340.0 / s.c))
             return DelaySamples(*lim, s.nMax);
         // Only a silent parse gets here. Its slack is half the shown 0.001, scaled back by 340 /
         // c, so a shown 20 ms end typed back is still taken.
         return std::nullopt;
     },
     MsUnits},
    {NUM_TYPE_DELAY_CM, C::None,
     [](const NumEditState& s) {
         // At nMax the full 20 ms of travel is shown directly in centimetres. For example, a c of
         // 343 gives 0.343 * 20 * 100 = 686.
         const double d = s.nValue == s.nMax ? (s.c / 1000) * 20 * 100 : DelayMs(s) * (s.c / 1000) * 100;
         return DelayText("%0.0f", d, s, UNIT_CM);
     },
     true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // Typed centimetres become metres, limited to 20 ms of travel, with a slack of half a
         // shown centimetre. Metres * 1000 / c then gives milliseconds.
         if (std::optional<double> lim = Limit(in.t / 100, 0.0, (s.c / 1000) * 20, bCommit, 0.005))
             return DelaySamples(*lim * 1000 / s.c, s.nMax);
         return std::nullopt;
     },
     [](const NumEditState& s) { return DelayUnits(s, UNIT_CM); }},
    {NUM_TYPE_DELAY_INCH, C::None,
     [](const NumEditState& s) {
         // At nMax the full 20 ms is shown through INCHES_PER_METRE. Below it, samples become
         // milliseconds, then metres, then inches.
         const double d =
             s.nValue == s.nMax ? (s.c2 / 1000) * 20 * INCHES_PER_METRE : DelayMs(s) * (s.c / 1000) * INCHES_PER_METRE;
         return DelayText("%0.0f", d, s, UNIT_INCH);
     },
     true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // The slack of 0.5 is half a shown whole inch. The result converts inches to metres, then
         // milliseconds, then samples.
         if (std::optional<double> lim = Limit(in.t, 0.0, (s.c2 / 1000) * 20 * INCHES_PER_METRE, bCommit, 0.5))
             return DelaySamples(*lim / INCHES_PER_METRE * 1000 / s.c2, s.nMax);
         return std::nullopt;
     },
     [](const NumEditState& s) { return DelayUnits(s, UNIT_INCH); }},
    {NUM_TYPE_CENTERED, C::None,
     [](const NumEditState& s) { return Printf("%0.1f", (s.nValue - s.nMax / 2) * s.dStep); }, true, true, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         if (s.dStep == 0)
             return std::nullopt;
         // Integer halving puts zero at nMax / 2. For example, with nMax 40 and step 0.5, raw 0
         // shows -10.0 and typed -3.5 gives Trunc(20 - 7) = 13.
         const int half = s.nMax / 2;
         if (std::optional<double> lim = Limit(in.t, -half * s.dStep, half * s.dStep, bCommit))
             return Trunc(half + *lim / s.dStep);
         return std::nullopt;
     },
     NoUnits},
    {NUM_TYPE_INT, C::None, [](const NumEditState& s) { return PrintInt(s.nValue); }, true, false, false, ParseWhole,
     NoUnits},
    {NUM_TYPE_TIME_MS, C::None,
     [](const NumEditState& s) {
         // Raw 0 to 6 shows 0.3 to 0.9 ms in tenths, and raw 7 onward shows whole milliseconds
         // from 1. For example, raw 10 shows "4ms".
         return s.nValue <= 6 ? Printf("%0.1fms", (s.nValue + 3) * 0.1) : PrintInt(s.nValue - 6) + "ms";
     },
     true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         double t = in.t;
         // A commit first pulls the number into [0.3, nMax - 6]. The top whole millisecond is raw
         // nMax.
         if (bCommit)
             t = std::min(std::max(t, 0.3), s.nMax - 6.0);
         // In the tenths band, 0.5 gives Trunc(2.0…) = 2.
         if (t >= 0.3 - SLACK && t <= 0.9 + SLACK)
             return Trunc((t - 0.3) / 0.1);
         // In the whole band the decimals are dropped: 4.7 gives 4 + 6 = 10.
         if (t >= 1.0 && t <= s.nMax - 6)
             return Trunc(t) + 6;
         // Between 0.9 and 1 ms: a commit keeps the value.
         return bCommit ? Parsed(s.nValue) : std::nullopt;
     },
     [](const NumEditState&) { return Units{"ms"}; }},
    {NUM_TYPE_INT_UNIT, C::None, [](const NumEditState& s) { return PrintInt(s.nValue) + s.strUnit; }, true, false,
     false,
     [](const NumEditState& s, const NumEditTyped& in, bool) -> Parsed {
         // This clamps even on a silent parse. std::max keeps clamp's precondition when the range
         // is inverted.
         return std::clamp(_ttoi(in.strText), s.nMin, std::max(s.nMin, s.nMax));
     },
     FieldUnit},
    {NUM_TYPE_BANDWIDTH, C::None, [](const NumEditState& s) { return Printf("%0.2f", s.nValue * s.dStep + 0.05); },
     true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         if (s.dStep == 0)
             return std::nullopt;
         // Shown text is value * step + 0.05, so the parse undoes both. The small nudge keeps a
         // shown value typed back from landing under its step: step 0.05 and typed 0.15 give
         // 2.00002, which is 2.
         if (std::optional<double> lim = Limit(in.t, 0.05, 3.0, bCommit))
             return Trunc((*lim - 0.05 + 0.0000011) * (10 / s.dStep) / 10);
         return std::nullopt;
     },
     NoUnits},
    {NUM_TYPE_FREQ_HZ, C::None, [](const NumEditState& s) { return HertzText(s.nValue); }, true, false, false,
     ParseWhole, Hertz},
    {NUM_TYPE_FREQ_HZ_20K, C::None,
     [](const NumEditState& s) { return s.nValue == s.nMax ? CString("20000Hz") : HertzText(s.nValue); }, true, false,
     false, ParseWhole, Hertz},
    {NUM_TYPE_DB, C::None, [](const NumEditState& s) { return Printf("%0.1f", Db(s)); }, true, true, false,
     ParseDbNoOff, NoUnits},
    {NUM_TYPE_Q, C::None, [](const NumEditState& s) { return CNumEdit::QText(s.nValue); }, true, false, false,
     [](const NumEditState&, const NumEditTyped& in, bool bCommit) -> Parsed {
         if (std::optional<double> lim = Limit(in.t, Q_MIN, Q_MAX, bCommit))
             return NearestShownQ(*lim);
         return std::nullopt;
     },
     NoUnits},
    {NUM_TYPE_TEMPERATURE, C::None,
     [](const NumEditState& s) {
         // Raw minus 50 gives the first number. The second is that number * 1.8 + 32, with 0.5
         // added so the cast rounds. For example, raw 75 shows "25C(77F)".
         const int t = s.nValue - 50;
         CString str;
         str.Format("%dC(%dF)", t, static_cast<int>(t * 1.8 + 32.5));
         return str;
     },
     false, false, false, nullptr, NoUnits},
    {NUM_TYPE_PERCENT_SCALED, C::None,
     [](const NumEditState& s) { return PrintInt(static_cast<int>(s.nValue * s.dStep)) + "%" + s.strUnit; }, true,
     false, false, ParseScaled, [](const NumEditState& s) { return Units{"%" + s.strUnit}; }},
    {NUM_TYPE_HUNDREDTHS, C::None, [](const NumEditState& s) { return Printf("%.2f", s.nValue * 0.01) + s.strUnit; },
     true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) { return ParseFraction(s, in.t, 0.01, bCommit); },
     FieldUnit},
    {NUM_TYPE_COUNT, C::None, [](const NumEditState& s) { return PrintInt(std::min(s.nValue, s.nMax)) + s.strUnit; },
     true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) { return ParseFraction(s, in.t, 1.0, bCommit); },
     FieldUnit},
    {NUM_TYPE_LONG_DELAY, C::None,
     [](const NumEditState& s) {
         // Raw values up to 9615 step by 0.0104, so 9615 shows 99.9960. Raw 9616 shows 100.000,
         // and above that each raw step adds 0.021, so 9617 shows 100.021.
         if (s.nValue <= 9615)
             return Printf("%0.4f", s.nValue * 0.0104);
         if (s.nValue == 9616)
             return Printf("%0.3f", 100.0);
         return Printf("%0.3f", 100 + (s.nValue - 9616) * 0.021);
     },
     true, false, false,
     [](const NumEditState&, const NumEditTyped& in, bool bCommit) -> Parsed {
         // The parse divides the whole range by LONG_DELAY_UNIT_MS. For example, typed 42 gives
         // 2000.
         if (std::optional<double> lim = Limit(in.t, 0.0, 8400.0, bCommit))
             return Round(*lim / LONG_DELAY_UNIT_MS);
         return std::nullopt;
     },
     NoUnits},
    {NUM_TYPE_DISTANCE_CM, C::None,
     [](const NumEditState& s) { return Printf("%0.3f", s.nValue * 0.021 * (s.c2 / 1000) * 100); }, true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // Typed centimetres become metres, and the top is 8400 ms of travel at c2. Metres are
         // turned into milliseconds at c2, then into 0.021 ms steps.
         if (std::optional<double> lim = Limit(in.t / 100, 0.0, (s.c2 / 1000) * 8400, bCommit))
             return Round((*lim * 1000 / s.c2) / LONG_DELAY_UNIT_MS);
         return std::nullopt;
     },
     NoUnits},
    {NUM_TYPE_DISTANCE_FT, C::None,
     [](const NumEditState& s) { return Printf("%0.3f", s.nValue * 0.021 * (s.c2 / 1000) * FEET_PER_METRE); }, true,
     false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // This follows the centimetre row, with feet divided back into metres through
         // FEET_PER_METRE first.
         if (std::optional<double> lim = Limit(in.t, 0.0, (s.c2 / 1000) * 8400 * FEET_PER_METRE, bCommit))
             return Round((*lim / FEET_PER_METRE * 1000 / s.c2) / LONG_DELAY_UNIT_MS);
         return std::nullopt;
     },
     NoUnits},
    {NUM_TYPE_DELAY_MS_60, C::None, FormatDelayMs, true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // The c / 340 scaling is undone before limiting to 60 ms. std::min keeps the rounded
         // sample count from passing nMax.
         if (std::optional<double> lim = Limit(in.t * 340.0 / s.c, 0.0, 60.0, bCommit))
             return std::min(Round(*lim / DELAY_MS_PER_SAMPLE), s.nMax);
         return std::nullopt;
     },
     MsUnits},
    {NUM_TYPE_SCALED_INT, C::None,
     [](const NumEditState& s) { return PrintInt(static_cast<int>(s.nValue * s.dStep)) + s.strUnit; }, true, false,
     false, ParseScaled, FieldUnit},
    {NUM_TYPE_TENTHS, C::None, [](const NumEditState& s) { return Printf("%.1f", s.nValue * 0.1) + s.strUnit; }, true,
     false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) { return ParseFraction(s, in.t, 0.1, bCommit); },
     FieldUnit},
    {NUM_TYPE_DOUBLED, C::None,
     [](const NumEditState& s) { return PrintInt(2 * std::min(s.nValue, s.nMax)) + s.strUnit; }, true, false, false,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) {
         // The shown value is twice the raw value, so the typed number is halved first. For
         // example, typed 9 gives 4.5, which truncates to 4.
         return ParseFraction(s, in.t / 2, 1.0, bCommit);
     },
     FieldUnit},
    {NUM_TYPE_DBU_OFF_ZERO, C::None,
     [](const NumEditState& s) {
         if (s.nValue == 0)
             return OffText();
         // Only a unit of exactly "dBu" selects whole dBu. Any other unit shows one decimal with
         // "dB".
         return Printf(s.strUnit == "dBu" ? "%0.0fdBu" : "%0.1fdB", Db(s));
     },
     true, true, true,
     [](const NumEditState& s, const NumEditTyped& in, bool) { return ParseDb(s, in.bOff ? -120 : in.t); },
     [](const NumEditState& s) { return Units{s.strUnit == "dBu" ? "dBu" : "dB"}; }},
    {NUM_TYPE_DBU, C::None, [](const NumEditState& s) { return Printf("%0.1fdBu", Db(s)); }, true, true, false,
     ParseDbNoOff, Dbu},
    {NUM_TYPE_DB_OFF_MIN, C::None,
     [](const NumEditState& s) { return s.nValue == s.nMin ? OffText() : Printf("%0.0fdB", Db(s)); }, true, true, true,
     [](const NumEditState& s, const NumEditTyped& in, bool) { return ParseDb(s, in.bOff ? -60 : in.t); },
     [](const NumEditState&) { return Units{"dB"}; }},
    {NUM_TYPE_DB_INT, C::ToRange, [](const NumEditState& s) { return FormatDbOrDbu(s, Db(s)); }, true, true, false,
     ParseDbNoOff, DbOrDbu},
    {NUM_TYPE_SCALED_DB, C::None,
     [](const NumEditState& s) { return PrintInt(static_cast<int>(s.nValue * s.dStep)) + "dB" + s.strUnit; }, true,
     true, false, ParseScaled, [](const NumEditState& s) { return Units{"dB" + s.strUnit}; }},
    {NUM_TYPE_FREQ_LOW, C::None,
     [](const NumEditState& s) {
         if (s.nValue == s.nMin)
             return CString("20Hz");
         return s.nValue == s.nMax ? CString("1000Hz") : HertzText(s.nValue);
     },
     true, false, false, ParseWhole, Hertz},
    {NUM_TYPE_FREQ_HIGH, C::None,
     [](const NumEditState& s) {
         if (s.nValue == s.nMin)
             return CString("5000Hz");
         return s.nValue == s.nMax ? CString("20000Hz") : HertzText(s.nValue);
     },
     true, false, false, ParseWhole, Hertz},
    {NUM_TYPE_DBU_OFF_MAX, C::None,
     [](const NumEditState& s) { return s.nValue == s.nMax ? OffText() : Printf("%0.1fdBu", Db(s)); }, true, true, true,
     [](const NumEditState& s, const NumEditTyped& in, bool) { return ParseDb(s, in.bOff ? 12 : in.t); }, Dbu},
    {NUM_TYPE_BALANCE, C::None,
     [](const NumEditState& s) {
         // The centre reads "OFF" in every language.
         if (s.nValue == 100)
             return CString(OFF_TEXT);
         // Raw values below 100 are the R side: 70 shows "R_30%". Raw 100 up to nMax are the L
         // side: 130 shows "L_30%". Anything above nMax shows empty.
         if (s.nValue <= 99)
             return "R_" + PrintInt(100 - s.nValue) + "%";
         if (s.nValue <= s.nMax)
             return "L_" + PrintInt(s.nValue - 100) + "%";
         return CString();
     },
     false, false, false, nullptr, NoUnits},
    {NUM_TYPE_VPP, C::ToRange,
     [](const NumEditState& s) {
         if (s.nValue == s.nMax)
             return OffText();
         // Decibels become volts as 10^(dB / 20) * 2.2. For example, 0 dB shows 2.200Vpp and -20
         // dB shows 0.220Vpp.
         return Printf("%0.3fVpp", std::pow(10.0, Db(s) / 20) * 2.2);
     },
     true, false, true,
     [](const NumEditState& s, const NumEditTyped& in, bool bCommit) -> Parsed {
         // Only a commit parses peak-to-peak volts.
         if (!bCommit || s.dStep == 0)
             return std::nullopt;
         // The off word maps to 12 dB, which ParseDb clamps into range.
         if (in.bOff)
             return ParseDb(s, 12);
         // lo is the lower shown end. A number at or below zero volts, which has no logarithm,
         // falls there.
         const double lo = std::min(s.nMin * s.dStep - s.dOffset, s.nMax * s.dStep - s.dOffset);
         // Volts become decibels as 20 * log10(v / 2.2). For example, 0.22 Vpp gives -20 dB.
         return ParseDb(s, in.t > 0 ? 20 * std::log10(in.t / 2.2) : lo);
     },
     [](const NumEditState&) { return Units{"Vpp"}; }},
    {NUM_TYPE_PERCENT, C::ToPercent, [](const NumEditState& s) { return PrintInt(s.nValue); }, true, false, false,
     [](const NumEditState&, const NumEditTyped& in, bool) -> Parsed { return std::clamp(_ttoi(in.strText), 0, 100); },
     NoUnits},
    {NUM_TYPE_DB_INVERTED, C::ToRange,
     [](const NumEditState& s) { return FormatDbOrDbu(s, s.dOffset - s.nValue * s.dStep); }, true, true, false,
     [](const NumEditState& s, const NumEditTyped& in, bool) -> Parsed {
         if (s.dStep == 0)
             return std::nullopt;
         const double lim = *Limit(in.t, s.dOffset - s.nMax * s.dStep, s.dOffset - s.nMin * s.dStep, true);
         // This inverts offset - value * step. For example, offset 0, step 1 and typed -12 give
         // 12.
         return Trunc((s.dOffset - lim) * 10 / (s.dStep * 10));
     },
     DbOrDbu},
    // A ratio's typed text never becomes a value, but a typo there is shown
    // no longer than one of the others.
    {NUM_TYPE_RATIO, C::None,
     [](const NumEditState& s) {
         if (s.nValue == 1)
             return CString("1:1");
         CString str;
         // Adding 9 and splitting by ten shows one decimal. For example, raw 16 becomes 25 and
         // shows "2.5:1", and raw 11 shows "2.0:1".
         str.Format("%d.%d:1", (s.nValue + 9) / 10, (s.nValue + 9) % 10);
         return str;
     },
     true, false, false, nullptr, [](const NumEditState&) { return Units{":1"}; }},
};

} // namespace

const NumEditType* FindNumEditType(int nType)
{
    // The index is built once, on first call. Type numbers with no row stay null because a{}
    // starts every slot empty. A later row with the same nType replaces an earlier one.
    static const auto index = [] {
        std::array<const NumEditType*, NUM_TYPE_RATIO + 1> a{};
        for (const NumEditType& row : NUM_EDIT_TYPES)
            a[static_cast<size_t>(row.nType)] = &row;
        return a;
    }();
    // Numbers outside 0..NUM_TYPE_RATIO give nullptr. Callers treat that as no format, no parse
    // and no units.
    if (nType < 0 || nType >= static_cast<int>(index.size()))
        return nullptr;
    return index[static_cast<size_t>(nType)];
}
