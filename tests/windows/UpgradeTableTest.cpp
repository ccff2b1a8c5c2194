// The upgrade window's request, cells and column width.
#include <gtest/gtest.h>

#include <vector>

#include "base/LittleEndian.h"
#include "windows/UpgradeTable.h"

namespace {

// Checks the upgrade window's data side without a window: the request bytes, the cell texts, the
// column places, the reading of a received list and the mapping from a visible row to a line. A
// list body is a four-byte head, mode then count, followed by entries of fixed size.
TEST(UpgradeTable, RequestCellsAndWidth)
{
    EXPECT_EQ(UpgradeTable::BuildRequest(2, 3), (std::vector<std::uint8_t>{2, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(UpgradeTable::FormatDate(2009, 1, 2), "2009年01月02日");

    UpgradeRow row;
    // The kind picks the cell's source: 1 shows the text, 2 the number, with both fields filled in
    // either case.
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
    // The two columns lie 20 to either side of the width: 106 + 20 and 106 - 20.
    EXPECT_EQ(UpgradeTable::FirstColumn(106), 126);
    EXPECT_EQ(UpgradeTable::SecondColumn(106), 86);
}

// Builds one 28-byte entry: kind 2, value 2, time 4 and a zero-padded text of 20. The text must
// not be longer than 20 bytes, since the copy isn't bounded by the field.
std::vector<std::uint8_t> Entry(std::uint16_t kind, std::uint16_t value, std::uint32_t time, const std::string& text)
{
    std::vector<std::uint8_t> e;
    kel::AppendU16LE(e, kind);
    kel::AppendU16LE(e, value);
    kel::AppendU32LE(e, time);
    std::vector<std::uint8_t> name(20, 0);
    std::copy(text.begin(), text.end(), name.begin());
    e.insert(e.end(), name.begin(), name.end());
    return e;
}

TEST(UpgradeTable, ListTakesTheWholeEntriesTheBodyHolds)
{
    std::vector<std::uint8_t> body;
    kel::AppendU16LE(body, 2);
    kel::AppendU16LE(body, 3);  // three promised
    const auto first = Entry(1, 0, 100, "fan");
    const auto second = Entry(2, 88, 200, std::string(20, 'x'));  // no terminator
    body.insert(body.end(), first.begin(), first.end());
    body.insert(body.end(), second.begin(), second.end());
    // The body is now 4 + 2 * 28 + 3 = 63 bytes, so the count of three can't be met and only two
    // rows are read.
    body.insert(body.end(), {1, 2, 3});  // a cut third entry

    UpgradeList list;
    ASSERT_TRUE(UpgradeTable::ReadList(body.data(), body.size(), list));
    EXPECT_EQ(2, list.nMode);
    ASSERT_EQ(2u, list.rows.size());
    EXPECT_EQ("fan", list.rows[0].szText);
    EXPECT_EQ(100u, list.rows[0].nTime);
    EXPECT_EQ(88, list.rows[1].nValue);
    EXPECT_EQ(std::string(20, 'x'), list.rows[1].szText) << "the text stops at the entry's end";

    // Three bytes don't even hold the head. The failed read also empties the list, which still had
    // two rows from the read above.
    EXPECT_FALSE(UpgradeTable::ReadList(body.data(), 3, list));
    EXPECT_TRUE(list.rows.empty());
}

TEST(UpgradeTable, LinesShownFromTheFirstLine)
{
    // Eight lines: the header and seven rows.
    EXPECT_EQ(0, UpgradeTable::LineAt(0, 0, 8));
    EXPECT_EQ(5, UpgradeTable::LineAt(0, 5, 8));
    EXPECT_EQ(7, UpgradeTable::LineAt(2, 5, 8));
    // The result is the first line plus the row: 5 + 2 = 7 is the last line, 5 + 3 = 8 is past it.
    EXPECT_EQ(-1, UpgradeTable::LineAt(3, 5, 8));
    EXPECT_EQ(-1, UpgradeTable::LineAt(0, 6, 8));
    EXPECT_EQ(-1, UpgradeTable::LineAt(-1, 0, 8));
}

} // namespace
