/*
 * Exercises CODListModel in tree style, where items are nodes named by handles and only nodes
 * whose ancestors are all open have a row. The fixture builds one small tree with its nodes
 * closed, and the tests open it as needed before comparing RowTexts. Handles, item indexes and
 * rows are three separate names for a node: GetNodeItem leads from handle to item and OrderToIndex
 * from row to item. The tests check that these stay in step, and that focus and selection end up
 * on sensible nodes, as branches open, close, sort and disappear.
 */
#include "odctrls/listctrl/ODListModel.h"
#include "tests/odctrls/listctrl/ListTestHost.h"

#include <gtest/gtest.h>

namespace {

// These handles are made from constants and name no real node. kRoot is passed as a parent, the
// other three as the position among the siblings.
ODLCNODE* const kRoot = ODNodeHandle(ODLC_HROOT);
ODLCNODE* const kFirst = ODNodeHandle(ODLC_HFIRST);
ODLCNODE* const kLast = ODNodeHandle(ODLC_HLAST);
ODLCNODE* const kSorted = ODNodeHandle(ODLC_HSORT);

// A tree:  A (A1, A2 (A2a)), B
class ListTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.SetHost(&host);
        AddColumns(list, 2);
        // The style has to be set before the first node, since tree inserts are refused without
        // it.
        list.SetOwnStyle(ODLCS_TREE);
        a = Add("A", kRoot, kLast);
        b = Add("B", kRoot, kLast);
        a1 = Add("A1", a, kLast);
        a2 = Add("A2", a, kLast);
        a2a = Add("A2a", a2, kLast);
    }
    ODLCNODE* Add(const char* text, ODLCNODE* parent, ODLCNODE* after)
    {
        return list.InsertTreeItem(text, -1, -1, -1, parent, after);
    }
    ListTestHost host;
    CODListModel list;
    ODLCNODE* a = nullptr;
    ODLCNODE* b = nullptr;
    ODLCNODE* a1 = nullptr;
    ODLCNODE* a2 = nullptr;
    ODLCNODE* a2a = nullptr;
};

TEST_F(ListTreeTest, RowsFollowExpandedNodes)
{
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "B"}));
    // Both fold states are compared within the bits that 0x60 keeps, so other state bits do not
    // disturb the check.
    EXPECT_EQ(list.GetItemState(list.GetNodeItem(a)) & 0x60, ODLCIS_COLLAPSED);
    ASSERT_EQ(list.Expand(a, 1), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "A1", "A2", "B"}));
    EXPECT_EQ(list.GetItemState(list.GetNodeItem(a)) & 0x60, ODLCIS_EXPANDED);
    ASSERT_EQ(list.ExpandAll(kRoot, 1, -1), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "A1", "A2", "A2a", "B"}));
    ODLCITEM item{};
    item.mask = ODLCIF_INDENT;
    item.iItem = list.GetNodeItem(a2a);
    list.GetItem(&item);
    // A2a is on the third level, below A and A2.
    EXPECT_EQ(item.iIndent, 3);
    // Code 1 opens and 0 closes; code 2 closes A here because it is open. Code 3 is refused.
    ASSERT_EQ(list.Expand(a, 2), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.Expand(a, 3), 0);
    EXPECT_EQ(list.Expand(nullptr, 1), 0);
}

TEST_F(ListTreeTest, ExpandAllHonoursDepth)
{
    // The last argument limits how many levels are opened: 0 opens none, 1 only the top nodes, so
    // A2 stays closed, and -1 sets no limit.
    list.ExpandAll(kRoot, 1, 0);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "B"}));
    list.ExpandAll(kRoot, 1, 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "A1", "A2", "B"}));
    list.ExpandAll(kRoot, 0, -1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ListTreeTest, InsertPositions)
{
    list.ExpandAll(kRoot, 1, -1);
    Add("first", kRoot, kFirst);
    Add("afterA", kRoot, a);
    Add("foreign", kRoot, a1);  // a sibling of another parent appends
    EXPECT_EQ(RowTexts(list),
              (std::vector<std::string>{"first", "A", "A1", "A2", "A2a", "afterA", "B", "foreign"}));
    // An unknown parent handle is refused and adds nothing: the count is the five nodes of the
    // fixture plus three.
    EXPECT_EQ(Add("x", ODNodeHandle(0x1234), kLast), nullptr);
    EXPECT_EQ(list.GetItemCount(), 8);
}

