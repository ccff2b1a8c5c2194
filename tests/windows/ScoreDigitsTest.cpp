// Score digits: scale, sign and digits, rolling through the blur cells.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "windows/ScoreDigits.h"

namespace {

// Checks how a score becomes eight digit cells and how they roll into place. ScoreDigits::For
// divides large scores, by 10,000 from 100,000 up and by 100,000,000 from 1,000,000,000 up, and
// drops the remainder: -123456789 shows 12345 at scale 1. The sign stays 0 until Step starts the
// roll.
TEST(ScoreDigits, ScaleSignAndDigits)
{
    // first: the first digit drawn; the leading zeros before it stay blank.
    struct Case { std::int32_t v; std::int32_t scale; const char* digits; std::int32_t first; } cases[] = {
        {0, 0, "00000000", 7},
        {-8, 0, "00000008", 7},
        {105, 0, "00000105", 5},
        {99999, 0, "00099999", 3},
        {-99999, 0, "00099999", 3},
        {100000, 1, "00000010", 6},
        {-123456789, 1, "00012345", 3},
        {999999999, 1, "00099999", 3},
        {1000000000, 2, "00000010", 6},
        {-1000000001, 2, "00000010", 6},
        {INT_MIN, 2, "00000021", 6},
    };
    for (const auto& c : cases) {
        const ScoreDigits d = ScoreDigits::For(c.v);
        std::string s;
        for (std::int32_t t : d.target)
            s += char('0' + t);
        EXPECT_EQ(d.scale, c.scale) << c.v;
        EXPECT_EQ(s, c.digits) << c.v;
        EXPECT_EQ(d.sign, 0);
        EXPECT_EQ(d.FirstDrawn(), c.first) << c.v;
    }
}

TEST(ScoreDigits, RollsThroughTheBlurCellsAndSettles)
{
    ScoreDigits d = ScoreDigits::For(-39);
    std::vector<std::int32_t> tens, units;
    bool moving = true;
    while (moving) {
        moving = d.Step(18);
        tens.push_back(d.rolling[6]);
        units.push_back(d.rolling[7]);
        // Stops the test if Step never reports that the digits have settled.
        ASSERT_LT(units.size(), 20u);
    }
    EXPECT_EQ(d.sign, -1);
    // A digit d rolls through cells 10 to 10 + d before settling, so 3 leaves after 13.
    EXPECT_EQ((std::vector<std::int32_t>{10, 11, 12, 13, 3, 3, 3, 3, 3}), tens);
    // 9 passes every blur cell and snaps at the limit.
    EXPECT_EQ((std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 9}), units);
    EXPECT_EQ(d.rolling[7], 9);
    EXPECT_FALSE(d.Moving());
    for (std::int32_t r : d.rolling)
        EXPECT_LT(r, 18);

    // A zero score has nothing to roll, so the first Step already reports rest.
    ScoreDigits zero = ScoreDigits::For(0);
    EXPECT_FALSE(zero.Step(18));
    EXPECT_EQ(zero.sign, 0);

    // Limits below 18 are raised to 18; larger ones are kept.
    EXPECT_EQ(DigitRollLimit(0), 18);
    EXPECT_EQ(DigitRollLimit(-4), 18);
    EXPECT_EQ(DigitRollLimit(10), 18);
    EXPECT_EQ(DigitRollLimit(20), 20);
}

} // namespace
