#include <gtest/gtest.h>

#include "odctrls/menu/ODMenuModel.h"

namespace {

constexpr std::uint32_t kUp = 0x26, kDown = 0x28, kTab = 0x09, kHome = 0x24, kEnd = 0x23;
constexpr std::uint32_t kReturn = 0x0D, kLeft = 0x25, kRight = 0x27, kEscape = 0x1B;

// Two columns: "a", separator, "b", "c" | "d", separator.
ODMenuModel TwoColumns()
{
    ODMenuModel menu;
    menu.Reset(2);
    menu.AddItem("a", 1, "", false, 0);
    menu.AddItem("", 0, "", false, 0);
    menu.AddItem("b", 2, "", false, 0);
    menu.AddItem("c", 3, "", false, 0);
    menu.AddItem("d", 4, "", false, 1);
    menu.AddItem("", 0, "", false, 1);
    return menu;
}

ODMenuPos At(std::int32_t column, std::int32_t index) { return ODMenuPos{column, index}; }

} // namespace

TEST(MenuModel, RowsAndSeparators)
{
    ODMenuModel menu;
    EXPECT_FALSE(menu.Reset(-1));
    ASSERT_TRUE(menu.Reset(1));
    EXPECT_EQ(0, menu.AddItem("Copy", 7, "tip", false, 0));
    EXPECT_EQ(1, menu.AddItem("", 9, "tip", false, 0));
    // A bad column is told apart from row 0.
    EXPECT_EQ(ODMenuModel::kNoRow, menu.AddItem("x", 1, "", false, 1));
    EXPECT_EQ(ODMenuModel::kNoRow, menu.AddItem("x", 1, "", false, -1));
    EXPECT_EQ(2, menu.RowCount(0));

    ASSERT_NE(nullptr, menu.GetItem(0, 0));
    EXPECT_EQ(7u, menu.GetItem(0, 0)->nCommandId);
    EXPECT_EQ(nullptr, menu.GetItem(1, 0)); // separator
    EXPECT_TRUE(menu.IsSeparator(1, 0));
    EXPECT_FALSE(menu.CheckItem(1, true, 0));
    EXPECT_FALSE(menu.EnableItem(5, true, 0));
}

