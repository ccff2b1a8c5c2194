/*
 * Turns packed RGB pixels into PNG or JPEG bytes in a vector: the encoder hands its output over
 * piece by piece, and the callback appends each piece to the vector passed as context.
 */
#pragma once
// Encodes RGB pixels as PNG or JPEG in memory for the codec tests.

#include <stb_image_write.h>

#include <vector>

namespace kel::test {

inline void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

inline std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgb, int w, int h)
{
    std::vector<unsigned char> out;
    // The stride is w * 3 bytes, so rows carry no padding and rgb must hold w * h * 3 bytes.
    stbi_write_png_to_func(AppendBytes, &out, w, h, 3, rgb.data(), w * 3);
    return out;
}

inline std::vector<unsigned char> EncodeJpeg(const std::vector<unsigned char>& rgb, int w, int h)
{
    std::vector<unsigned char> out;
    stbi_write_jpg_to_func(AppendBytes, &out, w, h, 3, rgb.data(), 95);
    return out;
}

} // namespace kel::test
