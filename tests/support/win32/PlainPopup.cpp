/*
 * The result of the registration is ignored: a second call with the same name fails there, and the
 * creation finds the class already registered.
 */
#include "tests/support/win32/PlainPopup.h"

namespace kel::test {

HWND CreatePlainPopup(const char* className, const char* title, int x, int y, int width, int height)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, className, title, WS_POPUP, x, y, width, height, nullptr, nullptr, wc.hInstance,
                             nullptr);
}

} // namespace kel::test
