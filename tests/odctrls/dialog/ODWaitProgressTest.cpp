#include <gtest/gtest.h>

#include <vector>

#include "odctrls/dialog/ODWaitProgress.h"

namespace {

// Runs a bar of 0..100 from (start, step) for three ticks and returns its
// positions.
std::vector<std::int32_t> ThreeTicks(std::int32_t mode, std::int32_t start, std::int32_t step)
{
    std::vector<std::int32_t> seen;
    std::int32_t pos = start;
    for (int i = 0; i < 3; ++i) {
        const ODWaitProgressTick t = ODWaitProgressTurn(mode, 0, 100, pos, step);
        step = t.nStep;
        pos = t.nPosition + step;
        seen.push_back(pos);
    }
    return seen;
}

using Positions = std::vector<std::int32_t>;

} // namespace

TEST(WaitProgress, ModesAtTheBounds)
{
    EXPECT_EQ(1, ODWaitProgressFirstStep(0));
    EXPECT_EQ(-1, ODWaitProgressFirstStep(1));
    EXPECT_EQ(1, ODWaitProgressFirstStep(2));

    EXPECT_EQ((Positions{100, 1, 2}), ThreeTicks(0, 99, 1));   // climbs, starts again
    EXPECT_EQ((Positions{0, 99, 98}), ThreeTicks(1, 1, -1));   // falls, starts again
    EXPECT_EQ((Positions{100, 99, 98}), ThreeTicks(2, 99, 1)); // turns at the top
    EXPECT_EQ((Positions{0, 1, 2}), ThreeTicks(2, 1, -1));     // and at the bottom
}
