/*
 * Moves pixels between a 16-bit image in plain memory and GDI. Bitmaps of other formats come in
 * through a DIB section that GDI converts into; drawing sends the pixels out with DIB calls after
 * PlanDraw has clipped the rectangles. GDI never draws on the image's own memory: GetDC lends a DC
 * on a copy, and ReleaseDC writes that copy back, so the two calls must be paired. Rows are stored
 * top-down while the DIB calls count source rows from the bottom, which is why several calls flip
 * y.
 */
#include "graphics/win32/QVMemBitmap.h"

#include <cstring>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "base/win32/RectConvert.h"

using namespace kel;

namespace {

// Written to the debugger when GetDC is called while a DC is still lent.
const char kSecondGetDC[] =
    "\r\nError:在没有释放先前GetDC得到的句柄情况下又调用了CQVMemBitmap的GetDC()\r\n";
// Written to the debugger when ReleaseDC gets a handle other than the lent one.
const char kForeignReleaseDC[] = "\r\nError:在CQVMemBitmap的ReleaseDC中释放的HDC与开始分配的句柄不同\r\n";

} // namespace

CQVMemBitmap::~CQVMemBitmap() = default;

int CQVMemBitmap::CreateFromBitmap(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(bm), &bm)) return 0;
    // The height can be reported negative; the image needs the row count.
    const int h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (!Create(bm.bmWidth, h)) return 0;
    // An RGB section and memory DCs of the screen's kind: no screen DC needed.
    void* bits = nullptr;
    // The section is made from this image's own header, so Create must come first. Both then share
    // one pixel format and row layout, which allows the single memcpy below.
    BitmapHandle section(CreateDIBSection(nullptr, GetInfo(), DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDC srcDC, dstDC;
    if (!section || !bits || !srcDC || !dstDC) {
        // Create has already replaced the old image, so a failure here leaves the object empty,
        // not unchanged.
        Free();
        return 0;
    }
    {
        SelectGuard selSrc(srcDC.Get(), bitmap), selDst(dstDC.Get(), section.Get());
        BitBlt(dstDC.Get(), 0, 0, GetWidth(), GetHeight(), srcDC.Get(), 0, 0, SRCCOPY);
    }
    // The BitBlt may still be queued; without the flush the memcpy could read stale pixels.
    GdiFlush();
    std::memcpy(GetBits(), bits, static_cast<std::size_t>(GetStride()) * static_cast<std::size_t>(GetHeight()));
    return 1;
}

int CQVMemBitmap::LoadBmpFile(HINSTANCE module, const char* fileName)
{
    BitmapHandle bmp(LoadBitmapFile(module, fileName));
    return bmp ? CreateFromBitmap(bmp.Get()) : 0;
}

int CQVMemBitmap::LoadFromMemory(const void* data, int size)
{
    BitmapHandle bmp(DecodeImageInMemory(data, size));
    return bmp ? CreateFromBitmap(bmp.Get()) : 0;
}

int CQVMemBitmap::LoadFile(const char* path) { return LoadFromResourceOrFile(nullptr, path, nullptr, 0); }

int CQVMemBitmap::LoadFromResourceOrFile(HMODULE module, const char* name, const char* type, WORD language)
{
    BitmapHandle bmp(LoadBitmapFromResourceOrFile(module, name, type, language));
    return bmp ? CreateFromBitmap(bmp.Get()) : 0;
}

HBITMAP CQVMemBitmap::CreateHBitmap() const
{
    if (IsEmpty()) return nullptr;
    WindowDC screen;
    // Made from the screen DC on purpose: a bitmap compatible with a fresh memory DC would be
    // monochrome.
    BitmapHandle bmp(CreateCompatibleBitmap(screen.Get(), GetWidth(), GetHeight()));
    MemoryDC mem(screen.Get());
    if (!bmp || !mem) return nullptr;
    {
        // The inner scope deselects the bitmap before it is handed out, since GDI allows a bitmap
        // in only one DC at a time.
        SelectGuard sel(mem.Get(), bmp.Get());
        SetDIBitsToDevice(mem.Get(), 0, 0, static_cast<DWORD>(GetWidth()), static_cast<DWORD>(GetHeight()), 0, 0, 0,
                          static_cast<UINT>(GetHeight()), GetBits(), GetInfo(), DIB_RGB_COLORS);
    }
    return bmp.Release();
}

// The source y is flipped for GDI: in an image 100 rows high, source rows 10 to 30 start at 100 -
// 30 = 70.
int CQVMemBitmap::Draw(HDC dc, const RECT* srcRect, int x, int y) const
{
    if (!dc || IsEmpty()) return 0;
    QVRect s;
    if (srcRect) s = ToQVRect(*srcRect);
    QVCopyPlan plan;
    if (!PlanDraw(srcRect ? &s : nullptr, x, y, &plan)) return 1;
    // Top-down rows: GDI counts the source y from the bottom of the image.
    const int lines = SetDIBitsToDevice(dc, plan.dstX, plan.dstY, static_cast<DWORD>(plan.src.Width()),
                                        static_cast<DWORD>(plan.src.Height()), plan.src.left,
                                        GetHeight() - plan.src.bottom, 0, static_cast<UINT>(GetHeight()), GetBits(),
                                        GetInfo(), DIB_RGB_COLORS);
    // The call returns the number of scan lines set, and 0 means failure.
    return lines != 0 ? 1 : 0;
}

int CQVMemBitmap::DrawTransparent(HDC dc, const RECT* srcRect, int x, int y) const
{
    std::uint16_t key = 0;
    if (!GetKey565(&key)) return Draw(dc, srcRect, x, y);
    if (!dc) return 0;
    QVRect s;
    if (srcRect) s = ToQVRect(*srcRect);
    QVCopyPlan plan;
    if (!PlanDraw(srcRect ? &s : nullptr, x, y, &plan)) return 1;
    // On a 16-bit device the pixels can be merged directly in RGB565; at other depths the mask
    // method leaves colour conversion to GDI.
    if (GetDeviceCaps(dc, BITSPIXEL) == 16) return DrawKeyedInMemory(dc, plan, key);
    return DrawKeyedByMask(dc, plan, key);
}

// On a 16-bit display: the destination area is keyed in memory.
int CQVMemBitmap::DrawKeyedInMemory(HDC dc, const QVCopyPlan& plan, std::uint16_t key) const
{
    const int w = plan.src.Width(), h = plan.src.Height();
    void* bits = nullptr;
    BitmapHandle section(CreateDIBSectionEx(w, h, 16, &bits));
    MemoryDC mem(dc);
    if (!section || !bits || !mem) return 0;
    SelectGuard sel(mem.Get(), section.Get());
    // The present content of the DC is fetched first, so pixels skipped by the key test are
    // written back as they were.
    BitBlt(mem.Get(), 0, 0, w, h, dc, plan.dstX, plan.dstY, SRCCOPY);
    GdiFlush();
    // Stride in pixels, with rows padded to 4 bytes: w = 5 gives 10 bytes, padded to 12, so 6
    // pixels.
    const int stride = ((w * 2 + 3) & ~3) / 2;
    for (int row = 0; row < h; ++row) {
        const std::uint16_t* s = Row(plan.src.top + row) + plan.src.left;
        std::uint16_t* d = static_cast<std::uint16_t*>(bits) + row * stride;
        for (int i = 0; i < w; ++i)
            if (s[i] != key) d[i] = s[i];
    }
    return BitBlt(dc, plan.dstX, plan.dstY, w, h, mem.Get(), 0, 0, SRCCOPY) ? 1 : 0;
}

// The mask method. The mask comes from the pixels themselves (RGB565 equal
// to the key), so no device colour is ever taken for the key by guesswork.
int CQVMemBitmap::DrawKeyedByMask(HDC dc, const QVCopyPlan& plan, std::uint16_t key) const
{
    const int w = plan.src.Width(), h = plan.src.Height();
    DcColorsGuard colors(dc);
    MemoryDC imageDC(dc), maskDC(dc);
    BitmapHandle image(CreateCompatibleBitmap(dc, w, h));
    // Monochrome rows are padded to 16 bits; 1 marks a key pixel.
    const int maskStride = ((w + 15) / 16) * 2;
    // All bits start at 0, meaning opaque. For w = 20 a row takes 4 bytes, and a key pixel at i =
    // 10 sets bit 0x20 of byte 1, the leftmost pixel being the highest bit.
    std::vector<BYTE> maskBits(static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(h), 0);
    for (int row = 0; row < h; ++row) {
        const std::uint16_t* s = Row(plan.src.top + row) + plan.src.left;
        for (int i = 0; i < w; ++i)
            if (s[i] == key) maskBits[static_cast<std::size_t>(row * maskStride + i / 8)] |= static_cast<BYTE>(0x80 >> (i % 8));
    }
    BitmapHandle mask(CreateBitmap(w, h, 1, 1, maskBits.data()));
    if (!imageDC || !maskDC || !image || !mask) return 0;
    SelectGuard selImage(imageDC.Get(), image.Get()), selMask(maskDC.Get(), mask.Get());
    SetMapMode(imageDC.Get(), MM_TEXT);
    SetMapMode(maskDC.Get(), MM_TEXT);
    SetDIBitsToDevice(imageDC.Get(), 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), plan.src.left,
                      GetHeight() - plan.src.bottom, 0, static_cast<UINT>(GetHeight()), GetBits(), GetInfo(),
                      DIB_RGB_COLORS);
    // Key pixels of the image copy become black.
    SetBkColor(imageDC.Get(), RGB(0, 0, 0));
    // In a blit from monochrome to colour, 0 bits take the text colour and 1 bits the background
    // colour. Opaque pixels are therefore ANDed with white and kept, key pixels with black.
    SetTextColor(imageDC.Get(), RGB(255, 255, 255));
    BitBlt(imageDC.Get(), 0, 0, w, h, maskDC.Get(), 0, 0, SRCAND);
    // Clear the target under the opaque pixels, then paint them in.
    SetBkColor(dc, RGB(255, 255, 255));
    // The colours are now reversed: key pixels AND the target with white and keep it, opaque
    // pixels AND it with black.
    SetTextColor(dc, RGB(0, 0, 0));
    const BOOL a = BitBlt(dc, plan.dstX, plan.dstY, w, h, maskDC.Get(), 0, 0, SRCAND);
    // ORing completes the picture: black key pixels add nothing to the kept target, and opaque
    // pixels land on cleared ground.
    const BOOL b = BitBlt(dc, plan.dstX, plan.dstY, w, h, imageDC.Get(), 0, 0, SRCPAINT);
    return a && b ? 1 : 0;
}

