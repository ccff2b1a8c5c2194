/*
 * Draws bitmaps and device contexts with GDI: plain copies, stretches, copies that leave out a key
 * colour, and percent blends. Most functions are thin forms of a few cores, namely BltDC,
 * StretchDC, TransparentBltDC and BlendPercent. The forms taking a bitmap select it into a
 * temporary memory DC and pass that on as the source, while others fill in a default origin, the
 * whole bitmap's rectangle or a key colour read from a pixel. The exported int functions return 1
 * when their closing blit succeeded and 0 otherwise.
 */
#include "graphics/win32/GdiBlit.h"

#include <cstring>

#include "graphics/BlitPlan.h"
#include "base/win32/GdiHandles.h"
#include "graphics/win32/GdiUtil.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/PercentBlend.h"
#include "base/win32/RectConvert.h"

using namespace kel;

namespace {

int RectWidth(const RECT* r) { return r->right - r->left; }
int RectHeight(const RECT* r) { return r->bottom - r->top; }

// A null point reads the pixel at (0, 0), so callers that leave the key position out take the top
// left pixel as the key.
COLORREF PixelAt(HDC dc, const POINT* pt) { return GetPixel(dc, pt ? pt->x : 0, pt ? pt->y : 0); }

} // namespace

// The target is given by its edges, with right and bottom exclusive: left 10 and right 74 make a
// width of 64.
int DrawBitmapStretched(HDC dc, HBITMAP bitmap, int left, int top, int right, int bottom)
{
    int bw = 0, bh = 0;
    if (!dc || !GetBitmapSize(bitmap, &bw, &bh)) return 0;
    MemoryDC mem(dc);
    SelectGuard sel(mem.Get(), bitmap);
    // A target of exactly the bitmap's size needs no scaling, so it is copied directly and the
    // stretch mode of the DC is left alone.
    if (right - left == bw && bottom - top == bh) return BitBlt(dc, left, top, bw, bh, mem.Get(), 0, 0, SRCCOPY) ? 1 : 0;
    // COLORONCOLOR drops surplus rows and columns instead of combining their colours. The DC
    // belongs to the caller, so its former mode is put back after the blit.
    const int old = SetStretchBltMode(dc, COLORONCOLOR);
    const BOOL ok = StretchBlt(dc, left, top, right - left, bottom - top, mem.Get(), 0, 0, bw, bh, SRCCOPY);
    SetStretchBltMode(dc, old);
    return ok ? 1 : 0;
}

// PlanBitmapToRect turns the mode and the two rectangles into a series of blits, and the loop only
// carries them out. A null `src` stands for the whole bitmap.
void DrawBitmapToRect(HDC dc, const RECT* dst, HBITMAP bitmap, int mode, const RECT* src, COLORREF /*key*/)
{
    int bw = 0, bh = 0;
    if (!dc || !dst || !GetBitmapSize(bitmap, &bw, &bh)) return;
    const QVRect s = src ? ToQVRect(*src) : QVRect{0, 0, bw, bh};
    const QVRect d = ToQVRect(*dst);
    MemoryDC mem(dc);
    SelectGuard sel(mem.Get(), bitmap);
    // Set once for the whole loop, as any step of the plan may be a stretched one.
    const int old = SetStretchBltMode(dc, COLORONCOLOR);
    for (const BlitStep& b : PlanBitmapToRect(mode, d, s)) {
        if (b.Stretched())
            StretchBlt(dc, b.dstX, b.dstY, b.dstW, b.dstH, mem.Get(), b.srcX, b.srcY, b.srcW, b.srcH, SRCCOPY);
        else
            BitBlt(dc, b.dstX, b.dstY, b.dstW, b.dstH, mem.Get(), b.srcX, b.srcY, SRCCOPY);
    }
    SetStretchBltMode(dc, old);
}

// The size comes from the destination rectangle alone and nothing is scaled; `srcPt` only moves
// the source's top left corner, with null meaning (0, 0).
int BltDC(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, DWORD rop)
{
    if (!dst || !src || !dstRect) return 0;
    return BitBlt(dst, dstRect->left, dstRect->top, RectWidth(dstRect), RectHeight(dstRect), src,
                  srcPt ? srcPt->x : 0, srcPt ? srcPt->y : 0, rop) ? 1 : 0;
}

int BltDCAtOrigin(HDC dst, const RECT* dstRect, HDC src, DWORD rop) { return BltDC(dst, dstRect, src, nullptr, rop); }

int BltBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* srcPt, DWORD rop)
{
    if (!dst || !bitmap) return 0;
    MemoryDC mem(dst);
    SelectGuard sel(mem.Get(), bitmap);
    // GDI lets a bitmap be selected into only one memory DC at a time, so the selection fails if
    // the caller still has it selected elsewhere.
    if (!sel.Ok()) return 0;
    return BltDC(dst, dstRect, mem.Get(), srcPt, rop);
}

int BltBitmapAtOrigin(HDC dst, const RECT* dstRect, HBITMAP bitmap, DWORD rop)
{
    return BltBitmap(dst, dstRect, bitmap, nullptr, rop);
}

// Both rectangles are required here, unlike the optional source point of BltDC. A rectangle whose
// right lies left of its left edge gives a negative width, and StretchBlt mirrors the image when
// the two widths differ in sign.
int StretchDC(HDC dst, const RECT* dstRect, HDC src, const RECT* srcRect, DWORD rop)
{
    if (!dst || !src || !dstRect || !srcRect) return 0;
    const int old = SetStretchBltMode(dst, COLORONCOLOR);
    const BOOL ok = StretchBlt(dst, dstRect->left, dstRect->top, RectWidth(dstRect), RectHeight(dstRect), src,
                               srcRect->left, srcRect->top, RectWidth(srcRect), RectHeight(srcRect), rop);
    SetStretchBltMode(dst, old);
    return ok ? 1 : 0;
}

int StretchBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const RECT* srcRect, DWORD rop)
{
    if (!dst || !bitmap) return 0;
    MemoryDC mem(dst);
    SelectGuard sel(mem.Get(), bitmap);
    if (!sel.Ok()) return 0;
    return StretchDC(dst, dstRect, mem.Get(), srcRect, rop);
}

// If the bitmap's size cannot be read, the source rectangle is 0 by 0.
int StretchBitmapWhole(HDC dst, const RECT* dstRect, HBITMAP bitmap, DWORD rop)
{
    const SIZE sz = GetBitmapDimension(bitmap);
    const RECT whole{0, 0, sz.cx, sz.cy};
    return StretchBitmap(dst, dstRect, bitmap, &whole, rop);
}

// Composes the result in a work bitmap and touches the destination only with the last blit, so no
// half-finished state shows on screen. The source is taken at its own size, from `srcPt` on.
int TransparentBltDC(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, const COLORREF* key)
{
    if (!dst || !src || !dstRect || !key) return 0;
    const int w = RectWidth(dstRect), h = RectHeight(dstRect);
    const int sx = srcPt ? srcPt->x : 0, sy = srcPt ? srcPt->y : 0;
    if (w <= 0 || h <= 0) return 0;
    // Work copy of the destination area.
    MemoryDC work(dst);
    // Made from `dst` and not from the work DC, because a new memory DC holds a monochrome bitmap
    // and a bitmap compatible with it would lose the colours.
    BitmapHandle workBmp(CreateCompatibleBitmap(dst, w, h));
    MemoryDC maskDC(src);
    BitmapHandle mask(CreateBitmap(w, h, 1, 1, nullptr));
    if (!work || !workBmp || !maskDC || !mask) return 0;
    // The guards are declared after the DCs and bitmaps and are therefore destroyed before them;
    // GDI does not delete a bitmap that is still selected into a DC.
    SelectGuard selWork(work.Get(), workBmp.Get()), selMask(maskDC.Get(), mask.Get());
    BitBlt(work.Get(), 0, 0, w, h, dst, dstRect->left, dstRect->top, SRCCOPY);
    // Mask: key pixels of the source become 1.
    {
        DcColorsGuard srcColors(src);
        // When GDI copies colour to monochrome, pixels equal to the source DC's background colour
        // become 1 and all others 0. Only an exact match counts as the key.
        SetBkColor(src, *key);
        BitBlt(maskDC.Get(), 0, 0, w, h, src, sx, sy, SRCCOPY);
    }
    // dst ^ src, & ~mask-or-keep, ^ src: key pixels keep the destination.
    DcColorsGuard workColors(work.Get());
    // Copying monochrome to colour turns 1 into the background colour and 0 into the text colour.
    // White and black make the mask all ones or all zeros in each pixel, which the AND below
    // needs.
    SetBkColor(work.Get(), RGB(255, 255, 255));
    SetTextColor(work.Get(), RGB(0, 0, 0));
    // Per byte, with destination 0x0F and source 0x33, this gives 0x3C. For a key pixel the AND
    // keeps 0x3C and the last XOR gives back 0x0F, the destination; for any other pixel the AND
    // gives 0 and the XOR leaves 0x33, the source.
    BitBlt(work.Get(), 0, 0, w, h, src, sx, sy, SRCINVERT);
    BitBlt(work.Get(), 0, 0, w, h, maskDC.Get(), 0, 0, SRCAND);
    BitBlt(work.Get(), 0, 0, w, h, src, sx, sy, SRCINVERT);
    return BitBlt(dst, dstRect->left, dstRect->top, w, h, work.Get(), 0, 0, SRCCOPY) ? 1 : 0;
}

