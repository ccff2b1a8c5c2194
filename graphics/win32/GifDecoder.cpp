/*
 * Decodes GIF data image by image behind an opaque handle and hands the results out as GDI bitmaps
 * with palettes, or as raw index records. A handle is a heap Decoder that joins the reader to the
 * image being delivered and its palette. GetNextImage advances the reader, picks a palette and
 * moves the pixels into a DIB section; GetNextRawFrameData advances the same reader, so the two
 * share one position in the stream. CQVGifDecoder owns one handle, and DecodeImageData uses it to
 * take the first image of a GIF, passing BMP data to the BMP parser instead.
 */
#include "graphics/win32/GifDecoder.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "graphics/GifReader.h"
#include "graphics/win32/ImageUtil.h"

namespace kel::gifdec {

namespace {

// State behind one handle. hasCurrent is set only while `current` holds pixels that have not yet
// been moved into a bitmap; `palette` is replaced with each image that GetNextImage reads.
struct Decoder {
    GifReader reader;
    GifImage current;
    bool hasCurrent = false;
    std::vector<PALETTEENTRY> palette; // palette of the current image
};

Decoder* From(QVGifHandle h) { return static_cast<Decoder*>(h); }

std::vector<PALETTEENTRY> EntriesFromRgb(const std::vector<std::uint8_t>& rgb)
{
    // Three bytes make one entry, and the division drops an incomplete triple at the end: 7 bytes
    // give 2 entries.
    std::vector<PALETTEENTRY> e(rgb.size() / 3);
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = PALETTEENTRY{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 0};
    return e;
}

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries)
{
    if (entries.empty() || entries.size() > 256) return nullptr;
    // LOGPALETTE already contains one entry, so the block has room for one more than is used.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    std::memcpy(lp->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(lp);
}

std::vector<PALETTEENTRY> SystemPalette()
{
    std::vector<PALETTEENTRY> e(256);
    WindowDC screen;
    // Without a screen DC, or when the call reports no entries, the vector shrinks to empty.
    // MakePalette then returns null and GetNextImage fails.
    const UINT n = screen ? GetSystemPaletteEntries(screen.Get(), 0, 256, e.data()) : 0;
    e.resize(n);
    return e;
}

// The 8-bit top-down DIB section of the current image; consumes its pixels.
HBITMAP MakeCurrentBitmap(Decoder* d)
{
    if (!d->hasCurrent || d->palette.empty() || d->current.width <= 0 || d->current.height <= 0) return nullptr;
    const std::size_t colors = d->palette.size();
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(block.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = d->current.width;
    // A negative height makes the section top-down, so the index rows can be copied in one block
    // without flipping them.
    bi->bmiHeader.biHeight = -d->current.height;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 8;
    bi->bmiHeader.biCompression = BI_RGB;
    bi->bmiHeader.biClrUsed = static_cast<DWORD>(colors);
    bi->bmiHeader.biClrImportant = static_cast<DWORD>(colors);
    // RGBQUAD stores blue first while PALETTEENTRY stores red first, so the fields are matched by
    // name rather than copied as a block.
    for (std::size_t i = 0; i < colors; ++i)
        bi->bmiColors[i] = RGBQUAD{d->palette[i].peBlue, d->palette[i].peGreen, d->palette[i].peRed, 0};
    void* bits = nullptr;
    BitmapHandle bmp(CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bmp || !bits) return nullptr;
    // The single copy needs the reader's rows to carry the same 4-byte padding as the DIB's rows,
    // and the pixel block to be no larger than the section.
    std::memcpy(bits, d->current.pixels.data(), d->current.pixels.size());
    d->current.pixels.clear();
    // The pixels are spent: another call returns null until a further image has been read.
    d->hasCurrent = false;
    return bmp.Release();
}

} // namespace

QVGifHandle LoadGifFromMem(const void* data, int length, int headerFlag)
{
    if (!data || length <= 0) return nullptr;
    auto* d = new (std::nothrow) Decoder;
    if (!d) return nullptr;
    if (!d->reader.Open(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length), headerFlag != 0)) {
        delete d;
        return nullptr;
    }
    return d;
}

QVGifHandle LoadGifFile(const char* path)
{
    std::vector<std::uint8_t> bytes;
    if (!path || !ReadWholeFile(path, &bytes) || bytes.empty()) return nullptr;
    return LoadGifFromMem(bytes.data(), static_cast<int>(bytes.size()), 1);
}

// Deleting null does nothing, so an empty handle may be closed. Bitmaps and palettes already
// handed out belong to the caller and are not affected.
void CloseGifHandle(QVGifHandle h) { delete From(h); }

