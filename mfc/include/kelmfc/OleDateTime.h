// COleDateTime and COleDateTimeSpan: the OLE automation date (days since
// 30 December 1899 as a double), with parsing in the user's locale.
#pragma once
#include "String.h"

// Holds a length of time as a double count of days beside a separate status. The totals scale that
// double, while the hour, minute and second parts have TotalWholeSeconds to work from, which
// rounds first so that binary fractions do not lose a second. COleDateTime yields a span when two
// dates are subtracted and takes one to move a date.
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_Span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    double GetTotalDays() const { return m_Span; }
    double GetTotalHours() const { return m_Span * 24; }
    double GetTotalMinutes() const { return m_Span * 24 * 60; }
    // Keeps the fraction: a span of 0.5 gives 43200.0.
    double GetTotalSeconds() const { return m_Span * 24 * 60 * 60; }
    // The cast cuts toward zero, so 1.75 gives 1 and -1.75 gives -1.
    LONG GetDays() const { return static_cast<LONG>(m_Span); }
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;
    DateTimeSpanStatus GetStatus() const { return m_Status; }

    // The result is built from the double alone and starts out valid; the operands' status is not
    // carried over, so test it beforehand.
    COleDateTimeSpan operator+(const COleDateTimeSpan& s) const { return COleDateTimeSpan(m_Span + s.m_Span); }
    COleDateTimeSpan operator-(const COleDateTimeSpan& s) const { return COleDateTimeSpan(m_Span - s.m_Span); }
    bool operator<(const COleDateTimeSpan& s) const { return m_Span < s.m_Span; }
    bool operator>(const COleDateTimeSpan& s) const { return m_Span > s.m_Span; }

    double m_Span = 0;
    DateTimeSpanStatus m_Status = valid;

private:
    // Whole seconds of the span, rounded to the nearest second.
    long long TotalWholeSeconds() const;
};

// A point in time as an OLE DATE: the whole part counts days and the fraction is the time of day,
// so 2.25 is 1 January 1900, 06:00. The status is kept apart from the number, and neither the
// conversion to DATE nor the comparisons look at it.
class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_Dt(dtSrc) {}
    COleDateTime(const SYSTEMTIME& systimeSrc);
    // SetDateTime's return value is dropped here, so a caller learns of an impossible date from
    // GetStatus.
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }

    // 0 on success; the status becomes invalid for a date that does not exist.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    DateTimeStatus GetStatus() const { return m_Status; }
    // strftime-style formats.
    CString Format(LPCTSTR lpszFormat) const;
    // The locale's own form (VarBstrFromDate).
    CString Format(DWORD dwFlags = 0, LCID lcid = LOCALE_USER_DEFAULT) const;

    operator DATE() const { return m_Dt; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    // Exact comparison of doubles: two times that print alike can differ if one was reached by
    // arithmetic.
    bool operator==(const COleDateTime& d) const { return m_Dt == d.m_Dt; }
    bool operator!=(const COleDateTime& d) const { return m_Dt != d.m_Dt; }
    bool operator<(const COleDateTime& d) const { return m_Dt < d.m_Dt; }
    bool operator>(const COleDateTime& d) const { return m_Dt > d.m_Dt; }
    bool operator<=(const COleDateTime& d) const { return m_Dt <= d.m_Dt; }
    bool operator>=(const COleDateTime& d) const { return m_Dt >= d.m_Dt; }

    // The default is 30 December 1899, midnight, with a valid status, so an unset object cannot be
    // told from that date.
    DATE m_Dt = 0;
    DateTimeStatus m_Status = valid;
};