// The key position is in source coordinates and does not shift with `srcPt`.
int TransparentBltDCKeyAt(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, const POINT* keyPt)
{
    if (!src) return 0;
    const COLORREF key = PixelAt(src, keyPt);
    return TransparentBltDC(dst, dstRect, src, srcPt, &key);
}

int TransparentBltDCAtOrigin(HDC dst, const RECT* dstRect, HDC src, const COLORREF* key)
{
    return TransparentBltDC(dst, dstRect, src, nullptr, key);
}

int TransparentBltDCKeyAtOrigin(HDC dst, const RECT* dstRect, HDC src, const POINT* keyPt)
{
    return TransparentBltDCKeyAt(dst, dstRect, src, nullptr, keyPt);
}

int TransparentBltBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* srcPt, const COLORREF* key)
{
    if (!dst || !bitmap) return 0;
    MemoryDC mem(dst);
    SelectGuard sel(mem.Get(), bitmap);
    if (!sel.Ok()) return 0;
    return TransparentBltDC(dst, dstRect, mem.Get(), srcPt, key);
}

// The bitmap has to be selected first, as the key pixel can only be read through a DC.
int TransparentBltBitmapKeyAt(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* srcPt, const POINT* keyPt)
{
    if (!dst || !bitmap) return 0;
    MemoryDC mem(dst);
    SelectGuard sel(mem.Get(), bitmap);
    if (!sel.Ok()) return 0;
    return TransparentBltDCKeyAt(dst, dstRect, mem.Get(), srcPt, keyPt);
}

int TransparentBltBitmapAtOrigin(HDC dst, const RECT* dstRect, HBITMAP bitmap, const COLORREF* key)
{
    return TransparentBltBitmap(dst, dstRect, bitmap, nullptr, key);
}

int TransparentBltBitmapKeyAtOrigin(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* keyPt)
{
    return TransparentBltBitmapKeyAt(dst, dstRect, bitmap, nullptr, keyPt);
}

// Scales the source part into a temporary bitmap of the destination's size, then does the keyed
// copy at equal size, so the mask is built from the scaled pixels.
int StretchTransparentBltDC(HDC dst, const RECT* dstRect, HDC src, const RECT* srcRect, const COLORREF* key)
{
    if (!dst || !src || !dstRect || !srcRect || !key) return 0;
    const int w = RectWidth(dstRect), h = RectHeight(dstRect);
    if (w <= 0 || h <= 0) return 0;
    MemoryDC tmp(src);
    BitmapHandle bmp(CreateCompatibleBitmap(src, w, h));
    if (!tmp || !bmp) return 0;
    SelectGuard sel(tmp.Get(), bmp.Get());
    // A mode that averages neighbours would blend the key colour into the edges, and such pixels
    // would no longer match the key exactly and would be drawn.
    SetStretchBltMode(tmp.Get(), COLORONCOLOR);
    StretchBlt(tmp.Get(), 0, 0, w, h, src, srcRect->left, srcRect->top, RectWidth(srcRect), RectHeight(srcRect),
               SRCCOPY);
    // The temporary bitmap holds just the scaled part, hence the copy from its origin.
    return TransparentBltDCAtOrigin(dst, dstRect, tmp.Get(), key);
}

int StretchTransparentBltBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const RECT* srcRect, const COLORREF* key)
{
    if (!dst || !bitmap) return 0;
    MemoryDC mem(dst);
    SelectGuard sel(mem.Get(), bitmap);
    if (!sel.Ok()) return 0;
    return StretchTransparentBltDC(dst, dstRect, mem.Get(), srcRect, key);
}

// The key is read from the bitmap before scaling, so `keyPt` counts in the bitmap's own pixels and
// may lie outside `srcRect`.
int StretchTransparentBltBitmapKeyAt(HDC dst, const RECT* dstRect, HBITMAP bitmap, const RECT* srcRect,
                                     const POINT* keyPt)
{
    if (!dst || !bitmap) return 0;
    MemoryDC mem(dst);
    SelectGuard sel(mem.Get(), bitmap);
    if (!sel.Ok()) return 0;
    const COLORREF key = PixelAt(mem.Get(), keyPt);
    return StretchTransparentBltDC(dst, dstRect, mem.Get(), srcRect, &key);
}

