/*
 * Checks the function that gives each seat's avatar a view, or -1 for none, using the same input
 * type as the seat buttons.
 */
#include <gtest/gtest.h>

#include "client/AvatarPlacement.h"

namespace {

using Seats::SeatButtonInput;

SeatButtonInput Table(std::int32_t players, std::array<std::int32_t, 4> views, std::array<bool, 4> info)
{
    SeatButtonInput in;
    in.playerCount = players;
    for (std::size_t s = 0; s < 4; ++s) {
        // Both flags follow info, so no case here separates a known seat from an occupied one.
        in.seats[s].view = views[s];
        in.seats[s].hasInfo = info[s];
        in.seats[s].occupied = info[s];
    }
    return in;
}

TEST(AvatarPlacement, SeatsWithTheirInformationShowAtTheirViews)
{
    struct Case {
        const char* name;
        SeatButtonInput in;
        std::array<std::int32_t, 4> views;
    };
    // In the last row seat 0 takes view 3, so seat 1 gets -1; seat 2 has no information and claims
    // nothing, which leaves view 1 to seat 3.
    const Case cases[] = {
        {"full table", Table(4, {1, 2, 3, 0}, {true, true, true, true}), {1, 2, 3, 0}},
        {"no information yet", Table(4, {1, 2, 3, 0}, {true, false, true, false}), {1, -1, 3, -1}},
        {"no view", Table(4, {-1, 2, 3, 4}, {true, true, true, true}), {-1, 2, 3, -1}},
        {"past the player count", Table(2, {3, 1, 0, 2}, {true, true, true, true}), {3, 1, -1, -1}},
        {"one view, two seats", Table(4, {3, 3, 1, 1}, {true, true, false, true}), {3, -1, -1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seats::PlaceAvatarHosts(c.in), c.views) << c.name;
}

} // namespace
