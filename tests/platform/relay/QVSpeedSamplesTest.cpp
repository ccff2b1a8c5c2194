// Speed samples: averages and replacement.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVSpeedSamples.h"

namespace {

TEST(SpeedSamples, AveragesAndReplacement)
{
    QVSpeedSamples s;
    s.Add(10, 3);
    EXPECT_EQ(-1, s.Average(3)) << "fewer than N samples";
    s.Add(20, 3);
    // Two samples are averaged in full, since leaving out both ends would leave none: (10 + 20) /
    // 2.
    EXPECT_EQ(15, s.Average(2));
    s.Add(90, 3);
    EXPECT_EQ(20, s.Average(3)) << "highest and lowest left out";
    s.Add(-5, 3);
    s.Add(7, 0);
    EXPECT_EQ(3u, s.Count()) << "negative values and capacities below 1 are ignored";
    s.Add(30, 3);  // replaces 10, the oldest
    EXPECT_EQ(3u, s.Count());
    // The new sample takes the oldest one's place, and 20 and 90 drop out as lowest and highest.
    EXPECT_EQ(30, s.Average(3));  // {30, 20, 90}
    s.Add(40, 3);  // replaces 20
    s.Add(50, 3);  // replaces 90
    EXPECT_EQ(40, s.Average(3));  // {30, 40, 50}
    s.Clear();
    // Empty samples with N = 0 must give -1 and not divide by zero.
    EXPECT_EQ(-1, s.Average(0));

    QVSpeedSamples four;
    for (int v : {1, 2, 4, 100})
        four.Add(v, 4);
    EXPECT_EQ(3, four.Average(4)) << "(2 + 4) / 2";
}

} // namespace
