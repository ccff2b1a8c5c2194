/*
 * Turns files, resources and DIB blocks into GDI bitmaps, then paints them. Encoded pictures pass
 * through the system's OLE picture loader and are rendered into a bitmap that matches the screen,
 * while .bmp files and DIB resources go through CreateFromDIB, which may also build a palette for
 * screens of 8 bits or fewer. The object owns one bitmap and one optional palette, and loading
 * drops both before the new handle is attached. The drawing methods are const: they select the
 * bitmap into a temporary memory DC and copy from there.
 */
#include "ui/win32/QVBitmap.h"

#include "ui/QVDlgGeometry.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/MemoryStream.h"
#include "graphics/win32/ImageUtil.h"

#include <ole2.h>
#include <olectl.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CQVBitmap, CBitmap)

namespace {

// Renders a decoded picture into a new screen-compatible bitmap.
HBITMAP RenderPicture(IPicture* picture)
{
    OLE_XSIZE_HIMETRIC hmW = 0;
    OLE_YSIZE_HIMETRIC hmH = 0;
    picture->get_Width(&hmW);
    picture->get_Height(&hmH);
    kel::WindowDC screen;
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch, so an extent of 5080 at 96
    // dots per inch becomes 192 pixels.
    const int w = ::MulDiv(hmW, ::GetDeviceCaps(screen.Get(), LOGPIXELSX), 2540);
    const int h = ::MulDiv(hmH, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 2540);
    // The extents start at 0, so a picture that reports no size also ends here.
    if (w <= 0 || h <= 0)
        return nullptr;
    kel::BitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), w, h));
    kel::MemoryDC mem(screen.Get());
    if (!bitmap || !mem)
        return nullptr;
    {
        // The inner block ends the selection before the bitmap is handed out; GDI allows a bitmap
        // in only one DC at a time.
        kel::SelectGuard sel(mem.Get(), bitmap.Get());
        // HIMETRIC heights run upwards from the bottom, so the source starts at hmH with a
        // negative height; with a positive one the picture would come out upside down.
        if (FAILED(picture->Render(mem.Get(), 0, 0, w, h, 0, hmH, hmW, -hmH, nullptr)))
            return nullptr;
    }
    // Ownership passes to the caller here; on the earlier returns the handle object still holds
    // the bitmap and frees it.
    return bitmap.Release();
}

// Decodes picture bytes (anything the system's picture loader reads).
HBITMAP DecodePicture(const void* data, std::size_t size)
{
    const kel::ComPtr<IStream> stream = kel::StreamOnCopy(data, size);
    if (!stream)
        return nullptr;
    IPicture* picture = nullptr;
    const HRESULT hr = ::OleLoadPicture(stream.Get(), static_cast<LONG>(size), FALSE, IID_IPicture,
                                        reinterpret_cast<void**>(&picture));
    if (FAILED(hr) || picture == nullptr)
        return nullptr;
    HBITMAP bitmap = RenderPicture(picture);
    picture->Release();
    return bitmap;
}

// The match may be anywhere in the path, not just at its end. The cast to unsigned char matters
// because tolower is undefined for negative values, which bytes above 127 become where char is
// signed.
bool ContainsBmp(const char* path)
{
    std::string lower(path);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(".bmp") != std::string::npos;
}

// Whether a packed DIB of `size` bytes holds its header, colours and rows.
bool DibFits(const BITMAPINFO* info, std::size_t size)
{
    // This has to come first: no header field may be read until the block is known to hold a whole
    // header.
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // A negative height marks a DIB stored top row first, so it is allowed. Its lower limit also
    // means the negation further down cannot overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biWidth > 0x8000 || h.biHeight > 0x8000 || h.biHeight < -0x8000 || h.biPlanes != 1)
        return false;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // A zero count means a full table for the low depths: 4 bits give 16 colours, or 64 bytes of
    // RGBQUAD.
    std::size_t colours = h.biClrUsed;
    if (colours == 0 && bits <= 8)
        colours = std::size_t{1} << bits;
    if (colours > 256 && bits <= 8)
        return false;
    std::size_t table = colours * sizeof(RGBQUAD);
    // With the plain 40-byte header, three DWORD colour masks follow it, 12 bytes in all; longer
    // headers hold the masks themselves.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        table += 12;
    else if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return true; // compressed rows: their size is the header's business
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 gives 4, and
    // the stride is 16 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(h.biWidth) * bits + 31) / 32) * 4;
    const std::size_t rows = static_cast<std::size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    return h.biSize + table + stride * rows <= size;
}

