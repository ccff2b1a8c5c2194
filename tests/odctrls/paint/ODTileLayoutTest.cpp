// Tiles and the frame skin's places.
#include <gtest/gtest.h>

#include <vector>

#include "odctrls/paint/ODTileLayout.h"

namespace {

TEST(ODTileLayout, TilesAndFrameSkinPlaces)
{
    // A tile larger than the rectangle is blitted exactly once.
    EXPECT_EQ((std::vector<ODPoint>{{5, 5}}), ODTileOrigins({5, 5, 15, 12}, 40, 40));
    // Origins go row by row. The last column starts at 8 though only 2 of its 4 pixels fit before
    // 10, so clipping is left to the caller.
    EXPECT_EQ((std::vector<ODPoint>{{0, 0}, {4, 0}, {8, 0}, {0, 3}, {4, 3}, {8, 3}}),
              ODTileOrigins({0, 0, 10, 5}, 4, 3));
    EXPECT_TRUE(ODTileOrigins({0, 0, 10, 5}, 0, 3).empty());
    EXPECT_TRUE(ODTileOrigins({0, 0, 10, 5}, 3, -1).empty());
    // Counts round up: 10 by 4 needs 3, and a zero tile size gives 0.
    EXPECT_EQ(3, ODTilesToCover(10, 4));
    EXPECT_EQ(2, ODTilesToCover(8, 4));
    EXPECT_EQ(0, ODTilesToCover(8, 0));

    const kel::QVRect r{10, 20, 110, 70};
    kel::QVRect strips[4];
    // Widths go in as left, top, right, bottom, but strips come out as left, right, top, bottom:
    // strips[1] takes the 4, 110 - 4 = 106.
    ODFrameColorStrips(r, {2, 3, 4, 5}, strips);
    EXPECT_EQ((kel::QVRect{10, 20, 12, 70}), strips[0]);
    EXPECT_EQ((kel::QVRect{106, 20, 110, 70}), strips[1]);
    EXPECT_EQ((kel::QVRect{10, 20, 110, 23}), strips[2]);
    EXPECT_EQ((kel::QVRect{10, 65, 110, 70}), strips[3]);
    // Corners take both picture sizes, edges only one: 110 - 6 = 104 and 70 - 7 = 63.
    EXPECT_EQ((kel::QVRect{10, 20, 16, 70}), ODFrameSlotRect(ODFrameSlot::kLeft, r, 6, 7));
    EXPECT_EQ((kel::QVRect{10, 63, 110, 70}), ODFrameSlotRect(ODFrameSlot::kBottom, r, 6, 7));
    EXPECT_EQ((kel::QVRect{104, 20, 110, 27}), ODFrameSlotRect(ODFrameSlot::kTopRight, r, 6, 7));
    EXPECT_EQ((kel::QVRect{104, 63, 110, 70}), ODFrameSlotRect(ODFrameSlot::kBottomRight, r, 6, 7));
}

} // namespace
