/*
 * Creates, converts, reads and writes icons, and also builds cursors and image lists and copies
 * string and dialog resources. Saving takes two routes to the same end: IconImage turns a live
 * icon into .ico data, or ExtractIconGroupToFile collects the images of a resource group, then
 * BuildIcoFile forms the file and WriteFileBytes replaces the target. CreateGrayIcon and
 * CreateIconFromBitmap edit DIB section memory and finish with CreateIconIndirect, which copies
 * both bitmaps, so their own can be freed on return. ExtractIconToFile first turns an index into a
 * group name by enumerating the module.
 */
#include "graphics/win32/IconUtil.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/BmpImage.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "graphics/IcoFile.h"
#include "graphics/win32/ImageUtil.h"
#include "base/LittleEndian.h"

using namespace kel;

void DrawDimmedOver(HDC dc, int x, int y, int w, int h, HDC picture)
{
    if (!dc || w <= 0 || h <= 0) return;
    // ANDing with 0x7F clears the top bit of each channel: 0xFF becomes 0x7F and 0x90 becomes
    // 0x10. No channel is then above 0x7F, and the OR below lets black parts of the picture show
    // the dimmed background.
    BrushHandle grey(CreateSolidBrush(RGB(0x7F, 0x7F, 0x7F)));
    {
        SelectGuard sel(dc, grey.Get());
        PatBlt(dc, x, y, w, h, 0x00A000C9); // PATAND
    }
    if (picture) BitBlt(dc, x, y, w, h, picture, 0, 0, SRCPAINT);
}

HIMAGELIST CreateImageListFromStrip(HBITMAP strip, int cellWidth, COLORREF mask)
{
    int w = 0, h = 0;
    if (cellWidth < 1 || !GetBitmapSize(strip, &w, &h)) return nullptr;
    // Whole cells only: a strip 70 wide with cells of 16 gives 4 images, and the last 6 columns
    // are ignored.
    const int count = w / cellWidth;
    if (count < 1) return nullptr;
    if (mask == CLR_DEFAULT) {
        MemoryDC dc;
        // A bitmap can be selected into only one memory DC at a time, so this selection is
        // confined to its own block and ends before the strip is selected into `src`.
        SelectGuard sel(dc.Get(), strip);
        mask = GetPixel(dc.Get(), 0, 0);
    }
    HIMAGELIST list = ImageList_Create(cellWidth, h, ILC_MASK | ILC_COLOR8, count, 0);
    if (!list) return nullptr;
    WindowDC screen;
    MemoryDC src(screen.Get()), cell(screen.Get());
    SelectGuard selSrc(src.Get(), strip);
    for (int i = 0; i < count; ++i) {
        BitmapHandle bmp(CreateCompatibleBitmap(screen.Get(), cellWidth, h));
        {
            // The inner block ends this selection before ImageList_AddMasked, which must not be
            // given a bitmap still selected into a DC.
            SelectGuard sel(cell.Get(), bmp.Get());
            BitBlt(cell.Get(), 0, 0, cellWidth, h, src.Get(), i * cellWidth, 0, SRCCOPY);
        }
        // The list keeps its own copy of the pixels, so the cell bitmap can be freed at the end of
        // each pass.
        ImageList_AddMasked(list, bmp.Get(), mask);
    }
    return list;
}

HCURSOR LoadAnimatedCursor(HMODULE module, const char* name)
{
    HRSRC res = FindResourceA(module, name, "ANICURSORS");
    HGLOBAL g = res ? LoadResource(module, res) : nullptr;
    const auto* bytes = g ? static_cast<const std::uint8_t*>(LockResource(g)) : nullptr;
    const DWORD size = res ? SizeofResource(module, res) : 0;
    if (!bytes || !size) return nullptr;
    // FALSE asks for a cursor rather than an icon, and 0x30000 is the format version the call
    // expects.
    return reinterpret_cast<HCURSOR>(CreateIconFromResource(const_cast<BYTE*>(bytes), size, FALSE, 0x30000));
}

