/*
 * Does date and time arithmetic on OLE dates, which are doubles counting days from 1899-12-30 with
 * the time as a fraction. Sums and differences turn each date into a linear day count, calculate,
 * and turn a resulting date back. A status travels beside the number: an invalid operand marks the
 * result invalid, and the formatting methods then return empty text.
 */
#include <afxdisp.h>

#include <cmath>
#include <ctime>

namespace {

// OLE dates before 1899-12-30 count the day backwards but the time of day
// forwards; arithmetic works on a plain linear count of days.
double ToLinear(DATE dt)
{
    // -1.25 is 1899-12-29 06:00: whole is -1, the time 0.25, and the result -0.75.
    if (dt >= 0) return dt;
    const double whole = std::trunc(dt);
    return whole + (whole - dt);
}

DATE FromLinear(double days)
{
    if (days >= 0) return days;
    // floor, not trunc, keeps the time of day positive: -0.75 gives whole -1 and frac 0.25, hence
    // -1.25 again.
    const double whole = std::floor(days);
    const double frac = days - whole;
    return frac == 0 ? whole : whole - frac;
}

bool ToSystemTime(DATE dt, SYSTEMTIME& st)
{
    st = SYSTEMTIME{};
    return ::VariantTimeToSystemTime(dt, &st) != 0;
}

}  // namespace

// Parts may exceed their usual range: 90 minutes alone give 1.5 / 24 = 0.0625 days.
COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_Span(lDays + (nHours + (nMins + nSecs / 60.0) / 60.0) / 24.0)
{
}

// Rounds because a day fraction is seldom exact in binary; truncating could lose a second. The
// parts below all derive from this total: 3661 seconds give 1 hour, 1 minute, 1 second, and a
// negative span gives parts that are negative or zero.
long long COleDateTimeSpan::TotalWholeSeconds() const { return std::llround(GetTotalSeconds()); }

LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>((TotalWholeSeconds() / 3600) % 24); }

LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>((TotalWholeSeconds() / 60) % 60); }

LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(TotalWholeSeconds() % 60); }

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc)
{
    if (!::SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&systimeSrc), &m_Dt)) {
        m_Dt = 0;
        m_Status = invalid;
    }
}

// Returns 0 on success and 1 on failure, when the value is also reset to 0.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SYSTEMTIME st{};
    // Day 31 passes for every month here; the round trip below settles the month's real length.
    const bool inRange = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                         nDay <= 31 && nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 && nSec >= 0 &&
                         nSec <= 59;
    if (inRange) {
        st.wYear = static_cast<WORD>(nYear);
        st.wMonth = static_cast<WORD>(nMonth);
        st.wDay = static_cast<WORD>(nDay);
        st.wHour = static_cast<WORD>(nHour);
        st.wMinute = static_cast<WORD>(nMin);
        st.wSecond = static_cast<WORD>(nSec);
    }
    SYSTEMTIME back{};
    // A date such as 31 February must not roll over into March.
    if (!inRange || !::SystemTimeToVariantTime(&st, &m_Dt) || !ToSystemTime(m_Dt, back) ||
        back.wDay != st.wDay || back.wMonth != st.wMonth) {
        m_Dt = 0;
        m_Status = invalid;
        return 1;
    }
    m_Status = valid;
    return 0;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const { return m_Status == valid && ToSystemTime(m_Dt, st); }

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    SYSTEMTIME st;
    if (lpszFormat == nullptr || !GetAsSystemTime(st)) return CString();
    struct tm t {};
    // struct tm counts years from 1900 and months from 0.
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    char buffer[512];
    // strftime returns 0 if the text does not fit, which gives an empty string.
    const size_t n = std::strftime(buffer, sizeof buffer, lpszFormat, &t);
    return CString(buffer, static_cast<int>(n));
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_Status != valid) return CString();
    BSTR text = nullptr;
    if (FAILED(::VarBstrFromDate(m_Dt, lcid, dwFlags, &text))) return CString();
    CString result(static_cast<LPCWSTR>(text));
    ::SysFreeString(text);
    return result;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // Subtracting raw dates would be wrong before 1899-12-30: from -1.25 to 0.25 is one day, not
    // 1.5.
    COleDateTimeSpan span(ToLinear(m_Dt) - ToLinear(date.m_Dt));
    if (m_Status != valid || date.m_Status != valid) span.m_Status = COleDateTimeSpan::invalid;
    return span;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result(FromLinear(ToLinear(m_Dt) + span.m_Span));
    if (m_Status != valid || span.m_Status != COleDateTimeSpan::valid) result.m_Status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    COleDateTime result(FromLinear(ToLinear(m_Dt) - span.m_Span));
    if (m_Status != valid || span.m_Status != COleDateTimeSpan::valid) result.m_Status = invalid;
    return result;
}
