/*
 * Checks the list model's options, row heights, cell part rectangles and hit tests, all without a
 * window. Row height and image sizes set first decide the later geometry: an image 16 pixels high
 * makes a row of 17, and the same 17 is the indent per level. Part rectangles and hit tests share
 * the 6 pixel margin, so a change to one of these numbers shows up in several tables. The hit
 * tests use a small fixed tree and pass the view area, with its scroll position and band, along
 * with each point.
 */
#include "odctrls/listctrl/ODListModel.h"
#include "tests/odctrls/listctrl/ListTestHost.h"

#include <gtest/gtest.h>

namespace {

// SetOption takes a pointer-sized number, so text options travel as the address of a string. The
// literals used here live as long as the program.
std::uintptr_t Text(const char* text) { return reinterpret_cast<std::uintptr_t>(text); }

TEST(ListOptions, AcceptedAndRefusedValues)
{
    CODListModel list;
    struct Case {
        std::uint32_t code;
        std::uintptr_t value;
        std::int32_t result;
    };
    // The cases run in order on one list, so a refused value must leave the earlier one in place.
    // Option 5 needs exactly one %s and no other conversion, though %% may stand beside it. Option
    // 8 refuses digits and '(', which also appear in the header of each stored cell.
    const Case cases[] = {
        {0, 1, 0},        {16, 1, 0},         {1, 4, 1},           {1, static_cast<std::uintptr_t>(-1), 0},
        {3, 0, 0},        {3, Text("empty"), 1}, {4, 3, 0},        {4, 0, 1},
        {5, Text("by %s"), 1}, {5, Text("%d %s"), 0}, {5, Text("none"), 0}, {5, Text("%s%s"), 0},
        {5, Text("100%% %s"), 1}, {5, 0, 0},   {7, 2, 0},           {9, 2, 0},
        {10, 1, 1},       {11, 3, 0},         {11, 1, 1},          {14, 0, 0},
        {14, ';', 1},     {15, 0, 0},         {15, Text(">"), 1},  {8, '5', 0},
        {8, '(', 0},      {8, 0xB0, 0},       {8, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.SetOption(c.code, c.value), c.result) << c.code << " " << c.value;
    }
    // The later attempt to set -1 was refused, so the accepted 4 is still there.
    EXPECT_EQ(list.GetCellMargin(), 4);
    EXPECT_EQ(list.GetDrawOption(4), 2u);   // 0 is stored as 2
    EXPECT_EQ(list.GetDrawOption(11), 0x8000u);
    EXPECT_EQ(list.GetDrawText(), "empty");
    // The height goes in the upper 16 bits and the width in the lower 16.
    ASSERT_EQ(list.SetOption(2, (12u << 16) | 14u), 1);
    EXPECT_EQ(list.GetStateImageWidth(), 14);
    EXPECT_EQ(list.GetStateImageHeight(), 12);
}

TEST(ListOptions, SeparatorChangesOnlyWhileTheListIsEmpty)
{
    CODListModel list;
    AddColumns(list, 2);
    // Columns alone do not block the change; a row does. Cells are stored joined by the separator,
    // so switching it under existing rows would split their text in other places.
    ASSERT_EQ(list.SetOption(8, ';'), 1);
    list.InsertItem("a|b");
    list.SetItemText(0, 1, "c");
    EXPECT_EQ(list.GetItemText(0, 0), "a|b");
    EXPECT_EQ(list.SetOption(8, '|'), 0);
    EXPECT_EQ(list.GetItemText(0, 1), "c");
    list.DeleteAllItems();
    EXPECT_EQ(list.SetOption(8, '|'), 1);
}

TEST(ListOptions, SortTipNamesTheColumn)
{
    CODListModel list;
    // The percent sign in the title checks that the title is put in place of %s as plain text and
    // is not read as part of the format.
    ODLCCOLUMNDESC sortable{ODLCCF_SORTTIP, 50, 0, 0, 0, "Score 100%"};
    ODLCCOLUMNDESC plain{0, 50, 0, 0, 0, "Name"};
    list.InsertColumn(0, &sortable);
    list.InsertColumn(1, &plain);
    EXPECT_EQ(list.GetColumnTip(0), "Sort by: Score 100%");
    EXPECT_EQ(list.GetColumnTip(1), "");
    list.SetOption(5, Text("按%s排序"));
    EXPECT_EQ(list.GetColumnTip(0), "按Score 100%排序");
}

TEST(ListMetrics, RowsInViewCountsWholeRows)
{
    CODListModel list;
    AddColumns(list, 1);
    for (int i = 0; i < 6; ++i) {
        list.InsertItem("r");
    }
    // Rows are 10 pixels high, and row 1 gets 5 extra, so rows 0 to 2 take 10, 15 and 10 pixels.
    list.SetRowHeight(10);
    ODLCITEM extra{};
    extra.mask = ODLCIF_EXTRA;
    extra.iItem = 1;
    extra.cyExtra = 5;
    list.SetItem(&extra);
    EXPECT_EQ(list.GetRowExtent(1), 15);

    std::int32_t last = -9;
    // A row counts as whole only if it ends before the given height. Row 2 ends exactly at 35 and
    // is left out, while a height of 36 takes it in.
    EXPECT_EQ(list.RowsInView(35, 0, true, nullptr, &last, false), 2);  // 10 + 15 + 10 fills exactly
    EXPECT_EQ(last, 1);
    EXPECT_EQ(list.RowsInView(35, 0, false, nullptr, &last, false), 3);
    EXPECT_EQ(list.RowsInView(36, 0, true, nullptr, &last, false), 3);
    EXPECT_EQ(list.RowsInView(1000, 4, true, nullptr, &last, false), 2);
    EXPECT_EQ(last, 5);
    std::int32_t first = -9;
    last = 2;
    // The final argument makes the count run upward from the row in last. Rows 2 and 1 need 10 +
    // 15 = 25 of the 26 pixels, so the first row is 1.
    EXPECT_EQ(list.RowsInView(26, 0, true, &first, &last, true), 2);
    EXPECT_EQ(first, 1);
    // Option 9 set to 0 takes the extra height out of the row extent.
    list.SetOption(9, 0);
    EXPECT_EQ(list.GetRowExtent(1), 10);
}

TEST(ListMetrics, GridOffsetStyleAddsAPixel)
{
    CODListModel list;
    list.SetRowHeight(16);
    list.SetOwnStyle(ODLCS_GRIDOFFSET | ODLCS_SINGLESEL);
    EXPECT_EQ(list.GetRowHeight(), 17);
    // The grid style is already on, so setting it again must not add a second pixel. Dropping it
    // below returns to 16, the height that was set.
    list.SetOwnStyle(ODLCS_GRIDOFFSET);
    EXPECT_EQ(list.GetRowHeight(), 17);
    list.SetOwnStyle(0);
    EXPECT_EQ(list.GetRowHeight(), 16);
    // An image of 20 pixels needs more than the 16 set before, so the row grows to 20 + 1.
    list.SetImageSize(16, 20);
    EXPECT_EQ(list.GetRowHeight(), 21);
}

TEST(ListMetrics, CellParts)
{
    CODListModel list;
    AddColumns(list, 2);
    list.SetImageSize(16, 16);  // row height 17
    list.SetStateImageSize(8, 8);
    list.InsertItem("t", 1, 0);
    list.InsertItem("u");
    ODLCITEM indent{};
    indent.mask = ODLCIF_INDENT;
    indent.iItem = 0;
    indent.iIndent = 2;
    list.SetItem(&indent);
    const ODLCRECT cell{100, 0, 200, 17};
    struct Case {
        std::int32_t item;
        std::int32_t column;
        std::int32_t code;
        std::int32_t result;
        std::int32_t left;
        std::int32_t right;
    };
    // Codes 1, 2 and 3 are the image, the state image and the text. For item 0 the image ends at
    // 140 + 16 = 156. Adding the margin of 6 gives 162 for the state image, which is 8 wide and
    // ends at 170, and another 6 gives 176 for the text. The text stops at 200 - 6 = 194. Item 1
    // has no pictures and starts its text at 106.
    const Case cases[] = {
        {0, 0, 0, 1, 100, 200},            // whole cell
        {0, 0, 1, 1, 140, 156},            // 100 + 2 * 17 indent + 6
        {0, 0, 2, 1, 162, 170},            // after the image and its margin
        {0, 0, 3, 1, 176, 194},            // text up to the right margin
        {0, 1, 1, 0, 0, 0},                // second column: no image
        {1, 0, 3, 1, 106, 194},
        {1, 0, 2, 0, 0, 0},
        {0, 0, 5, 0, 0, 0},
        {7, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ODLCRECT part{};
        EXPECT_EQ(list.GetSubItemRect(c.item, c.column, cell, c.code, &part), c.result) << c.item << "/" << c.code;
        // The rectangle is compared only when the part exists.
        if (c.result != 0) {
            EXPECT_EQ(part.left, c.left) << c.item << "/" << c.code;
            EXPECT_EQ(part.right, c.right) << c.item << "/" << c.code;
        }
    }
    // A narrow cell cannot hold the text part after the pictures.
    ODLCRECT part{};
    // The text would start at 176, but this cell's right margin begins at 150 - 6 = 144.
    EXPECT_EQ(list.GetSubItemRect(0, 0, ODLCRECT{100, 0, 150, 17}, 3, &part), 0);
    EXPECT_EQ(list.GetPositionLeft(1), 100);
}

}  // namespace

namespace {

// Two columns of 100 pixels, rows of 17 pixels from y = 20, a tree of A
// (expanded, with image) over A1, and B standing for its whole row.
class ListHitTest : public ::testing::Test {
protected:
    // A must exist before A1 can name it as parent. Once A is expanded, the rows shown are A, A1
    // and B, at y 20 to 36, 37 to 53 and 54 to 70.
    void SetUp() override
    {
        AddColumns(list, 2);
        list.SetOwnStyle(ODLCS_TREE);
        list.SetImageSize(16, 16);
        a = list.InsertTreeItem("A", 0, -1, -1, ODNodeHandle(ODLC_HROOT), ODNodeHandle(ODLC_HLAST));
        list.InsertTreeItem("A1", -1, 1, -1, a, ODNodeHandle(ODLC_HLAST));
        b = list.InsertTreeItem("B", -1, -1, -1, ODNodeHandle(ODLC_HROOT), ODNodeHandle(ODLC_HLAST), 1);
        list.Expand(a, 1);
        view.rcList = ODLCRECT{0, 20, 300, 120};
    }
    // Starts from a zeroed structure with only the point filled in; the model writes the answer
    // into the same structure.
    ODLCHITTEST Hit(std::int32_t x, std::int32_t y)
    {
        ODLCHITTEST hit{};
        hit.x = x;
        hit.y = y;
        list.HitTest(&hit, view);
        return hit;
    }
    CODListModel list;
    ODLCVIEWAREA view;
    ODLCNODE* a = nullptr;
    ODLCNODE* b = nullptr;
};

TEST_F(ListHitTest, FindsRowColumnAndPart)
{
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::uint32_t flags;
        std::int32_t row;
        std::int32_t column;
    };
    // A point picks its row by (y - 20) / 17, so y 40 is row 1, y 60 is row 2 and y 80 is past the
    // last row. A margin still reports its row and column, while a miss gives row -2 and column
    // -1. Outside the list the flags combine, as for x 350 and y 130.
    const Case cases[] = {
        {5, 25, ODLCHT_EXPANDBOX, 0, 0},      // A at depth 1: box in the first 17 pixels
        {20, 25, ODLCHT_IMAGE, 0, 0},         // 17 + 6 + 16 + 6 = 45 ends the image part
        {50, 25, ODLCHT_LABEL, 0, 0},
        {96, 25, ODLCHT_NOWHERE, 0, 0},       // the right margin
        {150, 25, ODLCHT_LABEL, 0, 1},
        {40, 40, ODLCHT_STATEIMAGE, 1, 0},    // A1 at depth 2 starts at 34; its state image ends at 34 + 6 + 8 + 6
        {60, 40, ODLCHT_LABEL, 1, 0},
        {150, 60, ODLCHT_LABEL, 2, 1},        // B stands for column 1 across the row
        {250, 60, ODLCHT_NOWHERE, 2, 1},      // past the columns
        {250, 80, ODLCHT_NOWHERE, -2, -1},    // below the last row
        {250, 10, ODLCHT_ABOVE, -2, -1},
        {350, 130, ODLCHT_BELOW | ODLCHT_TORIGHT, -2, -1},
    };
    for (const Case& c : cases) {
        const ODLCHITTEST hit = Hit(c.x, c.y);
        EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
        EXPECT_EQ(hit.iRow, c.row) << c.x << "," << c.y;
        EXPECT_EQ(hit.iSubItem, c.column) << c.x << "," << c.y;
    }
    EXPECT_EQ(Hit(150, 60).pNode, b);
    // The returned rectangle covers the part that was hit, here the 17 pixel expand box, and not
    // the full cell of 100.
    EXPECT_EQ(Hit(5, 25).rcCell.right, 17);
    EXPECT_EQ(list.HitTest(nullptr, view), -1);
}

TEST_F(ListHitTest, ScrollBandAndExtraHeight)
{
    // Scrolled by 100, x 50 falls at 150 in the content, which is column 1. The view belongs to
    // the fixture, so each change is undone before the next check.
    view.nScrollX = 100;
    EXPECT_EQ(Hit(50, 25).iSubItem, 1);
    view.nScrollX = 0;
    view.nTopRow = 1;
    // With row 1 at the top, y 25 hits A1, which is the node that code 4 finds from A.
    EXPECT_EQ(Hit(60, 25).iItem, list.GetNodeItem(list.GetNextTreeItem(a, 4)));
    view.nTopRow = 0;
    view.rcBand = ODLCRECT{0, 0, 300, 20};
    // The band covers y 0 to 20 and its last 4 pixels are frame. So y 5 is the top row, -1, while
    // y 18 belongs to no row.
    view.cyBandFrame = 4;
    const ODLCHITTEST band = Hit(50, 5);
    EXPECT_EQ(band.iRow, -1);
    EXPECT_EQ(band.flags & ODLCHT_DEFAULTROW, ODLCHT_DEFAULTROW);
    EXPECT_EQ(Hit(50, 18).flags, ODLCHT_ABOVE);  // the band's frame
    ODLCITEM extra{};
    extra.mask = ODLCIF_EXTRA;
    extra.iItem = list.GetNodeItem(a);
    // A now covers 17 + 10 = 27 pixels, from y 20 up to 47. At y 40 the point is in the extra
    // part, and y 50 is already in row 1.
    extra.cyExtra = 10;
    list.SetItem(&extra);
    EXPECT_EQ(Hit(50, 40).flags, ODLCHT_EXTRA);
    EXPECT_EQ(Hit(50, 50).iRow, 1);
}

}  // namespace