int CQVMemBitmap::StretchDraw(HDC dc, const RECT* srcRect, const RECT* dstRect) const
{
    if (!dc || IsEmpty() || !dstRect) return 0;
    const RECT s = srcRect ? *srcRect : RECT{0, 0, GetWidth(), GetHeight()};
    MemoryDC mem(dc);
    BitmapHandle tmp(CreateCompatibleBitmap(dc, GetWidth(), GetHeight()));
    if (!mem || !tmp) return 0;
    SelectGuard sel(mem.Get(), tmp.Get());
    // The whole image goes into a device-format bitmap at its own size first, so the stretch below
    // can use srcRect in top-down coordinates without flipping y.
    SetDIBitsToDevice(mem.Get(), 0, 0, static_cast<DWORD>(GetWidth()), static_cast<DWORD>(GetHeight()), 0, 0, 0,
                      static_cast<UINT>(GetHeight()), GetBits(), GetInfo(), DIB_RGB_COLORS);
    // The DC is the caller's, so its stretch mode is saved here and put back below. COLORONCOLOR
    // drops surplus rows and columns without blending.
    const int oldDst = SetStretchBltMode(dc, COLORONCOLOR);
    const int oldSrc = SetStretchBltMode(mem.Get(), COLORONCOLOR);
    const BOOL ok = StretchBlt(dc, dstRect->left, dstRect->top, dstRect->right - dstRect->left,
                               dstRect->bottom - dstRect->top, mem.Get(), s.left, s.top, s.right - s.left,
                               s.bottom - s.top, SRCCOPY);
    SetStretchBltMode(mem.Get(), oldSrc);
    SetStretchBltMode(dc, oldDst);
    return ok ? 1 : 0;
}

