#pragma once
// Window regions keyed by one of the bitmap's own pixels, the .bmp-only
// image loader and 32-bit DIB sections.

#include <windows.h>

// Region of every pixel that differs from the key pixel (keyX, keyY); a
// negative coordinate means the last column or row. A key point outside
// the bitmap gives null.
HRGN BitmapToRegionByKey(HBITMAP bitmap, int keyX, int keyY);

// A DIB section from a whole .bmp image in memory, or null.
HBITMAP CreateDibSectionFromBmpImage(const void* data, int length);
// The same from a resource (module given) or a file (module null).
HBITMAP LoadDibSectionFromResourceOrFile(HMODULE module, const char* name, const char* type, WORD language);

// A 32-bit DIB section; a positive height makes it bottom-up. `header` is
// filled in; `bits` receives the pixel address.
HBITMAP Create32BppDibSection(HDC dc, int width, int height, BITMAPINFOHEADER* header, void** bits);
