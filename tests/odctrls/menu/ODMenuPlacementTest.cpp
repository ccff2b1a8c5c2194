/*
 * Tests where root menus and submenus open, using only numbers: a requested point, a menu size and
 * the area the menu must fit. ODMenuWorkArea first takes the taskbar's strip off the screen, and
 * its result can then be the area given to ODPlaceRootMenu. Root menus and submenus treat a full
 * edge differently, so each has its own test.
 */
#include <gtest/gtest.h>

#include "odctrls/menu/ODMenuPlacement.h"

namespace {

const kel::QVRect kScreen{0, 0, 1024, 768};

struct RootCase
{
    const char* name;
    std::uint32_t flags;
    std::int32_t x, y;
    std::int32_t wantX, wantY;
    // Cases that leave this out get the full screen; only the last one narrows it.
    kel::QVRect area = kScreen;
};

} // namespace

// Alignment moves the menu first, then the edges are checked. At x 1000 the right end would be
// 1100, past 1024, so the menu flips to 1000 - 100 = 900, or with 0x8000 stops at 1024 - 100 =
// 924. Bit 0x4000 does the same for the bottom edge. In the last case the flip gives 40 - 100 =
// -60, which is raised to 0.
TEST(MenuPlacement, RootMenuFollowsItsFlagsAndTheScreenEdges)
{
    // A 100 by 60 menu.
    const RootCase cases[] = {
        {"plain", 0, 200, 300, 200, 300},
        {"centred across", 0x4, 200, 300, 150, 300},
        {"right-aligned", 0x8, 200, 300, 100, 300},
        {"centred down", 0x10, 200, 300, 200, 270},
        {"bottom-aligned", 0x20, 200, 300, 200, 240},
        {"right edge flips to the point's left", 0, 1000, 300, 900, 300},
        {"right edge kept inside", 0xC000, 1000, 300, 924, 300},
        {"bottom edge flips above the point", 0, 200, 740, 200, 680},
        {"bottom edge kept inside", 0x4000, 200, 740, 200, 708},
        {"left of the screen goes back to the point", 0x8, 50, 300, 50, 300},
        {"left of the screen kept inside", 0x8008, 50, 300, 0, 300},
        {"flip never leaves the left edge", 0, 40, 300, 0, 300, kel::QVRect{0, 0, 130, 768}},
    };
    for (const RootCase& c : cases) {
        const ODMenuPoint p = ODPlaceRootMenu(c.flags, c.x, c.y, 100, 60, c.area);
        EXPECT_EQ(c.wantX, p.x) << c.name;
        EXPECT_EQ(c.wantY, p.y) << c.name;
    }
}

TEST(MenuPlacement, TheTaskbarCutsItsEdgeOffTheWorkArea)
{
    const kel::QVRect bar{0, 738, 1024, 768};
    const kel::QVRect area = ODMenuWorkArea(1024, 768, true, ODTaskbarBottom, bar);
    EXPECT_EQ((kel::QVRect{0, 0, 1024, 738}), area);
    EXPECT_EQ((kel::QVRect{60, 0, 1024, 768}),
              ODMenuWorkArea(1024, 768, true, ODTaskbarLeft, kel::QVRect{0, 0, 60, 768}));
    EXPECT_EQ((kel::QVRect{0, 30, 1024, 768}),
              ODMenuWorkArea(1024, 768, true, ODTaskbarTop, kel::QVRect{0, 0, 1024, 30}));
    EXPECT_EQ((kel::QVRect{0, 0, 964, 768}),
              ODMenuWorkArea(1024, 768, true, ODTaskbarRight, kel::QVRect{964, 0, 1024, 768}));
    // With the flag false, the taskbar's edge and rectangle are ignored.
    EXPECT_EQ(kScreen, ODMenuWorkArea(1024, 768, false, ODTaskbarBottom, bar));

    // A menu that would cross the taskbar ends above the point, or at the
    // taskbar when kept inside.
    EXPECT_EQ(660, ODPlaceRootMenu(0, 200, 720, 100, 60, area).y);
    // The menu would end at 780, past 738: flipping gives 720 - 60, keeping it inside gives 738 -
    // 60.
    EXPECT_EQ(678, ODPlaceRootMenu(0xC000, 200, 720, 100, 60, area).y);
}

TEST(MenuPlacement, SubmenuOpensOnTheParentsLeftWhenTheRightIsFull)
{
    // Parent at x 900; a 100 wide submenu with a 2 pixel right border
    // overlaps it by that border.
    ODMenuPoint p = ODPlaceSubMenu(990, 300, 100, 60, kScreen, true, 900, 2);
    // 900 - 100 + 2.
    EXPECT_EQ(802, p.x);
    EXPECT_EQ(300, p.y);
    p = ODPlaceSubMenu(990, 300, 100, 60, kScreen, false, 900, 2);
    EXPECT_EQ(990, p.x); // no parent window: left as asked
    p = ODPlaceSubMenu(500, 740, 100, 60, kScreen, true, 400, 2);
    EXPECT_EQ(500, p.x);
    // A submenu slides up to 768 - 60, where a root menu without flags would flip to 680.
    EXPECT_EQ(708, p.y); // moved up to end at the bottom
}
