// How text typed into a numeric edit becomes a raw value again, per value
// type: text that is no number in the field's format is refused, the
// commit on focus loss limits a number, the silent parse of GetValue
// refuses what is out of range for most types.

#include "controls/NumEdit.h"

#include "model/ValueTables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double INCHES_PER_METRE = 3.2808 * 12.0;
constexpr double FEET_PER_METRE = 3.2808;
constexpr double LONG_DELAY_UNIT_MS = 0.021;
constexpr double Q_MAX = 28.852;
constexpr double Q_MIN = 0.404;
// Limits computed in floating point meet the typed number only nearly.
constexpr double SLACK = 1e-9;

double TypedNumber(const CString& strText)
{
    double t = _ttof(strText);
    return std::isnan(t) ? 0.0 : t;
}

// Texts arrive trimmed of blanks.
bool IsOffText(const CString& strText)
{
    return strText.CompareNoCase("OFF") == 0 || strText == "关闭";
}

// The types whose shown values carry a sign.
bool IsSignedType(int nType)
{
    switch (nType) {
    case NUM_TYPE_CENTERED:
    case NUM_TYPE_DB:
    case NUM_TYPE_DBU_OFF_ZERO:
    case NUM_TYPE_DBU:
    case NUM_TYPE_DB_OFF_MIN:
    case NUM_TYPE_DB_INT:
    case NUM_TYPE_SCALED_DB:
    case NUM_TYPE_DBU_OFF_MAX:
    case NUM_TYPE_DB_INVERTED:
        return true;
    default:
        return false;
    }
}

// The types that show an off text in place of a number.
bool ShowsOffText(int nType)
{
    return nType == NUM_TYPE_DBU_OFF_ZERO || nType == NUM_TYPE_DB_OFF_MIN || nType == NUM_TYPE_DBU_OFF_MAX ||
           nType == NUM_TYPE_VPP;
}

// The types whose typed text is read as a number; a ratio's never becomes
// a value, but a typo there is shown no longer than one of the others.
bool ReadsTypedText(int nType)
{
    if (nType == NUM_TYPE_DB_INVERTED || nType == NUM_TYPE_RATIO)
        return true;
    return nType >= 0 && nType <= NUM_TYPE_PERCENT && nType != NUM_TYPE_TEMPERATURE && nType != NUM_TYPE_BALANCE;
}

// A sign when allowed, digits with at most one decimal point, and then
// nothing or one of the units, blanks between.
bool IsNumberText(const CString& strText, bool bSigned, const std::vector<CString>& units)
{
    const int n = strText.GetLength();
    int i = 0;
    if (bSigned && i < n && (strText[i] == '-' || strText[i] == '+'))
        ++i;
    int nDigits = 0;
    bool bPoint = false;
    for (; i < n; ++i) {
        const char ch = strText[i];
        if (ch >= '0' && ch <= '9')
            ++nDigits;
        else if (ch == '.' && !bPoint)
            bPoint = true;
        else
            break;
    }
    if (nDigits == 0)
        return false;
    CString strUnit = strText.Mid(i);
    strUnit.TrimLeft();
    if (strUnit.IsEmpty())
        return true;
    return std::any_of(units.begin(), units.end(),
                       [&strUnit](const CString& u) { return !u.IsEmpty() && strUnit.CompareNoCase(u) == 0; });
}

