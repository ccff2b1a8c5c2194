// Time and id source of the log, replaceable for tests.
#pragma once

#include <cstdint>

struct LogTime {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t hour;
    std::int32_t minute;
    std::int32_t second;
    std::int32_t milliseconds;
};

class ILogClock {
public:
    virtual ~ILogClock() = default;
    virtual std::uint32_t ProcessId() = 0;
    virtual std::uint32_t ThreadId() = 0;
    virtual LogTime LocalTime() = 0;
    virtual std::uint32_t TickCount() = 0;  // milliseconds, wrapping
};

// The clock of the running system.
ILogClock& SystemLogClock();

// The clock every log object uses; null restores the system clock.
ILogClock& CurrentLogClock();
void SetLogClock(ILogClock* pClock);
