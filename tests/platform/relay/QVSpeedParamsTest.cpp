// The speed test parameters' lower bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVSpeedParams.h"

namespace {

TEST(SpeedParams, LowerBounds)
{
    // Each value lies below its bound and is raised: valve to 30, averages to 1, tick to 30,
    // statistics to 300.
    const QVSpeedParams p = QVClampSpeedParams(10, 0, 0, 5, 60);
    EXPECT_EQ(30, p.valve);
    EXPECT_EQ(1, p.roomAvgCnt);
    EXPECT_EQ(1, p.gsAvgCnt);
    EXPECT_EQ(30, p.gsTestTick);
    EXPECT_EQ(300, p.nSendStat);
    // All values lie above their bounds and must pass unchanged.
    const QVSpeedParams q = QVClampSpeedParams(100, 5, 6, 60, 900);
    EXPECT_EQ(100, q.valve);
    EXPECT_EQ(5, q.roomAvgCnt);
    EXPECT_EQ(6, q.gsAvgCnt);
    EXPECT_EQ(60, q.gsTestTick);
    EXPECT_EQ(900, q.nSendStat);
}

} // namespace