// The bandwidth index whose shown Q is nearest to q: every shown Q typed
// back gives its own index.
int NearestShownQ(double q)
{
    int nBest = 0;
    double dBest = HUGE_VAL;
    for (int i = 0; i <= BANDWIDTH_INDEX_MAX; ++i) {
        const double d = std::fabs(_ttof(CNumEdit::QText(i)) - q);
        if (d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    return nBest;
}

// Converted to int toward zero; a decimal typed as 0.7 that lands a hair
// below a whole number after scaling still gives that number.
int Trunc(double v)
{
    return static_cast<int>(v + std::copysign(SLACK, v));
}

int Round(double v)
{
    return static_cast<int>(v + 0.5);
}

// A commit limits the number to [lo, hi]; the silent parse takes it only
// inside (unless the type limits there too), give or take what the shown
// text rounds away, so that a shown end typed back is taken.
std::optional<double> Limit(double t, double lo, double hi, bool bClamp, double dShownSlack = SLACK)
{
    if (lo > hi)
        std::swap(lo, hi);
    if (bClamp)
        return std::clamp(t, lo, hi);
    if (t < lo - dShownSlack || t > hi + dShownSlack)
        return std::nullopt;
    return std::clamp(t, lo, hi);
}

// Samples of a delay in milliseconds; the top of the 20 ms range is the
// maximum.
int DelaySamples(double ms, int nMax)
{
    if (ms >= 20.0 - SLACK)
        return nMax;
    return Round(ms / DELAY_MS_PER_SAMPLE);
}

} // namespace

std::vector<CString> CNumEdit::UnitTexts() const
{
    const bool bUnit = !m_strUnit.IsEmpty();
    switch (m_nType) {
    case NUM_TYPE_DELAY_MS:
    case NUM_TYPE_DELAY_MS_60:
        return bUnit ? std::vector<CString>{"MS", "毫秒"} : std::vector<CString>{};
    case NUM_TYPE_DELAY_CM:
        return bUnit ? std::vector<CString>{"CM", "厘米"} : std::vector<CString>{};
    case NUM_TYPE_DELAY_INCH:
        return bUnit ? std::vector<CString>{"INCH", "英寸"} : std::vector<CString>{};
    case NUM_TYPE_TIME_MS:
        return {"ms"};
    case NUM_TYPE_FREQ_HZ:
    case NUM_TYPE_FREQ_HZ_20K:
    case NUM_TYPE_FREQ_LOW:
    case NUM_TYPE_FREQ_HIGH:
        return {"Hz"};
    case NUM_TYPE_PERCENT_SCALED:
        return {"%" + m_strUnit};
    case NUM_TYPE_INT_UNIT:
    case NUM_TYPE_HUNDREDTHS:
    case NUM_TYPE_COUNT:
    case NUM_TYPE_SCALED_INT:
    case NUM_TYPE_TENTHS:
    case NUM_TYPE_DOUBLED:
        return {m_strUnit};
    case NUM_TYPE_DBU_OFF_ZERO:
        return {m_strUnit == "dBu" ? "dBu" : "dB"};
    case NUM_TYPE_DBU:
    case NUM_TYPE_DBU_OFF_MAX:
        return {"dBu"};
    case NUM_TYPE_DB_OFF_MIN:
        return {"dB"};
    case NUM_TYPE_DB_INT:
    case NUM_TYPE_DB_INVERTED:
        return {bUnit ? "dB" : "dBu"};
    case NUM_TYPE_SCALED_DB:
        return {"dB" + m_strUnit};
    case NUM_TYPE_VPP:
        return {"Vpp"};
    case NUM_TYPE_RATIO:
        return {":1"};
    default:
        return {};
    }
}

bool CNumEdit::RefusesText(const CString& strText) const
{
    if (!ReadsTypedText(m_nType))
        return false;
    CString strTrimmed = strText;
    strTrimmed.Trim();
    if (ShowsOffText(m_nType) && IsOffText(strTrimmed))
        return false;
    return !IsNumberText(strTrimmed, IsSignedType(m_nType), UnitTexts());
}

std::optional<int> CNumEdit::ParseTyped(const CString& strTyped, bool bCommit) const
{
    CString strText = strTyped;
    strText.Trim();
    const double c = SpeedOfSound();
    const double c2 = SpeedOfSoundAlt();
    const double step = m_dStep;
    const bool bOff = IsOffText(strText);
    double t = TypedNumber(strText);
    std::optional<double> lim;
    std::optional<int> result;
    switch (m_nType) {
    case NUM_TYPE_DELAY_MS:
    case NUM_TYPE_DELAY_MS_60: {
        // Typed in the unit shown, which scales milliseconds by c/340.
        double ms = t * 340.0 / c;
        if (m_nType == NUM_TYPE_DELAY_MS) {
            if ((lim = Limit(ms, 0.0, 20.0, bCommit, 0.0005 * 340.0 / c)))
                result = DelaySamples(*lim, m_nMax);
        } else if ((lim = Limit(ms, 0.0, 60.0, bCommit))) {
            result = std::min(Round(*lim / DELAY_MS_PER_SAMPLE), m_nMax);
        }
        break;
    }
    case NUM_TYPE_DELAY_CM:
        if ((lim = Limit(t / 100, 0.0, (c / 1000) * 20, bCommit, 0.005)))
            result = DelaySamples(*lim * 1000 / c, m_nMax);
        break;
    case NUM_TYPE_DELAY_INCH:
        if ((lim = Limit(t, 0.0, (c2 / 1000) * 20 * INCHES_PER_METRE, bCommit, 0.5)))
            result = DelaySamples(*lim / INCHES_PER_METRE * 1000 / c2, m_nMax);
        break;
    case NUM_TYPE_CENTERED: {
        if (step == 0)
            break;
        int half = m_nMax / 2;
        if ((lim = Limit(t, -half * step, half * step, bCommit)))
            result = Trunc(half + *lim / step);
        break;
    }
    case NUM_TYPE_INT:
    case NUM_TYPE_FREQ_HZ:
    case NUM_TYPE_FREQ_HZ_20K:
    case NUM_TYPE_FREQ_LOW:
    case NUM_TYPE_FREQ_HIGH:
        if ((lim = Limit(_ttoi(strText), m_nMin, m_nMax, bCommit)))
            result = static_cast<int>(*lim);
        break;
    case NUM_TYPE_TIME_MS:
        if (bCommit)
            t = std::min(std::max(t, 0.3), m_nMax - 6.0);
        if (t >= 0.3 - SLACK && t <= 0.9 + SLACK)
            result = Trunc((t - 0.3) / 0.1);
        else if (t >= 1.0 && t <= m_nMax - 6)
            result = Trunc(t) + 6;
        else if (bCommit)
            result = m_nValue;  // between 0.9 and 1 ms: the value stays
        break;
    case NUM_TYPE_INT_UNIT:
        result = std::clamp(_ttoi(strText), m_nMin, std::max(m_nMin, m_nMax));
        break;
    case NUM_TYPE_BANDWIDTH:
        if (step != 0 && (lim = Limit(t, 0.05, 3.0, bCommit)))
            result = Trunc((*lim - 0.05 + 0.0000011) * (10 / step) / 10);
        break;
    case NUM_TYPE_DB:
    case NUM_TYPE_DBU_OFF_ZERO:
    case NUM_TYPE_DBU:
    case NUM_TYPE_DB_OFF_MIN:
    case NUM_TYPE_DB_INT:
    case NUM_TYPE_DBU_OFF_MAX: {
        if (step == 0)
            break;
        double lo = m_nMin * step - m_dOffset;
        double hi = m_nMax * step - m_dOffset;
        // Only the types that show an off text get here with one.
        if (bOff) {
            switch (m_nType) {
            case NUM_TYPE_DBU_OFF_ZERO: t = -120; break;
            case NUM_TYPE_DBU_OFF_MAX: t = 12; break;
            case NUM_TYPE_DB_OFF_MIN: t = -60; break;
            default: break;
            }
        }
        lim = Limit(t, lo, hi, true);
        result = Trunc((*lim + m_dOffset) * 10 / (step * 10));
        break;
    }
    case NUM_TYPE_DB_INVERTED: {
        if (step == 0)
            break;
        double lo = m_dOffset - m_nMax * step;
        double hi = m_dOffset - m_nMin * step;
        lim = Limit(t, lo, hi, true);
        result = Trunc((m_dOffset - *lim) * 10 / (step * 10));
        break;
    }
    case NUM_TYPE_Q:
        if ((lim = Limit(t, Q_MIN, Q_MAX, bCommit)))
            result = NearestShownQ(*lim);
        break;
    case NUM_TYPE_PERCENT_SCALED:
    case NUM_TYPE_SCALED_INT:
    case NUM_TYPE_SCALED_DB:
        if (step != 0 && (lim = Limit(t, m_nMin * step, m_nMax * step, bCommit)))
            result = Trunc(*lim / step);
        break;
    case NUM_TYPE_HUNDREDTHS:
    case NUM_TYPE_TENTHS: {
        double f = m_nType == NUM_TYPE_HUNDREDTHS ? 0.01 : 0.1;
        if ((lim = Limit(t, m_nMin * f, m_nMax * f, bCommit)))
            result = Trunc(*lim / f);
        break;
    }
    case NUM_TYPE_COUNT:
    case NUM_TYPE_DOUBLED:
        if (m_nType == NUM_TYPE_DOUBLED)
            t /= 2;
        if ((lim = Limit(t, m_nMin, m_nMax, bCommit)))
            result = Trunc(*lim);
        break;
    case NUM_TYPE_LONG_DELAY:
        if ((lim = Limit(t, 0.0, 8400.0, bCommit)))
            result = Round(*lim / LONG_DELAY_UNIT_MS);
        break;
    case NUM_TYPE_DISTANCE_CM:
        if ((lim = Limit(t / 100, 0.0, (c2 / 1000) * 8400, bCommit)))
            result = Round((*lim * 1000 / c2) / LONG_DELAY_UNIT_MS);
        break;
    case NUM_TYPE_DISTANCE_FT:
        if ((lim = Limit(t, 0.0, (c2 / 1000) * 8400 * FEET_PER_METRE, bCommit)))
            result = Round((*lim / FEET_PER_METRE * 1000 / c2) / LONG_DELAY_UNIT_MS);
        break;
    case NUM_TYPE_VPP: {
        // Only a commit parses peak-to-peak volts.
        if (!bCommit || step == 0)
            break;
        double lo = m_nMin * step - m_dOffset;
        double hi = m_nMax * step - m_dOffset;
        if (bOff)
            t = 12;
        else
            t = t > 0 ? 20 * std::log10(t / 2.2) : std::min(lo, hi);
        lim = Limit(t, lo, hi, true);
        result = Trunc((*lim + m_dOffset) * 10 / (step * 10));
        break;
    }
    case NUM_TYPE_PERCENT:
        result = std::clamp(_ttoi(strText), 0, 100);
        break;
    default:
        break;
    }
    // Whatever the type computed, the value stays within the edit's range.
    if (result && m_nMin <= m_nMax)
        result = std::clamp(*result, m_nMin, m_nMax);
    return result;
}
