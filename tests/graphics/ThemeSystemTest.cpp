/*
 * Runs the platform-independent theme helpers on fixed inputs and compares exact results. The
 * cases cover naming an operating system from version numbers, the machine quality limits,
 * blending and darkening by a mask byte, corner pixel lists and logo placement. No window or
 * loaded theme is needed, and the tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "graphics/ThemeSystem.h"

using namespace kel;

TEST(ThemeSystem, SystemNamesAndFlags)
{
    struct Case { std::uint32_t platform, major, minor; const char* name; bool win9x; };
    const Case cases[] = {
        {1, 4, 0, "Win95", true}, {1, 4, 10, "Win98", true}, {1, 4, 90, "WinME", false}, {1, 4, 50, "", false},
        {2, 4, 0, "WinNT", false}, {2, 5, 0, "Win2000", false}, {2, 5, 1, "WinXP", false}, {2, 6, 1, "", false},
        {0, 3, 1, "", false},
    };
    for (const Case& c : cases) {
        const OsNaming n = NameOperatingSystem(c.platform, c.major, c.minor);
        EXPECT_EQ(n.name, c.name) << c.platform << " " << c.major << "." << c.minor;
        EXPECT_EQ(n.win9x, c.win9x) << c.platform << " " << c.major << "." << c.minor;
    }
    EXPECT_TRUE(IsQualityMachine(256000, 700));
    EXPECT_FALSE(IsQualityMachine(255999, 3000));
    EXPECT_FALSE(IsQualityMachine(1 << 20, 0)); // no processor key
}

TEST(ThemeSystem, BlendArithmetic)
{
    EXPECT_EQ(BlendByMaskByte(100, 200, 0), 99);   // a = 0: target − 1
    // Target − 1 would give −1 here; the result stops at 0.
    EXPECT_EQ(BlendByMaskByte(0, 200, 0), 0);
    EXPECT_EQ(BlendByMaskByte(100, 200, 255), 199); // a = 255: colour − 1
    EXPECT_EQ(DarkenByMaskByte(200, 128), 100);     // halves
    EXPECT_EQ(DarkenByMaskByte(200, 250), 200);     // 250 and above: unchanged
    EXPECT_EQ(DarkenByMaskByte(0, 10), 0);
}

TEST(ThemeSystem, CornerBandsAndLogo)
{
    const auto zero = CornerBandPixels(10, 10, 0);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0], std::make_pair(0, 0));
    const auto two = CornerBandPixels(10, 10, 2);
    std::set<std::pair<int, int>> set(two.begin(), two.end());
    EXPECT_EQ(two.size(), 25u); // columns 0-2, 8-9 by rows 0-2, 8-9
    EXPECT_TRUE(set.count({9, 8}));
    EXPECT_FALSE(set.count({3, 0}));
    // Overlapping strips: each pixel appears once.
    const auto overlap = CornerBandPixels(3, 3, 2);
    // The strips are columns 0-2 and 1-2, likewise for rows; counting repeats would give 25.
    EXPECT_EQ(overlap.size(), 9u);
    int x = 0, y = 0;
    // The rectangle's centre is (512, 330), and both expected coordinates lie 80 before it.
    LogoOrigin(QVRect{482, 300, 542, 360}, 320, 160, &x, &y);
    EXPECT_EQ(x, 432);
    EXPECT_EQ(y, 250);
}
