// What a numeric edit shows for its raw value, per value type.

#include "controls/NumEdit.h"

#include "model/AppGlobals.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* OFF_TEXT = "OFF";
constexpr const char* OFF_TEXT_ZH = "关闭";
// 3.2808 feet per metre times 12 inches per foot.
constexpr double INCHES_PER_METRE = 3.2808 * 12.0;

bool IsChinese()
{
    // Language code 1 is Chinese; any other code uses the Latin texts.
    return g_nLanguage == 1;
}

CString OffText()
{
    return IsChinese() ? OFF_TEXT_ZH : OFF_TEXT;
}

CString Printf(const char* pszFormat, double v)
{
    CString s;
    s.Format(pszFormat, v);
    return s;
}

CString PrintInt(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

} // namespace

double CNumEdit::SpeedOfSound() const
{
    // Both speeds grow by 0.6 m/s per degree above code 50. Code 75 (25 °C) gives 346.0 and 346.4
    // m/s.
    return 331.0 + 0.6 * (m_nTempCode - 50);
}

double CNumEdit::SpeedOfSoundAlt() const
{
    return 331.4 + 0.6 * (m_nTempCode - 50);
}

void CNumEdit::SetType(int nType, LPCTSTR lpszUnit)
{
    m_nType = nType;
    m_strUnit = lpszUnit ? lpszUnit : "";
    // The text is rewritten at once, from the current value, in the new type's format.
    Redisplay();
}

void CNumEdit::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    // The value moves to the minimum but is not redisplayed; a following SetValue or Redisplay
    // shows it.
    m_nValue = nMin;
}

void CNumEdit::SetValue(int nValue)
{
    // An out-of-range value is dropped silently, and the old value and text stay.
    if (nValue < m_nMin || nValue > m_nMax)
        return;
    m_nValue = nValue;
    Redisplay();
}

void CNumEdit::SetTemperature(int nCode)
{
    m_nTempCode = nCode;
    Redisplay();
}

CString CNumEdit::QText(int nIndex)
{
    // Pages keep Q edits to the table's indexes; anything else shows the
    // nearest end of the table.
    double q = QOfBandwidthIndex(nIndex);
    // Q above 10 gets two decimals, lower Q three: 12.5 shows 12.50, and 1.41 shows 1.410.
    return Printf(q > 10 ? "%0.2f" : "%0.3f", q);
}