TEST_F(ListTreeTest, SortedInsertPutsNewestFirstAmongEquals)
{
    // The new B goes in front of the existing equal one, so it is the item in row 2 once AA has
    // moved in after A.
    ODLCNODE* b2 = Add("B", kRoot, kSorted);
    Add("AA", kRoot, kSorted);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "AA", "B", "B"}));
    EXPECT_EQ(list.OrderToIndex(2), list.GetNodeItem(b2));
}

TEST_F(ListTreeTest, SortTreeIsStableAndRecursive)
{
    ODLCNODE* b2 = Add("B", kRoot, kFirst);
    // A0 is appended after A2, so it reaches the front of its siblings only if the sort also goes
    // into the children.
    Add("A0", a, kLast);
    list.ExpandAll(kRoot, 1, -1);
    ASSERT_EQ(list.SortItems(0, true), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "A0", "A1", "A2", "A2a", "B", "B"}));
    EXPECT_EQ(list.OrderToIndex(5), list.GetNodeItem(b2));  // was first, stays first among equals
    ASSERT_EQ(list.SortItems(0, false), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"B", "B", "A", "A2", "A2a", "A1", "A0"}));
    // Descending order reverses the comparison, not the list: b2 stays ahead of the other B.
    EXPECT_EQ(list.OrderToIndex(0), list.GetNodeItem(b2));
}

TEST_F(ListTreeTest, DeleteRemovesTheSubtreeWithNotices)
{
    list.ExpandAll(kRoot, 1, -1);
    list.SelectNode(a2a, false);
    // Earlier notices are dropped so that only those of the deletion are compared, one for A2 and
    // one for A2a.
    host.sent.clear();
    ASSERT_EQ(list.DeleteTreeItem(a2), 1);
    EXPECT_EQ(host.Codes(), (std::vector<std::int32_t>{ODLCN_DELETEITEM, ODLCN_DELETEITEM}));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.GetSelectionList().empty());
    // The focus was inside: A2 had no next sibling, so it goes to the parent.
    EXPECT_EQ(list.OrderToIndex(list.GetFocusCell(nullptr)), list.GetNodeItem(a));
    EXPECT_EQ(list.GetChildCount(a, true), 1);
    EXPECT_EQ(list.GetNodeItem(a2), -1);  // handle no longer known
    EXPECT_EQ(list.DeleteTreeItem(a2), 0);
    // Deleting renumbers the items, so for each remaining row the way from item to node and back
    // must return the same item.
    for (std::int32_t row = 0; row < list.GetRowCount(); ++row) {
        EXPECT_EQ(list.GetNodeItem(list.GetItemNode(list.OrderToIndex(row))), list.OrderToIndex(row));
    }
}

TEST_F(ListTreeTest, NavigationAndRelations)
{
    struct Case {
        ODLCNODE* node;
        std::uint32_t code;
        ODLCNODE* expected;
    };
    // Code 1 gives the next sibling, 2 the previous one, 3 the parent and 4 the first child, with
    // null where there is none. A top node has a null parent, not kRoot, though kRoot is accepted
    // as a starting point for its first child.
    const Case cases[] = {
        {a2a, 0, a}, {a, 0, a},        {a, 1, b},         {b, 1, nullptr}, {a2, 2, a1},    {a1, 2, nullptr},
        {a2a, 3, a2}, {a, 3, nullptr}, {a, 4, a1},        {a1, 4, nullptr}, {a, 6, nullptr}, {nullptr, 1, nullptr},
        {kRoot, 4, a},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.GetNextTreeItem(c.node, c.code), c.expected) << c.code;
    }
    EXPECT_EQ(list.IsAncestorOf(a, a2a), 1);
    EXPECT_EQ(list.IsAncestorOf(b, a2a), 0);
    // The root handle counts as an ancestor of real nodes. IsParentOf, in contrast, accepts the
    // direct parent only.
    EXPECT_EQ(list.IsAncestorOf(kRoot, a2a), 1);
    EXPECT_EQ(list.IsParentOf(a, a2a), 0);
    EXPECT_EQ(list.IsParentOf(a2, a2a), 1);
    EXPECT_EQ(list.HasChildren(a2), 1);
    EXPECT_EQ(list.HasChildren(b), 0);
    EXPECT_EQ(list.GetChildCount(kRoot, false), 2);
    // With true, all descendants are counted and not just the two top nodes.
    EXPECT_EQ(list.GetChildCount(kRoot, true), 5);
}

