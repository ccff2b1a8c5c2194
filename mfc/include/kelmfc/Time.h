// CTime and CTimeSpan: calendar time in whole seconds since 1970 (UTC),
// shown in local time.
#pragma once
#include "String.h"

#include <cstdint>

// Keeps a moment and a length of time apart as two types, each a plain signed count of seconds.
// Subtracting two moments gives a span, and a span can be added to or taken from a moment; adding
// two moments is not offered. The arithmetic works on the raw count and knows nothing of calendars
// or clock changes, so a span of one day is 86400 seconds even where the local day is an hour
// shorter.
class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(std::int64_t time) : m_TimeSpan(time) {}
    // Widening lDays first makes the whole sum 64-bit, so a large day count does not overflow a
    // LONG. The parts are not range-checked and simply carry: 1 day, 2 hours, 3 minutes, 4 seconds
    // gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_TimeSpan(((static_cast<std::int64_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs)
    {
    }

    std::int64_t GetDays() const { return m_TimeSpan / (24 * 3600); }
    std::int64_t GetTotalHours() const { return m_TimeSpan / 3600; }
    std::int64_t GetTotalMinutes() const { return m_TimeSpan / 60; }
    std::int64_t GetTotalSeconds() const { return m_TimeSpan; }
    // The hours left after whole days, from -23 to 23. Division truncates toward zero, so a
    // negative span has negative parts: -90000 seconds is -1 day and -25 + 24 = -1 hour.
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    std::int64_t GetTimeSpan() const { return m_TimeSpan; }
    // %D days, %H hours, %M minutes, %S seconds, %% percent.
    CString Format(LPCTSTR pFormat) const;

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_TimeSpan + span.m_TimeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_TimeSpan - span.m_TimeSpan); }
    bool operator==(CTimeSpan span) const { return m_TimeSpan == span.m_TimeSpan; }
    bool operator!=(CTimeSpan span) const { return m_TimeSpan != span.m_TimeSpan; }
    bool operator<(CTimeSpan span) const { return m_TimeSpan < span.m_TimeSpan; }
    bool operator>(CTimeSpan span) const { return m_TimeSpan > span.m_TimeSpan; }
    bool operator<=(CTimeSpan span) const { return m_TimeSpan <= span.m_TimeSpan; }
    bool operator>=(CTimeSpan span) const { return m_TimeSpan >= span.m_TimeSpan; }

private:
    std::int64_t m_TimeSpan = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(std::int64_t time) : m_Time(time) {}
    // Local time; nDST -1 lets the library decide.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1);

    std::int64_t GetTime() const { return m_Time; }
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    // strftime formats, in local time.
    CString Format(LPCTSTR pFormat) const;

    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_Time - time.m_Time); }
    CTime operator-(CTimeSpan span) const { return CTime(m_Time - span.GetTimeSpan()); }
    CTime operator+(CTimeSpan span) const { return CTime(m_Time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span)
    {
        m_Time += span.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan span)
    {
        m_Time -= span.GetTimeSpan();
        return *this;
    }
    bool operator==(CTime time) const { return m_Time == time.m_Time; }
    bool operator!=(CTime time) const { return m_Time != time.m_Time; }
    bool operator<(CTime time) const { return m_Time < time.m_Time; }
    bool operator>(CTime time) const { return m_Time > time.m_Time; }
    bool operator<=(CTime time) const { return m_Time <= time.m_Time; }
    bool operator>=(CTime time) const { return m_Time >= time.m_Time; }

private:
    struct tm Local() const;
    std::int64_t m_Time = 0;
};
