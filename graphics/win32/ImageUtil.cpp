/*
 * Turns encoded picture data into GDI bitmaps and carries bitmaps on to a DC, a window region, the
 * clipboard or a .bmp file. Loading runs from a resource or file to a block of bytes, then to
 * DecodeImageInMemory, which picks a decoder by signature and settles a palette through
 * ResolvePalette. Regions come from a 16-bit section made by CreateDIBSectionEx and filled by
 * CopyBitmap. Saving hands the global block of BitmapToPackedDIB to SaveDIBToFile. The functions
 * share no state: temporary GDI objects sit in owning wrappers, and Release passes a finished one
 * to the caller.
 */
#include "graphics/win32/ImageUtil.h"

#include <cstdlib>
#include <cstring>

#include "base/LittleEndian.h"
#include "graphics/BmpImage.h"
#include "graphics/win32/CodecBinders.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "graphics/win32/QVGifFile.h"
#include "graphics/RegionRuns.h"
#include "graphics/Rgb565.h"
#include "base/win32/RectConvert.h"

namespace kel {

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>* out)
{
    out->clear();
    if (!path) return false;
    KernelHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // The cap keeps the size within both the DWORD that ReadFile takes and the int that
    // DecodeImageInMemory takes.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
    try {
        out->resize(static_cast<std::size_t>(size.QuadPart));
    } catch (...) {
        return false;
    }
    DWORD read = 0;
    // An empty file skips the read and counts as success with an empty vector. A short read
    // empties the vector, so a caller never sees half a file.
    if (!out->empty() && (!ReadFile(file.Get(), out->data(), static_cast<DWORD>(out->size()), &read, nullptr) ||
                          read != out->size())) {
        out->clear();
        return false;
    }
    return true;
}

bool ReadResource(HMODULE module, const char* name, const char* type, WORD language, const std::uint8_t** data,
                  DWORD* size)
{
    // FindResourceExA wants the type before the name, the reverse of this function's own
    // parameters. The bytes handed back lie in the loaded module itself: they are read-only, must
    // not be freed and are valid only while the module stays loaded.
    HRSRC res = FindResourceExA(module, type, name, language);
    if (!res) return false;
    HGLOBAL loaded = LoadResource(module, res);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return false;
    *data = static_cast<const std::uint8_t*>(bytes);
    *size = SizeofResource(module, res);
    return *size != 0;
}

