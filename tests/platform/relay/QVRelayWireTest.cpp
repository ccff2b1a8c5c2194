// Relay message bodies, the echo delay and the log line.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVRelayWire.h"

namespace {

TEST(RelayWire, BodiesAndEchoDelay)
{
    // Fields are little-endian, and a negative first value is sent as 0.
    EXPECT_EQ((QVBody8{0, 0, 0x34, 0x12, 12, 0, 0, 0}), QVStatBody(-1, 0x1234, 12));
    EXPECT_EQ((QVBody8{7, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}), QVEchoBody(7, 0x12345678));
    EXPECT_EQ((QVBody8{0x58, 0x1B, 0, 0, 0, 0, 0, 0}), QVRelayPortBody(7000));

    std::uint32_t tick = 0;
    const QVBody8 echo = QVEchoBody(1, 0xABCDEF01);
    ASSERT_TRUE(QVEchoedTick(echo.data(), echo.size(), tick));
    EXPECT_EQ(0xABCDEF01u, tick);
    EXPECT_FALSE(QVEchoedTick(echo.data(), 7, tick));

    // The delay is the distance of the two ticks in tens, at least 1 and at most 9999: 5250 - 5000
    // = 250 gives 25, in either order, and 99990 - 1 gives 9998. For the last row, 20 - 0xFFFFFFF6
    // is 30 in 32-bit arithmetic, which gives 3.
    struct { std::uint32_t now, echoed; std::int32_t delay; } rows[] = {
        {5000, 5000, 1}, {5005, 5000, 1}, {5250, 5000, 25}, {5000, 5250, 25},
        {120000, 0, 9999}, {100000, 0, 9999}, {99999, 0, 9999}, {99990, 1, 9998},
        {20, 0xFFFFFFF6u, 3},  // across the counter's wrap
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.delay, QVEchoDelay(r.now, r.echoed)) << r.now << " " << r.echoed;
}

TEST(RelayWire, LogLine)
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 6;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ("26/12/12 06:05:09    42 [连接]x\n", QVRelayLogLine(t, 42, "[连接]x"));
    // 25 is the prefix of 24 characters (17 for the time, 6 for the number, 1 space) plus the
    // newline; the text itself is cut to 1024.
    EXPECT_EQ(1024u + 25u, QVRelayLogLine(t, 42, std::string(3000, 'a')).size());
    EXPECT_EQ(1024u, QVRelayFormat("%s", std::string(2000, 'b').c_str()).size());
}

} // namespace