int LoadStringOrDialogResource(HMODULE module, UINT id, WORD language, BOOL dialog, void** out)
{
    if (!out) return 0;
    *out = nullptr;
    if (!dialog) {
        // The zeroed block is handed over even when LoadStringA finds nothing and returns 0, so in
        // this mode the caller must free it after a result of 0 too. Longer strings are cut to
        // 1023 characters and a terminator.
        char* text = static_cast<char*>(std::calloc(1, 1024));
        if (!text) return 0;
        const int n = LoadStringA(module, id, text, 1024);
        *out = text;
        return n;
    }
    const std::uint8_t* bytes = nullptr;
    DWORD size = 0;
    if (!ReadResource(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG), language, &bytes, &size))
        return 0;
    // The dialog is copied because the resource bytes belong to the module, whereas the caller
    // releases the result with free().
    void* copy = std::malloc(size);
    if (!copy) return 0;
    std::memcpy(copy, bytes, size);
    *out = copy;
    return static_cast<int>(size);
}

HICON CreateIconFromIcoData(const void* data, int size)
{
    if (!data || size <= 0) return nullptr;
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::vector<IcoEntry> entries;
    if (!ParseIcoDirectory(p, static_cast<std::size_t>(size), &entries)) return nullptr;
    const IcoEntry& e = entries.front();
    // Relies on ParseIcoDirectory having returned at least one entry, with its offset and byte
    // count inside the data.
    BYTE* image = const_cast<BYTE*>(p + e.offset);
    // For 16-bit images the entry's own size is passed, a stored 0 meaning 256. The plain call for
    // other depths uses the system's default icon size.
    if (e.bitCount == 16)
        return CreateIconFromResourceEx(image, e.bytes, TRUE, 0x30000, e.width ? e.width : 256,
                                        e.height ? e.height : 256, LR_DEFAULTCOLOR);
    return CreateIconFromResource(image, e.bytes, TRUE, 0x30000);
}

namespace {

// Rows of a bitmap as a bottom-up DIB of `bits` per pixel.
bool DibRows(HBITMAP bmp, int w, int h, int bits, std::vector<std::uint8_t>* rows)
{
    // GetDIBits writes a colour table behind the header for low depths such as the 1-bit mask, so
    // space for the largest table, 256 entries, is reserved.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = w;
    bi->bmiHeader.biHeight = h;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bits);
    rows->assign(static_cast<std::size_t>(DibRowBytes(w, static_cast<std::uint32_t>(bits))) * static_cast<std::size_t>(h), 0);
    WindowDC screen;
    // Anything short of all h rows counts as failure, so callers never use a partly filled buffer.
    return GetDIBits(screen.Get(), bmp, 0, static_cast<UINT>(h), rows->data(), bi, DIB_RGB_COLORS) == h;
}

// The .ico image of an icon: a doubled-height 32-bit header, the colour
// rows and the 1-bit mask rows.
bool IconImage(HICON icon, IcoImage* out)
{
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii)) return false;
    // GetIconInfo creates new bitmaps that the caller must delete; the wrappers do so on every
    // return path.
    BitmapHandle colour(ii.hbmColor), mask(ii.hbmMask);
    int w = 0, h = 0;
    // A black-and-white icon has no colour bitmap, its mask holding both halves, so it is refused
    // here.
    if (!colour || !GetBitmapSize(colour.Get(), &w, &h) || w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> xorRows, andRows;
    if (!DibRows(colour.Get(), w, h, 32, &xorRows) || !DibRows(mask.Get(), w, h, 1, &andRows)) return false;
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof(bi);
    bi.biWidth = w;
    // The header counts the colour and mask rows together: a 32 x 32 icon states a height of 64,
    // with 4096 bytes of colour and 128 of mask.
    bi.biHeight = h * 2;
    bi.biPlanes = 1;
    bi.biBitCount = 32;
    bi.biSizeImage = static_cast<DWORD>(xorRows.size() + andRows.size());
    out->bytes.resize(sizeof(bi));
    std::memcpy(out->bytes.data(), &bi, sizeof(bi));
    out->bytes.insert(out->bytes.end(), xorRows.begin(), xorRows.end());
    out->bytes.insert(out->bytes.end(), andRows.begin(), andRows.end());
    // The directory has one byte per dimension, so 256 is stored as 0, while 48 stays 48.
    out->entry.width = static_cast<std::uint8_t>(w >= 256 ? 0 : w);
    out->entry.height = static_cast<std::uint8_t>(h >= 256 ? 0 : h);
    out->entry.planes = 1;
    out->entry.bitCount = 32;
    return true;
}

