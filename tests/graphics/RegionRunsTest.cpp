// Region runs and their batches.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/RegionRuns.h"

namespace {

using namespace kel;

TEST(RegionRuns, RunsAndBatches)
{
    const std::uint16_t key = 0xF81F;
    // Arguments are the pixels, width, height, bytes per row and key; a run is a rectangle one row
    // high with an exclusive right edge.
    std::uint16_t two[2] = {0x1234, key};
    std::vector<QVRect> runs = FindOpaqueRuns(two, 2, 1, 4, key);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QVRect{0, 0, 1, 1}));
    // A run reaching the right edge is closed there.
    std::uint16_t edge[4] = {key, 1, 1, 0};
    // The row is 3 pixels wide but 8 bytes long. The fourth value is padding, and though it
    // differs from the key it must not lengthen the run.
    runs = FindOpaqueRuns(edge, 3, 1, 8, key);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QVRect{1, 0, 3, 1}));
    std::uint16_t all[2] = {key, key};
    EXPECT_TRUE(FindOpaqueRuns(all, 2, 1, 4, key).empty());
    EXPECT_TRUE(BatchRegionRects({}).empty());

    // Sizes around the limit of 800 rectangles a batch: 800 fits in one, 801 needs a second with
    // one rectangle.
    for (std::size_t n : {799u, 800u, 801u, 1600u}) {
        std::vector<QVRect> rects;
        for (std::size_t i = 0; i < n; ++i) rects.push_back(QVRect{0, static_cast<int>(i), 1, static_cast<int>(i) + 1});
        const std::vector<RegionBatch> batches = BatchRegionRects(rects);
        EXPECT_EQ(batches.size(), (n + 799) / 800) << n;
        std::size_t total = 0;
        for (const RegionBatch& b : batches) {
            EXPECT_LE(b.rects.size(), 800u);
            EXPECT_FALSE(b.rects.empty());
            // The rectangles run from top to bottom, so the first gives the bound's top and the
            // last its bottom.
            EXPECT_EQ(b.bound.top, b.rects.front().top);
            EXPECT_EQ(b.bound.bottom, b.rects.back().bottom);
            total += b.rects.size();
        }
        EXPECT_EQ(total, n);
        if (n >= 800) {
            EXPECT_EQ(batches.front().DataBytes(), kRegionBufferBytes);
        }
    }
}

} // namespace
