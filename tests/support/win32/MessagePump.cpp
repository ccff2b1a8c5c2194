#include "tests/support/win32/MessagePump.h"

#include <utility>

#include "tests/support/WaitScale.h"

namespace kel::test {

namespace {

bool TimeLeft(DWORD start, DWORD ms)
{
    return ::GetTickCount() - start < ms;
}

std::function<bool(MSG*)>& Filter()
{
    static std::function<bool(MSG*)> filter;
    return filter;
}

} // namespace

void SetPumpFilter(std::function<bool(MSG*)> filter)
{
    Filter() = std::move(filter);
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (Filter() && Filter()(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        PumpPending();
        ::Sleep(1);
    } while (TimeLeft(start, ms));
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms)
{
    // The time given is what the awaited thing takes on an idle machine; the
    // suite runs many Wine programs at once, where timers and painting can
    // lag several times behind.
    const DWORD busyMachineFactor = static_cast<DWORD>(4 * WaitScale());
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (!TimeLeft(start, ms * busyMachineFactor))
            return done();
        PumpPending();
        ::Sleep(1);
    }
    return true;
}

} // namespace kel::test
