// Slide motion positions.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/SlideMotion.h"

namespace {

using namespace kel;

TEST(SlideMotion, Positions)
{
    const QVRect r{100, 50, 300, 250};
    EXPECT_EQ(SlideOutPosition(1, r, 800, 600, 500, 1000).x, 100 - 150);
    EXPECT_EQ(SlideOutPosition(7, r, 800, 600, 1000, 1000).y, 600); // any other value slides down
    EXPECT_EQ(SlideOutPosition(2, r, 800, 600, 5, 0).x, 100 + 5 * 700); // duration below 1 counts as 1
    EXPECT_EQ(SlideInStart(3, r, 800, 600).y, -200);
    EXPECT_EQ(SlideInPosition(4, r, 800, 600, 1000, 1000).y, 400);
}

} // namespace
