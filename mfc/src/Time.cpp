/*
 * Formats time spans and converts between calendar fields, Windows time structures and 64-bit C
 * runtime times. The CTime constructors here pass through FromLocal, which reads its fields as
 * local time, and Local is the way back that Format and GetAsSystemTime share.
 */
#include <afx.h>

#include <ctime>

namespace {

CString FormatTm(LPCTSTR pFormat, const struct tm& t)
{
    if (pFormat == nullptr || *pFormat == 0) return CString();
    char buffer[512];
    // strftime returns 0 when the text does not fit in the buffer, so an overlong result becomes
    // an empty string.
    const size_t n = std::strftime(buffer, sizeof buffer, pFormat, &t);
    return CString(buffer, static_cast<int>(n));
}

std::int64_t FromLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm t {};
    // struct tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    const __time64_t v = _mktime64(&t);
    return v == -1 ? 0 : static_cast<std::int64_t>(v);
}

}  // namespace

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString out;
    if (pFormat == nullptr) return out;
    for (const char* p = pFormat; *p != 0; ++p) {
        // A percent sign at the very end has no specifier and is copied as it is.
        if (*p != '%' || p[1] == 0) {
            out += *p;
            continue;
        }
        ++p;
        CString part;
        switch (*p) {
        case 'D': part.Format("%lld", static_cast<long long>(GetDays())); break;
        case 'H': part.Format("%02ld", static_cast<long>(GetHours())); break;
        case 'M': part.Format("%02ld", static_cast<long>(GetMinutes())); break;
        case 'S': part.Format("%02ld", static_cast<long>(GetSeconds())); break;
        case '%': part = "%"; break;
        // An unknown specifier stays in the text with its percent sign, so "%x" comes out as "%x".
        default: part = CString('%') + *p; break;
        }
        out += part;
    }
    return out;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_Time(FromLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_Time(FromLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

CTime::CTime(const FILETIME& ft, int nDST)
{
    FILETIME local{};
    SYSTEMTIME st{};
    if (::FileTimeToLocalFileTime(&ft, &local) && ::FileTimeToSystemTime(&local, &st))
        m_Time = FromLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

struct tm CTime::Local() const
{
    struct tm t {};
    const __time64_t v = static_cast<__time64_t>(m_Time);
    // The runtime reuses its result buffer, hence the copy. For a time it cannot convert it
    // returns null, and t stays all zero.
    if (const struct tm* p = _localtime64(&v)) t = *p;
    return t;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    const struct tm t = Local();
    st = SYSTEMTIME{};
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    return TRUE;
}

CString CTime::Format(LPCTSTR pFormat) const { return FormatTm(pFormat, Local()); }
