/*
 * Checks how the list model selects rows, moves the focus and reports changes to its host. A
 * selection lives in two places, the state bit of each row and a separate selection list, and many
 * tests compare the two after a change. Calls such as SelectRange go through the model, which may
 * ask the host first and tell it afterwards. The host records what it was sent and can refuse a
 * change for chosen items. Ranges are given in display rows, while the results are mostly read
 * back as item numbers.
 */
#include "odctrls/listctrl/ODListModel.h"
#include "tests/odctrls/listctrl/ListTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ListSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.SetHost(&host);
        AddColumns(list, 2);
        for (const char* text : {"r0", "r1", "r2", "r3", "r4"}) {
            list.InsertItem(text);
        }
    }
    // Follows the first and next calls until a negative item ends the walk. The result is in item
    // order and serves as the counterpart to GetSelectionList.
    std::vector<std::int32_t> SelectedBits()
    {
        std::vector<std::int32_t> items;
        for (std::int32_t item = list.GetFirstSelectedItem(); item >= 0; item = list.GetNextSelectedItem(item)) {
            items.push_back(item);
        }
        return items;
    }
    // Declared before the list so that it is destroyed after it, since the list is given its
    // address.
    ListTestHost host;
    CODListModel list;
};

TEST_F(ListSelectionTest, RangesReplaceOrKeepOthers)
{
    struct Step {
        std::int32_t from;
        std::int32_t to;
        bool keep;
        bool toggle;
        std::vector<std::int32_t> selected;  // item order
    };
    // The steps run on one list, each starting from the result before. Adding 3 to 2 turns {1}
    // into {1, 2, 3}, and toggling 2 then leaves {1, 3}. The range 4 to 0 shows that the ends may
    // come in either order.
    const Step steps[] = {
        {1, 1, false, false, {1}},
        {3, 2, true, false, {1, 2, 3}},
        {2, 2, true, true, {1, 3}},
        {4, 0, false, false, {0, 1, 2, 3, 4}},
        {2, 2, false, false, {2}},
    };
    for (const Step& s : steps) {
        list.SelectRange(s.from, s.to, true, s.keep, s.toggle, true);
        EXPECT_EQ(SelectedBits(), s.selected);
        std::vector<std::int32_t> listed = list.GetSelectionList();
        // Sorted because this comparison is about which items are listed, not in what order.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, s.selected);
        // The focus goes to the row the range starts from, even when that is the higher one, as
        // with 3 to 2.
        EXPECT_EQ(list.GetFocusCell(nullptr), s.from);
    }
    std::int32_t buffer[2] = {};
    EXPECT_EQ(list.GetSelectedItems(buffer, 2), 1);
    EXPECT_EQ(buffer[0], 2);
}

TEST_F(ListSelectionTest, NotificationsComeInPairsAndVetoKeepsState)
{
    // The last argument is false, so this preparation sends no notices. The calls under test pass
    // true.
    list.SelectRange(0, 1, true, false, false, false);
    host.vetoed.insert(0);
    host.sent.clear();
    list.SelectRange(3, 3, true, false, false, true);
    // r3 selected (changing, changed); r0 vetoed stays; r1 dropped.
    EXPECT_EQ(host.Codes(), (std::vector<std::int32_t>{ODLCN_ITEMCHANGING, ODLCN_ITEMCHANGED, ODLCN_ITEMCHANGING,
                                                       ODLCN_ITEMCHANGING, ODLCN_ITEMCHANGED}));
    EXPECT_EQ(host.sent[0].nValue1 & ODLCIS_SELECTED, ODLCIS_SELECTED);
    EXPECT_EQ(host.sent[0].iSubItem, -1);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{0, 3}));

    // With the bit of the changing notice cleared, nothing can veto.
    list.SetNotifyMask(~ODNotifyBit(ODLCN_ITEMCHANGING));
    host.sent.clear();
    list.SelectRange(4, 4, true, false, false, true);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{4}));
    // One notice for item 4 gained and one each for 0 and 3 lost. Item 0 is still in the vetoed
    // set, but it is no longer asked about.
    EXPECT_EQ(host.Codes(), (std::vector<std::int32_t>{ODLCN_ITEMCHANGED, ODLCN_ITEMCHANGED, ODLCN_ITEMCHANGED}));
}

