/*
 * Turns text into time spans and answers whether a moment lies in one of them. Add sends the text
 * through Parse, which picks the span's mode, reads the numbers, fills in missing parts and stores
 * checked fields, and then appends the entry to a heap array. Find and IsAllOver read the clock
 * through Now and ask Locate about the entries in the order they were added. Separators and clock
 * are shared state, so they have to be set before the calls that depend on them.
 */
#include "platform/util/QVTimeSpans.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/AsciiDigit.h"

namespace {

constexpr std::size_t kTextLimit = 127;

// Up to max numbers, each optionally preceded by non-digits, stopping at a
// space that follows a number (the date/time boundary) when stopAtSpace.
int ReadFields(const std::string& s, std::size_t& at, int* values, int max, bool stopAtSpace)
{
    // The position moves on only after a complete number, so a caller that stops at the space can
    // hand the same position to the next reader. "2024.1 8:30" gives 2024 and 1 here, and the time
    // reader then starts at the space.
    int count = 0;
    while (at < s.size() && count < max) {
        std::size_t p = at;
        while (p < s.size() && !kel::IsAsciiDigit(s[p])) {
            if (stopAtSpace && count > 0 && s[p] == ' ')
                return count;
            ++p;
        }
        if (p >= s.size())
            break;
        long v = 0;
        while (p < s.size() && kel::IsAsciiDigit(s[p])) {
            // Further digits are consumed but dropped once the value has seven digits, so it stays
            // below 10000000 and fits an int. "20240105" becomes 2024010, which DateValid then
            // refuses as a year.
            if (v < 1000000)
                v = v * 10 + (s[p] - '0');
            ++p;
        }
        values[count++] = int(v);
        at = p;
    }
    return count;
}

struct DateFields { int year = 0, month = 0, day = 0; };
struct TimeFields { int hour = 0, minute = 0, second = 0; };

bool ReadDate(const std::string& s, std::size_t& at, bool endSide, DateFields* d)
{
    // Missing parts widen the span: a start takes the first month and day, an end the last. An end
    // of "24" becomes 2024-12-31, and one number is enough for a date.
    int v[3] = {0, endSide ? 12 : 1, endSide ? 31 : 1};
    if (ReadFields(s, at, v, 3, true) < 1)
        return false;
    d->year = v[0] < 100 ? v[0] + 2000 : v[0];
    d->month = v[1];
    d->day = v[2];
    return true;
}

// Missing parts take the start or the end of the day.
void ReadTime(const std::string& s, std::size_t& at, bool endSide, TimeFields* t)
{
    // An end hour alone covers the whole hour: "17" ends at 17:59:59, while as a start it means
    // 17:00:00. No number at all gives 00:00:00 or 23:59:59.
    int v[3] = {endSide ? 23 : 0, endSide ? 59 : 0, endSide ? 59 : 0};
    const int n = ReadFields(s, at, v, 3, false);
    if (n == 1) // an hour alone
        v[1] = v[2] = endSide ? 59 : 0;
    else if (n == 2)
        v[2] = endSide ? 59 : 0;
    t->hour = v[0];
    t->minute = v[1];
    t->second = v[2];
}

bool DateValid(const DateFields& d)
{
    // Days are checked against 31 whatever the month, which lets the filled-in end of "2024.2"
    // pass as day 31. The dates are only compared as keys, so that still sorts after every real
    // day of February.
    return d.year <= 10000 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

bool TimeValid(const TimeFields& t) { return t.hour <= 24 && t.minute <= 60 && t.second <= 60; }

void Store(QVSystemTime* out, const DateFields& d, const TimeFields& t)
{
    // Clears the fields that are not set below. Both callers validate first, so the values fit 16
    // bits.
    std::memset(out, 0, sizeof *out);
    out->wYear = std::uint16_t(d.year);
    out->wMonth = std::uint16_t(d.month);
    out->wDay = std::uint16_t(d.day);
    out->wHour = std::uint16_t(t.hour);
    out->wMinute = std::uint16_t(t.minute);
    out->wSecond = std::uint16_t(t.second);
}

// Decimal keys that sort like the calendar: 2024-01-05 becomes 20240105, and 08:30:00 becomes
// 83000 in TimeKey. This holds because each lower part stays below 100.
long DateKey(const QVSystemTime& t) { return long(t.wYear) * 10000 + t.wMonth * 100 + t.wDay; }
long TimeKey(const QVSystemTime& t) { return long(t.wHour) * 10000 + t.wMinute * 100 + t.wSecond; }

int Compare(long a, long b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareStamp(const QVSystemTime& a, const QVSystemTime& b)
{
    const int byDate = Compare(DateKey(a), DateKey(b));
    return byDate != 0 ? byDate : Compare(TimeKey(a), TimeKey(b));
}

// A side of a continuous span: a date, optionally a space and a time.
bool ReadStamp(const std::string& s, bool endSide, QVSystemTime* out)
{
    std::size_t at = 0;
    DateFields d;
    if (!ReadDate(s, at, endSide, &d))
        return false;
    TimeFields t;
    ReadTime(s, at, endSide, &t);
    if (!DateValid(d) || !TimeValid(t))
        return false;
    Store(out, d, t);
    return true;
}

} // namespace

// Growth is at least one entry, so Grow always gains room. Nothing is allocated until the first
// Add.
CQVTimeSpans::CQVTimeSpans(std::int32_t initial, std::int32_t growth)
    : m_Initial(initial > 0 ? initial : 4), m_Growth(growth >= 1 ? growth : 8)
{
}

CQVTimeSpans::~CQVTimeSpans()
{
    std::free(m_Entries);
}

QVSystemTime CQVTimeSpans::Now() const
{
    QVSystemTime now{};
    if (m_Clock != nullptr)
        m_Clock(&now);
    else
        QVLocalNow(&now);
    return now;
}

bool CQVTimeSpans::Parse(const char* text, Entry* out) const
{
    if (text == nullptr)
        return false;
    // Text beyond the limit is cut off before parsing, so an unterminated buffer of at least that
    // many bytes is not read past it.
    std::string s(text, strnlen(text, kTextLimit));
    std::size_t lead = s.find_first_not_of(' ');
    if (lead == std::string::npos)
        return false;
    s.erase(0, lead);

    std::memset(out, 0, sizeof *out);
    // The date/time separator decides the mode. Without it the text is split at the first range
    // separator into two full stamps. With it, "24.1.1-24.1.31,8-17:30" means every day from
    // 2024-01-01 to 2024-01-31, from 08:00:00 to 17:30:59.
    const std::size_t sep = s.find(m_DateTimeSep);
    if (sep == std::string::npos) {
        const std::size_t range = s.find(m_RangeSep);
        if (range == std::string::npos)
            return false;
        out->mode = kContinuous;
        return ReadStamp(s.substr(0, range), false, &out->start) &&
               ReadStamp(s.substr(range + 1), true, &out->end);
    }

    out->mode = kDailyWindow;
    const std::string dates = s.substr(0, sep);
    const std::string times = s.substr(sep + 1);
    const std::size_t dateRange = dates.find(m_RangeSep);
    const std::size_t timeRange = times.find(m_RangeSep);
    if (dateRange == std::string::npos || timeRange == std::string::npos)
        return false;
    const std::string d1 = dates.substr(0, dateRange), d2 = dates.substr(dateRange + 1);
    const std::string t1 = times.substr(0, timeRange), t2 = times.substr(timeRange + 1);
    DateFields startDate, endDate;
    TimeFields startTime, endTime;
    // Each piece is a string of its own, so the position goes back to 0 before each read.
    std::size_t at = 0;
    if (!ReadDate(d1, at, false, &startDate))
        return false;
    at = 0;
    if (!ReadDate(d2, at, true, &endDate))
        return false;
    at = 0;
    ReadTime(t1, at, false, &startTime);
    at = 0;
    ReadTime(t2, at, true, &endTime);
    if (!DateValid(startDate) || !DateValid(endDate) || !TimeValid(startTime) || !TimeValid(endTime))
        return false;
    Store(&out->start, startDate, startTime);
    Store(&out->end, endDate, endTime);
    return true;
}

bool CQVTimeSpans::Grow()
{
    if (m_Count < m_Capacity)
        return true;
    // With the defaults the capacity goes 4, 12, 20. The block may move, so pointers taken from At
    // do not outlive an Add.
    const std::int32_t capacity = m_Entries == nullptr ? m_Initial : m_Capacity + m_Growth;
    void* grown = std::realloc(m_Entries, std::size_t(capacity) * sizeof(Entry));
    // A failed realloc leaves the old block valid, and the list stays as it was.
    if (grown == nullptr)
        return false;
    m_Entries = static_cast<Entry*>(grown);
    std::memset(m_Entries + m_Capacity, 0, std::size_t(capacity - m_Capacity) * sizeof(Entry));
    m_Capacity = capacity;
    return true;
}

int CQVTimeSpans::Add(const char* text, std::uint32_t user, int rejectExpired)
{
    Entry entry;
    if (!Parse(text, &entry))
        return 0;
    if (rejectExpired) {
        const QVSystemTime now = Now();
        // Only the days are compared here, so a span that ends today is still taken after its
        // closing time.
        const bool ended = DateKey(now) > DateKey(entry.end);
        const bool reversed = CompareStamp(entry.start, entry.end) > 0;
        if (ended || reversed)
            return 0;
    }
    if (!Grow())
        return 0;
    // Set after parsing, because Parse clears the whole entry.
    entry.user = user;
    m_Entries[m_Count++] = entry;
    return 1;
}

CQVTimeSpans::Where CQVTimeSpans::Locate(const Entry& entry, const QVSystemTime& time)
{
    // Both ends belong to the span: a time equal to the start or the end is inside.
    if (entry.mode == kContinuous) {
        if (CompareStamp(time, entry.start) < 0)
            return kBefore;
        if (CompareStamp(time, entry.end) > 0)
            return kAfter;
        return kInside;
    }
    const long date = DateKey(time);
    if (date < DateKey(entry.start))
        return kBefore;
    if (date > DateKey(entry.end))
        return kAfter;
    const long tod = TimeKey(time);
    if (tod < TimeKey(entry.start))
        return kBefore;
    // After today's window the answer is still "before" while another day follows. For 08:00:00 to
    // 17:30:59 up to 31 January, 18:00 on the 10th is before and 18:00 on the 31st is after.
    // IsAllOver relies on this.
    if (tod > TimeKey(entry.end))
        return date < DateKey(entry.end) ? kBefore : kAfter;
    return kInside;
}

int CQVTimeSpans::Find(const QVSystemTime* time, std::uint32_t* user) const
{
    const QVSystemTime at = time != nullptr ? *time : Now();
    for (std::int32_t i = 0; i < m_Count; ++i)
        if (Locate(m_Entries[i], at) == kInside) {
            // Where spans overlap, the one added first wins. Without a match the caller's value is
            // left alone.
            if (user != nullptr)
                *user = m_Entries[i].user;
            return 1;
        }
    return 0;
}

int CQVTimeSpans::IsAllOver() const
{
    // Read once, so that all entries are judged against the same moment.
    const QVSystemTime now = Now();
    for (std::int32_t i = 0; i < m_Count; ++i)
        if (Locate(m_Entries[i], now) != kAfter)
            return 0;
    return 1;
}

void CQVTimeSpans::Clear()
{
    // The block and its capacity are kept for reuse. The separators return to their defaults, so
    // custom ones must be set again, while the clock stays.
    if (m_Entries != nullptr)
        std::memset(m_Entries, 0, std::size_t(m_Capacity) * sizeof(Entry));
    m_Count = 0;
    m_RangeSep = '-';
    m_DateTimeSep = ',';
}
