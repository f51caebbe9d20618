/*
 * Keeps a single time_t; each getter converts it to local time anew, so reading several fields
 * repeats the conversion.
 */
#pragma once
// Calendar time (MFC CTime) in local time.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <ctime>

class CTime {
public:
    // Holds 0, the epoch, not the current time.
    CTime() = default;
    // Not explicit, so a time_t converts to CTime implicitly, e.g. as the right operand of ==.
    CTime(std::time_t time) : m_time(time) {}
    // Local time; nDST < 0 lets the C library decide.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

    static CTime GetCurrentTime();
    std::time_t GetTime() const { return m_time; }
    int GetYear() const { return local().tm_year + 1900; }
    int GetMonth() const { return local().tm_mon + 1; }
    int GetDay() const { return local().tm_mday; }
    int GetHour() const { return local().tm_hour; }
    int GetMinute() const { return local().tm_min; }
    int GetSecond() const { return local().tm_sec; }
    // 1 = Sunday.
    int GetDayOfWeek() const { return local().tm_wday + 1; }
    // strftime conversions in the process locale.
    CString Format(LPCTSTR pszFormat) const;

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }
    // Equality and order compare only the stored seconds, never the local fields.
    bool operator<(const CTime& other) const { return m_time < other.m_time; }

private:
    std::tm local() const;

    std::time_t m_time = 0;
};