HBITMAP CreateDibFromBmpBytes(const std::uint8_t* data, std::size_t length)
{
    BmpImage bmp;
    if (ParseBmpImage(data, length, &bmp) != BmpError::kNone) return nullptr;
    void* bits = nullptr;
    // With DIB_RGB_COLORS the section needs no device: no screen DC is asked for.
    BitmapHandle section(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(bmp.info.data()),
                                          DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return nullptr;
    // The rows go over unchanged because the section was made from the same header, so row order
    // and padding already agree. The product is formed in size_t to keep it from wrapping at 32
    // bits.
    std::memcpy(bits, data + bmp.pixelOffset, static_cast<std::size_t>(bmp.rowBytes) * bmp.rows);
    return section.Release();
}

HBITMAP CreateScreenBitmapFromBmpBytes(const std::uint8_t* data, std::size_t length)
{
    BmpImage bmp;
    if (ParseBmpImage(data, length, &bmp) != BmpError::kNone) return nullptr;
    // A core header is converted by the parser, one bit may become a
    // monochrome bitmap, and top-down rows are turned by the system's reader
    // in its own way: it keeps those.
    constexpr std::size_t kInfoHeaderAt = 14;
    // The info header follows the 14-byte file header, and its first field is its own size. A core
    // header says 12 there, less than the 40 of BITMAPINFOHEADER, and is turned away.
    if (ReadU32LE(data + kInfoHeaderAt) < sizeof(BITMAPINFOHEADER) || bmp.height < 0) return nullptr;
    if (bmp.bitCount < 4 || (bmp.compression != BI_RGB && bmp.compression != BI_BITFIELDS)) return nullptr;
    const int rows = static_cast<int>(bmp.rows);
    WindowDC screen;
    BitmapHandle image(CreateCompatibleBitmap(screen.Get(), bmp.width, rows));
    if (!image) return nullptr;
    // SetDIBits returns the number of rows it set, so anything other than the full count is a
    // failure, and the half-filled bitmap is deleted by its wrapper.
    if (SetDIBits(screen.Get(), image.Get(), 0, static_cast<UINT>(rows), data + bmp.pixelOffset,
                  reinterpret_cast<const BITMAPINFO*>(bmp.info.data()), DIB_RGB_COLORS) != rows)
        return nullptr;
    return image.Release();
}

// Takes over both handles. Without a palette the decoded bitmap comes back untouched; with one,
// the source is deleted and the caller gets the copy, or null if the copy could not be created.
HBITMAP ResolvePalette(HBITMAP decoded, HPALETTE palette, int width, int height)
{
    PaletteHandle pal(palette);
    if (!decoded || !pal) return decoded;
    BitmapHandle src(decoded);
    WindowDC screen;
    BitmapHandle copy(CreateCompatibleBitmap(screen.Get(), width, height));
    if (!copy) return nullptr;
    CopyBitmap(copy.Get(), src.Get(), pal.Get(), nullptr, nullptr);
    return copy.Release();
}

// Joins the runs batch by batch: each batch becomes a region of its own through ExtCreateRegion
// and is then OR-ed into the result. If no pixel differs from the key there are no batches, and
// the result is null rather than an empty region.
HRGN RegionFromRgb565Section(const std::uint16_t* bits, int width, int height, std::uint16_t key565)
{
    const std::vector<QVRect> runs = FindOpaqueRuns(bits, width, height, Rgb565Stride(width), key565);
    RegionHandle result;
    // One buffer serves all batches, header first and rectangles after it, so a batch must never
    // hold more rectangles than kRegionBufferBytes has room for.
    std::vector<BYTE> buffer(kRegionBufferBytes);
    for (const RegionBatch& batch : BatchRegionRects(runs)) {
        auto* rd = reinterpret_cast<RGNDATA*>(buffer.data());
        rd->rdh.dwSize = sizeof(RGNDATAHEADER);
        rd->rdh.iType = RDH_RECTANGLES;
        rd->rdh.nCount = static_cast<DWORD>(batch.rects.size());
        rd->rdh.nRgnSize = 0;
        rd->rdh.rcBound = ToWinRect(batch.bound);
        auto* rects = reinterpret_cast<RECT*>(rd->Buffer);
        for (std::size_t i = 0; i < batch.rects.size(); ++i)
            rects[i] = ToWinRect(batch.rects[i]);
        RegionHandle part(ExtCreateRegion(nullptr, batch.DataBytes(), rd));
        if (!part) return nullptr;
        // The first part becomes the result itself, because CombineRgn needs a destination region
        // that already exists.
        if (!result) result = std::move(part);
        else CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR);
    }
    return result.Release();
}

} // namespace kel

using namespace kel;

HBITMAP DecodeImageInMemory(const void* data, int size)
{
    // Six bytes is the longest signature compared below, so the indexes 0 to 5 need no further
    // length check.
    if (!data || size < 6) return nullptr;
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p[0] == 'B' && p[1] == 'M') return CreateDibFromBmpBytes(p, static_cast<std::size_t>(size));
    HBITMAP bmp = nullptr;
    HPALETTE pal = nullptr;
    int w = 0, h = 0;
    bool ok = false;
    if (p[0] == 'G' && p[1] == 'I' && p[2] == 'F' && p[3] == '8' && (p[4] == '7' || p[4] == '9') && p[5] == 'a') {
        CQVGifFile gif;
        ok = gif.LoadFromMem(data, size, CQVGifFile::kFromSignature) == CQVGifFile::kLoaded &&
             gif.GetNextImage(nullptr, nullptr, &w, &h, &bmp, nullptr, nullptr, &pal, nullptr, nullptr) == 1;
    } else if (p[1] == 'P' && p[2] == 'N' && p[3] == 'G' && p[4] == '\r' && p[5] == '\n') {
        ok = QVPng::LoadPNGFromMem(data, size, &bmp, &pal, &w, &h) != 0;
    } else {
        ok = QVJpg::LoadJpgFromMem(data, size, &bmp, &pal, &w, &h) != 0;
    }
    // Whatever the decoder handed over is ours, also when it failed.
    BitmapHandle image(bmp);
    PaletteHandle palette(pal);
    if (!ok || !image) return nullptr;
    // Release on both wrappers hands the pair to ResolvePalette, which deletes the palette and
    // replaces the bitmap. Keeping either one here would delete it twice.
    return palette ? ResolvePalette(image.Release(), palette.Release(), w, h) : image.Release();
}