// Gives the distance from the end of the header to the first pixel, and the colour count by the
// way. It must agree with the sum in DibFits, and sets no limits of its own.
std::size_t ColorTableBytes(const BITMAPINFOHEADER& h, int* colourCount)
{
    std::size_t colours = h.biClrUsed;
    if (colours == 0 && h.biBitCount <= 8)
        colours = std::size_t{1} << h.biBitCount;
    if (h.biBitCount > 8 && h.biClrUsed == 0)
        colours = 0;
    *colourCount = static_cast<int>(colours);
    std::size_t bytes = colours * sizeof(RGBQUAD);
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        bytes += 12;
    return bytes;
}

} // namespace

// Any missing step leaves data null and gives a null result. Resource memory belongs to its
// module, so nothing is freed here; the caller owns the returned bitmap.
HBITMAP QVLoadImageResource(HMODULE module, UINT resourceId, const char* typeName)
{
    if (module == nullptr)
        module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), typeName);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return nullptr;
    return DecodePicture(data, ::SizeofResource(module, found));
}

HBITMAP QVLoadTypedImage(HMODULE module, UINT resourceId, int type)
{
    switch (type) {
    case 0:
        // The null test cannot be left to LoadBitmapA, which takes a null module to mean the
        // system's predefined bitmaps.
        return ::LoadBitmapA(module != nullptr ? module : AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId));
    case 1:
        return QVLoadImageResource(module, resourceId, "JPG");
    case 2:
        return QVLoadImageResource(module, resourceId, "JPEG");
    case 3:
        return QVLoadImageResource(module, resourceId, "GIF");
    default:
        return nullptr;
    }
}

CQVBitmap::~CQVBitmap()
{
    DeleteObject();
}

// The base method is not virtual, so calling DeleteObject through a CBitmap pointer would delete
// the bitmap but leave this palette and colour count behind.
BOOL CQVBitmap::DeleteObject()
{
    m_hPalette.Reset();
    m_nColors = 0;
    return m_hObject != nullptr ? CBitmap::DeleteObject() : FALSE;
}

// The old bitmap must go first, since Attach expects an object without a handle. Passing null
// simply empties the object.
void CQVBitmap::AttachBitmap(HBITMAP bitmap)
{
    DeleteObject();
    if (bitmap != nullptr)
        Attach(bitmap);
}

// Failures found before decoding is done leave the current bitmap in place; once CreateFromDIB is
// reached the old one is gone, even if it fails. For files that are not .bmp, palette, offset and
// length are ignored.
BOOL CQVBitmap::LoadBmpFile(const char* path, BOOL palette, DWORD offset, DWORD length)
{
    if (path == nullptr || path[0] == '\0')
        return FALSE;
    std::vector<std::uint8_t> bytes;
    if (!kel::ReadWholeFile(path, &bytes))
        return FALSE;
    if (!ContainsBmp(path)) {
        HBITMAP decoded = DecodePicture(bytes.data(), bytes.size());
        if (decoded == nullptr)
            return FALSE;
        AttachBitmap(decoded);
        return TRUE;
    }
    // Checked before the subtraction, which is unsigned and would wrap round for an offset past
    // the end.
    if (offset > bytes.size())
        return FALSE;
    const std::size_t available = bytes.size() - offset;
    const std::size_t take = length == 0 ? available : length;
    // The order matters: the two size tests make sure 14 bytes exist from offset on before the
    // signature bytes are read.
    if (take > available || take < sizeof(BITMAPFILEHEADER) || bytes[offset] != 'B' || bytes[offset + 1] != 'M')
        return FALSE;
    // The DIB begins right after the 14-byte file header. The header's own offset to the pixels is
    // not used; they are taken to follow the colour table directly.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + offset + sizeof(BITMAPFILEHEADER));
    return CreateFromDIB(info, palette, take - sizeof(BITMAPFILEHEADER));
}

