// How a picture of width w fills a wider place: its first and last thirds
// at the two ends, whole, and its middle third repeated between them. A
// place as wide or narrower takes the picture once (cut at the place's
// edge).
#pragma once

#include <cstdint>
#include <vector>

namespace kel {

struct SliceCopy
{
    std::int32_t srcX = 0;  // from the picture's left edge
    std::int32_t width = 0;
    std::int32_t dstX = 0;  // from the place's left edge
};

std::vector<SliceCopy> ThreeSliceCopies(std::int32_t srcWidth, std::int32_t dstWidth);

} // namespace kel
