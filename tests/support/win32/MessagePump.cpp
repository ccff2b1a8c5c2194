#include "tests/support/win32/MessagePump.h"

#include <utility>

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
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (!TimeLeft(start, ms))
            return done();
        PumpPending();
        ::Sleep(1);
    }
    return true;
}

} // namespace kel::test
