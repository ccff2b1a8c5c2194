// Random numbers from a seed.
#include <gtest/gtest.h>

#include "platform/util/QVRandom.h"

namespace {

// Pins the first raw numbers after seed 1 and checks that Next stays below its bound.
TEST(Random, SequenceFromSeed)
{
    CQVRandom r;
    r.SetSeed(1);
    EXPECT_EQ(r.NextRaw(), 346u);
    EXPECT_EQ(r.NextRaw(), 130u);
    EXPECT_EQ(r.NextRaw(), 10982u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(r.Next(1), 0u);
        EXPECT_LT(r.Next(6), 6u);
    }
}

} // namespace
