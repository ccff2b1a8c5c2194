// Award notices: reading, kinds and animations.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "windows/AwardNotice.h"

namespace {

TEST(AwardNotice, ReadingKindsAndAnimations)
{
    // Little-endian fields. The last four bytes, 32 01 31 01, form 0x01310132, so the upper half
    // of value is 0x131 and the lower 0x132.
    const std::uint8_t body[20] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 50, 0, 0, 0, 5, 0, 0, 0, 0x32, 0x01, 0x31, 0x01};
    AwardNotice n;
    ASSERT_TRUE(AwardNotice::Read(body, sizeof body, n));
    EXPECT_EQ(n.seat, AwardNotice::kAwardItself);
    EXPECT_EQ(n.amount, 50u);
    EXPECT_EQ(n.kind, 5);
    EXPECT_EQ(n.value >> 16, 0x131u);
    EXPECT_EQ(n.value & 0xFFFF, 0x132u);
    // One byte less than the full 20 is refused.
    EXPECT_FALSE(AwardNotice::Read(body, 19, n));
    EXPECT_EQ(AwardLineOf(0), AwardLine::FanName);
    EXPECT_EQ(AwardLineOf(3), AwardLine::SetCount);
    EXPECT_EQ(AwardLineOf(7), AwardLine::TilePair);
    EXPECT_EQ(AwardLineOf(8), AwardLine::None);
    EXPECT_EQ(AwardAnimation::TimerOf(1), 1);
    EXPECT_EQ(AwardAnimation::TimerOf(6), 2);
    EXPECT_EQ(AwardAnimation::TimerOf(-1), 3);

    AwardAnimation a;
    a.Start(1);
    a.Start(3);
    // The call that returns false is not counted, so these hold only the ticks that kept the
    // animation going.
    int ticks1 = 0, ticks3 = 0;
    while (a.Tick(1, 4, 2))
        ++ticks1;
    while (a.Tick(3, 4, 2))
        ++ticks3;
    EXPECT_EQ(ticks1, 8);   // stops once past 2 x q1
    EXPECT_EQ(ticks3, 6);   // and past 3 x q2
    // Timer 2 was never started, so it has nothing to tick.
    EXPECT_FALSE(a.Tick(2, 4, 2));
    EXPECT_EQ(AwardAnimation::Frame(7, 4), 3);
    // A zero divisor must give frame 0.
    EXPECT_EQ(AwardAnimation::Frame(7, 0), 0);
}

} // namespace
