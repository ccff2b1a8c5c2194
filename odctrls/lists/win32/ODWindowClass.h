// Registers a window class of the program's module once, with the arrow
// cursor and the plain default procedure the framework subclasses.
#pragma once

// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

namespace kel {

// True when the class exists afterwards.
bool ODEnsureWindowClass(const char* name, UINT style, HBRUSH background);

} // namespace kel
