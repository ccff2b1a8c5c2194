/*
 * Checks the list box model with no window behind it: inserting and deleting, selection by click,
 * hover and key, item positions, exact search and sorting. Most tests start from Filled, which
 * sets the style before the items go in, and then compare return values and selected indexes.
 * Later checks in a test depend on the state its earlier calls left.
 */
#include "odctrls/lists/ODListBoxModel.h"

#include <gtest/gtest.h>

#include <vector>

using kel::ODListBoxItem;
using kel::ODListBoxModel;
namespace Style = kel::ODListBoxStyle;

namespace {

// The text flag has to go with the string, since Insert drops the text of an item without it.
ODListBoxItem Text(const char* text, std::int32_t height = 0)
{
    ODListBoxItem item;
    item.strText = text;
    item.nFlags = ODListBoxItem::kHasText;
    item.nHeight = height;
    return item;
}

ODListBoxModel Filled(std::uint32_t style, std::initializer_list<const char*> texts)
{
    ODListBoxModel model;
    model.SetStyle(style);
    for (const char* t : texts)
        model.Insert(model.GetCount(), Text(t));
    return model;
}

std::vector<std::int32_t> Sel(const ODListBoxModel& m) { return m.GetSelItems(); }

} // namespace

TEST(ODListBoxModel, InsertGoesWhereAskedAndSaysWhere)
{
    ODListBoxModel m = Filled(0, {"b", "d"});
    EXPECT_EQ(m.Insert(-1, Text("a")), 0);
    EXPECT_EQ(m.Insert(2, Text("c")), 2);
    // An index past the end appends: with four items held, 99 becomes 4, and the result tells the
    // caller so.
    EXPECT_EQ(m.Insert(99, Text("e")), 4);
    std::string order;
    for (std::int32_t i = 0; i < m.GetCount(); ++i)
        order += m.Item(i)->strText;
    EXPECT_EQ(order, "abcde");

    ODListBoxItem selected = Text("x");
    selected.nState = ODListBoxItem::kSelected;
    selected.nFlags = 0; // no text flag: the text is not kept
    m.Insert(0, selected);
    EXPECT_FALSE(m.IsSelected(0));
    EXPECT_EQ(m.Item(0)->strText, "");
}

TEST(ODListBoxModel, DeleteRefusesBadIndexesAndKeepsTheAnchorOnItsItem)
{
    ODListBoxModel m = Filled(Style::kExtendedSel, {"a", "b", "c", "d"});
    EXPECT_EQ(m.Delete(-1), -1);
    EXPECT_EQ(m.Delete(4), -1);
    // The click puts the anchor on "c" at 2. Deleting index 0 moves "c" and the anchor to 1;
    // deleting 1 then takes the anchor's own item and leaves -1. Delete returns the count left, 3
    // and then 2.
    m.Click(2, false, false);
    EXPECT_EQ(m.Delete(0), 3);
    EXPECT_EQ(m.GetAnchor(), 1);
    EXPECT_EQ(m.Delete(1), 2);
    EXPECT_EQ(m.GetAnchor(), -1);

    // After a reset a Shift click ranges from the first item, not from an
    // anchor past the end.
    m.Click(1, false, false);
    m.Reset();
    for (const char* t : {"a", "b", "c"})
        m.Insert(m.GetCount(), Text(t));
    m.Click(1, false, true);
    EXPECT_EQ(Sel(m), (std::vector<std::int32_t>{0, 1}));
}

TEST(ODListBoxModel, ClicksFollowTheStyle)
{
    ODListBoxModel single = Filled(0, {"a", "b", "c"});
    single.Click(0, false, false);
    single.Click(2, true, true);
    EXPECT_EQ(Sel(single), std::vector<std::int32_t>{2});
    EXPECT_FALSE(single.Click(3, false, false));

    ODListBoxModel multi = Filled(Style::kMultipleSel, {"a", "b", "c"});
    multi.Click(0, false, false);
    multi.Click(2, false, false);
    multi.Click(0, false, false);
    EXPECT_EQ(Sel(multi), std::vector<std::int32_t>{2});

    ODListBoxModel ext = Filled(Style::kExtendedSel, {"a", "b", "c", "d", "e"});
    ext.Click(3, false, false);
    ext.Click(1, false, true); // Shift: anchor 3 back to 1
    EXPECT_EQ(Sel(ext), (std::vector<std::int32_t>{1, 2, 3}));
    ext.Click(4, true, false); // Ctrl adds and moves the anchor
    EXPECT_EQ(Sel(ext), (std::vector<std::int32_t>{1, 2, 3, 4}));
    // The Ctrl click left the anchor at 4, so this range is 2 to 4 and item 1 is dropped.
    ext.Click(2, false, true);
    EXPECT_EQ(Sel(ext), (std::vector<std::int32_t>{2, 3, 4}));
    ext.Click(3, true, false); // Ctrl on a selected item drops it
    EXPECT_EQ(Sel(ext), (std::vector<std::int32_t>{2, 4}));
}

