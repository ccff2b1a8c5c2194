#include "client/win32/SessionFootprint.h"

#include <windows.h>
#include <psapi.h>

#include "platform/base/win32/GdiCount.h"
#include "platform/log/LogFile.h"

namespace kel {

SessionFootprint MeasureSessionFootprint()
{
    SessionFootprint f;
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        f.workingSetKb = counters.WorkingSetSize / 1024;
    f.liveGdiObjects = LiveGdiObjects();
    return f;
}

void LogHandFootprint(std::uint32_t handsOver)
{
    const SessionFootprint f = MeasureSessionFootprint();
    CLogFile::Log(nullptr, "hand %u over: working set %llu KB, live GDI objects %ld", handsOver,
                  static_cast<unsigned long long>(f.workingSetKb), f.liveGdiObjects);
}

} // namespace kel
