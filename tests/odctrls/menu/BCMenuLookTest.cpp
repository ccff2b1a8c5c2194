/*
 * Checks the functions that pick a menu's look and size its rows. System versions, theme paths and
 * row heights go in as plain values, so the results don't depend on the machine running the tests.
 * The margin from BCMenuMargin is passed on to the separator and item measurements.
 */
#include <gtest/gtest.h>

#include "odctrls/menu/BCMenuLook.h"

TEST(BCMenuLook, VersionTable)
{
    struct Case
    {
        bool win9x;
        std::uint32_t major, minor;
        int want;
    };
    const Case cases[] = {
        {true, 3, 10, 0}, {true, 4, 10, 3}, {true, 4, 90, 4}, {true, 4, 0, 2},  {false, 4, 0, 5},
        {false, 5, 0, 6}, {false, 5, 1, 7}, {false, 5, 2, 1}, {false, 6, 1, 1}, {false, 10, 0, 1},
    };
    // One expectation serves the whole table, so the streamed inputs identify the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(c.want, BCWinVersion(c.win9x, c.major, c.minor)) << c.win9x << " " << c.major << "." << c.minor;
}

TEST(BCMenuLook, ClassicThemeFileAndLightenColor)
{
    EXPECT_TRUE(BCIsClassicThemeFile("C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme"));
    EXPECT_TRUE(BCIsClassicThemeFile("windows CLASSIC.Theme"));
    EXPECT_FALSE(BCIsClassicThemeFile("C:\\WINDOWS\\Resources\\Themes\\Luna.theme"));
    EXPECT_FALSE(BCIsClassicThemeFile(""));

    EXPECT_EQ(0xFFFFFFu, LightenColor(0x123456, 1.0));
    EXPECT_EQ(0x7F7F7Fu, LightenColor(0x000000, 0.5)); // truncated
    EXPECT_EQ(0x536F9Du, LightenColor(0x0A3274, 0.3)); // each channel on its own, truncated
    EXPECT_EQ(0x123456u, LightenColor(0x123456, 0.0));
    // A factor above 1 leaves the colour unchanged; it is not clamped to white.
    EXPECT_EQ(0x123456u, LightenColor(0x123456, 1.5));
}

TEST(BCMenuLook, RowSizes)
{
    // Both flags must be set for 7; either one alone gives 4.
    const int xp = BCMenuMargin(true, true);
    EXPECT_EQ(7, xp);
    EXPECT_EQ(4, BCMenuMargin(true, false));
    EXPECT_EQ(4, BCMenuMargin(false, true));
    // Separator: max(SM_CYMENU / 2, (icon height + margin) / 2).
    EXPECT_EQ(11, BCMeasureSeparator(19, 15, xp).cy);
    // Half the menu row wins here: 25 / 2 = 12 against (15 + 4) / 2 = 9.
    EXPECT_EQ(12, BCMeasureSeparator(25, 15, 4).cy);
    EXPECT_EQ(0, BCMeasureSeparator(25, 15, 4).cx);
    // Items: at least a menu row, at least the icon and its margin.
    EXPECT_EQ((BCMenuRowSize{16 + 50 + 7 + 8, 22}).cx, BCMeasureItem(true, 19, 16, 15, xp, 50).cx);
    EXPECT_EQ(22, BCMeasureItem(true, 19, 16, 15, xp, 50).cy);
    EXPECT_EQ(50 + 32 + 1, BCMeasureItem(false, 19, 16, 15, 4, 50).cx);
    // The icon and margin need only 12 + 4 = 16, so the menu row's 19 decides.
    EXPECT_EQ(19, BCMeasureItem(false, 19, 16, 12, 4, 50).cy);
}
