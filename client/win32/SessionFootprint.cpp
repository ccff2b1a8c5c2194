/*
 * Measures the process's memory, GDI objects and windows, and writes them as one log line. Each
 * figure is gathered separately, so together they are a close picture and not a single instant.
 */
#include "client/win32/SessionFootprint.h"

#include <windows.h>
#include <psapi.h>

#include "base/win32/GdiCount.h"
#include "platform/log/LogFile.h"

#include <vector>

namespace kel {

namespace {

std::uint64_t HeapBytesInUse()
{
    std::vector<HANDLE> heaps(64);
    DWORD count = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    // GetProcessHeaps returns the full number of heaps even when the array is too small. With 70
    // heaps the first call returns 70, the array grows from 64 to 70 and the call is repeated;
    // should 72 exist by then, the loop's second bound stops it at 70.
    if (count > heaps.size()) {
        heaps.resize(count);
        count = ::GetProcessHeaps(count, heaps.data());
    }
    std::uint64_t busy = 0;
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        // The lock keeps other threads from changing the heap during the walk; a heap that cannot
        // be locked is left out of the sum.
        if (!::HeapLock(heaps[i]))
            continue;
        // Zeroed for each heap, because a null lpData tells HeapWalk to start at the first block.
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                busy += entry.cbData;
        ::HeapUnlock(heaps[i]);
    }
    return busy;
}

// EnumChildWindows also reaches children of children, so this callback only counts and does not
// recurse.
BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnTopLevel(HWND wnd, LPARAM count)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    if (pid == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(count);
        ::EnumChildWindows(wnd, CountChild, count);
    }
    return TRUE;
}

long ProcessWindows()
{
    long count = 0;
    ::EnumWindows(CountOwnTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace

SessionFootprint MeasureSessionFootprint()
{
    SessionFootprint f;
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        f.workingSetKb = counters.WorkingSetSize / 1024;
    f.liveGdiObjects = LiveGdiObjects();
    f.heapInUseKb = HeapBytesInUse() / 1024;
    f.windows = ProcessWindows();
    return f;
}

void LogHandFootprint(std::uint32_t handsOver)
{
    const SessionFootprint f = MeasureSessionFootprint();
    CLogFile::Log(nullptr, "hand %u over: working set %llu KB, live GDI objects %ld, heap in use %llu KB, windows %ld",
                  handsOver,
                  static_cast<unsigned long long>(f.workingSetKb), f.liveGdiObjects,
                  static_cast<unsigned long long>(f.heapInUseKb), f.windows);
}

} // namespace kel
