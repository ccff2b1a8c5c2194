// Fan lines: paging and the countdown.
#include <gtest/gtest.h>

#include <vector>

#include "windows/FanLines.h"

namespace {

TEST(FanLines, PagingAndCountdown)
{
    EXPECT_FALSE(FanListNeedsScroll(4, 4));
    EXPECT_TRUE(FanListNeedsScroll(5, 4));
    EXPECT_FALSE(FanListNeedsScroll(3, 3));
    FanLineSpan s = VisibleFanLines(9, 1, 6);
    EXPECT_EQ(s.first, 1);
    EXPECT_EQ(s.end, 7);
    // Position 4 plus six rows would reach 10, so the end is held to the five lines there are.
    s = VisibleFanLines(5, 4, 6);
    EXPECT_EQ(s.end, 5);
    s = VisibleFanLines(2, 7, 6);  // a position past the list shows nothing
    EXPECT_EQ(s.first, s.end);
    s = VisibleFanLines(0, -3, 3);
    EXPECT_EQ(s.first, 0);
    EXPECT_EQ(s.end, 0);

    SecondsCountdown once;
    once.Start(1);
    EXPECT_TRUE(once.Tick());
    SecondsCountdown none;
    none.Start(SecondsCountdown::kNone);
    EXPECT_FALSE(none.Tick());
    EXPECT_FALSE(none.Running());
    // Two digits cannot show 250, so both are held at 9.
    SecondsCountdown big;
    big.Start(250);
    EXPECT_EQ(big.Tens(), 9);
    EXPECT_EQ(big.Units(), 9);
    big.Start(37);
    EXPECT_EQ(big.Tens(), 3);
    EXPECT_EQ(big.Units(), 7);
}

} // namespace
