#pragma once
// The codec stand-ins' one decoder: an image in memory, read by
// DecodePixels, into a 24-bit DIB section, with the out-parameters the
// platform's codec libraries fill (no palette, the size). 1 on success.

#include <windows.h>

#include "standins/QVJPG/DecodePixels.h"
#include "standins/QVJPG/DibFromPixels.h"

namespace kel::standin {

inline int DecodeToDib(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    if (palette) *palette = nullptr;
    if (!bitmap) return 0;
    DecodedPixels image;
    if (!DecodePixels(data, length, image)) return 0;
    *bitmap = DibFromPixels(image.rgb.get(), image.width, image.height, 3);
    if (!*bitmap) return 0;
    if (width) *width = image.width;
    if (height) *height = image.height;
    return 1;
}

} // namespace kel::standin