TEST_F(ListSelectionTest, SelectedRowsComeInDisplayOrder)
{
    // Reversed rows: item 4 shows first.
    ASSERT_EQ(1, list.SetRowOrder({4, 3, 2, 1, 0}));
    list.SelectRange(0, 0, true, false, false, false); // item 4
    list.SelectRange(3, 3, true, true, false, false);  // item 1
    list.SelectRange(2, 2, true, true, false, false);  // item 2
    // Filled with a stray 9 to show that the call replaces the content and does not append to it.
    std::vector<std::int32_t> rows{9};
    list.GetSelectedRows(rows);
    // The rows were selected as 0, 3, 2 and come back sorted by position.
    EXPECT_EQ((std::vector<std::int32_t>{0, 2, 3}), rows);
    list.ClearSelection();
    list.GetSelectedRows(rows);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ListSelectionTest, SingleSelectionKeepsOneItem)
{
    list.SetOwnStyle(ODLCS_SINGLESEL);
    list.SelectRange(0, 0, true, false, false, false);
    // Both the range and the keep flag give way to the style: only row 2, where the range starts,
    // ends up selected.
    list.SelectRange(2, 4, true, true, false, false);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{2}));
    // A row whose bit was set directly, outside the selection list, is
    // cleared all the same.
    list.SetRowState(4, ODLCIS_SELECTED, ODLCIS_SELECTED);
    list.SelectRange(1, 1, true, true, false, false);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{1}));
}

TEST_F(ListSelectionTest, AllInvertAndClear)
{
    list.SelectRange(1, 1, true, false, false, false);
    list.InvertSelection();
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{0, 2, 3, 4}));
    // Inverting takes row 1 out of the selection but leaves the focus on it.
    EXPECT_EQ(list.GetFocusCell(nullptr), 1);
    list.SelectAll();
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    host.sent.clear();
    list.ClearSelection();
    EXPECT_TRUE(SelectedBits().empty());
    EXPECT_TRUE(list.GetSelectionList().empty());
    // Clearing sends no notices, unlike a SelectRange call that asks for them.
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(ListSelectionTest, PatternAndDataSelections)
{
    list.SetItemText(3, 1, "Apple");
    list.SetItemText(1, 1, "apricot");
    list.SetItemText(0, 1, "banana");
    // The match ignores case, so "ap*" finds both "Apple" and "apricot". The last argument of the
    // second call is true, which adds item 0 to the items already selected.
    list.SelectMatching(1, "ap*", false);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{1, 3}));
    list.SelectMatching(1, "b?nana", true);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{0, 1, 3}));

    list.SetItemData(0, 0xFFFFFFFFu);  // -1 as a signed number
    list.SetItemData(1, 10);
    list.SetItemData(2, 5);
    list.SetItemData(3, 6);
    list.SetItemData(4, 100);
    // The data is compared as signed numbers and the limit is included, so -1 and 5 pass while 6
    // does not. Read as unsigned, item 0 would hold the largest value and drop out.
    list.SelectByMaxData(0, 5, false);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{0, 2}));
}

TEST_F(ListSelectionTest, ItemStateKeepsTheListInStep)
{
    // The second argument gives the new bits and the third names the bits to change. Setting the
    // selected bit this way must also enter the item in the selection list.
    list.SetItemState(2, ODLCIS_SELECTED, ODLCIS_SELECTED);
    list.SetItemState(4, ODLCIS_SELECTED, ODLCIS_SELECTED);
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{2, 4}));
    // A change of another bit leaves the selection alone.
    list.SetItemState(2, ODLCIS_BOLD, ODLCIS_BOLD);
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(list.GetItemState(2), ODLCIS_SELECTED | ODLCIS_BOLD);
    // A value of 0 under the selected mask clears that bit only and takes item 2 off the list.
    list.SetItemState(2, 0, ODLCIS_SELECTED);
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{4}));
    // There is no item 9, so neither the bits nor the list may change.
    list.SetItemState(9, ODLCIS_SELECTED, ODLCIS_SELECTED);
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{4}));
}

