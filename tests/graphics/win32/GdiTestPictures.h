// Colours and a plain bitmap the GDI tests draw with.
#pragma once

#include <windows.h>

#include "graphics/win32/ImageUtil.h"
#include "tests/support/win32/Canvas.h"

namespace kel::test {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 32-bit DIB section of one colour, made by the library's own maker.
inline HBITMAP SolidBitmap(int w, int h, COLORREF c)
{
    Canvas tmp(1, 1);
    HBITMAP bmp = CreateDIBSectionEx(w, h, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(c);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

// The same with one pixel of another colour.
inline HBITMAP SolidBitmapWithPixel(int w, int h, COLORREF c, int x, int y, COLORREF pixel)
{
    HBITMAP bmp = SolidBitmap(w, h, c);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    SetPixel(dc, x, y, pixel);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

} // namespace kel::test