int CQVMemBitmap::StretchFrom(const CQVMemImage& src, const RECT* srcRect, const RECT* dstRect)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    QVRect s = srcRect ? ToQVRect(*srcRect) : QVRect{0, 0, src.GetWidth(), src.GetHeight()};
    QVRect d = dstRect ? ToQVRect(*dstRect) : QVRect{0, 0, GetWidth(), GetHeight()};
    // Rejecting empty and inverted rectangles also keeps the scale factors positive, so the
    // divisions by fx and fy further down are defined.
    if (s.Width() <= 0 || s.Height() <= 0 || d.Width() <= 0 || d.Height() <= 0) return 0;
    // The scale comes from the unclipped rectangles, so clipping cuts parts off without changing
    // the zoom.
    const double fx = static_cast<double>(d.Width()) / s.Width(), fy = static_cast<double>(d.Height()) / s.Height();
    d = MakeRect(d.left + GetOriginX(), d.top + GetOriginY(), d.Width(), d.Height());
    const QVRect s1 = Intersect(s, QVRect{0, 0, src.GetWidth(), src.GetHeight()});
    QVRect d1 = Intersect(d, QVRect{0, 0, GetWidth(), GetHeight()});
    if (s1.IsEmpty() || d1.IsEmpty()) return 1;
    // Shrinks the destination by what clipping took from the source. With fx = 2 and a source
    // starting at -10, 10 columns are lost, so the destination starts 20 pixels further right.
    d1 = Intersect(d1, QVRect{d.left + static_cast<int>((s1.left - s.left) * fx), d.top + static_cast<int>((s1.top - s.top) * fy),
                              d.right + static_cast<int>((s1.right - s.right) * fx),
                              d.bottom + static_cast<int>((s1.bottom - s.bottom) * fy)});
    if (d1.IsEmpty()) return 1;
    // The reverse step: what clipping took from the destination is taken off the source. With fx =
    // 2 and a destination starting at -20, the source starts 10 columns later.
    QVRect s2{s.left + static_cast<int>((d1.left - d.left) / fx), s.top + static_cast<int>((d1.top - d.top) / fy),
              s.right + static_cast<int>((d1.right - d.right) / fx), s.bottom + static_cast<int>((d1.bottom - d.bottom) / fy)};
    // The casts above truncate, so this keeps the source rectangle within the visible part of src.
    s2 = Intersect(s2, s1);
    if (s2.IsEmpty()) return 1;
    // At equal sizes no scaling is left to do. The origin offset added to d above is subtracted
    // again for the direct copy.
    if (s2.Width() == d1.Width() && s2.Height() == d1.Height())
        return BltFrom(src, &s2, d1.left - GetOriginX(), d1.top - GetOriginY());
    // Null while another DC is lent, so StretchFrom fails between a caller's GetDC and ReleaseDC.
    HDC dc = GetDC();
    if (!dc) return 0;
    const int old = SetStretchBltMode(dc, COLORONCOLOR);
    const int r = StretchDIBits(dc, d1.left, d1.top, d1.Width(), d1.Height(), s2.left, src.GetHeight() - s2.bottom,
                                s2.Width(), s2.Height(), src.GetBits(),
                                reinterpret_cast<const BITMAPINFO*>(src.GetBitmapInfo()), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, old);
    // Runs before the result is looked at: it copies the drawing back and ends the loan, and
    // skipping it on failure would block later GetDC calls.
    ReleaseDC(dc);
    return r != static_cast<int>(GDI_ERROR) ? 1 : 0;
}