TEST_F(ListSelectionTest, FocusCellRules)
{
    list.SetOwnStyle(ODLCS_CELLFOCUS);
    ODLCCOLUMNDESC desc{ODLCCF_NOFOCUS, 100, 0, 0, 0, "nofocus"};
    list.SetColumn(1, &desc);
    // ODLCCF_NOFOCUS on column 1 makes the model refuse the cell.
    EXPECT_EQ(list.SetFocusCell(2, 1), 0);
    ASSERT_EQ(list.SetFocusCell(2, 0), 1);
    // Starts at 7 so that the check below proves the column was written.
    std::int32_t column = 7;
    EXPECT_EQ(list.GetFocusCell(&column), 2);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(list.GetItemState(2) & ODLCIS_FOCUSED, ODLCIS_FOCUSED);
    // Column -1 is accepted even with cell focus on and means no focused column. The focus bit
    // leaves row 2 at the same time.
    ASSERT_EQ(list.SetFocusCell(3, -1), 1);
    EXPECT_EQ(list.GetItemState(2) & ODLCIS_FOCUSED, 0u);
    // Without cell focus the whole row has the focus; cell focus switched on
    // again starts with no focused column.
    list.SetOwnStyle(0);
    ASSERT_EQ(list.SetFocusCell(3, 0), 1);
    list.GetFocusCell(&column);
    EXPECT_EQ(column, -1);
    list.SetOwnStyle(ODLCS_CELLFOCUS);
    ASSERT_EQ(list.SetFocusCell(3, 0), 1);
    list.SetOwnStyle(0);
    list.SetOwnStyle(ODLCS_CELLFOCUS);
    list.GetFocusCell(&column);
    EXPECT_EQ(column, -1);
    // Row -2 takes the focus away altogether and counts as success.
    EXPECT_EQ(list.SetFocusCell(-2, -1), 1);
    EXPECT_EQ(list.GetItemState(3) & ODLCIS_FOCUSED, 0u);
}

TEST_F(ListSelectionTest, OutOfRangeRowsSelectNothing)
{
    list.SelectRange(1, 1, true, false, false, false);
    // A range that is partly outside the five rows is refused as a whole and not cut to fit. The
    // unknown item, the unknown node and the null array are ignored in the same way, and the focus
    // stays on row 1 as well.
    list.SelectRange(-1, 2, true, false, false, true);
    list.SelectRange(0, 5, true, false, false, true);
    list.SelectItem(42, false);
    list.SelectNode(ODNodeHandle(0x10), false);
    list.SelectItems(nullptr, 3, false);
    EXPECT_EQ(SelectedBits(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(list.GetFocusCell(nullptr), 1);
}

TEST_F(ListSelectionTest, ClickNoticeCarriesTheHitAndTheItemData)
{
    list.SetItemData(2, 42);
    ODLCHITTEST hit{};
    hit.x = 30;
    hit.y = 40;
    hit.flags = ODLCHT_LABEL;
    hit.iItem = 2;
    hit.iSubItem = 1;
    // The host's answer of 5 has to come back to the caller through NotifyItemClick.
    host.onSend = [](const ODLCNOTIFY&) { return 5; };
    EXPECT_EQ(list.NotifyItemClick(ODLCN_CLICK, 0x0008, hit), 5);
    ASSERT_EQ(host.sent.size(), 1u);
    const ODLCNOTIFY& n = host.sent[0];
    EXPECT_EQ(n.nInfo, 0x0008);
    EXPECT_EQ(n.hit[0], 30);
    EXPECT_EQ(n.hit[2], static_cast<std::int32_t>(ODLCHT_LABEL));
    EXPECT_EQ(n.iSubItem, 1);
    // The model looks up the item's data itself; the hit structure does not carry it.
    EXPECT_EQ(n.nValue2, 42);
    // A cleared mask bit or no parent: nothing is sent and the answer is 0.
    list.SetNotifyMask(~ODNotifyBit(ODLCN_CLICK));
    EXPECT_EQ(list.NotifyItemClick(ODLCN_CLICK, 0, hit), 0);
    // The mask is opened again first, so the missing parent is the only thing left that can stop
    // the notice.
    list.SetNotifyMask(0xFFFFFFFFu);
    host.hasParent = false;
    EXPECT_EQ(list.NotifyItemClick(ODLCN_CLICK, 0, hit), 0);
    EXPECT_EQ(host.sent.size(), 1u);
}

}  // namespace
