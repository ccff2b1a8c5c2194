/*
 * Drives CODListModel as a flat list and then in virtual mode, checking return codes, row order
 * and the notices the model sends. The fixture joins a model to a ListTestHost, which records
 * notices in sent and counts chooser refreshes. Tests act on the model, then read back through two
 * numberings: the item index, which names the data, and the row, which names the place on screen;
 * OrderToIndex and ItemToRow convert between them. The host's records pile up during a test, so a
 * test clears or resets them before the step it wants to measure.
 */
#include "odctrls/listctrl/ODListModel.h"
#include "tests/odctrls/listctrl/ListTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

class ListItemsTest : public ::testing::Test {
protected:
    // The host is attached before the columns are added, so showing those columns already counts
    // as chooser refreshes.
    void SetUp() override
    {
        list.SetHost(&host);
        AddColumns(list, 3);
    }
    void Fill(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts) {
            list.InsertItem(text);
        }
    }
    ListTestHost host;
    CODListModel list;
};

TEST_F(ListItemsTest, InsertPlacesItemsAndRows)
{
    // A new list has no focus row (-1 is the fixed top row), and items
    // inserted give it none.
    EXPECT_EQ(list.GetFocusCell(nullptr), -2);
    Fill({"a", "b"});
    EXPECT_EQ(list.GetFocusCell(nullptr), -2);
    // The new item takes index 1 and pushes "b" from 1 to 2. The rows still run 0, 1, 2 because
    // the row was inserted at the same place.
    EXPECT_EQ(list.InsertItemAt(1, "x", 3, 1, 9), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"a", "x", "b"}));
    EXPECT_EQ(Rows(list), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(list.GetItemImage(1, 0), 3);
    EXPECT_EQ(list.GetItemStateImage(1, 0), 1);
    // Past the end appends.
    EXPECT_EQ(list.InsertItemAt(50, "z"), 3);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetRowCount(), 4);
}

TEST_F(ListItemsTest, GetItemReportsOnlyWhatIsThere)
{
    Fill({"a"});
    char buffer[16] = {};
    ODLCITEM item{};
    item.mask = ODLCIF_TEXT;
    item.iItem = 0;
    item.iSubItem = 2;  // never written
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    ASSERT_EQ(list.GetItem(&item), 1);
    // The mask is both question and answer. The text bit is gone because the cell was never
    // written, while state and data are reported although only text was asked for.
    EXPECT_EQ(item.mask, ODLCIF_STATE | ODLCIF_LPARAM);
    EXPECT_EQ(item.iImage, -1);
    EXPECT_EQ(item.iStateImage, -1);
    EXPECT_EQ(item.iValue, -1);

    // The previous call overwrote the mask with its answer, so it has to be set again before the
    // struct is reused.
    item.mask = ODLCIF_TEXT;
    item.iSubItem = 0;
    item.pszText = buffer;
    ASSERT_EQ(list.GetItem(&item), 1);
    EXPECT_EQ(item.mask, ODLCIF_TEXT | ODLCIF_STATE | ODLCIF_LPARAM);
    EXPECT_STREQ(buffer, "a");
}

TEST_F(ListItemsTest, TextIsCutToTheCallersBuffer)
{
    list.InsertItem("中文字");
    char buffer[6];
    // Filling the buffer first means the terminator that EXPECT_STREQ relies on has to come from
    // the call itself.
    std::memset(buffer, 'X', sizeof buffer);
    // Each character takes two bytes. A buffer of 6 leaves 5 for text after the terminator, so two
    // whole characters fit and 4 is returned. With a size of 4 there are 3 bytes, room for one
    // character, and 2 is returned.
    EXPECT_EQ(list.GetItemTextEx(0, 0, buffer, 6), 4);
    EXPECT_STREQ(buffer, "中文");
    char small[4];
    EXPECT_EQ(list.GetItemTextEx(0, 0, small, 4), 2);  // no half character
    EXPECT_EQ(list.GetItemTextEx(0, 0, small, 0), 0);
}