int GetImageSize(QVGifHandle h, int* width, int* height, COLORREF* background)
{
    Decoder* d = From(h);
    if (!d || !d->reader.IsOpen()) return 0;
    if (width) *width = d->reader.GetWidth();
    if (height) *height = d->reader.GetHeight();
    if (background) *background = d->reader.GetBackgroundColor();
    return 1;
}

int GetGlobalColorIndexTotal(QVGifHandle h, int* backgroundIndex)
{
    Decoder* d = From(h);
    if (!d) return 0;
    if (backgroundIndex) *backgroundIndex = d->reader.GetBackgroundIndex();
    return d->reader.GetGlobalTableSize();
}

int GetGlobalColorIndexData(QVGifHandle h, BYTE* rgb, int size)
{
    Decoder* d = From(h);
    if (!d || !rgb) return 0;
    const std::vector<std::uint8_t>& t = d->reader.GetGlobalTable();
    // `size` is the buffer's capacity in bytes. A buffer that is too small gets nothing rather
    // than part of the table, while an empty table counts as success.
    if (size < 0 || static_cast<std::size_t>(size) < t.size()) return 0;
    if (!t.empty()) std::memcpy(rgb, t.data(), t.size());
    return 1;
}

void Reset(QVGifHandle h)
{
    if (Decoder* d = From(h)) {
        d->reader.Reset();
        // Drops any undelivered image, so CreateCurrentBmp cannot return one from before the
        // reset.
        d->hasCurrent = false;
    }
}

QVGifRawFrame* GetNextRawFrameData(QVGifHandle h)
{
    Decoder* d = From(h);
    if (!d) return nullptr;
    // A local image keeps the handle's `current` and `palette` untouched; only the reader's
    // position moves on.
    GifImage img;
    if (d->reader.ReadNextImage(&img) != GifRead::kImage) return nullptr;
    auto* rec = static_cast<QVGifRawFrame*>(std::calloc(1, sizeof(QVGifRawFrame)));
    if (!rec) return nullptr;
    BYTE* indices = nullptr;
    if (!img.pixels.empty()) {
        indices = static_cast<BYTE*>(std::malloc(img.pixels.size()));
        if (!indices) {
            std::free(rec);
            return nullptr;
        }
        std::memcpy(indices, img.pixels.data(), img.pixels.size());
    }
    // Only the image's own table is turned into a palette here. An image without one gets a null
    // palette and 0 entries, and its indices then refer to the global table, which
    // GetGlobalColorIndexData returns.
    HPALETTE pal = MakePalette(EntriesFromRgb(img.localTable));
    rec->size = sizeof(QVGifRawFrame);
    rec->left = img.left;
    rec->top = img.top;
    rec->width = img.width;
    rec->height = img.height;
    rec->bytesPerRow = img.bytesPerRow;
    rec->transparent = img.transparent ? 1 : 0;
    rec->transparentIndex = img.transparentIndex;
    // A delay of 0 is reported as 50, other values pass unchanged: 120 stays 120.
    rec->delay = img.delayMs ? img.delayMs : 50;
    rec->disposal = img.disposal;
    rec->blockSize = static_cast<std::int32_t>(img.pixels.size());
    rec->paletteEntries = pal ? img.LocalTableSize() : 0;
    rec->palette = pal;
    // The caller now owns three things: the record and the index block, both released with free(),
    // and the palette, a GDI object.
    rec->indices = indices;
    return rec;
}