HBITMAP LoadBitmapFromResourceOrFile(HMODULE module, const char* name, const char* type, WORD language)
{
    if (module) {
        const std::uint8_t* bytes = nullptr;
        DWORD size = 0;
        if (!ReadResource(module, name, type, language, &bytes, &size)) return nullptr;
        // A size beyond the int range turns negative in the cast and is refused by the minimum
        // length check in DecodeImageInMemory.
        return DecodeImageInMemory(bytes, static_cast<int>(size));
    }
    std::vector<std::uint8_t> bytes;
    // Type and language play no part for a file. An empty file reads successfully but is then
    // refused by the decoder for its length.
    if (!ReadWholeFile(name, &bytes) || bytes.size() > 0x7FFFFFFF) return nullptr;
    return DecodeImageInMemory(bytes.data(), static_cast<int>(bytes.size()));
}

HBITMAP CreateDIBSectionEx(int width, int height, int bitsPerPixel, void** bits)
{
    int colors = 0;
    switch (bitsPerPixel) {
    case 1: colors = 2; break;
    case 2: colors = 4; break;
    case 4: colors = 16; break;
    case 8: colors = 256; break;
    case 16: case 24: case 32: break;
    default: return nullptr;
    }
    if (width <= 0 || height <= 0) return nullptr;
    const std::uint32_t rowBytes = DibRowBytes(width, static_cast<std::uint32_t>(bitsPerPixel));
    if (rowBytes == 0) return nullptr;
    // The block has room for 256 colours whatever the depth, so one layout serves the largest
    // colour table as well as the three masks of 16-bit sections.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(block.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = width;
    // The negative height makes the section top-down: the first row in memory is the top of the
    // picture, the order in which RegionFromRgb565Section is given its rows.
    bi->bmiHeader.biHeight = -height;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    bi->bmiHeader.biSizeImage = rowBytes * static_cast<std::uint32_t>(height);
    if (bitsPerPixel == 16) {
        // RGB565 masks; biClrUsed stays 0 so that nothing past them is read.
        bi->bmiHeader.biCompression = BI_BITFIELDS;
        auto* masks = reinterpret_cast<DWORD*>(bi->bmiColors);
        masks[0] = 0xF800;
        masks[1] = 0x07E0;
        masks[2] = 0x001F;
    } else if (colors) {
        PALETTEENTRY entries[256] = {};
        // The stock palette normally has 20 colours, so for 8 bits n is 20 and entries 20 to 255
        // stay black from the zeroed block. PALETTEENTRY and RGBQUAD order their channels
        // differently, hence the copy field by field.
        const UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0,
                                         static_cast<UINT>(colors), entries);
        for (UINT i = 0; i < n; ++i)
            bi->bmiColors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
        bi->bmiHeader.biClrUsed = static_cast<DWORD>(colors);
    }
    void* p = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &p, nullptr, 0);
    if (!section) return nullptr;
    if (bits) *bits = p;
    else if (p) std::memset(p, 0, bi->bmiHeader.biSizeImage);
    return section;
}

// GetObjectA fills in nothing for a handle that is no bitmap. The result is then 0 and the outputs
// keep their old values, so callers must test it before using the sizes. Either output may be
// null.
int GetBitmapSize(HBITMAP bitmap, int* width, int* height)
{
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(bm), &bm)) return 0;
    if (width) *width = bm.bmWidth;
    if (height) *height = bm.bmHeight;
    return 1;
}

void FreeGlobalHandle(HGLOBAL handle)
{
    if (handle) GlobalFree(handle);
}

