// Reply slots: routing replies and running out of slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVWaitSlots.h"

namespace {

TEST(WaitSlots, RoutesRepliesToSlots)
{
    QVWaitSlots slots;
    // A data slot takes the frame; it is not dispatched.
    const int data = slots.Acquire(0x80000300, true);
    EXPECT_FALSE(slots.Route(QVMsgFrame::Make(0x80000300, 5)));
    EXPECT_TRUE(slots.IsDone(data));
    auto reply = slots.TakeReply(data);
    ASSERT_TRUE(reply);
    EXPECT_EQ(5u, reply->Code());
    slots.Release(data);

    // Two slots without data on the same id: both done, frame dispatched.
    const int a = slots.Acquire(0x80000301, false);
    const int b = slots.Acquire(0x80000301, false);
    EXPECT_NE(a, b);
    EXPECT_TRUE(slots.Route(QVMsgFrame::Make(0x80000301)));
    EXPECT_TRUE(slots.IsDone(a));
    EXPECT_TRUE(slots.IsDone(b));

    // Bit 30 is masked on both sides.
    const int z = slots.Acquire(0xC0000302, true);
    EXPECT_FALSE(slots.Route(QVMsgFrame::Make(0x80000302)));
    EXPECT_TRUE(slots.IsDone(z));

    // Unrelated ids are dispatched and complete nothing.
    const int other = slots.Acquire(0x80000400, true);
    EXPECT_TRUE(slots.Route(QVMsgFrame::Make(0x35101)));
    EXPECT_FALSE(slots.IsDone(other));
}

TEST(WaitSlots, TenSlotsThenNone)
{
    QVWaitSlots slots;
    for (int i = 0; i < QVWaitSlots::kCount; ++i)
        EXPECT_EQ(i, slots.Acquire(0x80000100 + i, false));
    EXPECT_EQ(-1, slots.Acquire(0x80000200, false));
    slots.Release(3);
    EXPECT_EQ(3, slots.Acquire(0x80000200, false));
}

} // namespace