// A size of 0 means unknown and skips the bounds check, so the caller must then vouch for the
// whole block.
BOOL CQVBitmap::CreateFromDIB(const BITMAPINFO* info, BOOL palette, std::size_t size)
{
    DeleteObject();
    if (info == nullptr || (size != 0 && !DibFits(info, size)))
        return FALSE;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const std::size_t table = ColorTableBytes(h, &m_nColors);
    const auto* bits = reinterpret_cast<const std::uint8_t*>(info) + h.biSize + table;
    kel::WindowDC screen;
    // A palette is built only where it can matter, for an image with a colour table on a screen of
    // 8 bits or fewer; elsewhere m_hPalette stays empty and the drawing code skips realising it.
    if (palette && m_nColors > 0 && h.biBitCount <= 8 && ::GetDeviceCaps(screen.Get(), BITSPIXEL) <= 8) {
        // LOGPALETTE already contains one entry, so the block is one entry larger than needed.
        std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(m_nColors));
        auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
        log->palVersion = 0x300;
        log->palNumEntries = static_cast<WORD>(m_nColors);
        for (int i = 0; i < m_nColors; ++i) {
            log->palPalEntry[i].peRed = info->bmiColors[i].rgbRed;
            log->palPalEntry[i].peGreen = info->bmiColors[i].rgbGreen;
            log->palPalEntry[i].peBlue = info->bmiColors[i].rgbBlue;
            log->palPalEntry[i].peFlags = 0;
        }
        m_hPalette.Reset(::CreatePalette(log));
    }
    HBITMAP bitmap = nullptr;
    {
        // The palette has to be in the DC and realised before CreateDIBitmap runs, because that
        // call maps the pixels to the DC's current colours.
        kel::PaletteGuard selPal(screen.Get(), m_hPalette.Get());
        if (selPal.Ok())
            ::RealizePalette(screen.Get());
        bitmap = ::CreateDIBitmap(screen.Get(), &h, CBM_INIT, bits, info, DIB_RGB_COLORS);
    }
    if (bitmap == nullptr) {
        // The palette and colour count were set above, so a failure has to clear them too.
        DeleteObject();
        return FALSE;
    }
    Attach(bitmap);
    return TRUE;
}

BOOL CQVBitmap::LoadResource(const char* name, BOOL viaDib)
{
    HMODULE module = AfxGetResourceHandle();
    // Type 2 is RT_BITMAP. The program's module is chosen only when the resource module lacks the
    // name and the program has it; if neither does, the load below fails as usual.
    if (!viaDib && ::FindResourceA(module, name, MAKEINTRESOURCEA(2)) == nullptr &&
        ::FindResourceA(AfxGetInstanceHandle(), name, MAKEINTRESOURCEA(2)) != nullptr)
        module = AfxGetInstanceHandle();
    return LoadResourceModule(module, name, viaDib);
}

BOOL CQVBitmap::LoadResourceModule(HMODULE module, const char* name, BOOL viaDib)
{
    DeleteObject();
    if (!viaDib) {
        HBITMAP bitmap = ::LoadBitmapA(module, name);
        if (bitmap == nullptr)
            return FALSE;
        Attach(bitmap);
        return TRUE;
    }
    HRSRC found = ::FindResourceA(module, name, MAKEINTRESOURCEA(2));
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return FALSE;
    // A bitmap resource is stored without a file header, so its first byte is already the DIB
    // header.
    return CreateFromDIB(static_cast<const BITMAPINFO*>(data), TRUE, ::SizeofResource(module, found));
}

