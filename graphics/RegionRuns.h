#pragma once
// Window regions from 16-bit images: the runs of non-key pixels of each row
// become rectangles, collected in batches of at most 800 for one region call
// each.

#include <cstdint>
#include <vector>

#include "base/QVRect.h"

namespace kel {

constexpr std::size_t kRegionBatchRects = 800;
constexpr std::uint32_t kRegionBufferBytes = 32 + kRegionBatchRects * 16; // 12832

struct RegionBatch {
    std::vector<QVRect> rects;
    QVRect bound{32767, 32767, 0, 0};
    // Bytes of the RGNDATA block holding this batch: header plus rectangles.
    std::uint32_t DataBytes() const { return 32 + static_cast<std::uint32_t>(rects.size()) * 16; }
};

// Rectangles {first x, y, last x + 1, y + 1} of every run of pixels that
// differ from `key`, rows top to bottom, each left to right. `pixels` is a
// top-down RGB565 buffer of `strideBytes` per row.
std::vector<QVRect> FindOpaqueRuns(const std::uint16_t* pixels, std::int32_t width, std::int32_t height,
                                   std::int32_t strideBytes, std::uint16_t key);

// Splits the runs into full batches of 800 and a last, non-empty one.
std::vector<RegionBatch> BatchRegionRects(const std::vector<QVRect>& rects);

} // namespace kel