int GetNextImage(QVGifHandle h, int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                 int* transparentValue, HPALETTE* palette, int* disposal, int* delay)
{
    Decoder* d = From(h);
    if (!d) return 0;
    // Cleared before reading, so a failed read or the end of the stream leaves no image marked as
    // current.
    d->hasCurrent = false;
    const GifRead r = d->reader.ReadNextImage(&d->current);
    if (r == GifRead::kNoImage) return 2;
    if (r == GifRead::kFailed) return 0;
    d->hasCurrent = true;
    const GifImage& img = d->current;
    // The image's own table comes first, then the global one, then the system palette.
    if (!img.localTable.empty()) d->palette = EntriesFromRgb(img.localTable);
    else if (d->reader.GetGlobalTableSize() > 0) d->palette = EntriesFromRgb(d->reader.GetGlobalTable());
    else d->palette = SystemPalette();

    int value = img.transparentIndex;
    if (!d->palette.empty() && img.transparentIndex < d->palette.size()) {
        const PALETTEENTRY& e = d->palette[img.transparentIndex];
        // Packs the transparent entry as a palette-relative COLORREF, blue high and red low: red
        // 255, green 128, blue 0 gives 0x020080FF. When the index lies outside the palette, the
        // bare index is returned instead.
        value = static_cast<int>(0x02000000u | (std::uint32_t{e.peBlue} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peRed);
    }
    const int l = img.left, t = img.top, w = img.width, hgt = img.height, disp = img.disposal;
    const int del = img.delayMs ? img.delayMs : 50;
    const bool trans = img.transparent;
    // Both objects stay in owning wrappers until the end, so a failure frees whatever was made.
    // The pixels are consumed only once the palette exists.
    PaletteHandle pal(MakePalette(d->palette));
    BitmapHandle bmp(pal ? MakeCurrentBitmap(d) : nullptr);
    if (!bmp) {
        d->hasCurrent = false;
        return 0;
    }
    // Outputs are written only from here on, so a result of 0 or 2 leaves the caller's variables
    // unchanged.
    if (left) *left = l;
    if (top) *top = t;
    if (width) *width = w;
    if (height) *height = hgt;
    if (transparent) *transparent = trans ? 1 : 0;
    if (transparentValue) *transparentValue = value;
    if (delay) *delay = del;
    if (disposal) *disposal = disp;
    // An object is released only if the caller asked for it; otherwise its wrapper deletes it on
    // return.
    if (palette) *palette = pal.Release();
    if (bitmap) *bitmap = bmp.Release();
    return 1;
}

HBITMAP CreateCurrentBmp(QVGifHandle h)
{
    Decoder* d = From(h);
    return d ? MakeCurrentBitmap(d) : nullptr;
}

} // namespace kel::gifdec

CQVGifDecoder::~CQVGifDecoder() { Close(); }

int CQVGifDecoder::LoadFile(const char* path)
{
    // The old handle goes first, so a failed load leaves the object empty rather than still
    // showing the previous GIF.
    Close();
    m_hGif = kel::gifdec::LoadGifFile(path);
    return m_hGif ? 0 : 3;
}

int CQVGifDecoder::LoadFromMem(const void* data, int length, int headerFlag)
{
    Close();
    m_hGif = kel::gifdec::LoadGifFromMem(data, length, headerFlag);
    return m_hGif ? 0 : 3;
}

void CQVGifDecoder::Close()
{
    kel::gifdec::CloseGifHandle(m_hGif);
    // Cleared so that a second Close, or the destructor after it, has nothing left to delete.
    m_hGif = nullptr;
}

int CQVGifDecoder::GetNextImage(int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                                int* transparentValue, HPALETTE* palette, int* disposal, int* delay)
{
    if (!m_hGif) return 0;
    return kel::gifdec::GetNextImage(m_hGif, left, top, width, height, bitmap, transparent, transparentValue, palette,
                                     disposal, delay);
}

HBITMAP DecodeImageData(const void* data, int length)
{
    if (!data || length < 6) return nullptr;
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Accepts the signatures GIF87a and GIF89a; the length check above covers these six bytes.
    if (p[0] == 'G' && p[1] == 'I' && p[2] == 'F' && p[3] == '8' && (p[4] == '7' || p[4] == '9') && p[5] == 'a') {
        CQVGifDecoder gif;
        if (gif.LoadFromMem(data, length, 1) != 0) return nullptr;
        int w = 0, h = 0;
        HBITMAP bmp = nullptr;
        HPALETTE pal = nullptr;
        // Both a failed image (0) and a GIF without images (2) end in null. The position,
        // transparency and timing are not needed for a still picture.
        if (gif.GetNextImage(nullptr, nullptr, &w, &h, &bmp, nullptr, nullptr, &pal, nullptr, nullptr) != 1)
            return nullptr;
        return pal ? kel::ResolvePalette(bmp, pal, w, h) : bmp;
    }
    if (p[0] == 'B' && p[1] == 'M') return kel::CreateDibFromBmpBytes(p, static_cast<std::size_t>(length));
    return nullptr;
}

HBITMAP LoadGifData(HMODULE module, const char* name, const char* type, WORD language)
{
    if (module) {
        const std::uint8_t* bytes = nullptr;
        DWORD size = 0;
        if (!kel::ReadResource(module, name, type, language, &bytes, &size)) return nullptr;
        return DecodeImageData(bytes, static_cast<int>(size));
    }
    // Without a module, `name` is a file path; `type` and `language` are ignored.
    std::vector<std::uint8_t> bytes;
    if (!name || !kel::ReadWholeFile(name, &bytes)) return nullptr;
    return DecodeImageData(bytes.data(), static_cast<int>(bytes.size()));
}
