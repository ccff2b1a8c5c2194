#include "tests/support/win32/MessagePump.h"

namespace kel::test {

namespace {

bool TimeLeft(DWORD start, DWORD ms)
{
    return ::GetTickCount() - start < ms;
}

} // namespace

void PumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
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
