// What a numeric edit shows for its raw value and how typed text becomes a
// raw value again: the value type's row gives the rules; text that is no
// number in the field's format is refused.

#include "controls/NumEdit.h"

#include "controls/NumEditTypes.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cmath>

using namespace numedit;

namespace {

double TypedNumber(const CString& strText)
{
    double t = _ttof(strText);
    return std::isnan(t) ? 0.0 : t;
}

// Texts arrive trimmed of blanks.
bool IsOffText(const CString& strText)
{
    return strText.CompareNoCase(OFF_TEXT) == 0 || strText == OFF_TEXT_ZH;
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

} // namespace

double CNumEdit::SpeedOfSound() const
{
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
    Redisplay();
}

void CNumEdit::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    m_nValue = nMin;
}

void CNumEdit::SetValue(int nValue)
{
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
    return Printf(q > 10 ? "%0.2f" : "%0.3f", q);
}

NumEditState CNumEdit::State() const
{
    return {m_nValue, m_nMin, m_nMax, m_dStep, m_dOffset, m_strUnit, SpeedOfSound(), SpeedOfSoundAlt()};
}

std::optional<CString> CNumEdit::FormatValue()
{
    const NumEditType* pType = FindNumEditType(m_nType);
    if (!pType)
        return std::nullopt;
    if (pType->clamp == NumEditClamp::ToRange)
        m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
    else if (pType->clamp == NumEditClamp::ToPercent)
        m_nValue = std::clamp(m_nValue, 0, 100);
    return pType->format(State());
}

BOOL CNumEdit::Redisplay()
{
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
    if (m_nType == NUM_TYPE_DELAY_MS || m_nType == NUM_TYPE_DELAY_CM || m_nType == NUM_TYPE_DELAY_INCH) {
        Redisplay();
        return;
    }
    if (m_nType == NUM_TYPE_BALANCE)
        return;
    CString strText;
    GetWindowText(strText);
    if (strText == OFF_TEXT && IsChinese())
        SetWindowText(OFF_TEXT_ZH);
    else if (strText == OFF_TEXT_ZH && !IsChinese())
        SetWindowText(OFF_TEXT);
    else
        return;
    if (m_bSpinCreated)
        m_spinButton.SetWindowText(IsChinese() ? OFF_TEXT_ZH : OFF_TEXT);
}

std::vector<CString> CNumEdit::UnitTexts() const
{
    const NumEditType* pType = FindNumEditType(m_nType);
    return pType ? pType->units(State()) : std::vector<CString>{};
}

bool CNumEdit::RefusesText(const CString& strText) const
{
    const NumEditType* pType = FindNumEditType(m_nType);
    if (!pType || !pType->bReadsText)
        return false;
    CString strTrimmed = strText;
    strTrimmed.Trim();
    if (pType->bOffText && IsOffText(strTrimmed))
        return false;
    return !IsNumberText(strTrimmed, pType->bSigned, UnitTexts());
}

std::optional<int> CNumEdit::ParseTyped(const CString& strTyped, bool bCommit) const
{
    const NumEditType* pType = FindNumEditType(m_nType);
    if (!pType || !pType->parse)
        return std::nullopt;
    CString strText = strTyped;
    strText.Trim();
    std::optional<int> result = pType->parse(State(), {strText, TypedNumber(strText), IsOffText(strText)}, bCommit);
    // Whatever the type computed, the value stays within the edit's range.
    if (result && m_nMin <= m_nMax)
        result = std::clamp(*result, m_nMin, m_nMax);
    return result;
}