// Whether the screen draws through a palette.
static bool ScreenHasPalette()
{
    WindowDC screen;
    return screen && (GetDeviceCaps(screen.Get(), RASTERCAPS) & RC_PALETTE) != 0;
}

// A bitmap can be selected into only one DC at a time, so source and destination must be different
// bitmaps, and neither may be selected elsewhere during the call.
int CopyBitmap(HBITMAP dst, HBITMAP src, HPALETTE palette, const RECT* srcRect, const RECT* dstRect)
{
    int sw = 0, sh = 0, dw = 0, dh = 0;
    if (!GetBitmapSize(src, &sw, &sh) || !GetBitmapSize(dst, &dw, &dh)) return 0;
    const RECT s = srcRect ? *srcRect : RECT{0, 0, sw, sh};
    const RECT d = dstRect ? *dstRect : RECT{0, 0, dw, dh};
    // Memory DCs made without a DC are the screen's kind: the screen's own DC
    // is asked for only when a palette may need it.
    MemoryDC srcDC, dstDC;
    if (!srcDC || !dstDC) return 0;
    // These guards are declared after the DCs, so they are destroyed first and the bitmaps leave
    // the DCs before those are deleted.
    SelectGuard selSrc(srcDC.Get(), src), selDst(dstDC.Get(), dst);
    const bool paletteDevice = palette && ScreenHasPalette();
    PaletteGuard selPal(srcDC.Get(), paletteDevice ? palette : nullptr);
    if (selPal.Ok()) RealizePalette(srcDC.Get());
    // COLORONCOLOR drops surplus rows and columns instead of blending them, so a shrunken copy
    // holds only colours that were in the source.
    const int oldMode = SetStretchBltMode(dstDC.Get(), COLORONCOLOR);
    BOOL ok;
    // Only the sizes are compared, not the positions: a 16 by 16 part moved elsewhere is still a
    // plain BitBlt.
    if (s.right - s.left != d.right - d.left || s.bottom - s.top != d.bottom - d.top)
        ok = StretchBlt(dstDC.Get(), d.left, d.top, d.right - d.left, d.bottom - d.top, srcDC.Get(), s.left, s.top,
                        s.right - s.left, s.bottom - s.top, SRCCOPY);
    else
        ok = BitBlt(dstDC.Get(), d.left, d.top, d.right - d.left, d.bottom - d.top, srcDC.Get(), s.left, s.top, SRCCOPY);
    SetStretchBltMode(dstDC.Get(), oldMode);
    return ok ? 1 : 0;
}

