// The font a label or progress bar writes in, taken from the window tree:
// the dialog it lies in, else its parent, else the icon-title font.
#pragma once

#include <windows.h>

// Fills font with the chosen font's LOGFONT.
void ODPickControlFont(HWND control, LOGFONT* font);

// The library's own font: "宋体" in GB2312 at the given height, regular
// weight, stroke precision, draft quality, variable pitch.
LOGFONT ODLibraryLogFont(LONG height);
