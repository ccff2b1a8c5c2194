/*
 * Turns a 16-bit image into one-pixel-high rectangles of non-key pixels, then groups them for
 * region calls. BatchRegionRects takes the list that FindOpaqueRuns returns; both keep its order
 * and return an empty list when there is nothing to cover.
 */
#include "graphics/RegionRuns.h"

namespace kel {

std::vector<QVRect> FindOpaqueRuns(const std::uint16_t* pixels, std::int32_t width, std::int32_t height,
                                   std::int32_t strideBytes, std::uint16_t key)
{
    std::vector<QVRect> runs;
    if (!pixels || width <= 0 || height <= 0 || strideBytes < width * 2) return runs;
    for (std::int32_t y = 0; y < height; ++y) {
        // Stepping by the stride rather than the width skips any row padding.
        const std::uint16_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(strideBytes / 2);
        std::int32_t start = -1;
        for (std::int32_t x = 0; x < width; ++x) {
            if (row[x] != key) {
                if (start < 0) start = x;
            } else if (start >= 0) {
                runs.push_back(QVRect{start, y, x, y + 1});
                start = -1;
            }
        }
        // A run touching the right edge meets no key pixel, so it is closed here: with width 5 and
        // key pixels at x 0 and 3, the row gives 1 to 3 and 4 to 5.
        if (start >= 0) runs.push_back(QVRect{start, y, width, y + 1});
    }
    return runs;
}

std::vector<RegionBatch> BatchRegionRects(const std::vector<QVRect>& rects)
{
    std::vector<RegionBatch> batches;
    for (const QVRect& r : rects) {
        if (batches.empty() || batches.back().rects.size() == kRegionBatchRects) batches.emplace_back();
        RegionBatch& b = batches.back();
        b.rects.push_back(r);
        b.bound.left = std::min(b.bound.left, r.left);
        b.bound.top = std::min(b.bound.top, r.top);
        b.bound.right = std::max(b.bound.right, r.right);
        b.bound.bottom = std::max(b.bound.bottom, r.bottom);
    }
    return batches;
}

} // namespace kel