// On failure *out is left unchanged.
BOOL CQVBitmap::GetSize(SIZE* out) const
{
    BITMAP bm = {};
    if (m_hObject == nullptr || ::GetObjectA(m_hObject, sizeof bm, &bm) == 0)
        return FALSE;
    out->cx = bm.bmWidth;
    out->cy = bm.bmHeight;
    return TRUE;
}

void CQVBitmap::Draw(CDC* dc, int x, int y, int w, int h, UINT flags, const POINT* srcPt, const POINT* maskPt,
                     const SIZE* srcSize) const
{
    SIZE size = {};
    if (dc == nullptr || !GetSize(&size))
        return;
    const HDC target = dc->GetSafeHdc();
    const bool masked = (flags & kQVDrawMasked) != 0;
    POINT src = {0, 0};
    // By default a masked bitmap holds the image in its left half and the mask in its right: one
    // of 64 x 32 gives a 32 x 32 part with the mask from x = 32.
    POINT mask = {size.cx / 2, 0};
    SIZE part = size;
    // The mask point and source size count only together with a source point; a source point alone
    // keeps the whole bitmap's size.
    if (srcPt != nullptr) {
        src = *srcPt;
        if (srcSize != nullptr)
            part = *srcSize;
        if (maskPt != nullptr)
            mask = *maskPt;
    } else if (masked) {
        part.cx = size.cx / 2;
    }
    // A part of zero width would keep the tile loop from ever advancing; a masked bitmap 1 pixel
    // wide gets there, as 1 / 2 is 0.
    if (part.cx <= 0 || part.cy <= 0)
        return;

    int saved = 0;
    // Without both dimensions there is no clipping, and saved stays 0 so that nothing is restored
    // at the end.
    if (w != 0 && h != 0) {
        saved = ::SaveDC(target);
        ::IntersectClipRect(target, x, y, x + w, y + h);
    }
    kel::MemoryDC mem(target);
    kel::SelectGuard sel(mem.Get(), m_hObject);
    kel::PaletteGuard targetPalette(target, m_hPalette.Get(), m_bPaletteBackground != FALSE);
    kel::PaletteGuard memPalette(mem.Get(), m_hPalette.Get(), m_bPaletteBackground != FALSE);
    if (m_hPalette) {
        ::RealizePalette(target);
        ::RealizePalette(mem.Get());
    }

    auto blitAt = [&](int dx, int dy, int cw, int ch) {
        // The raster operation set by SetRop applies to unmasked copies only.
        if (!masked) {
            ::BitBlt(target, dx, dy, cw, ch, mem.Get(), src.x, src.y, m_Rop);
            return;
        }
        // Through a scratch copy of the target: AND the mask, OR the image.
        kel::BitmapHandle scratch(::CreateCompatibleBitmap(target, cw, ch));
        kel::MemoryDC work(target);
        if (!scratch || !work)
            return;
        // White mask pixels keep the target and black ones clear it, so the image must be black
        // outside its shape: target 0x55 AND 0xFF OR 0 stays 0x55, while 0x55 AND 0 OR 0xC0 gives
        // 0xC0.
        kel::SelectGuard selWork(work.Get(), scratch.Get());
        ::BitBlt(work.Get(), 0, 0, cw, ch, target, dx, dy, SRCCOPY);
        ::BitBlt(work.Get(), 0, 0, cw, ch, mem.Get(), mask.x, mask.y, SRCAND);
        ::BitBlt(work.Get(), 0, 0, cw, ch, mem.Get(), src.x, src.y, SRCPAINT);
        ::BitBlt(target, dx, dy, cw, ch, work.Get(), 0, 0, SRCCOPY);
    };

    if ((flags & kQVDrawTile) != 0 && w > 0 && h > 0) {
        // Whole tiles are drawn and the clip set above trims the overhang: with w = 100 and parts
        // of 32, tiles start at 0, 32, 64 and 96, the last reaching 128.
        for (int ty = y; ty < y + h; ty += part.cy)
            for (int tx = x; tx < x + w; tx += part.cx)
                blitAt(tx, ty, part.cx, part.cy);
    } else if ((flags & kQVDrawStretch) != 0 && w > 0 && h > 0) {
        // Unlike blitAt, this combines mask and image directly on the target.
        if (masked) {
            ::StretchBlt(target, x, y, w, h, mem.Get(), mask.x, mask.y, part.cx, part.cy, SRCAND);
            ::StretchBlt(target, x, y, w, h, mem.Get(), src.x, src.y, part.cx, part.cy, SRCPAINT);
        } else {
            ::StretchBlt(target, x, y, w, h, mem.Get(), src.x, src.y, part.cx, part.cy, m_Rop);
        }
    } else {
        int dx = x;
        int dy = y;
        // With w = 0 the picture is centred on x itself: a part 32 wide starts at x - 16.
        if ((flags & kQVDrawCentreX) != 0)
            dx += (w - part.cx) / 2;
        if ((flags & kQVDrawCentreY) != 0)
            dy += (h - part.cy) / 2;
        blitAt(dx, dy, part.cx, part.cy);
    }

    if (saved != 0)
        ::RestoreDC(target, saved);
}

