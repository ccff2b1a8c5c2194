// System clock of the log on hosts without Win32: the standard library's
// clocks and the POSIX process id; the thread id is a small per-thread
// number.
#include "platform/log/LogClock.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

class CStdLogClock : public ILogClock {
public:
    std::uint32_t ProcessId() override { return static_cast<std::uint32_t>(getpid()); }

    std::uint32_t ThreadId() override
    {
        static std::atomic<std::uint32_t> next{1};
        thread_local std::uint32_t id = next++;
        return id;
    }

    LogTime LocalTime() override
    {
        using namespace std::chrono;
        const system_clock::time_point now = system_clock::now();
        const std::time_t seconds = system_clock::to_time_t(now);
        std::tm parts{};
        localtime_r(&seconds, &parts);
        const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        return LogTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min,         parts.tm_sec,     static_cast<std::int32_t>(ms)};
    }

    std::uint32_t TickCount() override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

}  // namespace

ILogClock& SystemLogClock()
{
    static CStdLogClock clock;
    return clock;
}
