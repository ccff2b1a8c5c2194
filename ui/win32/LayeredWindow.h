// Layered-window attributes through User32's export looked up by name, as
// older systems lack it: false (and the window stays opaque) without it.
#pragma once

#include <windows.h>

namespace kel {

bool SetLayeredAttributes(HWND hWnd, COLORREF key, BYTE alpha, DWORD flags);

} // namespace kel
