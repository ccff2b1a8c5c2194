/*
 * Registers a window class for the module unless GetClassInfo already finds that name; the style
 * asked for is then ignored, so the first caller's style stands.
 */
#include "odctrls/controls/win32/ODControlClass.h"

void ODRegisterControlClass(const char* className, UINT classStyle)
{
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA existing{};
    if (::GetClassInfoA(instance, className, &existing))
        return;
    WNDCLASSA wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // A system colour used as a brush is given as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
}
