// A list of validity spans: continuous spans (mode 1) and daily windows
// within a range of days (mode 2), each carrying a caller's value.
#pragma once

#include <cstdint>

#include "platform/util/QVDateTime.h"

class CQVTimeSpans
{
public:
    enum Mode : std::uint32_t { kContinuous = 1, kDailyWindow = 2 };
    enum Where { kBefore = -1, kInside = 0, kAfter = 1 };

    struct Entry
    {
        QVSystemTime start;
        QVSystemTime end;
        std::uint32_t mode;
        std::uint32_t user;
    };
    static_assert(sizeof(Entry) == 40, "span entries are 40 bytes");

    using ClockFn = void (*)(QVSystemTime* now);

    explicit CQVTimeSpans(std::int32_t initial = 4, std::int32_t growth = 8);
    virtual ~CQVTimeSpans();
    CQVTimeSpans(const CQVTimeSpans&) = delete;
    CQVTimeSpans& operator=(const CQVTimeSpans&) = delete;

    void SetSeparators(char range, char dateTime)
    {
        m_RangeSep = range;
        m_DateTimeSep = dateTime;
    }
    // The source of "now" (the local clock unless replaced).
    void SetClock(ClockFn clock) { m_Clock = clock; }

    // Parses one span; 0 when it does not parse, when rejectExpired is set and
    // the span is already over, or when the list cannot grow.
    int Add(const char* text, std::uint32_t user, int rejectExpired);
    // The first entry holding the time (null: now): 1 and its value.
    int Find(const QVSystemTime* time, std::uint32_t* user) const;
    // 1 when now lies after every entry (or the list is empty).
    int IsAllOver() const;
    void Clear();

    std::int32_t Count() const { return m_Count; }
    const Entry* At(std::int32_t i) const { return (i >= 0 && i < m_Count) ? &m_Entries[i] : nullptr; }

    static Where Locate(const Entry& entry, const QVSystemTime& time);

private:
    bool Parse(const char* text, Entry* out) const;
    bool Grow();
    QVSystemTime Now() const;

    Entry* m_Entries = nullptr;
    std::int32_t m_Capacity = 0;
    std::int32_t m_Initial;
    std::int32_t m_Growth;
    std::int32_t m_Count = 0;
    char m_RangeSep = '-';
    char m_DateTimeSep = ',';
    ClockFn m_Clock = nullptr;
};
