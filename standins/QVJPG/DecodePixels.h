#pragma once
// The codec stand-ins' reading of an image in memory: any format the
// stand-in's stb_image build reads, into 8-bit RGB pixels. Plain C++, so
// the same routine runs in the DLLs and in the host's checks.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <stb_image.h>

#include "graphics/GifReader.h"
#include "standins/QVJPG/JpegHuffmanCheck.h"
#include "standins/QVJPG/PngChunkCheck.h"

namespace kel::standin {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

struct DecodedPixels {
    std::unique_ptr<unsigned char, StbFree> rgb;  // width * height * 3 bytes, rows top down
    int width = 0;
    int height = 0;
};

// False for no data, an image the build cannot read, a JPEG whose Huffman
// tables list more codes than a table holds, a PNG chunk longer than the
// data, or a picture larger than the program's own image readers take (a
// few bytes can claim a size that wants gigabytes).
inline bool DecodePixels(const void* data, int length, DecodedPixels& out)
{
    out = DecodedPixels{};
    if (!data || length <= 0) return false;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const std::size_t size = static_cast<std::size_t>(length);
    if (!JpegHuffmanCountsFit(bytes, size) || !PngChunksFit(bytes, size)) return false;
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &n)) return false;
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > GifReader::kMaxImagePixels) return false;
    out.rgb.reset(stbi_load_from_memory(bytes, length, &w, &h, &n, 3));
    if (!out.rgb) return false;
    out.width = w;
    out.height = h;
    return true;
}

} // namespace kel::standin
