// Percent blends: weights and the key colour.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/PercentBlend.h"

namespace {

using namespace kel;

TEST(PercentBlend, WeightsAndKey)
{
    // The weight is the percentage scaled to 256, so 50 gives 50 * 256 / 100 = 128.
    EXPECT_EQ(PercentWeight(100), 256);
    EXPECT_EQ(PercentWeight(0), 0);
    EXPECT_EQ(PercentWeight(50), 128);
    EXPECT_EQ(PercentWeight(250), 256); // clamped: no wrap
    EXPECT_EQ(PercentWeight(-20), 0);
    std::uint8_t dst[8] = {10, 20, 30, 0, 10, 20, 30, 0};
    // The second pixel's bytes FF 00 FF match the key 0x00FF00FF passed below; the first pixel
    // differs and is copied at full weight.
    const std::uint8_t src[8] = {200, 100, 50, 0, 0xFF, 0, 0xFF, 0};
    BlendPercentPixels(dst, src, 2, PercentWeight(100), true, 0x00FF00FF);
    EXPECT_EQ(dst[0], 200);
    EXPECT_EQ(dst[2], 50);
    EXPECT_EQ(dst[4], 10); // key pixel skipped
    BlendPercentPixels(dst, src, 1, PercentWeight(0), false, 0);
    EXPECT_EQ(dst[0], 200);
    std::uint8_t half[4] = {0, 0, 0, 0};
    const std::uint8_t white[4] = {255, 255, 255, 255};
    BlendPercentPixels(half, white, 1, PercentWeight(50), false, 0);
    // 255 * 128 / 256 is 127.5, and the fraction is dropped.
    EXPECT_EQ(half[1], 127);
}

} // namespace