std::optional<CString> CNumEdit::FormatValue()
{
    const int v = m_nValue;
    // x is the scaled reading used by the dB types. For example, value 100, step 0.1 and offset 60
    // give -50.0.
    const double x = v * m_dStep - m_dOffset;
    const bool bUnit = !m_strUnit.IsEmpty();
    const double c = SpeedOfSound();
    const double c2 = SpeedOfSoundAlt();
    const double ms = v * DELAY_MS_PER_SAMPLE;
    switch (m_nType) {
    case NUM_TYPE_DELAY_MS:
    case NUM_TYPE_DELAY_MS_60: {
        // Milliseconds are scaled by c/340, so at c = 340 m/s a sample's milliseconds show
        // unchanged.
        double d = ms * (c / 1000) * 100 / 34;
        return Printf(!bUnit ? "%0.3f" : IsChinese() ? "%0.3f毫秒" : "%0.3fMS", d);
    }
    case NUM_TYPE_DELAY_CM: {
        // At the maximum the field shows 20 ms of travel at c, in centimetres: 346 m/s gives 692.
        double d = v == m_nMax ? (c / 1000) * 20 * 100 : ms * (c / 1000) * 100;
        return Printf(!bUnit ? "%0.0f" : IsChinese() ? "%0.0f厘米" : "%0.0fCM", d);
    }
    case NUM_TYPE_DELAY_INCH: {
        // At the maximum the field shows 20 ms of travel at c2, in inches: 346.4 m/s gives about
        // 272.75, shown as 273.
        double d = v == m_nMax ? (c2 / 1000) * 20 * INCHES_PER_METRE : ms * (c / 1000) * INCHES_PER_METRE;
        return Printf(!bUnit ? "%0.0f" : IsChinese() ? "%0.0f英寸" : "%0.0fINCH", d);
    }
    case NUM_TYPE_CENTERED:
        // The value is centred on half the maximum, by integer division. With max 20 and step 0.5,
        // value 6 shows -2.0.
        return Printf("%0.1f", (v - m_nMax / 2) * m_dStep);
    case NUM_TYPE_INT:
        return PrintInt(v);
    case NUM_TYPE_TIME_MS:
        // Values 0 to 6 show 0.3 to 0.9 ms in tenths; from 7 the values show whole milliseconds,
        // so 7 shows 1ms.
        if (v <= 6)
            return Printf("%0.1fms", (v + 3) * 0.1);
        return PrintInt(v - 6) + "ms";
    case NUM_TYPE_INT_UNIT:
        return PrintInt(v) + m_strUnit;
    case NUM_TYPE_BANDWIDTH:
        // Offset by 0.05, so value 0 shows 0.05 whatever the step.
        return Printf("%0.2f", v * m_dStep + 0.05);
    case NUM_TYPE_FREQ_HZ:
        return PrintInt(v) + "Hz";
    case NUM_TYPE_FREQ_HZ_20K:
        return v == m_nMax ? CString("20000Hz") : PrintInt(v) + "Hz";
    case NUM_TYPE_DB:
        return Printf("%0.1f", x);
    case NUM_TYPE_Q:
        return QText(v);
    case NUM_TYPE_TEMPERATURE: {
        int t = v - 50;
        // Adding 32.5 rounds the Fahrenheit value for positive results: 25 °C gives 77.5,
        // truncated to 77F.
        int f = static_cast<int>(t * 1.8 + 32.5);
        CString s;
        s.Format("%dC(%dF)", t, f);
        return s;
    }
    case NUM_TYPE_PERCENT_SCALED:
        return PrintInt(static_cast<int>(v * m_dStep)) + "%" + m_strUnit;
    case NUM_TYPE_HUNDREDTHS:
        return Printf("%.2f", v * 0.01) + m_strUnit;
    case NUM_TYPE_COUNT:
        return PrintInt(std::min(v, m_nMax)) + m_strUnit;
    case NUM_TYPE_LONG_DELAY:
        // Values up to 9615 step 0.0104 ms, 9616 shows 100.000, and later values step 0.021 ms:
        // 9626 shows 100.210.
        if (v <= 9615)
            return Printf("%0.4f", v * 0.0104);
        if (v == 9616)
            return Printf("%0.3f", 100.0);
        return Printf("%0.3f", 100 + (v - 9616) * 0.021);
    case NUM_TYPE_DISTANCE_CM:
        // Each value is one 0.021 ms unit of travel at speed c2, converted to centimetres.
        return Printf("%0.3f", v * 0.021 * (c2 / 1000) * 100);
    case NUM_TYPE_DISTANCE_FT:
        return Printf("%0.3f", v * 0.021 * (c2 / 1000) * 3.2808);
    case NUM_TYPE_SCALED_INT:
        return PrintInt(static_cast<int>(v * m_dStep)) + m_strUnit;
    case NUM_TYPE_TENTHS:
        return Printf("%.1f", v * 0.1) + m_strUnit;
    case NUM_TYPE_DOUBLED:
        return PrintInt(2 * std::min(v, m_nMax)) + m_strUnit;
    case NUM_TYPE_DBU_OFF_ZERO:
        if (v == 0)
            return OffText();
        return Printf(m_strUnit == "dBu" ? "%0.0fdBu" : "%0.1fdB", x);
    case NUM_TYPE_DBU:
        return Printf("%0.1fdBu", x);
    case NUM_TYPE_DB_OFF_MIN:
        if (v == m_nMin)
            return OffText();
        return Printf("%0.0fdB", x);
    case NUM_TYPE_DB_INT:
        // This type and the next three also store the clamped value back, so the field holds an
        // in-range value once it has been displayed.
        m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
        // An empty unit string shows dBu; a non-empty one shows dB.
        return Printf(bUnit ? "%0.0fdB" : "%0.0fdBu", m_nValue * m_dStep - m_dOffset);
    case NUM_TYPE_SCALED_DB:
        return PrintInt(static_cast<int>(v * m_dStep)) + "dB" + m_strUnit;
    case NUM_TYPE_FREQ_LOW:
        if (v == m_nMin)
            return CString("20Hz");
        return v == m_nMax ? CString("1000Hz") : PrintInt(v) + "Hz";
    case NUM_TYPE_FREQ_HIGH:
        if (v == m_nMin)
            return CString("5000Hz");
        return v == m_nMax ? CString("20000Hz") : PrintInt(v) + "Hz";
    case NUM_TYPE_DBU_OFF_MAX:
        if (v == m_nMax)
            return OffText();
        return Printf("%0.1fdBu", x);
    case NUM_TYPE_BALANCE:
        // The centre reads "OFF" in every language.
        if (v == 100)
            return CString(OFF_TEXT);
        // Values below 100 read as right and values above as left: 80 shows R_20% and 130 shows
        // L_30%. Values beyond the maximum give empty text.
        if (v <= 99)
            return "R_" + PrintInt(100 - v) + "%";
        if (v <= m_nMax)
            return "L_" + PrintInt(v - 100) + "%";
        return CString();
    case NUM_TYPE_VPP:
        m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
        if (m_nValue == m_nMax)
            return OffText();
        // dB becomes volts as 10^(dB/20) times 2.2, so 0 dB shows 2.200Vpp.
        return Printf("%0.3fVpp", std::pow(10.0, (m_nValue * m_dStep - m_dOffset) / 20) * 2.2);
    case NUM_TYPE_PERCENT:
        // Percent clamps to 0..100 whatever the edit's range.
        m_nValue = std::clamp(m_nValue, 0, 100);
        return PrintInt(m_nValue);
    case NUM_TYPE_DB_INVERTED:
        m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
        return Printf(bUnit ? "%0.0fdB" : "%0.0fdBu", m_dOffset - m_nValue * m_dStep);
    case NUM_TYPE_RATIO:
        if (v == 1)
            return CString("1:1");
        {
            CString s;
            // (v+9)/10 gives the whole part and the remainder the one decimal: 11 shows 2.0:1, and
            // 16 shows 2.5:1.
            s.Format("%d.%d:1", (v + 9) / 10, (v + 9) % 10);
            return s;
        }
    default:
        // Types with no format leave the window text untouched.
        return std::nullopt;
    }
}