HBITMAP LoadBitmapFile(HINSTANCE module, const char* fileName)
{
    // With both sizes 0 and no default-size flag, the bitmap keeps the dimensions stored in the
    // file. The caller deletes it.
    return static_cast<HBITMAP>(LoadImageA(module, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

int DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y)
{
    int w = 0, h = 0;
    if (!dc || !GetBitmapSize(bitmap, &w, &h)) return 0;
    MemoryDC mem(dc);
    SelectGuard sel(mem.Get(), bitmap);
    // A one-bit bitmap is painted in the text and background colours the caller has set on dc;
    // other depths keep their own colours.
    return BitBlt(dc, x, y, w, h, mem.Get(), 0, 0, SRCCOPY) ? 1 : 0;
}

// Builds a one-bit mask of the key colour and a work copy whose key pixels are black, then
// combines them with the DC. All scaling to the target size happens before the mask is made;
// mirroring is left to the last blit.
int DrawBitmapKeyedEx(HBITMAP bitmap, COLORREF key, int mode, HDC dc, int x, int y, int w, int h, BOOL grey)
{
    if (mode != 1 && mode != 2) return 0;
    int bw = 0, bh = 0;
    if (!dc || !GetBitmapSize(bitmap, &bw, &bh)) return 0;
    DcColorsGuard colors(dc);
    // These colours decide how the one-bit mask lands on dc: 1 bits, the key pixels, become white
    // and 0 bits become the text colour. Mode 2 never draws the mask, so grey has no effect there.
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, grey ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
    // One zero resets both sizes: w 40 and h 0 on a 16 by 16 bitmap draw it at 16 by 16.
    if (w == 0 || h == 0) {
        w = bw;
        h = bh;
    }
    const int ww = w < 0 ? -w : w, wh = h < 0 ? -h : h;

    HWND desktop = GetDesktopWindow();
    WindowDC desk(desktop);
    MemoryDC srcDC(desk.Get()), workDC(desk.Get()), maskDC(desk.Get());
    BitmapHandle work(CreateCompatibleBitmap(desk.Get(), ww, wh));
    BitmapHandle mask(CreateBitmap(ww, wh, 1, 1, nullptr));
    if (!srcDC || !workDC || !maskDC || !work || !mask) return 0;
    // Destruction runs backwards from here: the guards take the bitmaps out, then the bitmaps go,
    // then the DCs. GDI will not delete a bitmap that is still selected.
    SelectGuard selSrc(srcDC.Get(), bitmap), selWork(workDC.Get(), work.Get()), selMask(maskDC.Get(), mask.Get());
    SetMapMode(workDC.Get(), MM_TEXT);
    SetMapMode(maskDC.Get(), MM_TEXT);
    if (ww != bw || wh != bh) {
        // Blended pixels would no longer equal the key exactly and would show up as a fringe, so
        // the stretch must not mix colours.
        SetStretchBltMode(workDC.Get(), COLORONCOLOR);
        StretchBlt(workDC.Get(), 0, 0, ww, wh, srcDC.Get(), 0, 0, bw, bh, SRCCOPY);
    } else {
        BitBlt(workDC.Get(), 0, 0, ww, wh, srcDC.Get(), 0, 0, SRCCOPY);
    }
    // Mask: key pixels 1; then key pixels of the work copy made black.
    SetBkColor(workDC.Get(), key);
    SetTextColor(workDC.Get(), RGB(0, 0, 0));
    // In a blit from colour to one bit, pixels equal to the source DC's background colour become 1
    // and the rest 0. This is why the key is set as background just before.
    BitBlt(maskDC.Get(), 0, 0, ww, wh, workDC.Get(), 0, 0, SRCCOPY);
    SetBkColor(workDC.Get(), RGB(0, 0, 0));
    SetTextColor(workDC.Get(), RGB(255, 255, 255));
    // Going back to colour, mask 1 now turns black and 0 white. The AND therefore blackens key
    // pixels and leaves the others as they are.
    BitBlt(workDC.Get(), 0, 0, ww, wh, maskDC.Get(), 0, 0, SRCAND);

    const bool same = w == ww && h == wh;
    auto blit = [&](HDC from, DWORD rop) {
        if (same) BitBlt(dc, x, y, w, h, from, 0, 0, rop);
        else StretchBlt(dc, x, y, w, h, from, 0, 0, ww, wh, rop);
    };
    if (mode == 1) {
        // White AND leaves the DC alone under key pixels, and black clears it under the picture,
        // ready for the OR. With grey, a black picture pixel over white ends as the grey text
        // colour: 255 AND 109 is 109, and OR 0 keeps it.
        blit(maskDC.Get(), SRCAND);
        blit(workDC.Get(), SRCPAINT);
    } else {
        blit(workDC.Get(), SRCINVERT);
    }
    return 1;
}

HBITMAP GetClipboardBitmap()
{
    if (!OpenClipboard(nullptr)) return nullptr;
    HBITMAP bmp = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    CloseClipboard();
    return bmp;
}

int SetClipboardBitmap(HBITMAP bitmap)
{
    if (!OpenClipboard(nullptr)) return 0;
    EmptyClipboard();
    // Once this succeeds the system owns the bitmap, and the caller must not delete it. A null
    // bitmap only empties the clipboard and returns 0.
    const bool ok = bitmap && SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
    return ok ? 1 : 0;
}

// Asks GetDIBits twice: first without a buffer to learn the image size, then again to fill the
// block after it has grown to header, colour table and rows. The caller frees the block with
// GlobalFree.
HGLOBAL BitmapToPackedDIB(HBITMAP bitmap, DWORD compression, HPALETTE palette)
{
    if (compression == BI_BITFIELDS) return nullptr;
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(bm), &bm)) return nullptr;
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
    bi.biCompression = compression;
    // An 8-bit bitmap gets 256 table entries, so its rows start at 40 + 1024 = 1064 bytes; a
    // 24-bit one has no table and starts at 40.
    const DWORD colors = bi.biBitCount <= 8 ? (1u << bi.biBitCount) : 0;
    const DWORD headerBytes = bi.biSize + colors * sizeof(RGBQUAD);

    WindowDC screen;
    if (!screen) return nullptr;
    HPALETTE pal = palette ? palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    PaletteGuard selPal(screen.Get(), pal);
    RealizePalette(screen.Get());

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, headerBytes);
    if (!block) {
        return nullptr;
    }
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *info = bi;
    GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(info),
              DIB_RGB_COLORS);
    bi = *info;
    GlobalUnlock(block);
    // If the driver reports no size it is worked out from rows padded to 32 bits: 5 pixels of 24
    // bits are 120 bits, rounded up to 128, or 16 bytes. Compressed data can outgrow plain rows,
    // so it gets half as much again.
    if (bi.biSizeImage == 0) {
        bi.biSizeImage = static_cast<DWORD>(((bi.biBitCount * bi.biWidth + 31) & ~31) / 8 * bm.bmHeight);
        if (compression != BI_RGB) bi.biSizeImage = bi.biSizeImage * 3 / 2;
    }
    // The block is unlocked by now, as it may move. A failed GlobalReAlloc leaves the old block
    // allocated, which is why it is freed separately.
    HGLOBAL grown = GlobalReAlloc(block, headerBytes + bi.biSizeImage, GMEM_MOVEABLE);
    if (!grown) {
        GlobalFree(block);
        return nullptr;
    }
    block = grown;
    info = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *info = bi;
    const int rows = GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(bm.bmHeight),
                               reinterpret_cast<BYTE*>(info) + headerBytes, reinterpret_cast<BITMAPINFO*>(info),
                               DIB_RGB_COLORS);
    GlobalUnlock(block);
    if (rows == 0) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