TEST_F(ListItemsTest, SetItemMergesFieldsAndKeepsManagedState)
{
    Fill({"a", "b"});
    list.SelectItem(0, false);
    ODLCITEM item{};
    // The mask has no text bit, so cell (0, 1) takes the image but its text stays empty.
    item.mask = ODLCIF_STATE | ODLCIF_IMAGE | ODLCIF_PARAM | ODLCIF_LPARAM;
    item.iItem = 0;
    item.iSubItem = 1;
    item.nState = ODLCIS_BOLD | ODLCIS_EXPANDED;  // tries to drop focus and selection
    item.iImage = 4;
    item.nParam = 8;
    item.lParam = 0xABCD;
    ASSERT_EQ(list.SetItem(&item), 1);
    // Bold is taken from the caller. Selection and focus stay as SelectItem left them, and the
    // expanded bit does not stick in a flat list.
    EXPECT_EQ(list.GetItemState(0), ODLCIS_BOLD | ODLCIS_SELECTED | ODLCIS_FOCUSED);
    EXPECT_EQ(list.GetItemImage(0, 1), 4);
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(list.GetItemText(0, 0), "a");
    EXPECT_EQ(list.GetItemData(0), 0xABCDu);

    // Data goes through column -1 and leaves the cells alone.
    ASSERT_EQ(list.SetItemData(1, 77), 1);
    EXPECT_EQ(list.GetItemData(1), 77u);
    EXPECT_EQ(list.GetItemText(1, 0), "b");
}

