// Gradient bands: stops, weights, phase and the places per direction.
#include <gtest/gtest.h>

#include <vector>

#include "odctrls/paint/ODGradientBands.h"

namespace {

// Sums the band lengths, to show that rounding neither loses nor adds pixels when a segment
// doesn't divide evenly.
std::int32_t TotalLength(const std::vector<ODBand>& bands)
{
    std::int32_t sum = 0;
    for (const ODBand& b : bands)
        sum += b.length;
    return sum;
}

TEST(ODGradient, BandsOfStopsWeightsAndPhase)
{
    ODGradientModel g;
    g.SetColors(0x000000, 0xFFFFFF);
    // The arguments are the length, the start and end of the range, and the phase. An end of -1
    // means up to the full length.
    std::vector<ODBand> bands = g.BuildBands(100, 0, -1, 0);
    ASSERT_EQ(100u, bands.size());
    EXPECT_EQ(1, bands[0].length);
    EXPECT_EQ(0x000000u, bands[0].color);
    EXPECT_EQ(0xFCFCFCu, bands[99].color); // 255 * 99 / 100 = 252
    bands = g.BuildBands(1000, 0, -1, 0);
    // The largest channel difference, 255, limits the number of bands here, while the 100 pixels
    // did above. 1000 / 255 isn't whole, so band lengths must differ to add up to 1000.
    ASSERT_EQ(255u, bands.size());
    EXPECT_EQ(1000, TotalLength(bands));

    // Equal colours: one band over the whole segment; one colour paints all.
    g.SetColors(0x123456, 0x123456);
    EXPECT_EQ((std::vector<ODBand>{{0x123456, 80}}), g.BuildBands(80, 0, -1, 0));
    const std::uint32_t one = 0x00FF00;
    g.SetStops(&one, 1);
    // The range from 20 to 50 leaves 30 pixels, and the phase of 7 can't show in a single colour.
    EXPECT_EQ((std::vector<ODBand>{{0x00FF00, 30}}), g.BuildBands(50, 20, -1, 7));
    // No colour paints nothing.
    g.SetStops(nullptr, 0);
    EXPECT_TRUE(g.BuildBands(50, 0, -1, 0).empty());

    // Three stops at 50/50, then weights 1:3 put the middle at a quarter.
    const std::uint32_t stops[] = {0x000000, 0x0000FF, 0x0000FF};
    g.SetStops(stops, 3);
    // There is one weight per segment between neighbouring stops, so three colours have two. They
    // are kept as percentages.
    ASSERT_EQ(2u, g.GetWeights().size());
    EXPECT_FLOAT_EQ(50.0f, g.GetWeights()[0]);
    const float weights[] = {1.0f, 3.0f};
    g.SetWeights(weights, 2);
    EXPECT_FLOAT_EQ(25.0f, g.GetWeights()[0]);
    bands = g.BuildBands(200, 0, -1, 0);
    EXPECT_EQ(200, TotalLength(bands));
    // The second segment runs between equal colours, so it stays one band of 75% of 200 = 150.
    EXPECT_EQ((ODBand{0x0000FF, 150}), bands.back());
    g.SetWeights(weights, 1); // wrong count: ignored
    EXPECT_FLOAT_EQ(25.0f, g.GetWeights()[0]);

    // A range cuts the bands; a phase rotates them.
    g.SetColors(0x000000, 0x000004); // four steps of 25 over 100
    // Pixels 10 to 30 take the last 15 of band 0, which ends at 25, and the first 5 of band 1.
    EXPECT_EQ((std::vector<ODBand>{{0x000000, 15}, {0x000001, 5}}), g.BuildBands(100, 10, 30, 0));
    EXPECT_EQ((std::vector<ODBand>{{0x000002, 25}, {0x000003, 25}, {0x000000, 25}, {0x000001, 25}}),
              g.BuildBands(100, 0, -1, 50));
    // The phase of -110 wraps to 90 on a length of 100. Drawing starts 10 pixels before the end of
    // colour 3, goes on with 25 of colour 0, and the end at 50 leaves 15 of colour 1.
    EXPECT_EQ((std::vector<ODBand>{{0x000003, 10}, {0x000000, 25}, {0x000001, 15}}),
              g.BuildBands(100, 0, 50, 90 - 200));

    // AddColor keeps the weights at 100 in all.
    ODGradientModel added;
    added.AddColor(0);
    // A single colour has no segment, hence no weight.
    EXPECT_TRUE(added.GetWeights().empty());
    added.AddColor(0xFF);
    added.AddColor(0xFF00);
    ASSERT_EQ(2u, added.GetWeights().size());
    EXPECT_FLOAT_EQ(100.0f, added.GetWeights()[0] + added.GetWeights()[1]);

    std::uint32_t a = 0, b = 0;
    ODGradientModel none;
    none.GetFirstColors(&a, &b);
    // Without stops both outputs are overwritten with 0xFFFFFFFF, a value no 24-bit colour can
    // have.
    EXPECT_EQ(0xFFFFFFFFu, a);
    EXPECT_EQ(0xFFFFFFFFu, b);
    none.SetScale(0.5f);
    // A scale below 1 doesn't take effect.
    EXPECT_FLOAT_EQ(1.0f, none.GetScale());
    none.SetScale(2.5f);
    EXPECT_EQ(250, none.TotalLength(100));
}

TEST(ODGradient, BandPlacesFollowTheDirection)
{
    ODGradientModel g;
    const kel::QVRect r{10, 20, 110, 70};
    // The band starts 5 pixels in and is 3 thick. Directions 0 and 2 measure from the left and
    // top, 1 and 3 from the right and bottom: 110 - 5 = 105 is the right edge for direction 1. The
    // unknown direction 9 acts as 0.
    const struct
    {
        std::uint32_t direction;
        kel::QVRect expected;
    } cases[] = {
        {0, {15, 20, 18, 70}}, {1, {102, 20, 105, 70}}, {2, {10, 25, 110, 28}}, {3, {10, 62, 110, 65}},
        {9, {15, 20, 18, 70}},
    };
    for (const auto& c : cases) {
        g.SetDirection(c.direction);
        EXPECT_EQ(c.expected, g.BandRect(r, 5, 3)) << c.direction;
    }
}

} // namespace
