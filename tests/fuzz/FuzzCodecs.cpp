// The codec stand-ins' decoders, PNG and JPEG, through the routine the
// stand-in DLLs decode with: any bytes either give a picture within the
// size bound, whole and readable, or nothing.
#include <cstdint>

#include "standins/QVJPG/DecodePixels.h"

using namespace kel::standin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    DecodedPixels image;
    if (!DecodePixels(data, static_cast<int>(size), image))
        return 0;
    if (image.width <= 0 || image.height <= 0 ||
        std::int64_t(image.width) * image.height > kel::GifReader::kMaxImagePixels)
        __builtin_trap();
    // Every pixel is there to read.
    const std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * 3;
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; i += 97)
        sum += image.rgb.get()[i];
    sum += image.rgb.get()[bytes - 1];
    return static_cast<int>(sum & 0);
}
