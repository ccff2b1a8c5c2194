// The generated background textures of the tooltip: an 8-bit palette image
// whose palette ramps from the end colour through the middle colour to the
// begin colour, with pixel values laid out by the effect and roughened by
// noise of the given granularity.
#pragma once

#include "odctrls/paint/ODPaletteDib.h"

#include <cstdint>
#include <functional>

// The first and last effect numbers that are textures.
constexpr std::uint32_t kODTipFirstTexture = 7;
constexpr std::uint32_t kODTipLastTexture = 15;
// The range of the random source, as the C library's rand() gives it.
constexpr int kODTipRandMax = 0x7FFF;

struct ODTipTextureColors
{
    std::uint32_t begin = 0;
    std::uint32_t middle = 0;
    std::uint32_t end = 0;
    std::uint32_t tint = 0;
    std::int32_t percent = 0;
};

// Builds the texture into dib (created 8-bit, width by height). Returns
// false, leaving dib empty, for an effect that is not a texture or a size
// that cannot be made. random gives values in 0..kODTipRandMax.
bool ODBuildTipTexture(ODPaletteDib& dib, std::int32_t width, std::int32_t height, std::uint32_t effect,
                       std::uint32_t granularity, const ODTipTextureColors& colors,
                       const std::function<int()>& random);
