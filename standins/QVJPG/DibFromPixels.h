/*
 * Copies tightly packed pixel rows into a new GDI section, swapping red and blue and dropping any
 * alpha, and returns null for unusable arguments or when no section can be made.
 */
#pragma once
// Turns decoded RGB or RGBA pixels into a 24-bit top-down DIB section, as
// the codec stand-ins hand their images to the program.

#include <windows.h>

#include <cstring>

#include "base/win32/GdiHandles.h"

namespace kel::standin {

inline HBITMAP DibFromPixels(const unsigned char* pixels, int width, int height, int channels)
{
    if (!pixels || width <= 0 || height <= 0 || channels < 3) return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height makes the first row in memory the top one, matching the source.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const WindowDC screen;
    BitmapHandle bmp(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bmp || !bits) return nullptr;
    // DIB rows are padded to four bytes: width 5 needs 15, so 16.
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        const unsigned char* s = pixels + static_cast<size_t>(y) * width * channels;
        unsigned char* d = static_cast<unsigned char*>(bits) + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            d[x * 3] = s[x * channels + 2];
            d[x * 3 + 1] = s[x * channels + 1];
            d[x * 3 + 2] = s[x * channels];
        }
    }
    // The caller now owns the bitmap and must delete it.
    return bmp.Release();
}

} // namespace kel::standin