int SaveDIBToFile(const char* path, HGLOBAL packedDib)
{
    if (!path || !packedDib) return 0;
    const SIZE_T total = GlobalSize(packedDib);
    const auto* dib = static_cast<const std::uint8_t*>(GlobalLock(packedDib));
    if (!dib) return 0;
    const std::uint32_t headerBytes = PackedDibHeaderBytes(dib, total);
    int ok = 0;
    // The header is checked before the file is opened, because CREATE_ALWAYS would empty an
    // existing file even for a block that cannot be saved.
    if (headerBytes) {
        KernelHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) {
            const std::vector<std::uint8_t> head = MakeBmpFileHeader(static_cast<std::uint32_t>(total), headerBytes).Bytes();
            auto put = [&](const void* p, DWORD n) {
                DWORD written = 0;
                return WriteFile(file.Get(), p, n, &written, nullptr) && written == n;
            };
            // The 14-byte file header goes out as the two signature bytes and the remaining 12.
            // After that the packed DIB follows unchanged, since a .bmp file has the same layout
            // from there on.
            ok = put(head.data(), 2) && put(head.data() + 2, 12);
            std::size_t at = 0;
            for (std::uint32_t n : PlanChunkedWrites(static_cast<std::uint32_t>(total))) {
                if (!ok) break;
                ok = put(dib + at, n);
                at += n;
            }
        }
    }
    GlobalUnlock(packedDib);
    return ok ? 1 : 0;
}