void CQVBitmap::DrawInclusive(CDC* dc, const RECT* rect, UINT flags) const
{
    if (dc == nullptr)
        return;
    RECT area = {};
    if (rect != nullptr)
        area = *rect;
    else if (HWND wnd = ::WindowFromDC(dc->GetSafeHdc()))
        ::GetClientRect(wnd, &area);
    else
        return;
    // The edges are inclusive, hence the + 1: left 0 and right 99 make a width of 100.
    Draw(dc, area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1, flags);
}

// The palette stays selected in the caller's DC after the return, so the caller must select
// another before this object drops it.
UINT CQVBitmap::RealizePaletteIn(CDC* dc) const
{
    if (dc == nullptr || !m_hPalette)
        return 0;
    ::SelectPalette(dc->GetSafeHdc(), m_hPalette.Get(), m_bPaletteBackground);
    return ::RealizePalette(dc->GetSafeHdc());
}

UINT CQVBitmap::RealizePaletteIn(CWnd* wnd) const
{
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr || !m_hPalette)
        return 0;
    kel::WindowDC dc(wnd->GetSafeHwnd());
    kel::PaletteGuard selPal(dc.Get(), m_hPalette.Get(), m_bPaletteBackground != FALSE, true);
    return ::RealizePalette(dc.Get());
}

void CQVBitmap::DrawFramed(CDC* dc, const RECT& rect, int inflate, BOOL drawCentre) const
{
    SIZE size = {};
    if (dc == nullptr || !GetSize(&size))
        return;
    // Each side moves outwards by inflate: 10 to 50 with inflate 2 becomes 8 to 52, and a negative
    // value shrinks the area.
    const kel::QVRect area{rect.left - inflate, rect.top - inflate, rect.right + inflate, rect.bottom + inflate};
    const HDC target = dc->GetSafeHdc();
    kel::MemoryDC mem(target);
    kel::SelectGuard sel(mem.Get(), m_hObject);
    for (const kel::CellBlit& step : kel::PlanNineCells(size.cx, size.cy, area, drawCentre != FALSE)) {
        // An untiled cell is copied once without scaling; a tiled one is split into steps that
        // repeat its source over the destination.
        if (!step.tiled) {
            ::BitBlt(target, step.dst.left, step.dst.top, step.dst.Width(), step.dst.Height(), mem.Get(),
                     step.src.left, step.src.top, m_Rop);
            continue;
        }
        for (const kel::CellBlit& tile : kel::TileSteps(step))
            ::BitBlt(target, tile.dst.left, tile.dst.top, tile.dst.Width(), tile.dst.Height(), mem.Get(),
                     tile.src.left, tile.src.top, m_Rop);
    }
}