HDC CQVMemBitmap::GetDC()
{
    if (m_Lent) {
        OutputDebugStringA(kSecondGetDC);
        return nullptr;
    }
    if (IsEmpty()) return nullptr;
    void* bits = nullptr;
    BitmapHandle section(CreateDIBSectionEx(GetWidth(), GetHeight(), 16, &bits));
    if (!section || !bits) return nullptr;
    // One copy suffices because the section has the same width, height and depth; the DC starts
    // out showing the current image.
    std::memcpy(bits, GetBits(), static_cast<std::size_t>(GetStride()) * static_cast<std::size_t>(GetHeight()));
    WindowDC screen;
    if (!m_Lent.Open(screen.Get()) || !m_Lent.Hold(std::move(section))) {
        m_Lent.Close();
        return nullptr;
    }
    // Points into the section that m_Lent holds, so it is usable only until m_Lent is closed.
    m_pLentBits = bits;
    return m_Lent.Get();
}

int CQVMemBitmap::ReleaseDC(HDC dc)
{
    // Null with nothing lent is refused quietly; null while a DC is lent counts as a foreign
    // handle and is reported below, with the loan kept.
    if (!m_Lent && !dc) return 0;
    if (dc != m_Lent.Get()) {
        OutputDebugStringA(kForeignReleaseDC);
        return 0;
    }
    // Queued drawing must reach the section before its pixels are read.
    GdiFlush();
    // The image may have been freed or recreated meanwhile: copy only into
    // pixels of the size the DC was lent for.
    BITMAP bm{};
    if (!IsEmpty() && GetObjectA(m_Lent.Bitmap(), sizeof(bm), &bm) && bm.bmWidth == GetWidth() &&
        bm.bmHeight == GetHeight())
        std::memcpy(GetBits(), m_pLentBits, static_cast<std::size_t>(GetStride()) * static_cast<std::size_t>(GetHeight()));
    // Closing comes after the copy because m_pLentBits refers to the section held here.
    m_Lent.Close();
    m_pLentBits = nullptr;
    return 1;
}
