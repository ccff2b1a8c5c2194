// Our own stand-in of the platform's JPEG codec library: decoding with
// stb_image, writing packed DIBs with stb_image_write. The entries without
// a caller in the program exist and report failure.

#include <windows.h>

#include <type_traits>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "graphics/BmpImage.h"
#include "graphics/win32/CodecExports.h"
#include "base/win32/KernelHandles.h"
#include "standins/QVJPG/DecodeToDib.h"

namespace {

// Callback for the JPEG writer, which delivers its output in pieces; each is added to the vector
// passed as context.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

// RGB rows of a packed DIB, drawn through GDI so every depth converts.
bool PackedDibToRgb(HGLOBAL dib, std::vector<unsigned char>* rgb, int* width, int* height)
{
    // The block may be larger than was asked for, so this is only an upper bound for the size
    // check below.
    const SIZE_T total = GlobalSize(dib);
    const auto* p = static_cast<const unsigned char*>(GlobalLock(dib));
    if (!p) return false;
    bool ok = false;
    const std::uint32_t headerBytes = kel::PackedDibHeaderBytes(p, total);
    const auto* bih = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    // The header size is tested first, so the fields are read only when the helper accepted the
    // block. Older core headers, and compressed forms other than bit fields, are refused.
    if (headerBytes && bih->biSize >= sizeof(BITMAPINFOHEADER) && bih->biWidth > 0 && bih->biHeight != 0 &&
        (bih->biCompression == BI_RGB || bih->biCompression == BI_BITFIELDS)) {
        const int w = bih->biWidth, h = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
        // Computed in 64 bits so that a large claimed size cannot wrap round and pass the
        // comparison with the block's size.
        const std::uint64_t need = headerBytes + std::uint64_t{kel::DibRowBytes(w, bih->biBitCount)} * h;
        if (w <= 32768 && h <= 32768 && need <= total) {
            BITMAPINFO out{};
            out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            out.bmiHeader.biWidth = w;
            // Always top down, whatever the source's direction; SetDIBits turns bottom-up rows
            // over while it converts the depth.
            out.bmiHeader.biHeight = -h;
            out.bmiHeader.biPlanes = 1;
            out.bmiHeader.biBitCount = 24;
            void* bits = nullptr;
            const kel::WindowDC screen;
            const kel::BitmapHandle section(CreateDIBSection(screen.Get(), &out, DIB_RGB_COLORS, &bits, nullptr, 0));
            // SetDIBits returns the number of rows it set, so anything but h counts as failure and
            // leaves the outputs untouched.
            if (section && bits &&
                SetDIBits(screen.Get(), section.Get(), 0, static_cast<UINT>(h), p + headerBytes,
                          reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS) == h) {
                // The section's rows are padded to four bytes while the output's are not: width 3
                // takes 12 bytes here and 9 there.
                const int stride = (w * 3 + 3) & ~3;
                rgb->resize(static_cast<size_t>(w) * h * 3);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const unsigned char* s = static_cast<unsigned char*>(bits) + static_cast<size_t>(y) * stride + x * 3;
                        unsigned char* d = rgb->data() + (static_cast<size_t>(y) * w + x) * 3;
                        // GDI stores blue first and the JPEG writer expects red first.
                        d[0] = s[2];
                        d[1] = s[1];
                        d[2] = s[0];
                    }
                *width = w;
                *height = h;
                ok = true;
            }
        }
    }
    GlobalUnlock(dib);
    return ok;
}

} // namespace

extern "C" {

int __cdecl LoadJpgFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    return kel::standin::DecodeToDib(data, length, bitmap, palette, width, height);
}

int __cdecl WriteDibToJpeg(HGLOBAL packedDib, const char* path, int quality)
{
    if (!packedDib || !path) return 0;
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    if (!PackedDibToRgb(packedDib, &rgb, &w, &h)) return 0;
    std::vector<unsigned char> jpeg;
    // A quality below 1 selects 80. Encoding goes to memory first, so a failure here leaves an
    // existing file at the path untouched.
    if (!stbi_write_jpg_to_func(Append, &jpeg, w, h, 3, rgb.data(), quality < 1 ? 80 : quality)) return 0;
    const kel::KernelHandle file(
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    DWORD written = 0;
    const BOOL ok = WriteFile(file.Get(), jpeg.data(), static_cast<DWORD>(jpeg.size()), &written, nullptr);
    // A partial write also counts as failure, though the incomplete file stays on disk.
    return ok && written == jpeg.size() ? 1 : 0;
}

// These entries look at no argument and return 0. Under __cdecl the caller clears the stack, so
// the untyped parameters merely hold the places.
int __cdecl LoadJpgFileImageData(void*, void*, void*, void*, void*, void*, void*, void*) { return 0; }
int __cdecl LoadJpgImageDataFromMem(void*, void*, void*, void*, void*, void*, void*, void*, void*) { return 0; }
int __cdecl LoadJpgFile(void*, void*, void*, void*, void*) { return 0; }
int __cdecl WriteBitmapToJpeg(void*, void*, void*, void*, void*, void*, void*, void*) { return 0; }
int __cdecl WriteDibToJpegMEM(void*, void*, void*) { return 0; }
int __cdecl GetPointerFromHandleLock(void*) { return 0; }
int __cdecl UnLockDataHandle(void*) { return 0; }
int __cdecl FreeDataHandle(void*) { return 0; }

} // extern "C"

// Both sides must agree on the signatures the program binds.
static_assert(std::is_same_v<decltype(&LoadJpgFromMem), PFN_LoadJpgFromMem>);
static_assert(std::is_same_v<decltype(&WriteDibToJpeg), PFN_WriteDibToJpeg>);
