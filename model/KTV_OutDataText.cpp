// Texts of an output's values for the parameter list.

#include "model/KTV_OutData.h"

#include "model/AppGlobals.h"

#include <iterator>

namespace {

CString FormatText(const char* pszFormat, double value)
{
    CString str;
    str.Format(pszFormat, value);
    return str;
}

CString ShareText(int bOff, BYTE nShare)
{
    // An input switched off shows 0% whatever share is stored.
    if (bOff)
        return CString("0%");
    CString str;
    str.Format("%d%%", nShare);
    return str;
}

}  // namespace

CString CKTV_OutData::GetGainText() const
{
    // Codes count tenths of a dB from -60: code 600 shows 0.0dB and 650 shows 5.0dB; mute shows
    // the same -60.0dB as code 0.
    if (m_bMuted)
        return CString("-60.0dB");
    return FormatText("%0.1fdB", m_nGain * 0.1 - 60.0);
}

CString CKTV_OutData::GetPolarityText() const
{
    if (g_nLanguage == 1)
        return CString(m_bPolarity == 1 ? "反相" : "正相");
    return CString(m_bPolarity == 1 ? "Pol-" : "Pol+");
}

CString CKTV_OutData::GetOnText() const
{
    return CString(m_bOn ? "On" : "OFF");
}

CString CKTV_OutData::GetDelayText() const
{
    // The list's millisecond scale: tenths below code 100, whole steps above.
    const double ms = (m_nDelay < 100) ? m_nDelay * 0.1 : (m_nDelay - 100) + 10.0;
    // Example: 99 gives 9.9ms, 100 gives 10.0ms and 150 gives 60.0ms, so the two scales join
    // without a gap.
    return FormatText("%0.1fms", ms);
}

CString CKTV_OutData::GetThresholdText() const
{
    // Code 300 shows 0.0dBu; each step is 0.1 dB.
    return FormatText("%0.1fdBu", m_nLimitThreshold * 0.1 - 30.0);
}

CString CKTV_OutData::GetAttackText() const
{
    // Codes 0..6 show 0.3..0.9ms in tenths; from 7 on whole milliseconds are shown, 7 giving 1ms.
    if (m_nLimitAttack <= 6)
        return FormatText("%0.1fms", (m_nLimitAttack + 3) * 0.1);
    CString str;
    str.Format("%dms", m_nLimitAttack - 6);
    return str;
}

CString CKTV_OutData::GetReleaseText() const
{
    static const char* const s_texts[] = {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};
    // Codes outside 0..5 show an empty text.
    if (m_nLimitRelease < 0 || m_nLimitRelease >= static_cast<int>(std::size(s_texts)))
        return CString();
    return CString(s_texts[m_nLimitRelease]);
}

CString CKTV_OutData::GetInputLeftText() const
{
    return ShareText(m_bInputLeftOff, m_nInputLeft);
}

CString CKTV_OutData::GetInputRightText() const
{
    return ShareText(m_bInputRightOff, m_nInputRight);
}

CString CKTV_OutData::GetInput3Text() const
{
    return ShareText(m_bInputShare3Off, m_nInputShare3);
}
