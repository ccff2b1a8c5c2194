// Pictures the GDI tests draw into and read back: a 32-bit memory canvas,
// bitmaps from colour lists and the pixels of a window on the screen.
#pragma once

#include <windows.h>

#include <vector>

#include "base/win32/GdiHandles.h"

namespace kel::test {

// A top-down 32-bit DIB section selected into a memory DC, filled with one
// colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(0, 0, 0));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_Dc.Get(); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void Fill(COLORREF colour);
    // The pixel as a COLORREF (0x00BBGGRR), after any pending drawing.
    COLORREF At(int x, int y) const;

private:
    int m_Width;
    int m_Height;
    void* m_Bits = nullptr;
    kel::MemoryDC m_Dc;
    kel::BitmapHandle m_Bitmap;
    HGDIOBJ m_Old = nullptr;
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

// An opaque square icon of one colour, its colour bitmap in the screen's
// format.
HICON MakeSolidIcon(int size, COLORREF color);

// A pixel of a window's client area as the screen shows it (CLR_INVALID
// outside the area).
COLORREF WindowPixel(HWND wnd, int x, int y);

} // namespace kel::test