TEST_F(ListTreeTest, CollapseMovesFocusUpAndDropsHiddenSelection)
{
    list.ExpandAll(kRoot, 1, -1);
    list.SelectNode(b, false);
    list.SelectNode(a1, true);
    list.SelectNode(a2a, true);
    // A2a holds the focus and loses its row. The focus moves to the node that was closed, which is
    // not selected by that.
    ASSERT_EQ(list.Expand(a2, 0), 1);
    EXPECT_EQ(list.OrderToIndex(list.GetFocusCell(nullptr)), list.GetNodeItem(a2));
    EXPECT_EQ(list.GetItemState(list.GetNodeItem(a2)) & ODLCIS_FOCUSED, ODLCIS_FOCUSED);
    // A1 and B are still in view and stay selected.
    EXPECT_EQ(list.GetSelectionList(), (std::vector<std::int32_t>{list.GetNodeItem(b), list.GetNodeItem(a1)}));
    EXPECT_EQ(list.GetItemState(list.GetNodeItem(a2a)) & ODLCIS_SELECTED, 0u);
}

TEST_F(ListTreeTest, EnsureVisibleOpensAncestorsAndKeepsTheFocusOnItsItem)
{
    list.SelectNode(b, false);
    // EnsureVisible works on rows that exist and opens nothing; EnsureNodeVisible opens the
    // ancestors first.
    EXPECT_EQ(list.EnsureVisible(list.GetNodeItem(a2a)), 0);  // no row yet
    host.shownRows.clear();
    ASSERT_EQ(list.EnsureNodeVisible(a2a), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "A1", "A2", "A2a", "B"}));
    EXPECT_EQ(host.shownRows.back(), 3);
    // B moves from row 1 to row 4, and the focus row has to move with it.
    EXPECT_EQ(list.OrderToIndex(list.GetFocusCell(nullptr)), list.GetNodeItem(b));
    EXPECT_EQ(list.GetItemState(list.GetNodeItem(b)) & ODLCIS_FOCUSED, ODLCIS_FOCUSED);
    EXPECT_EQ(list.EnsureVisible(99), 0);
    // The refused call for item 99 did not reach the host, so the last entry is still the one for
    // A2a.
    EXPECT_FALSE(host.shownPartial.back());
    list.EnsureNodeVisible(a1, true);
    EXPECT_EQ(host.shownRows.back(), 1);
    EXPECT_TRUE(host.shownPartial.back());
}

TEST_F(ListTreeTest, CopyTextIndentsByDepth)
{
    list.ExpandAll(kRoot, 1, -1);
    list.SetCopyIndent("..");
    // The indent is repeated once per level below the top, then comes "-" for an open node or a
    // space for one without children. So A2 gets ".." and A2a "....".
    EXPECT_EQ(list.GetItemTextForCopy(list.GetNodeItem(a2), '\t'), "..-A2\t\n");
    EXPECT_EQ(list.GetItemTextForCopy(list.GetNodeItem(a2a), '\t'), ".... A2a\t\n");
    EXPECT_EQ(list.GetItemTextForCopy(list.GetNodeItem(a), '\t'), "-A\t\n");
}

TEST(ListTreeStyles, TreeOperationsNeedTheTreeStyle)
{
    // This model has no host, so the operations must also work with no one to notify.
    CODListModel list;
    AddColumns(list, 1);
    EXPECT_EQ(list.InsertTreeItem("x", -1, -1, -1, kRoot, kLast), nullptr);
    EXPECT_EQ(list.Expand(kRoot, 1), 0);
    list.SetOwnStyle(ODLCS_TREE);
    ODLCNODE* node = list.InsertTreeItem("x", -1, -1, -1, kRoot, kLast);
    ASSERT_NE(node, nullptr);
    // The flat insert and delete are refused with -2 in tree style, while DeleteAllItems serves
    // both.
    EXPECT_EQ(list.InsertItem("flat"), -2);
    EXPECT_EQ(list.DeleteItem(0), -2);
    EXPECT_EQ(list.DeleteTreeItem(nullptr), 0);
    EXPECT_EQ(list.DeleteAllItems(), 1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetChildCount(kRoot, true), 0);
}

}  // namespace