BOOL CNumEdit::Redisplay()
{
    // The spin button copies whatever text the edit ends up with, including the kept text of
    // unformatted types.
    if (std::optional<CString> text = FormatValue())
        SetWindowText(*text);
    if (m_bSpinCreated) {
        CString strText;
        GetWindowText(strText);
        m_spinButton.SetWindowText(strText);
    }
    RepaintArea();
    return TRUE;
}

void CNumEdit::RefreshLanguage()
{
    // The delay types reformat completely, since their unit texts depend on the language; type 19
    // is not among them.
    if (m_nType == NUM_TYPE_DELAY_MS || m_nType == NUM_TYPE_DELAY_CM || m_nType == NUM_TYPE_DELAY_INCH) {
        Redisplay();
        return;
    }
    if (m_nType == NUM_TYPE_BALANCE)
        return;
    CString strText;
    GetWindowText(strText);
    // Only an off text is swapped; any other text stays as it is.
    if (strText == OFF_TEXT && IsChinese())
        SetWindowText(OFF_TEXT_ZH);
    else if (strText == OFF_TEXT_ZH && !IsChinese())
        SetWindowText(OFF_TEXT);
    else
        return;
    if (m_bSpinCreated)
        m_spinButton.SetWindowText(IsChinese() ? OFF_TEXT_ZH : OFF_TEXT);
}