TEST(ODListBoxModel, HoverSelectsOnlyInSingleSelectionLists)
{
    ODListBoxModel single = Filled(0, {"a", "b"});
    EXPECT_TRUE(single.Hover(1));
    EXPECT_FALSE(single.Hover(1));
    EXPECT_EQ(single.GetCurSel(), 1);

    ODListBoxModel multi = Filled(Style::kMultipleSel, {"a", "b", "c"});
    multi.Click(0, false, false);
    multi.Click(1, false, false);
    // Hovering here moves only the hot item; the selected set stays as the clicks left it.
    EXPECT_TRUE(multi.Hover(2));
    EXPECT_EQ(multi.GetHot(), 2);
    EXPECT_EQ(Sel(multi), (std::vector<std::int32_t>{0, 1}));
    EXPECT_FALSE(multi.SetCurSel(2));
}

TEST(ODListBoxModel, KeysWrapAround)
{
    struct Case {
        std::int32_t cur;
        bool up, down;
        std::int32_t next;
        bool changed;
    };
    // Down from 2 wraps to 0 and up from 0 to 2. With neither key, no selection becomes the last
    // item, while an existing one stays and reports no change.
    for (const Case& c : {Case{2, false, true, 0, true}, Case{0, true, false, 2, true}, Case{1, false, true, 2, true},
                          Case{-1, false, false, 2, true}, Case{1, false, false, 1, false}}) {
        ODListBoxModel m = Filled(0, {"a", "b", "c"});
        m.SetCurSel(c.cur);
        const auto r = m.Key(c.up, c.down);
        EXPECT_EQ(r.nItem, c.next) << c.cur;
        EXPECT_EQ(r.bChanged, c.changed) << c.cur;
        EXPECT_EQ(m.GetCurSel(), c.next);
        EXPECT_EQ(m.GetSelCount(), 1);
    }
    ODListBoxModel empty;
    EXPECT_EQ(empty.Key(false, true).nItem, -1);
}

TEST(ODListBoxModel, VariableHeightsPlaceItemsAndFindThem)
{
    ODListBoxModel m;
    m.SetStyle(Style::kOwnerDrawVariable);
    // The tops are 0, 10, 10 and 40, the total 45. Item 1 has no height, so no point hits it: y 9
    // finds item 0 and y 10 item 2.
    for (std::int32_t h : {10, 0, 30, 5})
        m.Insert(m.GetCount(), Text("x", h));
    EXPECT_EQ(m.GetItemTop(2), 10);
    EXPECT_EQ(m.GetTotalHeight(), 45);
    struct Case {
        std::int32_t x, y, item;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{5, 9, 0}, Case{5, 10, 2}, Case{5, 39, 2}, Case{5, 44, 3},
                          Case{5, 45, -1}, Case{100, 5, -1}, Case{-1, 5, -1}, Case{5, -1, -1}})
        EXPECT_EQ(m.ItemFromPoint(c.x, c.y, 100), c.item) << c.x << "," << c.y;

    EXPECT_EQ(m.GetTopIndex(0, 20), 0);
    EXPECT_EQ(m.GetTopIndex(10, 20), 2);
    EXPECT_EQ(m.GetTopIndex(39, 20), 2);
    EXPECT_EQ(m.GetTopIndex(40, 20), 3);
    EXPECT_EQ(m.GetTopIndex(45, 20), -1);

    // Positions follow a height change: item 0 now reaches down to 20, so y 15 belongs to it and
    // no longer to item 2.
    m.SetItemHeight(0, 20);
    EXPECT_EQ(m.ItemFromPoint(5, 15, 100), 0);

    ODListBoxModel fixed = Filled(0, {"a", "b"});
    fixed.SetItemHeight(1, 16); // a fixed list has one height for all
    EXPECT_EQ(fixed.GetItemTop(1), 16);
}

TEST(ODListBoxModel, FindAndSortCompareBytes)
{
    ODListBoxModel m = Filled(0, {"b", "A", "a", "b"});
    EXPECT_EQ(m.FindStringExact(-1, "b"), 0);
    // The search starts after the given index and does not wrap: from 0 it finds the "b" at 3,
    // from 3 none.
    EXPECT_EQ(m.FindStringExact(0, "b"), 3);
    EXPECT_EQ(m.FindStringExact(3, "b"), -1);
    EXPECT_EQ(m.FindStringExact(-1, "B"), -1);
    m.SetSel(2, true);
    // Byte order puts "A" (65) before "a" (97), so the selected "a" moves from 2 to 1.
    m.Sort(nullptr);
    EXPECT_EQ(m.Item(0)->strText, "A");
    EXPECT_EQ(m.GetCurSel(), 1); // "a" kept its selection
}
