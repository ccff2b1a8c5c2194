#include "odctrls/lists/win32/ODWindowClass.h"

#include <afxwin.h>

namespace kel {

bool ODEnsureWindowClass(const char* name, UINT style, HBRUSH background)
{
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA existing{};
    if (::GetClassInfoA(instance, name, &existing))
        return true;
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return ::RegisterClassA(&wc) != 0;
}

} // namespace kel
