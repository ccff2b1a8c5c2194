// System clock of the log on Windows.
#include "platform/log/LogClock.h"

#include <windows.h>

namespace {

class CWin32LogClock : public ILogClock {
public:
    std::uint32_t ProcessId() override { return GetCurrentProcessId(); }
    std::uint32_t ThreadId() override { return GetCurrentThreadId(); }

    LogTime LocalTime() override
    {
        // SYSTEMTIME already counts months from 1 and holds the full year, so the fields go over
        // unchanged.
        SYSTEMTIME st;
        GetLocalTime(&st);
        return LogTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
    }

    // Wraps to zero after about 49.7 days, so differences must be taken in unsigned arithmetic.
    std::uint32_t TickCount() override { return GetTickCount(); }
};

}  // namespace

ILogClock& SystemLogClock()
{
    static CWin32LogClock clock;
    return clock;
}