TEST_F(ListItemsTest, BadIndexesAreRefusedAndChangeNothing)
{
    Fill({"a", "b"});
    const std::vector<std::int32_t> rows = Rows(list);
    ODLCITEM item{};
    item.mask = ODLCIF_TEXT;
    item.pszText = const_cast<char*>("x");

    struct Case {
        std::int32_t item;
        std::int32_t subItem;
    };
    // The indexes lie just outside the valid range: 2 is one past the last item and 3 one past the
    // last column. -1 is left out on both sides, since it means the fixed top row and the column
    // for item data.
    for (const Case c : {Case{-2, 0}, Case{2, 0}, Case{0, 3}, Case{0, -2}, Case{1000, 0}}) {
        SCOPED_TRACE(std::to_string(c.item) + "," + std::to_string(c.subItem));
        item.iItem = c.item;
        item.iSubItem = c.subItem;
        EXPECT_EQ(list.SetItem(&item), 0);
        EXPECT_EQ(list.GetItem(&item), 0);
        EXPECT_EQ(list.GetItemText(c.item, c.subItem), "");
        EXPECT_EQ(list.GetItemImage(c.item, c.subItem), -1);
    }
    EXPECT_EQ(list.GetItem(nullptr), 0);
    EXPECT_EQ(list.SetItem(nullptr), 0);
    // The cast selects the overload that takes a struct; a bare nullptr would fit the text
    // overload as well.
    EXPECT_EQ(list.InsertItem(static_cast<const ODLCITEM*>(nullptr)), -1);
    EXPECT_EQ(list.DeleteItem(-1), 0);
    EXPECT_EQ(list.DeleteItem(2), 0);
    EXPECT_EQ(list.MoveRowUp(0), 0);
    EXPECT_EQ(list.MoveRowDown(1), 0);
    // A row order must name each item exactly once. These three are too short, hold a duplicate
    // and hold an index out of range.
    EXPECT_EQ(list.SetRowOrder({0}), 0);
    EXPECT_EQ(list.SetRowOrder({0, 0}), 0);
    EXPECT_EQ(list.SetRowOrder({0, 5}), 0);
    // A missing row or item is reported as -2, because -1 already stands for the fixed top row.
    EXPECT_EQ(list.OrderToIndex(7), -2);
    EXPECT_EQ(list.ItemToRow(7), -2);
    EXPECT_EQ(list.GetColumn(3), nullptr);
    EXPECT_EQ(list.SetColumnWidth(3, 10), 0);
    EXPECT_EQ(list.ShowColumn(0, 0), -1);  // already shown
    EXPECT_EQ(list.HideColumn(9), 0);
    EXPECT_EQ(list.SetFocusCell(2, 0), 0);
    EXPECT_EQ(list.SetFocusCell(0, 3), 0);
    EXPECT_EQ(list.SetFocusCell(-3, 0), 0);
    EXPECT_EQ(Rows(list), rows);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"a", "b"}));
    // A refused call must not notify the host either.
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(ListItemsTest, DeleteNotifiesAndShiftsRowsSelectionAndFocus)
{
    Fill({"a", "b", "c", "d"});
    list.SetItemData(1, 11);
    list.SelectItem(3, false);
    // The second argument true adds to the selection instead of replacing it. The list keeps the
    // order of selecting, here 3 and then 2, and the focus goes to the item selected last.
    list.SelectItem(2, true);
    EXPECT_EQ(list.GetFocusCell(nullptr), 2);

    ASSERT_EQ(list.DeleteItem(1), 1);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].code, ODLCN_DELETEITEM);
    EXPECT_EQ(host.sent[0].iItem, 1);
    // The notice carries the deleted item's data, the 11 set above.
    EXPECT_EQ(host.sent[0].nValue2, 11);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"a", "c", "d"}));
    // Both selected items lay behind the deleted one, so 3 and 2 each drop by one and keep their
    // order.
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{2, 1}));
    // The focus stays on "c".
    EXPECT_EQ(list.GetFocusCell(nullptr), 1);
    EXPECT_EQ(list.GetItemText(list.OrderToIndex(1), 0), "c");

    list.InsertItemAt(0, "new");
    // Inserting in front moves everything the other way: the focus goes from 1 to 2 and the
    // selection from 2, 1 to 3, 2.
    EXPECT_EQ(list.GetFocusCell(nullptr), 2);
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{3, 2}));

    host.sent.clear();
    EXPECT_EQ(list.DeleteAllItems(), 1);
    // One notice is sent for each item: the three that were left and "new".
    EXPECT_EQ(host.sent.size(), 4u);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetFocusCell(nullptr), -2);
    EXPECT_TRUE(list.GetSelectionList().empty());
}

TEST_F(ListItemsTest, ColumnsInsertedAndDeletedMoveCells)
{
    Fill({"a"});
    list.SetItemText(0, 1, "b");
    host.chooserRefreshes = 0;  // showing the columns at the start told it
    // A width of -1 gives the column the default of 200.
    ODLCCOLUMNDESC desc{0, -1, 0, 0, 0, "new"};
    EXPECT_EQ(list.InsertColumn(1, &desc), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 200);
    EXPECT_EQ(list.IsColumnShown(1), 0);
    // GetColumnIndex turns a shown position into a column index. The new column 1 is hidden, so
    // the shown positions 0, 1, 2 are columns 0, 2, 3.
    EXPECT_EQ(list.GetColumnIndex(1), 2);  // the old column 1 moved up
    EXPECT_EQ(list.GetItemText(0, 2), "b");
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(host.chooserRefreshes, 0);  // not asked to
    ASSERT_EQ(list.DeleteColumn(0), 1);
    EXPECT_EQ(host.chooserRefreshes, 1);  // a deletion always is, once
    EXPECT_EQ(list.GetItemText(0, 1), "b");
    // Only shown columns are counted here. Three columns remain, but the inserted one is hidden,
    // which also leaves the total width at 2 * 100.
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetTotalWidth(), 200);
    EXPECT_EQ(list.InsertColumn(0, &desc, true), 0);
    EXPECT_EQ(host.chooserRefreshes, 2);
    // Showing and hiding are too; a column already hidden changes nothing.
    EXPECT_EQ(list.HideColumn(list.GetColumnIndex(0)), 1);
    // Column 0 was just inserted hidden, so the first shown column has a higher index, which is
    // why it is looked up above.
    EXPECT_EQ(host.chooserRefreshes, 3);
    EXPECT_EQ(list.HideColumn(0), 0);
    EXPECT_EQ(host.chooserRefreshes, 3);
    // ShowColumn returns the position the column was given, so 0 means success here; -1 is the
    // refusal.
    EXPECT_EQ(list.ShowColumn(0, 0), 0);
    EXPECT_EQ(host.chooserRefreshes, 4);
}