bool WriteFileBytes(const char* path, const std::vector<std::uint8_t>& bytes)
{
    // CREATE_ALWAYS empties an existing file, so anything to be kept from it must be read
    // beforehand, as SaveIconToFile does when appending.
    KernelHandle f(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return f && WriteFile(f.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

} // namespace

int SaveIconToFile(HICON icon, const char* path, BOOL append)
{
    if (!path) return 0;
    IcoImage image;
    if (!IconImage(icon, &image)) return 0;
    std::vector<IcoImage> images;
    if (append) {
        std::vector<std::uint8_t> old;
        std::vector<IcoEntry> entries;
        // Appending needs a readable, valid .ico file. A missing one gives 0 instead of being
        // created, and a file that fails to parse is left as it was.
        if (!ReadWholeFile(path, &old) || !ParseIcoDirectory(old.data(), old.size(), &entries)) return 0;
        // Each old image is copied as raw bytes without decoding, so it keeps its format; the new
        // one is added after them.
        for (const IcoEntry& e : entries)
            images.push_back(IcoImage{e, std::vector<std::uint8_t>(old.begin() + e.offset, old.begin() + e.offset + e.bytes)});
    }
    images.push_back(image);
    return WriteFileBytes(path, BuildIcoFile(images)) ? 1 : 0;
}

HICON CreateGrayIcon(HICON icon)
{
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii)) return nullptr;
    BitmapHandle colour(ii.hbmColor), mask(ii.hbmMask);
    int w = 0, h = 0;
    if (!colour || !GetBitmapSize(colour.Get(), &w, &h)) return nullptr;
    void* bits = nullptr;
    BitmapHandle grey(CreateDIBSectionEx(w, h, 32, &bits));
    if (!grey || !bits || !CopyBitmap(grey.Get(), colour.Get(), nullptr, nullptr, nullptr)) return nullptr;
    GdiFlush();
    auto* px = static_cast<std::uint8_t*>(bits);
    for (int i = 0; i < w * h; ++i) {
        std::uint8_t* p = px + i * 4;
        // Black would stay black anyway, so it is skipped. The fourth byte of a pixel is never
        // changed.
        if (!p[0] && !p[1] && !p[2]) continue;
        // Luminance weights on bytes stored blue, green, red: pure red gives 0.299 * 255 = 76.2,
        // stored as 76.
        const auto v = static_cast<std::uint8_t>(0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0]);
        p[0] = p[1] = p[2] = v;
    }
    ICONINFO out{TRUE, 0, 0, mask.Get(), grey.Get()};
    return CreateIconIndirect(&out);
}

