/*
 * Converts local calendar fields to time_t with mktime and back with localtime_r, and formats
 * through strftime.
 */
#include "platform/core/Time.h"

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    m_time = std::mktime(&tm);
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

std::tm CTime::local() const
{
    std::tm tm{};
    localtime_r(&m_time, &tm);
    return tm;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    if (!pszFormat || !*pszFormat)
        return CString();
    std::tm tm = local();
    char buffer[512];
    // strftime returns 0 when the result and its terminator would not fit in 512 bytes, which
    // gives an empty string.
    size_t n = std::strftime(buffer, sizeof buffer, pszFormat, &tm);
    return CString(buffer, static_cast<int>(n));
}