TEST_F(ListItemsTest, WidthsKeepTheirLimits)
{
    ODLCCOLUMNDESC desc{0, 100, 40, 0, 0, "t"};
    list.SetColumn(0, &desc);
    struct Case {
        std::int32_t asked;
        std::int32_t max;
        std::int32_t got;
    };
    // The minimum is 40 and a maximum of 0 means no upper limit. So 10 is raised to 40, 5000
    // stays, 300 is cut to 250, and -1 asks for the default of 200.
    for (const Case c : {Case{10, 0, 40}, Case{5000, 0, 5000}, Case{300, 250, 250}, Case{-1, 0, 200}}) {
        desc.cxMax = c.max;
        list.SetColumn(0, &desc);
        list.SetColumnWidth(0, c.asked);
        EXPECT_EQ(list.GetColumnWidth(0), c.got) << c.asked;
        // The other two columns add 100 each, so the total has to follow the limited width and not
        // the one asked for.
        EXPECT_EQ(list.GetTotalWidth(), c.got + 200);
    }
}

TEST_F(ListItemsTest, SortIsStableAndFollowsTheCodePage)
{
    Fill({"中", "b", "啊", "a", "b", "\xFF"});
    // The data values 1 and 2 tell the two equal "b" items apart after sorting.
    list.SetItemData(1, 1);
    list.SetItemData(4, 2);
    list.SelectItem(2, false);  // focus on "啊"
    ASSERT_EQ(list.SortItems(0, true), 1);
    // The lone byte 0xFF counts as a single-byte character and so comes before the double-byte
    // ones, whose values are larger.
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"a", "b", "b", "\xFF", "啊", "中"}));
    EXPECT_EQ(list.GetItemData(list.OrderToIndex(1)), 1u);
    EXPECT_EQ(list.GetItemData(list.OrderToIndex(2)), 2u);
    // Sorting moves rows, not items: the focus row changes but still leads to item 2.
    EXPECT_EQ(list.OrderToIndex(list.GetFocusCell(nullptr)), 2);
    ASSERT_EQ(list.SortItems(0, false), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"中", "啊", "\xFF", "b", "b", "a"}));
    EXPECT_EQ(list.GetItemData(list.OrderToIndex(3)), 1u);  // equal rows keep their order
    // The two conversions must stay exact inverses after a sort.
    for (std::int32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(list.ItemToRow(list.OrderToIndex(row)), row);
    }
}

TEST_F(ListItemsTest, SortWithoutTextUsesImages)
{
    // A null text leaves the cells with an image only, and the sort falls back to comparing the
    // image numbers.
    for (std::int32_t image : {3, 1, 2}) {
        list.InsertItem(nullptr, image);
    }
    ASSERT_EQ(list.SortItems(0, true), 1);
    EXPECT_EQ(list.GetItemImage(list.OrderToIndex(0), 0), 1);
    EXPECT_EQ(list.GetItemImage(list.OrderToIndex(2), 0), 3);
}

