// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "odctrls/lists/win32/ODWindowClass.h"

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