int StretchTransparentBltBitmapWhole(HDC dst, const RECT* dstRect, HBITMAP bitmap, const COLORREF* key)
{
    const SIZE sz = GetBitmapDimension(bitmap);
    const RECT whole{0, 0, sz.cx, sz.cy};
    return StretchTransparentBltBitmap(dst, dstRect, bitmap, &whole, key);
}

int StretchTransparentBltBitmapWholeKeyAt(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* keyPt)
{
    const SIZE sz = GetBitmapDimension(bitmap);
    const RECT whole{0, 0, sz.cx, sz.cy};
    return StretchTransparentBltBitmapKeyAt(dst, dstRect, bitmap, &whole, keyPt);
}

namespace {

// Copies both areas into 32-bit DIB sections, blends them directly in memory and copies the result
// back to the destination.
int BlendPercent(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int percent, bool keyed,
                 DWORD key)
{
    if (!dst || !src || width <= 0 || height <= 0) return 0;
    // Rounds the width up to an even number: 5 becomes 6, and 6 stays 6. The added column is
    // blended along with the rest, but the blits use the real width, so it never reaches the
    // destination.
    const int secW = (width + 1) & ~1;
    BITMAPINFOHEADER hd{}, hs{};
    void* dbits = nullptr;
    void* sbits = nullptr;
    BitmapHandle dsec(Create32BppDibSection(dst, secW, height, &hd, &dbits));
    BitmapHandle ssec(Create32BppDibSection(dst, secW, height, &hs, &sbits));
    MemoryDC ddc(dst), sdc(dst);
    if (!dsec || !ssec || !dbits || !sbits || !ddc || !sdc) return 0;
    SelectGuard selD(ddc.Get(), dsec.Get()), selS(sdc.Get(), ssec.Get());
    BitBlt(ddc.Get(), 0, 0, width, height, dst, x, y, SRCCOPY);
    BitBlt(sdc.Get(), 0, 0, width, height, src, sx, sy, SRCCOPY);
    // GDI may still hold the two copies in its batch; without the flush the blend could read the
    // sections before the pixels have arrived.
    GdiFlush();
    // Rows of 32-bit pixels have no padding, so each section is one unbroken run: 5 by 4 is
    // blended as 6 * 4 = 24 pixels.
    BlendPercentPixels(static_cast<std::uint8_t*>(dbits), static_cast<const std::uint8_t*>(sbits),
                       static_cast<std::size_t>(secW) * static_cast<std::size_t>(height), PercentWeight(percent), keyed,
                       key);
    return BitBlt(dst, x, y, width, height, ddc.Get(), 0, 0, SRCCOPY) ? 1 : 0;
}

} // namespace

int AlphaBlendPercent(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int percent)
{
    return BlendPercent(dst, x, y, width, height, src, sx, sy, percent, false, 0);
}

int AlphaBlendPercentKeyed(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int percent,
                           DWORD key)
{
    return BlendPercent(dst, x, y, width, height, src, sx, sy, percent, true, key);
}

// The rectangle is checked here because its fields are read before the call; the DCs and the size
// are left to BlendPercent to check.
int AlphaBlendPercentRect(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, int percent)
{
    if (!dstRect) return 0;
    return AlphaBlendPercent(dst, dstRect->left, dstRect->top, RectWidth(dstRect), RectHeight(dstRect), src,
                             srcPt ? srcPt->x : 0, srcPt ? srcPt->y : 0, percent);
}

int AlphaBlendPercentKeyedRect(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, int percent, DWORD key)
{
    if (!dstRect) return 0;
    return AlphaBlendPercentKeyed(dst, dstRect->left, dstRect->top, RectWidth(dstRect), RectHeight(dstRect), src,
                                  srcPt ? srcPt->x : 0, srcPt ? srcPt->y : 0, percent, key);
}

SIZE GetBitmapDimension(HBITMAP bitmap)
{
    SIZE sz{0, 0};
    int w = 0, h = 0;
    if (GetBitmapSize(bitmap, &w, &h)) sz = SIZE{w, h};
    return sz;
}

// Returns CLR_INVALID on failure, which GetPixel also gives for a point outside the bitmap. The
// screen DC serves only as the model for the memory DC.
COLORREF GetBitmapPixel(HBITMAP bitmap, const POINT* pt)
{
    if (!bitmap) return CLR_INVALID;
    WindowDC screen;
    MemoryDC mem(screen.Get());
    SelectGuard sel(mem.Get(), bitmap);
    if (!sel.Ok()) return CLR_INVALID;
    return PixelAt(mem.Get(), pt);
}