TEST(MenuModel, FlagsDecideTheRestingState)
{
    ODMenuModel menu;
    menu.Reset(1);
    menu.AddItem("a", 1, "", false, 0);
    bool changed = true;
    ASSERT_TRUE(menu.EnableItem(0, true, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(ODMenuRowNormal, menu.GetItem(0, 0)->nState); // enabling does not grey a row

    menu.CheckItem(0, true, 0, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(ODMenuRowChecked, menu.GetItem(0, 0)->nState);
    menu.CheckItem(0, false, 0);
    EXPECT_EQ(ODMenuRowNormal, menu.GetItem(0, 0)->nState); // unchecking does not check

    menu.SetHover(At(0, 0));
    EXPECT_EQ(ODMenuRowHighlighted, menu.GetItem(0, 0)->nState);
    menu.CheckItem(0, true, 0); // the highlight stays while hovered
    EXPECT_EQ(ODMenuRowHighlighted, menu.GetItem(0, 0)->nState);
    menu.SetHover({});
    EXPECT_EQ(ODMenuRowChecked, menu.GetItem(0, 0)->nState);

    menu.SetHover(At(0, 0));
    menu.EnableItem(0, false, 0);
    EXPECT_EQ(ODMenuRowDisabled, menu.GetItem(0, 0)->nState);
    menu.SetHover({});
    menu.SetHover(At(0, 0)); // a disabled row is never highlighted
    EXPECT_EQ(ODMenuRowDisabled, menu.GetItem(0, 0)->nState);
    menu.EnableItem(0, true, 0);
    EXPECT_EQ(ODMenuRowChecked, menu.GetItem(0, 0)->nState);
}

TEST(MenuModel, AFreshShowingDropsTheHighlight)
{
    ODMenuModel menu = TwoColumns();
    menu.CheckItem(0, true, 0);
    menu.SetHover(At(0, 0));
    menu.ClearHighlight();
    EXPECT_FALSE(menu.HoverValid());
    EXPECT_EQ(ODMenuRowChecked, menu.GetItem(0, 0)->nState);
}

TEST(MenuModel, ArrowKeysSkipSeparatorsAndWrapColumns)
{
    struct Step
    {
        std::uint32_t key;
        ODMenuPos want;
    };
    const Step steps[] = {
        {kDown, At(0, 0)},  // nothing hovered: the first row
        {kDown, At(0, 2)},  // over the separator
        {kTab, At(0, 3)},
        {kDown, At(1, 0)},  // past the last row: the next column
        {kDown, At(1, 1)},  // a trailing separator is where the hover stops
        {kDown, At(0, 0)},  // after the last column: the first
        {kUp, At(1, 0)},    // from the first row: the previous column's last,
                            // and up off its trailing separator
        {kUp, At(0, 3)},
        {kUp, At(0, 2)},
        {kUp, At(0, 0)},    // over the separator
        {kEnd, At(1, 0)},
        {kHome, At(0, 0)},
    };
    ODMenuModel menu = TwoColumns();
    int n = 0;
    for (const Step& s : steps) {
        const ODMenuKeyResult r = menu.OnKey(s.key, false);
        EXPECT_EQ(ODMenuKeyAction::Moved, r.action) << "step " << n;
        EXPECT_EQ(s.want, menu.Hover()) << "step " << n;
        ++n;
    }
    // Only the hovered row is highlighted.
    EXPECT_EQ(ODMenuRowHighlighted, menu.GetItem(0, 0)->nState);
    EXPECT_EQ(ODMenuRowNormal, menu.GetItem(3, 0)->nState);
    EXPECT_EQ(ODMenuRowNormal, menu.GetItem(0, 1)->nState);
}

TEST(MenuModel, DigitsPickTheNthRowThatIsNotASeparator)
{
    ODMenuModel menu;
    menu.Reset(1);
    for (int i = 0; i < 12; ++i) {
        menu.AddItem(i == 3 ? "" : "row", 100 + i, "", i == 4, 0);
    }
    menu.SetHasSubmenu(5, true, 0);

    ODMenuKeyResult r = menu.OnKey('1', false);
    EXPECT_EQ(ODMenuKeyAction::OpenSubmenu, r.action); // opens it when the row has one
    EXPECT_EQ(At(0, 0), r.pos);
    r = menu.OnKey('4', false);
    EXPECT_EQ(At(0, 4), r.pos); // the separator at 3 is not counted
    r = menu.OnKey('0', false);
    EXPECT_EQ(At(0, 10), r.pos); // '0' is the tenth
    EXPECT_EQ(ODMenuRowHighlighted, menu.GetItem(10, 0)->nState);

    // With Ctrl, only a row with the command flag and no submenu runs.
    r = menu.OnKey('4', true);
    EXPECT_EQ(ODMenuKeyAction::Execute, r.action);
    EXPECT_EQ(At(0, 4), r.pos);
    r = menu.OnKey('1', true);
    EXPECT_EQ(ODMenuKeyAction::OpenSubmenu, r.action);

    ODMenuModel few;
    few.Reset(1);
    few.AddItem("a", 1, "", false, 0);
    few.AddItem("b", 2, "", false, 0);
    few.OnKey(kDown, false);
    few.OnKey('9', false); // fewer rows: the hover stays
    EXPECT_EQ(At(0, 0), few.Hover());
}

TEST(MenuModel, ActionKeys)
{
    ODMenuModel menu = TwoColumns();
    EXPECT_EQ(ODMenuKeyAction::None, menu.OnKey(kReturn, false).action); // nothing hovered
    menu.OnKey(kHome, false);
    EXPECT_EQ(ODMenuKeyAction::Execute, menu.OnKey(kReturn, false).action);
    menu.SetHasSubmenu(0, true, 0);
    EXPECT_EQ(ODMenuKeyAction::OpenSubmenu, menu.OnKey(kReturn, false).action);
    menu.EnableItem(0, false, 0);
    EXPECT_EQ(ODMenuKeyAction::None, menu.OnKey(kReturn, false).action);
    EXPECT_EQ(ODMenuKeyAction::OpenSubmenu, menu.OnKey(kRight, false).action);
    EXPECT_EQ(ODMenuKeyAction::ToParent, menu.OnKey(kLeft, false).action);
    EXPECT_EQ(ODMenuKeyAction::CloseAll, menu.OnKey(kEscape, false).action);
    EXPECT_EQ(ODMenuKeyAction::None, menu.OnKey('A', false).action);

    ODMenuModel empty;
    EXPECT_EQ(ODMenuKeyAction::None, empty.OnKey(kDown, false).action);
    EXPECT_EQ(ODMenuKeyAction::None, empty.OnKey(kEnd, false).action);
}

TEST(MenuModel, ARowWithASubmenuRunsOnlyWithItsCommandFlag)
{
    ODMenuModel menu;
    menu.Reset(1);
    menu.AddItem("plain", 1, "", false, 0);
    menu.AddItem("sub", 2, "", false, 0);
    menu.AddItem("sub+cmd", 3, "", true, 0);
    menu.AddItem("", 0, "", false, 0);
    menu.SetHasSubmenu(1, true, 0);
    menu.SetHasSubmenu(2, true, 0);
    EXPECT_TRUE(menu.CanExecute(0, 0));
    EXPECT_FALSE(menu.CanExecute(1, 0));
    EXPECT_TRUE(menu.CanExecute(2, 0));
    EXPECT_FALSE(menu.CanExecute(3, 0));
    menu.EnableItem(0, false, 0);
    EXPECT_FALSE(menu.CanExecute(0, 0)); // a disabled command cannot run
}

TEST(MenuModel, MeasuringGrowsAndSharesTheIconColumn)
{
    ODMenuModel menu;
    menu.Reset(2);
    menu.AddItem("with icon", 1, "", false, 0);
    menu.AddItem("", 0, "", false, 0);
    menu.AddItem("plain", 2, "", false, 1);
    auto sizes = [](std::int32_t column, std::int32_t) {
        ODMenuRowSizes s;
        s.textCx = column == 0 ? 60 : 40;
        s.textCy = 12;
        if (column == 0) {
            s.leftCx = 20;
            s.leftCy = 24;
        }
        return s;
    };
    menu.MeasureItems(sizes);
    const ODMenuMetrics& m = menu.Metrics();
    // The plain second column does not narrow the first's icons.
    EXPECT_EQ(21, m.nIconWidth);
    EXPECT_EQ(28, m.nItemHeight); // 24 + extra 2 + 2
    EXPECT_EQ(60, m.nTextWidth);
    EXPECT_EQ(16 + 21 + 2 + 2 + 8 + 60, m.nColumnWidth);
    EXPECT_EQ(2 + (28 + 2) + (5 + 2), m.nColumnHeight);
    EXPECT_EQ(2 * m.nColumnWidth + 1, menu.ContentWidth());

    // Smaller rows later do not shrink anything but the text width.
    const std::int32_t width = m.nColumnWidth;
    menu.MeasureItems([](std::int32_t, std::int32_t) {
        ODMenuRowSizes s;
        s.leftCx = 4;
        s.leftCy = 4;
        s.textCx = 5;
        s.textCy = 5;
        return s;
    });
    EXPECT_EQ(21, m.nIconWidth);
    EXPECT_EQ(28, m.nItemHeight);
    EXPECT_EQ(5, m.nTextWidth);
    EXPECT_EQ(width, m.nColumnWidth);

    // No left image anywhere: an icon column of 8.
    ODMenuModel plain;
    plain.Reset(1);
    plain.AddItem("x", 1, "", false, 0);
    plain.MeasureItems([](std::int32_t, std::int32_t) { return ODMenuRowSizes{0, 0, 0, 0, 30, 12}; });
    EXPECT_EQ(8, plain.Metrics().nIconWidth);
    EXPECT_EQ(20, plain.Metrics().nItemHeight); // the default is already taller
}

TEST(MenuModel, RowGeometryAndHitTest)
{
    ODMenuModel menu = TwoColumns();
    menu.MeasureItems([](std::int32_t, std::int32_t) { return ODMenuRowSizes{0, 0, 0, 0, 50, 12}; });
    const ODMenuMetrics& m = menu.Metrics(); // column 16+8+2+2+8+50 = 86 wide, rows 20
    ASSERT_EQ(86, m.nColumnWidth);
    const kel::QVRect area{1, 1, 200, 200};
    // Row 2 of column 0 lies under row 0 (20) and the separator (5), each
    // with its gap.
    EXPECT_EQ((kel::QVRect{3, 1 + 2 + 22 + 7, 85, 1 + 2 + 22 + 7 + 20}), menu.RowRect(area, 2, 0));
    EXPECT_EQ((kel::QVRect{1 + 87 + 2, 3, 1 + 87 + 84, 23}), menu.RowRect(area, 0, 1));

    EXPECT_EQ(At(0, 2), menu.RowAt(area, 10, 40));
    EXPECT_EQ(At(1, 0), menu.RowAt(area, 100, 10));
    EXPECT_EQ(At(0, 1), menu.RowAt(area, 10, 27)); // the separator row
    EXPECT_EQ(ODMenuPos{}, menu.RowAt(area, 10, 2)); // the gap above row 0
    EXPECT_EQ(ODMenuPos{}, menu.RowAt(area, 86, 10)); // between the columns
}
