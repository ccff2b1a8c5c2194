// Our own stand-in of the platform's GIF/TGA image library. The GIF part is
// the program's own decoder; the TGA part decodes with stb_image into RGBA.
// Raw frame records and their index blocks come from malloc of the shared C
// runtime DLL, so the program can release them with free().

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include <stb_image.h>

#include "graphics/win32/CodecExports.h"
#include "standins/QVJPG/DibFromPixels.h"
#include "graphics/win32/GifDecoder.h"
#include "graphics/win32/ImageUtil.h"

namespace gif = kel::gifdec;

extern "C" {

// The GIF exports pass their arguments on unchanged, and the handle is the one the decoder gave
// out. The gif:: prefix is needed: without it this function would call itself.
QVGifHandle __cdecl LoadGifFile(const char* path) { return gif::LoadGifFile(path); }
QVGifHandle __cdecl LoadGifFromMem(const void* data, int length, int headerFlag)
{
    return gif::LoadGifFromMem(data, length, headerFlag);
}
void __cdecl CloseGifHandle(QVGifHandle h) { gif::CloseGifHandle(h); }
int __cdecl GetImageSize(QVGifHandle h, int* width, int* height, COLORREF* background)
{
    return gif::GetImageSize(h, width, height, background);
}
int __cdecl GetGlobalColorIndexTotal(QVGifHandle h, int* backgroundIndex)
{
    return gif::GetGlobalColorIndexTotal(h, backgroundIndex);
}
int __cdecl GetGlobalColorIndexData(QVGifHandle h, BYTE* rgb, int size) { return gif::GetGlobalColorIndexData(h, rgb, size); }
QVGifRawFrame* __cdecl GetNextRawFrameData(QVGifHandle h) { return gif::GetNextRawFrameData(h); }
int __cdecl GetNextImage(QVGifHandle h, int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                         int* transparentValue, HPALETTE* palette, int* disposal, int* delay)
{
    return gif::GetNextImage(h, left, top, width, height, bitmap, transparent, transparentValue, palette, disposal, delay);
}
void __cdecl Reset(QVGifHandle h) { gif::Reset(h); }
HBITMAP __cdecl CreateCurrentBmp(QVGifHandle h) { return gif::CreateCurrentBmp(h); }

} // extern "C"

// Stops the build when an export's parameters, result or calling convention differ from the
// pointer type the program declares for it.
static_assert(std::is_same_v<decltype(&LoadGifFromMem), PFN_LoadGifFromMem>);
static_assert(std::is_same_v<decltype(&GetNextRawFrameData), PFN_GetNextRawFrameData>);
static_assert(std::is_same_v<decltype(&GetNextImage), PFN_GetNextImage>);

namespace {

// What the void* handle of the TGA exports points to. Both buffers run in the same pixel order:
// rgba holds four bytes a pixel, alpha a separate copy of the fourth.
struct TgaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    std::vector<unsigned char> alpha;
};

TgaImage* FromTga(const void* data, int length)
{
    if (!data || length <= 0) return nullptr;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds; n receives the file's own
    // count and is not used further.
    unsigned char* px = stbi_load_from_memory(static_cast<const stbi_uc*>(data), length, &w, &h, &n, 4);
    if (!px) return nullptr;
    auto* t = new (std::nothrow) TgaImage;
    if (t) {
        t->width = w;
        t->height = h;
        // The cast comes first so that the product is computed in size_t and not in int.
        t->rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
        t->alpha.resize(static_cast<size_t>(w) * h);
        // Pixel 2, for example, takes its alpha from byte 2 * 4 + 3 = 11.
        for (size_t i = 0; i < t->alpha.size(); ++i) t->alpha[i] = t->rgba[i * 4 + 3];
    }
    // Runs also when the allocation above gave null, so the decoder's buffer is released on both
    // paths; the image keeps its own copy.
    stbi_image_free(px);
    return t;
}

} // namespace

extern "C" {

void* __cdecl LoadTgaFromMem(const void* data, int length) { return FromTga(data, length); }
// An empty file ends as null too, because FromTga refuses a length of zero.
void* __cdecl LoadTGAFile(const char* path)
{
    std::vector<std::uint8_t> bytes;
    if (!path || !kel::ReadWholeFile(path, &bytes)) return nullptr;
    return FromTga(bytes.data(), static_cast<int>(bytes.size()));
}
// Only reads the image, so the handle stays open and still has to be closed by the caller.
HBITMAP __cdecl CreateBitmapFromTGA(void* h)
{
    auto* t = static_cast<TgaImage*>(h);
    return t ? kel::standin::DibFromPixels(t->rgba.data(), t->width, t->height, 4) : nullptr;
}
// Frees the pixel and alpha buffers with the image, so pointers got from the data getters end
// here. A null handle is accepted.
void __cdecl CloseTGAHandle(void* h) { delete static_cast<TgaImage*>(h); }
int __cdecl GetTgaWidth(void* h) { return h ? static_cast<TgaImage*>(h)->width : 0; }
int __cdecl GetTgaHeight(void* h) { return h ? static_cast<TgaImage*>(h)->height : 0; }
int __cdecl GetTgaPalNum(void*) { return 0; }
// Describes the decoded pixels and not the file: they were expanded to four bytes each, so a
// 24-bit source also reports 32. For the same reason there is no palette to return.
int __cdecl GetTgaPixelDepth(void* h) { return h ? 32 : 0; }
// Lends a pointer into the image's own buffer; the caller must not free it.
const void* __cdecl GetTgaGetImageData(void* h) { return h ? static_cast<TgaImage*>(h)->rgba.data() : nullptr; }
const void* __cdecl GetTgaGetImagePalData(void*) { return nullptr; }
const void* __cdecl GetTgaGetImageAlphaData(void* h) { return h ? static_cast<TgaImage*>(h)->alpha.data() : nullptr; }

} // extern "C"
