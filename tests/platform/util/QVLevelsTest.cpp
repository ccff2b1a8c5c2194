// Level thresholds.
#include <gtest/gtest.h>

#include "platform/util/QVLevels.h"

namespace {

// Checks the tables that turn points and scores into levels and grades, and back.
TEST(Levels, Thresholds)
{
    // Steps are tested on both sides: 299 is still level 1 and 300 is level 2.
    struct { std::int32_t points; std::int32_t level; } cases[] = {
        {0, 0}, {1, 1}, {299, 1}, {300, 2}, {609, 2}, {610, 3}, {3849, 11}, {3850, 12}, {100000, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVLevelFromPoints(c.points), c.level) << c.points;
    EXPECT_EQ(QVPointsForLevel(2), 300);
    EXPECT_EQ(QVPointsForLevel(13), 0);
    EXPECT_EQ(QVGradeFromScore(0), 0);
    EXPECT_EQ(QVGradeFromScore(499), 1);
    EXPECT_EQ(QVGradeFromScore(500), 2);
    // This is 500 doubled 18 times.
    EXPECT_EQ(QVGradeFromScore(131072000), 20);
    EXPECT_EQ(QVScoreForGrade(20), 131072000);
    EXPECT_EQ(QVBonusFromAge(0, 86400 * 1000), 10);
}

} // namespace
