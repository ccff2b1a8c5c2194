// Drawing with the theme store: plain, transparent, alpha and masked
// blits, window regions cut from a bitmap's key colour, and animated frames
// blended through their companion.
#include "graphics/win32/ThemeResource.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/QVMemBitmap.h"
#include "graphics/ThemeSystem.h"
#include "graphics/win32/WindowRegion.h"

using namespace kel;

// The shared m_Draw context holds the bitmap only for this one copy. A bitmap can sit in one DC at
// a time, so the copy fails to draw it if the caller still has it selected elsewhere.
BOOL CThemeResource::BltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, DWORD rop)
{
    if (!dc || !bitmap || !m_Draw) return FALSE;
    SelectGuard sel(m_Draw.Get(), bitmap);
    return BitBlt(dc, x, y, w, h, m_Draw.Get(), sx, sy, rop);
}

// Source and destination share w and h, so nothing is stretched on either path; pixels equal to
// key are left undrawn.
BOOL CThemeResource::TransparentBltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy,
                                          COLORREF key)
{
    if (!dc || !bitmap) return FALSE;
    if (!m_bWin9x) {
        MemoryDC mem(dc);
        SelectGuard sel(mem.Get(), bitmap);
        return TransparentBlt(dc, x, y, w, h, mem.Get(), sx, sy, w, h, key);
    }
    CQVMemBitmap img;
    if (!img.CreateFromBitmap(bitmap)) return FALSE;
    img.SetTransparentColor(key);
    const RECT src{sx, sy, sx + w, sy + h};
    return img.DrawTransparent(dc, &src, x, y);
}

// The two unnamed parameters are ignored: the sprite is read from the top left of src. When
// masked, its mask must lie directly to the right, so a sprite 100 wide has its mask at x 100 to
// 199.
BOOL CThemeResource::AlphaBlendMasked(HDC dc, int x, int y, int w, int h, HDC src, int, int, BYTE alpha, BOOL masked)
{
    // The back buffer is 800 × 201: larger sprites are refused, not cut.
    HDC back = m_Back.Get();
    if (!dc || !src || !back || w <= 0 || h <= 0 || w > 800 || h > 201) return FALSE;
    BitBlt(back, 0, 0, w, h, dc, x, y, SRCCOPY);
    if (masked) {
        // White mask pixels keep the background and black ones clear it for the sprite. The OR
        // that follows needs the sprite to be black wherever the mask is white, or the colours
        // mix.
        BitBlt(back, 0, 0, w, h, src, w, 0, SRCAND);
        BitBlt(back, 0, 0, w, h, src, 0, 0, SRCPAINT);
    } else {
        BitBlt(back, 0, 0, w, h, src, 0, 0, SRCCOPY);
    }
    // With no AC_SRC_ALPHA, only the constant alpha counts. Where the mask kept the background, it
    // is blended with itself and does not change.
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, 0};
    return AlphaBlend(dc, x, y, w, h, back, 0, 0, w, h, bf);
}

// Starts from the full rectangle and cuts out key-coloured pixels one by one, testing only those
// CornerBandPixels lists; key colour elsewhere stays part of the window.
BOOL CThemeResource::SetWindowRgnFromBitmap(HWND wnd, HBITMAP bitmap, int band, COLORREF key)
{
    if (!wnd || !bitmap || !m_Draw) return FALSE;
    const SIZE s = BitmapSize(bitmap);
    RegionHandle rgn(CreateRectRgn(0, 0, s.cx, s.cy));
    if (!rgn) return FALSE;
    {
        SelectGuard sel(m_Draw.Get(), bitmap);
        // Each corner pixel is tested once, also where the strips overlap.
        for (const auto& p : CornerBandPixels(s.cx, s.cy, band)) {
            if (GetPixel(m_Draw.Get(), p.first, p.second) != key) continue;
            RegionHandle px(CreateRectRgn(p.first, p.second, p.first + 1, p.second + 1));
            // XOR removes a pixel that is still in the region, but would put it back on a second
            // visit, so the list must hold no duplicates.
            CombineRgn(rgn.Get(), rgn.Get(), px.Get(), RGN_XOR);
        }
    }
    return GiveWindowRegion(wnd, std::move(rgn), true) ? TRUE : FALSE;
}

namespace {

// A 24- or 32-bit top-down section selected into a DC of its own.
struct SectionCopy {
    BitmapDC dc;
    BYTE* bits = nullptr;
    int stride = 0;
    SectionCopy(HDC like, int w, int h, int bpp)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        // A negative height makes the section top-down, so row * stride counts from the top line.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        void* p = nullptr;
        BitmapHandle bmp(CreateDIBSection(like, &bi, DIB_RGB_COLORS, &p, nullptr, 0));
        // bits is set only once the section exists and its DC holds it, so Ok() answers for all of
        // these steps.
        if (p && dc.Open(like) && dc.Hold(std::move(bmp))) bits = static_cast<BYTE*>(p);
        // Rows are padded to four bytes: 5 pixels at 24 bits take 15 bytes, giving a stride of 16.
        stride = ((w * bpp / 8) + 3) & ~3;
    }
    bool Ok() const { return bits != nullptr; }
};

} // namespace

