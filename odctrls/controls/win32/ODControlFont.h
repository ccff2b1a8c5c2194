// The font a label or progress bar writes in, taken from the window tree:
// the dialog it lies in, else its parent, else the icon-title font.
#pragma once

#include <windows.h>

// Fills font with the chosen font's LOGFONT.
void ODPickControlFont(HWND control, LOGFONT* font);
