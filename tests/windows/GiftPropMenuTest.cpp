/*
 * Checks the gift menu's hit areas, shop paths and percentage-to-alpha conversion at their
 * boundary values.
 */
#include <gtest/gtest.h>

#include "windows/GiftPropMenu.h"

using namespace kel;

TEST(GiftPropMenuTest, PointsFallOnTheEntriesAndTheirPages)
{
    struct Case {
        // Far edges are exclusive: x 55 hits but 56 misses, and y 41 hits but 42 misses.
        int x, y, entry;
    } cases[] = {{8, 8, 0}, {55, 19, 0}, {56, 10, -1}, {10, 20, -1}, {10, 30, 1}, {30, 41, 1}, {30, 42, -1}, {7, 35, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, GiftPropEntryAt(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_STREQ("/gift.html", GiftPropShopPath(0));
    EXPECT_STREQ("/props.html", GiftPropShopPath(1));
    EXPECT_EQ(nullptr, GiftPropShopPath(-1));
    EXPECT_EQ(178, AlphaOfPercent(70));
    EXPECT_EQ(255, AlphaOfPercent(100));
}
