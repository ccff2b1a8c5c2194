// Our own stand-in of the platform's PNG codec library: decoding with
// stb_image into 24-bit DIB sections (the alpha channel is dropped; the
// theme keys its images by colour). The writers have no caller and report
// failure.

#include <windows.h>

#include <type_traits>
#include <vector>

#include <stb_image.h>

#include "graphics/win32/CodecExports.h"
#include "platform/base/win32/KernelHandles.h"
#include "standins/QVJPG/DibFromPixels.h"

extern "C" {

int __cdecl LoadPNGFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    if (palette) *palette = nullptr;
    if (!data || length <= 0 || !bitmap) return 0;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(static_cast<const stbi_uc*>(data), length, &w, &h, &n, 3);
    if (!px) return 0;
    *bitmap = kel::standin::DibFromPixels(px, w, h, 3);
    stbi_image_free(px);
    if (!*bitmap) return 0;
    if (width) *width = w;
    if (height) *height = h;
    return 1;
}

int __cdecl LoadPNGFile(const char* path, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    if (!path) return 0;
    const kel::KernelHandle file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    LARGE_INTEGER size{};
    std::vector<unsigned char> bytes;
    DWORD read = 0;
    bool ok = GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        ok = ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
             read == bytes.size();
    }
    return ok ? LoadPNGFromMem(bytes.data(), static_cast<int>(bytes.size()), bitmap, palette, width, height) : 0;
}

int __cdecl WriteBmpToPNGMem(void*, void*) { return 0; }
int __cdecl WriteBmpToPNGFile(void*, void*) { return 0; }
int __cdecl WriteImageDataToPNGMem(void*, void*, void*, void*, void*, void*, void*) { return 0; }

} // extern "C"

static_assert(std::is_same_v<decltype(&LoadPNGFile), PFN_LoadPNGFile>);
static_assert(std::is_same_v<decltype(&LoadPNGFromMem), PFN_LoadPNGFromMem>);