TEST_F(ListItemsTest, SortMarkFollowsItsColumn)
{
    Fill({"b", "a"});
    // The starting value 5 shows that the call writes -1 itself when no column is marked.
    std::int32_t column = 5;
    EXPECT_EQ(list.GetSortColumn(&column, nullptr), 0);
    EXPECT_EQ(column, -1);
    list.HideColumn(1);
    EXPECT_EQ(list.SortItems(1, true), 0);  // hidden
    ASSERT_EQ(list.SortItems(2, false), 1);
    // Column 2 moves from shown position 1 to 0, yet the mark is still reported as 2, because it
    // is kept by column index.
    list.HideColumn(0);  // before the marked column
    bool ascending = true;
    EXPECT_EQ(list.GetSortColumn(&column, &ascending), 1);
    EXPECT_EQ(column, 2);
    EXPECT_FALSE(ascending);
    // Hiding the marked column removes the mark, which leaves SortByHeader nothing to sort by.
    list.HideColumn(2);
    EXPECT_EQ(list.GetSortColumn(&column, &ascending), 0);
    EXPECT_EQ(list.SortByHeader(), 0);
}

TEST_F(ListItemsTest, CompareCallbackDecides)
{
    Fill({"a", "b", "c"});
    // A callback that contradicts itself still leaves every item one row.
    list.SetCompareFunc([](std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uintptr_t) { return 1; },
                        0);
    // An answer of 1 for every pair is no valid ordering, so the resulting order is not checked,
    // only that it is still a permutation of the items.
    ASSERT_EQ(list.SortItems(0, true), 1);
    std::vector<std::int32_t> rows = Rows(list);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 1, 2}));
    // The callback receives item indexes. With b - a the higher index comes first, which gives c,
    // b, a even though the sort is ascending.
    list.SetCompareFunc(
        [](std::int32_t a, std::int32_t, std::int32_t b, std::int32_t, std::uintptr_t) { return b - a; }, 0);
    list.SortItems(0, true);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ListItemsTest, FindItemSearchesForwardBackwardAndWraps)
{
    Fill({"apple", "banana", "apricot", "cherry"});
    list.SetItemData(3, 5);
    ODLCFINDINFO info{ODLCFI_TEXT | ODLCFI_PARTIAL, "ap", -1, -1, 0};
    // The last argument is the item to start after, so -1 includes item 0. Starting after 0 finds
    // "apricot" at 2, and after 2 nothing is left unless the search wraps.
    EXPECT_EQ(list.FindItem(&info, 0, -1), 0);
    EXPECT_EQ(list.FindItem(&info, 0, 0), 2);
    EXPECT_EQ(list.FindItem(&info, 0, 2), -2);
    info.flags |= ODLCFI_WRAP;
    EXPECT_EQ(list.FindItem(&info, 0, 2), 0);
    info.flags |= ODLCFI_BACKWARD;
    EXPECT_EQ(list.FindItem(&info, 0, 2), 0);
    ODLCFINDINFO whole{ODLCFI_TEXT | ODLCFI_WRAP, "apple", -1, -1, 0};
    // The start item itself is not tested even when wrapping, so the only match, item 0, is not
    // found from item 0.
    EXPECT_EQ(list.FindItem(&whole, 0, 0), -2);  // back at the start
    ODLCFINDINFO data{ODLCFI_DATA, nullptr, -1, -1, 5};
    EXPECT_EQ(list.FindItem(&data, 0, -1), 3);
    // A missing search record gives -1, unlike the -2 for no match.
    EXPECT_EQ(list.FindItem(nullptr, 0, 0), -1);
}

TEST_F(ListItemsTest, RowMovesAndOrderKeepTheFocusItem)
{
    Fill({"a", "b", "c"});
    list.SelectItem(0, false);
    ASSERT_EQ(list.MoveRowDown(0), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list.GetFocusCell(nullptr), 1);
    // Entry n of the order is the item shown in row n. Item 0 stands last, so the focus on it
    // moves to row 2.
    ASSERT_EQ(list.SetRowOrder({2, 1, 0}), 1);
    EXPECT_EQ(list.GetFocusCell(nullptr), 2);
    EXPECT_EQ(list.ItemToRow(2), 0);
}

