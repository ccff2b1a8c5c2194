// A hidden popup with the system's default window procedure, for tests that
// attach a window object of their own to a real window.
#pragma once

#include <windows.h>

namespace kel::test {

// Registers the class once (later calls reuse it) and creates the popup at
// (x, y) with the size given; null when the system refuses.
HWND CreatePlainPopup(const char* className, const char* title, int x, int y, int width, int height);

} // namespace kel::test
