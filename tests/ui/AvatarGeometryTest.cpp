/*
 * Pins down the numbers that place an avatar picture, its preset sizes, and the choice and corner
 * of its badge. The functions are called with plain values and share no state, so each row stands
 * alone.
 */
#include <gtest/gtest.h>

#include "ui/AvatarGeometry.h"

namespace {

using namespace kel;

// In each row x is (w - 150) / 2 cut toward zero, so 71 gives -39. The rule for y changes with the
// height: 190 gives 1 but 191 gives 0.
TEST(AvatarGeometry, OffsetAtTheEdgesOfEachHeightRange)
{
    struct Case {
        std::int32_t w, h, x, y;
    } cases[] = {
        {150, 54, 0, -27},  {150, 55, 0, -27},  {150, 78, 0, -27},  {150, 79, 0, -27},
        {150, 144, 0, -22}, {150, 145, 0, -22}, {150, 190, 0, 1},   {150, 191, 0, 0},
        {71, 96, -39, -26}, {60, 84, -45, -27}, {150, 20, 0, -44},  {200, 250, 25, 30},
    };
    for (const Case& c : cases) {
        const AvatarOffset o = AvatarPictureOffset(c.w, c.h);
        EXPECT_EQ(o.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(o.y, c.y) << c.w << "x" << c.h;
    }
}

// The sums fix the presets at 50, 62, 65 and 90; the third and fourth make the 71x96 of the offset
// test.
TEST(AvatarGeometry, PresetSizes)
{
    EXPECT_EQ(AvatarPresetSize(1, 2).cx + 4, 54);
    EXPECT_EQ(AvatarPresetSize(1, 5).cy + 10, 72);
    EXPECT_EQ(AvatarPresetSize(2, 3).cx + 6, 71);
    EXPECT_EQ(AvatarPresetSize(2, 3).cy + 6, 96);
    EXPECT_EQ(AvatarPresetSize(3, 2).cx, 60);
    EXPECT_EQ(AvatarPresetSize(10, 2).cy, 182);
    EXPECT_EQ(AvatarPresetSize(11, 2).cx, 140);
    EXPECT_EQ(AvatarPresetSize(12, 2).cy, 190);
}

// When several bits are set, 0x40 beats 4, and 4 beats 0x20 and 2. Bits 1 and 8 have no badge and
// give 0.
TEST(AvatarGeometry, BadgePrecedenceAndCorner)
{
    EXPECT_EQ(AvatarBadgeBitmap(0x40 | 4 | 2), 29713u);
    EXPECT_EQ(AvatarBadgeBitmap(4 | 0x20 | 2), 29709u);
    EXPECT_EQ(AvatarBadgeBitmap(0x10 | 2), 29712u);
    EXPECT_EQ(AvatarBadgeBitmap(0x20), 29712u);
    EXPECT_EQ(AvatarBadgeBitmap(2), 29708u);
    EXPECT_EQ(AvatarBadgeBitmap(1 | 8), 0u);
    const AvatarOffset at = AvatarBadgePosition(56, 80, 14, 14, -47, -27);
    EXPECT_EQ(at.x, 56 - 14 + 47);
    EXPECT_EQ(at.y, 80 - 14 + 27);
    // A positive offset does not move the badge: 190 - 14 is 176, not 175, while the negative
    // offsets above push it outward.
    EXPECT_EQ(AvatarBadgePosition(150, 190, 14, 14, 0, 1).y, 176);
}

} // namespace