HICON CreateIconFromBitmap(HBITMAP bitmap)
{
    int w = 0, h = 0;
    if (!GetBitmapSize(bitmap, &w, &h) || w <= 0 || h <= 0) return nullptr;
    void* cbits = nullptr;
    void* mbits = nullptr;
    BitmapHandle colour(CreateDIBSectionEx(w, h, 16, &cbits));
    BitmapHandle mask(CreateDIBSectionEx(w, h, 1, &mbits));
    if (!colour || !mask || !cbits || !mbits || !CopyBitmap(colour.Get(), bitmap, nullptr, nullptr, nullptr))
        return nullptr;
    GdiFlush();
    auto* c = static_cast<std::uint16_t*>(cbits);
    auto* m = static_cast<std::uint8_t*>(mbits);
    // Each stride is in its section's own unit: 16-bit words for the colours, bytes for the mask.
    const int cStride = ((w * 2 + 3) & ~3) / 2, mStride = static_cast<int>(DibRowBytes(w, 1));
    // The loop only sets bits, so the mask has to start at zero.
    std::memset(m, 0, static_cast<std::size_t>(mStride) * static_cast<std::size_t>(h));
    // Which palette entry is white decides what a set bit means.
    RGBQUAD table[2] = {};
    {
        MemoryDC dc;
        SelectGuard sel(dc.Get(), mask.Get());
        GetDIBColorTable(dc.Get(), 0, 2, table);
    }
    const bool oneIsWhite = table[1].rgbRed > table[0].rgbRed;
    // Read before the loop, because the loop blackens key pixels, this first one included.
    const std::uint16_t key = c[0];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool isKey = c[y * cStride + x] == key;
            // Windows combines the colours with the masked background by XOR, so transparent
            // pixels must be black or they would alter what shows through.
            if (isKey) c[y * cStride + x] = 0;
            // Key pixels must end up white in the mask. If entry 1 is white their bits are set;
            // otherwise the bits of all other pixels are set. Bits run from the left: x = 10 is
            // byte 1, bit 0x20.
            if (isKey == oneIsWhite) m[y * mStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    ICONINFO ii{TRUE, static_cast<DWORD>(w / 2), static_cast<DWORD>(h / 2), mask.Get(), colour.Get()};
    return CreateIconIndirect(&ii);
}

namespace {

#pragma pack(push, 2)
// Directory entry of an icon group resource. Packing to 2 removes the tail padding that would make
// it 16 bytes. Its last field is the id of an RT_ICON resource, where a .ico file has a file
// offset.
struct GroupIconEntry {
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(GroupIconEntry) == 14, "group icon entries are 14 bytes");

} // namespace

int ExtractIconGroupToFile(HMODULE module, const char* group, const char* path)
{
    const std::uint8_t* dir = nullptr;
    DWORD size = 0;
    HRSRC res = FindResourceA(module, group, reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    HGLOBAL g = res ? LoadResource(module, res) : nullptr;
    dir = g ? static_cast<const std::uint8_t*>(LockResource(g)) : nullptr;
    size = res ? SizeofResource(module, res) : 0;
    if (!dir || size < 6) return 0;
    const WORD count = ReadU16LE(dir + 4);
    // The 6-byte header is followed by `count` entries of 14 bytes, so two icons need at least 34
    // bytes.
    if (count == 0 || size < 6u + count * sizeof(GroupIconEntry)) return 0;
    std::vector<IcoImage> images;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry e;
        std::memcpy(&e, dir + 6 + i * sizeof(GroupIconEntry), sizeof e);
        HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(e.id), reinterpret_cast<LPCSTR>(RT_ICON));
        HGLOBAL ig = r ? LoadResource(module, r) : nullptr;
        const auto* bytes = ig ? static_cast<const std::uint8_t*>(LockResource(ig)) : nullptr;
        const DWORD n = r ? SizeofResource(module, r) : 0;
        // One missing image fails the whole group, before the output file is touched.
        if (!bytes || !n) return 0;
        IcoImage img;
        img.entry.width = e.width;
        img.entry.height = e.height;
        img.entry.colorCount = e.colorCount;
        img.entry.planes = e.planes;
        img.entry.bitCount = e.bitCount;
        img.bytes.assign(bytes, bytes + n);
        images.push_back(std::move(img));
    }
    return WriteFileBytes(path, BuildIcoFile(images)) ? 1 : 0;
}

BOOL CALLBACK EnumIconGroupsProc(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(param);
    // A numeric resource name arrives as an integer in the pointer, so it is stored as text such
    // as "#101", a form FindResourceA accepts. Text names are copied because the pointer need not
    // outlive the callback.
    if (IS_INTRESOURCE(name)) names->push_back("#" + std::to_string(reinterpret_cast<UINT_PTR>(name)));
    else names->push_back(name);
    return TRUE;
}

int ExtractIconToFile(const char* modulePath, int index, const char* path)
{
    if (!modulePath || !path || index < 0) return 0;
    // Mapped as data only: the module's resources can be read without running its code.
    ModuleHandle module(LoadLibraryExA(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) return 0;
    std::vector<std::string> names;
    EnumResourceNamesA(module.Get(), reinterpret_cast<LPCSTR>(RT_GROUP_ICON), EnumIconGroupsProc,
                       reinterpret_cast<LONG_PTR>(&names));
    // The index counts groups from 0 in enumeration order; one past the last group gives 0.
    if (index >= static_cast<int>(names.size())) return 0;
    return ExtractIconGroupToFile(module.Get(), names[static_cast<std::size_t>(index)].c_str(), path);
}

SIZE GetIconSize(HICON icon)
{
    SIZE size{0, 0};
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return size;
    // The icon's bitmaps are copies made for the caller.
    const BitmapHandle mask(info.hbmMask), colour(info.hbmColor);
    // Windows reports an icon's hot spot as its centre, so (16, 16) means 32 x 32.
    size.cx = static_cast<LONG>(info.xHotspot) * 2;
    size.cy = static_cast<LONG>(info.yHotspot) * 2;
    return size;
}
