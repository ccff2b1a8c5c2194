/*
 * Builds window regions from a bitmap's key pixel, turns .bmp bytes into DIB sections and sets up
 * 32-bit sections. For a region, the bitmap is first copied into a 16-bit section so that pixels
 * can be compared as raw words. The two loaders only obtain the bytes; CreateDibFromBmpBytes does
 * the parsing.
 */
#include "graphics/win32/GdiUtil.h"

#include <vector>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"

using namespace kel;

HRGN BitmapToRegionByKey(HBITMAP bitmap, int keyX, int keyY)
{
    int w = 0, h = 0;
    if (!bitmap || !GetBitmapSize(bitmap, &w, &h) || w <= 0 || h <= 0) return nullptr;
    if (keyX < 0) keyX = w - 1;
    if (keyY < 0) keyY = h - 1;
    if (keyX >= w || keyY >= h) return nullptr;
    void* bits = nullptr;
    BitmapHandle section(CreateDIBSectionEx(w, h, 16, &bits));
    if (!section || !bits || !CopyBitmap(section.Get(), bitmap, nullptr, nullptr, nullptr)) return nullptr;
    // GDI may still hold the copy in its batch, so it has to be flushed before the section's
    // memory is read directly.
    GdiFlush();
    const auto* px = static_cast<const std::uint16_t*>(bits);
    // Rows are padded to 4 bytes, so the stride in 16-bit units is the rounded byte width halved:
    // w = 5 gives 10 bytes, rounded to 12, hence 6 words per row.
    const std::uint16_t key = px[static_cast<std::size_t>(keyY) * static_cast<std::size_t>(((w * 2 + 3) & ~3) / 2) +
                                static_cast<std::size_t>(keyX)];
    return RegionFromRgb565Section(px, w, h, key);
}

HBITMAP CreateDibSectionFromBmpImage(const void* data, int length)
{
    if (!data || length < 6) return nullptr;
    return CreateDibFromBmpBytes(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length));
}

HBITMAP LoadDibSectionFromResourceOrFile(HMODULE module, const char* name, const char* type, WORD language)
{
    if (module) {
        const std::uint8_t* bytes = nullptr;
        DWORD size = 0;
        if (!ReadResource(module, name, type, language, &bytes, &size)) return nullptr;
        return CreateDibFromBmpBytes(bytes, size);
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(name, &bytes)) return nullptr;
    return CreateDibFromBmpBytes(bytes.data(), bytes.size());
}

HBITMAP Create32BppDibSection(HDC dc, int width, int height, BITMAPINFOHEADER* header, void** bits)
{
    if (!header) return nullptr;
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    void* p = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS, &p, nullptr, 0);
    if (bits) *bits = p;
    return bmp;
}
