/*
 * Off-screen painting, bitmaps and text for the end-of-hand windows, on plain GDI. A BackBuffer is
 * created at a fixed size, painted through its DC and copied to the window; the free functions
 * draw into whatever DC they are given. The string helpers read the module's resources and take
 * the caller's text when a string is missing. Measuring and drawing of text must use the same
 * font, which is why both take it as an argument.
 */
#include "windows/win32/HandEndPaint.h"
#include "graphics/win32/GdiBlit.h"

#include <afxwin.h>

#include <cstdio>

namespace HandEndPaint {

bool BackBuffer::Create(HDC compatible, std::int32_t width, std::int32_t height)
{
    // The earlier surface goes first, so a failed Create leaves the size at 0 by 0 and not at that
    // of an old picture.
    Free();
    if (width <= 0 || height <= 0 || !m_Surface.Open(compatible))
        return false;
    kel::BitmapHandle bitmap;
    // Without a reference DC the bitmap is made for the screen. A fresh memory DC would not do as
    // reference: it holds a monochrome bitmap, and one compatible with it would be monochrome too.
    if (compatible != nullptr) {
        bitmap.Reset(::CreateCompatibleBitmap(compatible, width, height));
    } else {
        const kel::WindowDC screen(nullptr);
        bitmap.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
    }
    // Closed again on failure, so that IsReady does not report a DC without its bitmap.
    if (!m_Surface.Hold(std::move(bitmap))) {
        m_Surface.Close();
        return false;
    }
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

void BackBuffer::Free()
{
    m_Surface.Close();
    m_nWidth = m_nHeight = 0;
}

void BackBuffer::CopyTo(HDC target) const
{
    if (m_Surface && target != nullptr)
        ::BitBlt(target, 0, 0, m_nWidth, m_nHeight, m_Surface.Get(), 0, 0, SRCCOPY);
}

namespace {

HFONT MakeFont(int weight)
{
    return ::CreateFontA(-14, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
}

} // namespace

HFONT TextFont()
{
    // Made on the first call; the same handle is returned from then on, so callers must not delete
    // it.
    static const kel::FontHandle font(MakeFont(FW_NORMAL));
    return font.Get();
}

HFONT BoldFont()
{
    static const kel::FontHandle font(MakeFont(FW_BOLD));
    return font.Get();
}

std::string ResText(UINT id, const char* fallback)
{
    char text[512];
    HINSTANCE module = AfxGetResourceHandle();
    // LoadStringA returns 0 for a missing string and cuts a long one to 511 characters.
    if (module != nullptr && ::LoadStringA(module, id, text, sizeof text) > 0)
        return text;
    return fallback != nullptr ? fallback : "";
}

std::string ResNumber(UINT id, const char* fallback, std::int32_t value)
{
    const std::string format = ResText(id, fallback);
    // Only one number goes in: a format that asks for anything else is
    // shown as it stands.
    std::size_t conversions = 0;
    // "%%" is stepped over as a pair. "Round %d, 100%%" counts one conversion and is formatted;
    // "%s", "%5d" or two "%d" come back unformatted, since snprintf would otherwise read arguments
    // that were not passed.
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (format[i + 1] == '%') {
            ++i;
            continue;
        }
        if (format[i + 1] != 'd')
            return format;
        ++conversions;
    }
    if (conversions != 1)
        return format;
    char text[600];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

std::string FanName(std::int32_t id)
{
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "#%d", id);
    // Ids 0 to 100 map to strings 13000 to 13100: 7 reads 13007 and falls back to "#7", while 101
    // gives "#101" without a lookup.
    return id >= 0 && id <= 100 ? ResText(UINT(13000 + id), fallback) : fallback;
}

void DrawBitmap(HDC dc, std::int32_t x, std::int32_t y, HBITMAP bitmap)
{
    const SIZE s = GetBitmapDimension(bitmap);
    if (s.cx <= 0 || dc == nullptr)
        return;
    kel::MemoryDC src(dc);
    if (!src)
        return;
    // Declared after the memory DC, so the guard ends first, while that DC still exists.
    kel::SelectGuard sel(src.Get(), bitmap);
    ::BitBlt(dc, x, y, s.cx, s.cy, src.Get(), 0, 0, SRCCOPY);
}

void DrawStripCell(HDC dc, std::int32_t x, std::int32_t y, HBITMAP strip, std::int32_t cells, std::int32_t cell)
{
    const SIZE s = GetBitmapDimension(strip);
    if (dc == nullptr || cells <= 0 || cell < 0 || cell >= cells || s.cx < cells)
        return;
    // Whole pixels only: a strip 200 wide with 3 cells gives w = 66, cell 2 starts at 132 and the
    // last 2 columns are not drawn. The test above keeps w from being 0.
    const std::int32_t w = s.cx / cells;
    kel::MemoryDC src(dc);
    if (!src)
        return;
    kel::SelectGuard sel(src.Get(), strip);
    ::TransparentBlt(dc, x, y, w, s.cy, src.Get(), cell * w, 0, w, s.cy, kKey);
}

void DrawTextIn(HDC dc, const RECT& box, const std::string& text, COLORREF colour, UINT flags, HFONT font)
{
    if (dc == nullptr || text.empty())
        return;
    const kel::SelectGuard selection(dc, font);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF before = ::SetTextColor(dc, colour);
    // DrawText takes a rectangle it may write to, so it gets a copy. DT_NOPREFIX shows an
    // ampersand as itself.
    RECT r = box;
    ::DrawTextA(dc, text.c_str(), int(text.size()), &r, flags | DT_NOPREFIX);
    ::SetTextColor(dc, before);
    ::SetBkMode(dc, mode);
}

void DrawTextAt(HDC dc, std::int32_t x, std::int32_t y, const std::string& text, COLORREF colour, HFONT font)
{
    const SIZE s = TextExtent(dc, text, font);
    // One unit more than measured: an extent of 40 by 14 at (10, 20) gives right 51 and bottom 35.
    const RECT r{x, y, x + s.cx + 1, y + s.cy + 1};
    DrawTextIn(dc, r, text, colour, DT_LEFT | DT_TOP | DT_SINGLELINE, font);
}

SIZE TextExtent(HDC dc, const std::string& text, HFONT font)
{
    SIZE s{0, 0};
    if (dc == nullptr)
        return s;
    const kel::SelectGuard selection(dc, font);
    ::GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &s);
    return s;
}

} // namespace HandEndPaint