BOOL AlphaBlendByMask(HDC dc, int x, int y, int w, int h, HBITMAP colour, int cx, int cy, HBITMAP mask, int mx, int my)
{
    if (!dc || !colour || !mask || w <= 0 || h <= 0) return FALSE;
    SectionCopy c(dc, w, h, 24), m(dc, w, h, 24), t(dc, w, h, 24);
    MemoryDC src(dc);
    if (!c.Ok() || !m.Ok() || !t.Ok() || !src) return FALSE;
    {
        SelectGuard sel(src.Get(), colour);
        BitBlt(c.dc.Get(), 0, 0, w, h, src.Get(), cx, cy, SRCCOPY);
    }
    {
        SelectGuard sel(src.Get(), mask);
        BitBlt(m.dc.Get(), 0, 0, w, h, src.Get(), mx, my, SRCCOPY);
    }
    BitBlt(t.dc.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    // GDI may still have the copies queued; they must be finished before the bits are touched
    // directly.
    GdiFlush();
    for (int row = 0; row < h; ++row) {
        BYTE* tp = t.bits + row * t.stride;
        const BYTE* cp = c.bits + row * c.stride;
        const BYTE* mp = m.bits + row * m.stride;
        for (int i = 0; i < w; ++i) {
            // Only the first byte of each mask pixel, its blue, is used for all three channels, so
            // the mask is expected to be grey.
            const BYTE a = mp[i * 3];
            for (int k = 0; k < 3; ++k) tp[i * 3 + k] = BlendByMaskByte(tp[i * 3 + k], cp[i * 3 + k], a);
        }
    }
    return BitBlt(dc, x, y, w, h, t.dc.Get(), 0, 0, SRCCOPY);
}

BOOL DarkenByMask(HDC dc, int x, int y, int w, int h, HDC mask, int mx, int my)
{
    if (!dc || !mask || w <= 0 || h <= 0) return FALSE;
    // An odd width is rounded up, 5 to 6; the extra column is processed but never copied back.
    const int even = (w + 1) & ~1;
    SectionCopy t(dc, even, h, 32), m(dc, even, h, 32);
    if (!t.Ok() || !m.Ok()) return FALSE;
    BitBlt(t.dc.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    BitBlt(m.dc.Get(), 0, 0, w, h, mask, mx, my, SRCCOPY);
    GdiFlush();
    // Rows of 32-bit pixels have no padding, so one flat loop covers the whole section.
    const std::size_t n = static_cast<std::size_t>(even) * static_cast<std::size_t>(h) * 4;
    for (std::size_t i = 0; i < n; ++i) t.bits[i] = DarkenByMaskByte(t.bits[i], m.bits[i]);
    return BitBlt(dc, x, y, w, h, t.dc.Get(), 0, 0, SRCCOPY);
}

BOOL DrawGifFrame(HDC dc, CQVGifAnim& image, CQVGifAnim& alpha, int frame, int x, int y)
{
    const int count = image.GetFrameCount(0);
    if (!dc || count <= 0) return FALSE;
    // A frame out of range shows the last one: with 8 frames, both -1 and 8 become 7.
    if (frame < 0 || frame >= count) frame = count - 1;
    // The companion must match the image, or the mask would be read out of
    // bounds; a companion with fewer frames shows its last one.
    const int alphaCount = alpha.GetFrameCount(0);
    if (alphaCount <= 0 || alpha.GetWidth() < image.GetWidth() || alpha.GetHeight() < image.GetHeight()) return FALSE;
    const int w = image.GetWidth(), h = image.GetHeight();
    BitmapHandle under(CreateCompatibleBitmap(dc, w, h));
    MemoryDC mem(dc);
    if (!under || !mem) return FALSE;
    {
        SelectGuard sel(mem.Get(), under.Get());
        BitBlt(mem.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    }
    BitmapHandle frameBmp(image.RenderFrame(0, frame));
    BitmapHandle alphaBmp(alpha.RenderFrame(0, frame < alphaCount ? frame : alphaCount - 1));
    CQVMemBitmap target, src, mask;
    if (!frameBmp || !alphaBmp || !target.CreateFromBitmap(under.Get()) || !src.CreateFromBitmap(frameBmp.Get()) ||
        !mask.CreateFromBitmap(alphaBmp.Get()))
        return FALSE;
    // Blending happens on the copy of the destination, which then goes back in a single draw.
    target.AlphaMaskBlendFrom(mask, src, nullptr, 0, 0);
    return target.Draw(dc, nullptr, x, y);
}

void OffsetRect2(RECT* rect, int dx, int dy)
{
    if (!rect) return;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
}
