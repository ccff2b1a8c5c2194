#pragma once
// The codec stand-ins' one decoder: an image in memory, in any format
// stb_image reads, into a 24-bit DIB section, with the out-parameters the
// platform's codec libraries fill (no palette, the size). 1 on success.

#include <windows.h>

#include <stb_image.h>

#include "standins/QVJPG/DibFromPixels.h"

namespace kel::standin {

inline int DecodeToDib(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    if (palette) *palette = nullptr;
    if (!data || length <= 0 || !bitmap) return 0;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(static_cast<const stbi_uc*>(data), length, &w, &h, &n, 3);
    if (!px) return 0;
    *bitmap = DibFromPixels(px, w, h, 3);
    stbi_image_free(px);
    if (!*bitmap) return 0;
    if (width) *width = w;
    if (height) *height = h;
    return 1;
}

} // namespace kel::standin
