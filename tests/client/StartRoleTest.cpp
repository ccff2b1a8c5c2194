// The start role: the seat table and the platform version.
#include <gtest/gtest.h>

#include <string>

#include "client/StartRole.h"
#include "platform/util/QVIPv4.h"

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

// The platform's version value is read by the shared dotted-number parser:
// text before the first digit is skipped, missing parts are 0.
TEST(StartRole, PlatformVersion)
{
    const struct {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"2.6.0.13", 0x0206000Du}, {"v2.0.1.9", 0x02000109u}, {"2.6", 0x02060000u}, {"", 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QVParseIPv4(c.text)) << c.text;
    EXPECT_GE(QVParseIPv4("2.6.0.13"), kSoundObjectMinVersion);
    EXPECT_LT(QVParseIPv4("2.6.0.12"), kSoundObjectMinVersion);
    EXPECT_EQ(0u, QVParseIPv4(nullptr));
}

} // namespace
