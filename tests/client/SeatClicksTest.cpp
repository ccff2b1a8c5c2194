#include <gtest/gtest.h>

#include "client/SeatClicks.h"

using kel::SeatClickAreas;
using kel::SeatClickTracker;

namespace {

// Plates in the four corners; the name band is the plate's middle. View 1
// is empty, view 2 is taken by a player whose name has not come yet.
SeatClickAreas Areas()
{
    SeatClickAreas a;
    const int corners[4][2] = {{0, 300}, {900, 0}, {900, 300}, {400, 600}};
    for (int v = 0; v < 4; ++v) {
        const int x = corners[v][0];
        const int y = corners[v][1];
        a.seat[v] = {x, y, x + 90, y + 100};
        a.name[v] = {x, y + 40, x + 90, y + 80};
        a.occupied[v] = v != 1;
        a.named[v] = v == 0 || v == 3;
    }
    return a;
}

struct Point {
    int x, y;
};

}  // namespace

// A left click is a press and a release: on a seat's area it names that
// seat for the shop, on a known player's name also the gift page. A press
// released elsewhere clicks nothing, and is not completed later.
TEST(SeatClicks, LeftClicksOnSeatsAndNames)
{
    const SeatClickAreas a = Areas();
    const struct {
        const char* what;
        Point down, up;
        int seat, name;
    } cases[] = {
        {"a name", {420, 650}, {430, 660}, 3, 3},
        {"a plate outside its name", {10, 310}, {20, 320}, 0, -1},
        {"a name, released on the plate's edge", {10, 350}, {89, 399}, 0, -1},
        {"an empty seat's name", {910, 50}, {910, 50}, 1, -1},
        {"a player without a name yet", {910, 350}, {910, 350}, 2, -1},
        {"pressed on one seat, released on another", {10, 350}, {420, 650}, -1, -1},
        {"released just outside the plate", {10, 350}, {90, 350}, -1, -1},
        {"the table", {500, 400}, {500, 400}, -1, -1},
    };
    for (const auto& c : cases) {
        SeatClickTracker t;
        t.LeftDown(a, c.down.x, c.down.y);
        const kel::SeatRelease r = t.LeftUp(a, c.up.x, c.up.y);
        EXPECT_EQ(c.seat, r.seatView) << c.what;
        EXPECT_EQ(c.name, r.nameView) << c.what;
    }

    SeatClickTracker t;
    t.LeftDown(a, 420, 650);
    t.LeftUp(a, 500, 400);
    const kel::SeatRelease late = t.LeftUp(a, 420, 650);
    EXPECT_EQ(-1, late.seatView);
    EXPECT_EQ(-1, late.nameView);
    // A release without a press clicks nothing either.
    EXPECT_EQ(-1, SeatClickTracker().LeftUp(a, 420, 650).nameView);
}

// A right click opens the menu only over an occupied seat, and only when
// it is released on the seat it was pressed on.
TEST(SeatClicks, RightClicksOnOccupiedSeats)
{
    const SeatClickAreas a = Areas();
    const struct {
        const char* what;
        Point down, up;
        bool pressed;
        int view;
    } cases[] = {
        {"a player's plate", {910, 310}, {950, 390}, true, 2},
        {"an empty seat", {910, 10}, {910, 10}, false, -1},
        {"the table", {500, 400}, {500, 400}, false, -1},
        {"dragged off the plate", {410, 610}, {500, 400}, true, -1},
    };
    for (const auto& c : cases) {
        SeatClickTracker t;
        EXPECT_EQ(c.pressed, t.RightDown(a, c.down.x, c.down.y)) << c.what;
        EXPECT_EQ(c.view, t.RightUp(a, c.up.x, c.up.y)) << c.what;
        EXPECT_EQ(-1, t.RightUp(a, c.up.x, c.up.y)) << c.what << ": a second release";
    }
}

TEST(SeatClicks, TheHandShowsOnlyOverKnownNames)
{
    const SeatClickAreas a = Areas();
    EXPECT_EQ(3, SeatClickTracker::NameAt(a, 401, 641));
    EXPECT_EQ(-1, SeatClickTracker::NameAt(a, 401, 639));  // the plate above its name
    EXPECT_EQ(-1, SeatClickTracker::NameAt(a, 910, 50));   // an empty seat
    EXPECT_EQ(-1, SeatClickTracker::NameAt(a, 910, 350));  // a player not yet named
}
