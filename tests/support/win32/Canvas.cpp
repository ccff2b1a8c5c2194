/*
 * Gives tests 32-bit pictures whose pixels can be reached directly. MakeSection creates the DIB
 * section, and Canvas and MakeBitmap go through its bits pointer, swapping red and blue on the
 * way. Canvas flushes GDI before it touches that memory, since drawing calls may still be waiting
 * in a batch.
 */
#include "tests/support/win32/Canvas.h"

#include <cstdint>

namespace kel::test {

namespace {

// COLORREF is 0x00BBGGRR, a 32-bit DIB pixel 0x00RRGGBB.
std::uint32_t SwapRedBlue(std::uint32_t v)
{
    // The swap is its own inverse, so it serves both directions: 0x112233 becomes 0x332211 and
    // back.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

HBITMAP MakeSection(int width, int height, void** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, and 32-bit rows need no padding, so pixel (x, y)
    // is at y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace

Canvas::Canvas(int width, int height, COLORREF fill)
    : m_Width(width), m_Height(height)
{
    m_Bitmap.Reset(MakeSection(width, height, &m_Bits));
    // The old bitmap is kept for the destructor to select again, as GDI does not delete a bitmap
    // that is still selected into a DC.
    m_Old = ::SelectObject(m_Dc.Get(), m_Bitmap.Get());
    Fill(fill);
}

Canvas::~Canvas()
{
    ::SelectObject(m_Dc.Get(), m_Old);
}

void Canvas::Fill(COLORREF colour)
{
    // Without a bitmap there is nothing to fill, and At answers CLR_INVALID.
    if (m_Bits == nullptr)
        return;
    ::GdiFlush();
    auto* pixels = static_cast<std::uint32_t*>(m_Bits);
    for (int i = 0; i < m_Width * m_Height; ++i)
        pixels[i] = SwapRedBlue(colour);
}

COLORREF Canvas::At(int x, int y) const
{
    if (m_Bits == nullptr || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return CLR_INVALID;
    ::GdiFlush();
    return SwapRedBlue(static_cast<const std::uint32_t*>(m_Bits)[y * m_Width + x]);
}

HBITMAP MakeBitmap(int width, int height, const std::vector<COLORREF>& pixels)
{
    void* bits = nullptr;
    HBITMAP bmp = MakeSection(width, height, &bits);
    if (bmp == nullptr)
        return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    // Spare colours are ignored, and a short list leaves the remaining pixels untouched.
    for (std::size_t i = 0; i < pixels.size() && i < static_cast<std::size_t>(width) * height; ++i)
        out[i] = SwapRedBlue(pixels[i]);
    // The bitmap now belongs to the caller, who must delete it.
    return bmp;
}

HICON MakeSolidIcon(int size, COLORREF color)
{
    HBITMAP colour = MakeDeviceBitmap(size, size, [color](int, int) { return color; });
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    HDC maskDc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = ::SelectObject(maskDc, mask);
    ::PatBlt(maskDc, 0, 0, size, size, BLACKNESS); // every pixel opaque
    ::SelectObject(maskDc, oldMask);
    ::DeleteDC(maskDc);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    // The icon gets its own copies of both bitmaps, so they can be deleted here; the caller
    // destroys the icon.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
    return icon;
}

COLORREF WindowPixel(HWND wnd, int x, int y)
{
    kel::WindowDC dc(wnd);
    return ::GetPixel(dc.Get(), x, y);
}

} // namespace kel::test
