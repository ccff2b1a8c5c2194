// Small drawing helpers shared by the end-of-hand windows: a back buffer,
// resource texts, keyed strip cells and text in boxes.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "base/win32/GdiHandles.h"

namespace HandEndPaint {

constexpr COLORREF kKey = RGB(255, 0, 255);

// A memory DC with a bitmap of a fixed size selected, for painting off
// screen and copying in WM_PAINT.
class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer() { Free(); }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    bool Create(HDC compatible, std::int32_t width, std::int32_t height);
    void Free();
    HDC Dc() const { return m_Surface.Get(); }
    bool IsReady() const { return static_cast<bool>(m_Surface); }
    std::int32_t Width() const { return m_nWidth; }
    std::int32_t Height() const { return m_nHeight; }
    // Copies the buffer to (0, 0) of the target.
    void CopyTo(HDC target) const;

private:
    kel::BitmapDC m_Surface;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
};

// The windows' text fonts: GB2312 faces of the table's text size, plain
// and bold, made once for the program.
HFONT TextFont();
HFONT BoldFont();

// A resource string, or the fallback when the resource has none.
std::string ResText(UINT id, const char* fallback);
// A resource string with one number in it (its "%d"), or the fallback.
std::string ResNumber(UINT id, const char* fallback, std::int32_t value);
// The name of fan id as the resource strings give it.
std::string FanName(std::int32_t id);

// The whole bitmap at (x, y), opaque.
void DrawBitmap(HDC dc, std::int32_t x, std::int32_t y, HBITMAP bitmap);
// Cell `cell` of a strip of `cells` equal cells at (x, y), keyed.
void DrawStripCell(HDC dc, std::int32_t x, std::int32_t y, HBITMAP strip, std::int32_t cells, std::int32_t cell);
// Text in a box: flags as DrawText's, transparent background.
void DrawTextIn(HDC dc, const RECT& box, const std::string& text, COLORREF colour, UINT flags, HFONT font);
// Text with its top-left at (x, y).
void DrawTextAt(HDC dc, std::int32_t x, std::int32_t y, const std::string& text, COLORREF colour, HFONT font);
SIZE TextExtent(HDC dc, const std::string& text, HFONT font);

} // namespace HandEndPaint
