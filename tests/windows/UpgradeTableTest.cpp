// The upgrade window's request, cells and column width.
#include <gtest/gtest.h>

#include <vector>

#include "windows/UpgradeTable.h"

namespace {

TEST(UpgradeTable, RequestCellsAndWidth)
{
    EXPECT_EQ(UpgradeTable::BuildRequest(2, 3), (std::vector<std::uint8_t>{2, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(UpgradeTable::FormatDate(2009, 1, 2), "2009年01月02日");

    UpgradeRow row;
    row.nKind = 1;
    row.nValue = 42;
    row.szText = "雀圣";
    EXPECT_EQ(UpgradeTable::ValueCell(row), "雀圣");
    row.nKind = 2;
    EXPECT_EQ(UpgradeTable::ValueCell(row), "42");
    row.nTime = 1230854400;  // 2009-01-02 00:00 UTC: the first or second in any zone
    const std::string date = UpgradeTable::DateCell(row);
    EXPECT_TRUE(date == "2009年01月02日" || date == "2009年01月01日") << date;

    EXPECT_EQ(UpgradeTable::ColumnWidth(6), 106);
    EXPECT_EQ(UpgradeTable::ColumnWidth(7), 99);
    EXPECT_EQ(UpgradeTable::FirstColumn(106), 126);
    EXPECT_EQ(UpgradeTable::SecondColumn(106), 86);
}

} // namespace
