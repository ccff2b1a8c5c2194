/*
 * Checks how a bar is cut into blocks or pictures, and which of them a position from 0 to 1
 * lights. The tests hand a bar, settings and an axis to the geometry functions and compare the
 * returned rectangles, so nothing is drawn and no state passes between tests. Marker mode lights
 * one block, fill mode all blocks up to the position.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODBlockGeometry.h"

#include <vector>

namespace {

// The first flag makes the bar vertical, the second reverses it. Vertical without reversal runs
// from the bottom up.
const ODBarAxis kHorizontalAxis{false, false};

std::vector<int> Highlighted(const std::vector<ODBlock>& blocks)
{
    std::vector<int> indexes;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].highlighted)
            indexes.push_back(static_cast<int>(i));
    return indexes;
}

} // namespace

TEST(BlockGeometry, OneBlockMarksThePosition)
{
    const kel::QVRect bar{0, 0, 100, 10};
    const ODBlockSettings defaults;
    // Block width is (100 + 1) / 20 - 1 = 4, so blocks start every 5 pixels. The marker is block
    // 20 x 0.5 - 1 = 9; position 0 gives -1, which lights none.
    const std::vector<ODBlock> blocks = ODRectBlocks(bar, defaults, 0.5, kHorizontalAxis);
    ASSERT_EQ(20u, blocks.size());
    EXPECT_EQ((kel::QVRect{0, 0, 4, 10}), blocks[0].rect);
    EXPECT_EQ((kel::QVRect{5, 0, 9, 10}), blocks[1].rect);
    EXPECT_EQ(std::vector<int>{9}, Highlighted(blocks));
    EXPECT_TRUE(Highlighted(ODRectBlocks(bar, defaults, 0.0, kHorizontalAxis)).empty());
}

TEST(BlockGeometry, FillHighlightsUpToThePositionAndPartlyFillsTheNext)
{
    ODBlockSettings fill;
    fill.fill = true;
    // 20 x 0.53125 = 10.625: ten whole blocks, and 0.625 of a 4-pixel block.
    struct Case
    {
        kel::QVRect bar;
        ODBarAxis axis;
        kel::QVRect eleventh, partial;
    };
    // Block 10 starts 50 pixels into the travel. Its lit part is trunc(0.625 x 4) = 2 pixels,
    // starting one pixel inside the edge that travel reaches first: 51 to 53 going right, 47 to 49
    // going left.
    const Case cases[] = {
        {{0, 0, 100, 10}, {false, false}, {50, 0, 54, 10}, {51, 1, 53, 9}},
        {{0, 0, 100, 10}, {false, true}, {46, 0, 50, 10}, {47, 1, 49, 9}},
        {{0, 0, 10, 100}, {true, false}, {0, 46, 10, 50}, {1, 47, 9, 49}},
        {{0, 0, 10, 100}, {true, true}, {0, 50, 10, 54}, {1, 51, 9, 53}},
    };
    for (const Case& c : cases) {
        const std::vector<ODBlock> blocks = ODRectBlocks(c.bar, fill, 0.53125, c.axis);
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), Highlighted(blocks));
        EXPECT_EQ(c.eleventh, blocks[10].rect);
        EXPECT_EQ(c.partial, blocks[10].partial);
        EXPECT_TRUE(blocks[11].partial.IsEmpty());
    }
    // A 7-pixel block filled 0.96: 6 pixels, but no further than its edge.
    ODBlockSettings wide = fill;
    wide.count = 4;
    const std::vector<ODBlock> blocks = ODRectBlocks(kel::QVRect{0, 0, 31, 10}, wide, 0.49, kHorizontalAxis);
    // Blocks are (31 + 1) / 4 - 1 = 7 wide, so block 1 spans 8 to 15. Six pixels from 9 would
    // reach 15; the one-pixel inset stops them at 14.
    EXPECT_EQ((kel::QVRect{9, 1, 14, 9}), blocks[1].partial);
}

TEST(BlockGeometry, ABadCountOrAShortBarIsSafe)
{
    ODBlockSettings none;
    none.count = 0; // from a skin: one block
    const std::vector<ODBlock> blocks = ODRectBlocks(kel::QVRect{0, 0, 100, 10}, none, 1.0, kHorizontalAxis);
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ((kel::QVRect{0, 0, 100, 10}), blocks[0].rect);
    // Twenty blocks with their gaps leave no width in 10 pixels, so the list is empty.
    EXPECT_TRUE(ODRectBlocks(kel::QVRect{0, 0, 10, 10}, ODBlockSettings{}, 0.5, kHorizontalAxis).empty());
    EXPECT_EQ((ODSize{100, 10}), ODIdealBlockSize(kel::QVRect{0, 0, 100, 10}, none, nullptr, kHorizontalAxis));
    const ODSize nothing{0, 0};
    ODBlockSettings tight;
    tight.space = 0;
    // No picture size and no space make a pitch of 0, which can't be a divisor: no pictures
    // result, and the ideal size falls back to the bar's own.
    EXPECT_TRUE(ODImageBlocks(kel::QVRect{0, 0, 100, 10}, nothing, 0, 0.5, kHorizontalAxis).empty());
    EXPECT_EQ((ODSize{100, 10}), ODIdealBlockSize(kel::QVRect{0, 0, 100, 10}, tight, &nothing, kHorizontalAxis));
}

TEST(BlockGeometry, ImageBlocksAndIdealSize)
{
    const kel::QVRect bar{0, 0, 100, 20};
    const ODSize image{9, 12};
    // (100 + 1) / (9 + 1) = 10 pictures; the marker at trunc(10 x 0.5) - 1.
    const std::vector<ODImageBlock> blocks = ODImageBlocks(bar, image, 1, 0.5, kHorizontalAxis);
    ASSERT_EQ(10u, blocks.size());
    EXPECT_EQ((kel::QVRect{0, 4, 9, 16}), blocks[0].rect);
    EXPECT_EQ((kel::QVRect{90, 4, 99, 16}), blocks[9].rect);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(i == 4 ? 1 : 0, blocks[i].state) << i;
    const std::vector<ODImageBlock> down = ODImageBlocks(kel::QVRect{0, 0, 20, 100}, ODSize{12, 9}, 1, 0.5,
                                                         ODBarAxis{true, true});
    EXPECT_EQ((kel::QVRect{4, 0, 16, 9}), down[0].rect);

    ODBlockSettings settings;
    // Ten pictures of 9 with gaps of 1 take 10 x 10 - 1 = 99. Only the length shrinks to fit; the
    // 20 across stays.
    EXPECT_EQ((ODSize{99, 20}), ODIdealBlockSize(bar, settings, &image, kHorizontalAxis));
    EXPECT_EQ((ODSize{99, 20}), ODIdealBlockSize(bar, settings, nullptr, kHorizontalAxis)); // 20 x (4 + 1) - 1
    EXPECT_EQ((ODSize{20, 99}), ODIdealBlockSize(kel::QVRect{0, 0, 20, 100}, settings, nullptr, ODBarAxis{true, false}));
}