TEST_F(ListItemsTest, CopyTextReplacesSeparatorsAndUsesImages)
{
    list.InsertItem("a\tb");
    list.SetItemStateImage(0, 1, 1);
    list.SetItemImage(0, 2, 4);
    list.MoveColumn(2, 0);
    // Cells follow the shown column order, now 2, 0, 1. A cell without text gives its image or
    // state image number, and the tab inside the text becomes a space so that it cannot pass for a
    // separator.
    EXPECT_EQ(list.GetItemTextForCopy(0, '\t'), "4\ta b\t1\n");
    list.InsertItem("x");
    list.SelectItem(1, false);
    list.SelectItem(0, true);
    // The text follows row order, although item 1 was selected first.
    EXPECT_EQ(list.GetSelectionText(), "4\ta b\t1\n\tx\t\n");
}

// The virtual mode asks the owner for records and keeps them until a row
// changes.
TEST(ListVirtual, AsksTheOwnerAndCachesRecords)
{
    ListTestHost host;
    CODListModel list(&host);
    AddColumns(list, 2);
    list.SetOwnStyle(ODLCS_VIRTUAL);
    int asked = 0;
    host.onSend = [&asked](const ODLCNOTIFY& n) {
        if (n.code == ODLCN_GETITEMDATA) {
            ++asked;
            ODLCITEM* item = n.pItem;
            // The text goes into the buffer the list supplies, within the size it states.
            std::snprintf(item->pszText, static_cast<std::size_t>(item->cchTextMax), "row%d/%d", item->iItem,
                          item->iSubItem);
            item->iImage = 2;
            // The mask bit tells the list that the image was filled in as well.
            item->mask |= ODLCIF_IMAGE;
        }
        return 0;
    };
    list.SetItemCountEx(300);
    EXPECT_EQ(list.GetItemCount(), 300);
    EXPECT_EQ(list.GetItemText(250, 1), "row250/1");
    EXPECT_EQ(list.GetItemImage(250, 1), 2);
    // Text and image of one cell come from a single request; another column of the same row needs
    // its own.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.GetItemText(250, 0), "row250/0");
    EXPECT_EQ(asked, 2);
    // Changing the row's state drops its cached record, so the next read asks again.
    list.SetRowState(250, 0, ODLCIS_SELECTED);
    EXPECT_EQ(list.GetItemText(250, 1), "row250/1");
    EXPECT_EQ(asked, 3);
    // Refused in this mode.
    EXPECT_EQ(list.InsertItem("x"), -2);
    EXPECT_EQ(list.DeleteItem(0), -2);
    EXPECT_EQ(list.SetItemText(0, 0, "x"), 0);
    EXPECT_EQ(list.SortItems(0, true), 0);
    EXPECT_EQ(list.DeleteAllItems(), 0);
    // The item index 300 is one past the last.
    EXPECT_EQ(list.GetItemText(300, 0), "");
    // The owner holds the data: a search finds nothing, never item 0.
    ODLCFINDINFO find{ODLCFI_TEXT, "row0/0", -1, -1, 0};
    EXPECT_EQ(list.FindItem(&find, 0, -1), -2);
    // The list keeps the selection of a virtual list itself.
    list.SelectItem(3, false);
    list.SelectItem(5, false);
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(list.GetFirstSelectedItem(), 5);
    list.SelectRange(7, 9, true, true, false, false);
    EXPECT_EQ(list.GetNextSelectedItem(7), 8);
    list.SelectItem(299, false);
    list.SetItemCountEx(100);
    EXPECT_TRUE(list.GetSelectionList().empty());
    // Shrinking to 100 items removes the selection on 299 and pulls the focus back to the last
    // remaining row.
    EXPECT_EQ(list.GetFocusCell(nullptr), 99);
}

}  // namespace
