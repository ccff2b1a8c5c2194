// Pictures the GDI tests draw into and read back: a 32-bit memory canvas,
// bitmaps from colour lists and the pixels of a window on the screen.
#pragma once

#include <windows.h>

#include <vector>

#include "graphics/win32/GdiHandles.h"

namespace kel::test {

// A top-down 32-bit DIB section selected into a memory DC, filled with one
// colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(0, 0, 0));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc.Get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Fill(COLORREF colour);
    // The pixel as a COLORREF (0x00BBGGRR), after any pending drawing.
    COLORREF At(int x, int y) const;

private:
    int m_width;
    int m_height;
    void* m_bits = nullptr;
    kel::MemoryDC m_dc;
    kel::BitmapHandle m_bitmap;
    HGDIOBJ m_old = nullptr;
};

// A top-down 32-bit bitmap from width * height COLORREF values, row by row.
HBITMAP MakeBitmap(int width, int height, const std::vector<COLORREF>& pixels);

// A device-dependent bitmap in the screen's format whose pixel (x, y) is
// paint(x, y).
template <class Paint>
HBITMAP MakeDeviceBitmap(int width, int height, Paint paint)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC mem = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ::SetPixel(mem, x, y, paint(x, y));
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A pixel of a window's client area as the screen shows it (CLR_INVALID
// outside the area).
COLORREF WindowPixel(HWND wnd, int x, int y);

} // namespace kel::test
