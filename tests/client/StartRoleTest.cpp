// The start role: the seat table and the platform version.
#include <gtest/gtest.h>

#include <string>

#include "client/StartRole.h"

namespace {

TEST(StartRole, SeatTable)
{
    struct Case
    {
        std::uint32_t seat, last;
        bool ok;
        int watcher, noPlay, player;
        std::uint32_t own;
    } cases[] = {
        {0, 0, true, 0, 0, 1, 0}, {3, 0, true, 0, 0, 1, 3}, {4, 0, true, 1, 0, 0, 0},
        {7, 0, true, 1, 0, 0, 3}, {8, 0, false, 0, 0, 0, 0}, {2, 1, true, 0, 1, 0, 2},
        {0xFFFFFFFF, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const StartRole r = DecideStartRole(c.seat, c.last);
        EXPECT_EQ(c.ok, r.ok) << c.seat;
        if (!c.ok)
            continue;
        EXPECT_EQ(c.watcher, r.bWatcher) << c.seat;
        EXPECT_EQ(c.noPlay, r.bNoPlayRole) << c.seat;
        EXPECT_EQ(c.player, r.bPlayer) << c.seat;
        EXPECT_EQ(c.own, r.ownSeat) << c.seat;
    }
}

TEST(StartRole, PlatformVersion)
{
    EXPECT_EQ(0x0206000Du, ParseDottedVersion("2.6.0.13"));
    EXPECT_GE(ParseDottedVersion("2.6.0.13"), kSoundObjectMinVersion);
    EXPECT_LT(ParseDottedVersion("2.6.0.12"), kSoundObjectMinVersion);
    EXPECT_EQ(0x02060000u, ParseDottedVersion("2.6"));
    EXPECT_EQ(0u, ParseDottedVersion(nullptr));
    EXPECT_EQ(0u, ParseDottedVersion(""));
}

} // namespace
