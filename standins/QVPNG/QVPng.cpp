// Our own stand-in of the platform's PNG codec library: decoding with
// stb_image into 24-bit DIB sections (the alpha channel is dropped; the
// theme keys its images by colour). The writers have no caller and report
// failure.

#include <windows.h>

#include <type_traits>
#include <vector>

#include <stb_image.h>

#include "graphics/win32/CodecExports.h"
#include "base/win32/KernelHandles.h"
#include "standins/QVJPG/DecodeToDib.h"

extern "C" {

int __cdecl LoadPNGFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    return kel::standin::DecodeToDib(data, length, bitmap, palette, width, height);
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
