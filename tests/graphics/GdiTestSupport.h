/*
 * Lets tests draw through GDI and check single pixels, by sharing one DIB section between a memory
 * DC and a plain pointer to its bits.
 */
#pragma once
// A 32-bit memory DC to draw into and read back from.

#include <windows.h>

#include <cstdint>

#include "graphics/win32/GdiHandles.h"

namespace kel::test {

class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        // A negative height puts the top row first, so pixel (x, y) is at y * m_w + x. Rows of
        // 32-bit pixels need no padding.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_bmp.Reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &m_bits, nullptr, 0));
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bmp.Get());
    }
    ~Canvas()
    {
        // A bitmap can't be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    void Fill(COLORREF c)
    {
        // GDI may batch drawing calls; they must finish before the bits are touched directly.
        GdiFlush();
        for (int i = 0; i < m_w * m_h; ++i) static_cast<std::uint32_t*>(m_bits)[i] = Swap(c);
    }
    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        return Swap(static_cast<const std::uint32_t*>(m_bits)[y * m_w + x]);
    }

private:
    // Exchanges red and blue and clears the top byte, so the same function converts both ways.
    static std::uint32_t Swap(std::uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }
    int m_w, m_h;
    BitmapHandle m_bmp;
    void* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

} // namespace kel::test
