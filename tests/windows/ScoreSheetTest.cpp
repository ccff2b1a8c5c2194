// The score sheet: rows, totals, scrolling and names.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "windows/ScoreSheet.h"

namespace {

TEST(ScoreSheet, RowsTotalsScrollingAndNames)
{
    ScoreSheet sheet;
    sheet.Rebuild("合计");
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_STREQ(sheet.Total().label, "合计");
    EXPECT_EQ(sheet.Total().change[0], 0);
    const std::int32_t a[4] = {10, -10, 5, INT32_MAX};
    bool scroll = false;
    for (int i = 0; i < 9; ++i)
        scroll = sheet.Add("第1局", a, 3, nullptr, 0, 9);
    EXPECT_TRUE(scroll);  // nine hands and the total: more than nine rows
    EXPECT_EQ(sheet.Count(), 10);
    EXPECT_EQ(sheet.FirstShown(), 1);
    EXPECT_EQ(sheet.Total().change[0], 90);
    EXPECT_EQ(sheet.Total().change[3], 0);  // beyond the player count
    EXPECT_STREQ(sheet.Row(0).label, "第1局");

    ScoreListGeometry g;
    g.listX = 20;
    g.listY = 50;
    g.rowHeight = 16;
    g.maxRows = 9;
    g.barLeft = 570;
    EXPECT_EQ(sheet.RowAt(g, 30, 50), 1);
    EXPECT_EQ(sheet.RowAt(g, 30, 50 + 16 * 8 + 3), 9);
    EXPECT_EQ(sheet.RowAt(g, 30, 50 + 16 * 9), -1);
    EXPECT_EQ(sheet.RowAt(g, 19, 60), -1);
    EXPECT_EQ(sheet.RowAt(g, 571, 60), -1);

    EXPECT_EQ(ShortName("abcdefghijkl"), "abcdefghijkl");
    EXPECT_EQ(ShortName("abcdefghijklm"), "abcdefghi...");
    // Double-byte names are never split inside a character.
    EXPECT_EQ(ShortName("一二三四五六七"), "一二三四...");
    char label[16];
    CopyLabel("第一二三四五六七八九局", label);
    EXPECT_EQ(std::strlen(label), 14u);
}

} // namespace