int LoadDialogTemplate(void** out, HMODULE module, const char* templateName)
{
    if (!out) return 0;
    *out = nullptr;
    HRSRC res = FindResourceA(module, templateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = res ? LoadResource(module, res) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = res ? SizeofResource(module, res) : 0;
    if (!bytes || !size) return 0;
    // Resource memory is read-only, so the caller gets a copy that it can edit before creating the
    // dialog.
    void* copy = std::malloc(size);
    if (!copy) return 0;
    std::memcpy(copy, bytes, size);
    *out = copy;
    return static_cast<int>(size);
}

int GetBitmapDIB(HBITMAP bitmap, BITMAPINFOHEADER** header, void** bits)
{
    if (!header) return 0;
    *header = nullptr;
    if (bits) *bits = nullptr;
    // A DC from CreateDCA must be deleted rather than released, so it is handed to a MemoryDC
    // instead of a WindowDC.
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!display) return 0;
    MemoryDC owner = MemoryDC::Adopt(display);
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof(bi);
    std::vector<BYTE> probe(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    std::memcpy(probe.data(), &bi, sizeof(bi));
    // With a bit count of 0, GetDIBits fills in only the header that describes the bitmap and
    // leaves the colour table out.
    if (!GetDIBits(display, bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(probe.data()), DIB_RGB_COLORS))
        return 0;
    std::memcpy(&bi, probe.data(), sizeof(bi));
    DWORD colors = bi.biClrUsed ? bi.biClrUsed : (bi.biBitCount <= 8 ? (1u << bi.biBitCount) : 0);
    if (colors > 256) colors = 256;
    // Plain RGB spares the caller the colour masks: no mask table then stands between header and
    // rows, and 16-bit pixels arrive as 5-5-5.
    if (bi.biBitCount == 16 || bi.biBitCount == 32) bi.biCompression = BI_RGB;
    const std::size_t headBytes = sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD);
    auto* head = static_cast<BITMAPINFOHEADER*>(std::calloc(1, headBytes + 3 * sizeof(DWORD)));
    if (!head) return 0;
    *head = bi;
    if (bits) {
        if (head->biSizeImage == 0)
            head->biSizeImage = DibRowBytes(bi.biWidth, bi.biBitCount) * static_cast<DWORD>(bi.biHeight < 0 ? -bi.biHeight : bi.biHeight);
        void* rows = std::malloc(head->biSizeImage ? head->biSizeImage : 1);
        if (!rows || !GetDIBits(display, bitmap, 0, static_cast<UINT>(bi.biHeight < 0 ? -bi.biHeight : bi.biHeight), rows,
                                reinterpret_cast<BITMAPINFO*>(head), DIB_RGB_COLORS)) {
            std::free(rows);
            std::free(head);
            return 0;
        }
        *bits = rows;
    } else {
        GetDIBits(display, bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(head), DIB_RGB_COLORS);
        // The call above may write its own compression into the header; the value chosen earlier
        // is put back so that both branches report the same format.
        head->biCompression = bi.biCompression;
    }
    *header = head;
    return 1;
}

HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key)
{
    int w = 0, h = 0;
    if (!GetBitmapSize(bitmap, &w, &h) || w <= 0 || h <= 0) return nullptr;
    void* bits = nullptr;
    BitmapHandle section(CreateDIBSectionEx(w, h, 16, &bits));
    if (!section || !bits || !CopyBitmap(section.Get(), bitmap, nullptr, nullptr, nullptr)) return nullptr;
    // GDI may still hold the copy in its batch. Reading the section's memory before the flush
    // could find old pixels.
    GdiFlush();
    // Picture and key are compared after both have been reduced to 16 bits, so close colours count
    // as equal: red 255 and red 250 both become 31 in five bits.
    return RegionFromRgb565Section(static_cast<const std::uint16_t*>(bits), w, h, ColorToRGB565(key));
}

HRGN BitmapToRegionInBand(HBITMAP bitmap, COLORREF key, int band)
{
    int w = 0, h = 0;
    if (!GetBitmapSize(bitmap, &w, &h) || w <= 0 || h <= 0) return nullptr;
    HRGN cut = BitmapToRegion(bitmap, key);
    // A band of 0 makes the inner rectangle the whole picture, so nothing is cut.
    if (band < 0) band = 0;
    if (2 * band >= w || 2 * band >= h) return cut;  // the band covers the whole picture
    // For a picture of 100 by 60 and a band of 10 this is the rectangle from (10, 10) to (90, 50),
    // right and bottom edges excluded.
    RegionHandle inside(CreateRectRgn(band, band, w - band, h - band));
    if (!inside) return cut;
    // A null cut is what a picture entirely in the key colour gives; the inner rectangle is then
    // the whole region.
    if (cut == nullptr) return inside.Release();
    CombineRgn(cut, cut, inside.Get(), RGN_OR);
    return cut;
}
