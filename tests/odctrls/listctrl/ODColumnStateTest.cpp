#include "odctrls/listctrl/ODListModel.h"
#include "tests/odctrls/listctrl/ListTestHost.h"
#include "odctrls/listctrl/ODColumnState.h"

#include <gtest/gtest.h>

namespace {

// Three columns of widths 120, 80 and 60, the third and the first shown.
class ColumnStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::int32_t widths[] = {120, 80, 60};
        for (int i = 0; i < 3; ++i) {
            ODLCCOLUMNDESC desc{0, widths[i], 20, 0, 0, "t"};
            list.InsertColumn(i, &desc);
        }
        list.ShowColumn(2, 0);
        list.ShowColumn(0, 1);
    }
    CODListModel list;
};

TEST_F(ColumnStateTest, SavesDefinedWidthsThenShownOrder)
{
    EXPECT_EQ(list.SaveColumnState(), "(3,2) 120 80 60 2 0");
    EXPECT_EQ(list.GetTotalWidth(), 180);
}

TEST_F(ColumnStateTest, TheStretchFollowsTheFirstColumnAndStaysOutOfTheSave)
{
    list.SetStretchWidth(50);
    EXPECT_EQ(list.GetShownWidth(2), 110);
    EXPECT_EQ(list.GetColumnWidth(2), 60);  // its own width, without the stretch
    EXPECT_EQ(list.GetColumn(2)->cxMin, 70);
    EXPECT_EQ(list.GetTotalWidth(), 230);
    EXPECT_EQ(list.SaveColumnState(), "(3,2) 120 80 60 2 0");
    list.MoveColumn(0, 0);  // the stretch moves with the first place
    EXPECT_EQ(list.GetShownWidth(2), 60);
    EXPECT_EQ(list.GetShownWidth(0), 170);
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    list.HideColumn(0);
    EXPECT_EQ(list.GetShownWidth(0), 120);
    EXPECT_EQ(list.GetShownWidth(2), 110);
    list.SetStretchWidth(0);
    EXPECT_EQ(list.GetShownWidth(2), 60);
    EXPECT_EQ(list.GetColumn(2)->cxMin, 20);
    EXPECT_EQ(list.GetTotalWidth(), 60);
}

TEST_F(ColumnStateTest, WidthsSetOnTheStretchedColumnEitherIncludeTheStretchOrNot)
{
    list.SetStretchWidth(50);
    // The plain setter takes the width as shown, stretch and all.
    list.SetColumnWidth(2, 130);
    EXPECT_EQ(list.GetShownWidth(2), 130);
    EXPECT_EQ(list.GetColumnWidth(2), 80);
    // The other takes the column's own width and adds the stretch again.
    list.SetColumnWidthEx(2, 130);
    EXPECT_EQ(list.GetShownWidth(2), 180);
    EXPECT_EQ(list.GetColumnWidth(2), 130);
    EXPECT_EQ(list.GetTotalWidth(), 300);
    EXPECT_EQ(list.SaveColumnState(), "(3,2) 120 80 130 2 0");
    // A column that carries no stretch is the same either way.
    list.SetColumnWidthEx(1, 90);
    EXPECT_EQ(list.GetShownWidth(1), 90);
    EXPECT_EQ(list.GetColumnWidth(1), 90);
}

TEST_F(ColumnStateTest, AColumnNarrowedInsideItsStretchKeepsTwentyPixels)
{
    ODLCCOLUMNDESC desc{0, 10, 0, 0, 0, "narrow"};
    list.InsertColumn(3, &desc);
    list.ShowColumn(3, 0);
    list.SetStretchWidth(30);
    EXPECT_EQ(list.GetShownWidth(3), 40);
    list.SetStretchWidth(0);
    EXPECT_EQ(list.GetColumnWidth(3), 20);
    EXPECT_EQ(list.GetColumn(3)->cxMin, 0);
}

TEST_F(ColumnStateTest, RoundTripRestoresWidthsAndOrder)
{
    list.SetColumnWidth(1, 95);
    list.MoveColumn(0, 0);
    const std::string saved = list.SaveColumnState();
    EXPECT_EQ(saved, "(3,2) 120 95 60 0 2");

    CODListModel other;
    for (int i = 0; i < 3; ++i) {
        ODLCCOLUMNDESC desc{0, 50, 20, 0, 0, "t"};
        other.InsertColumn(i, &desc);
    }
    ASSERT_EQ(other.LoadColumnState(saved), 1);
    EXPECT_EQ(other.SaveColumnState(), saved);
    EXPECT_EQ(other.GetColumnIndex(0), 0);
    EXPECT_EQ(other.GetColumnIndex(1), 2);
    EXPECT_EQ(other.IsColumnShown(1), 0);
    EXPECT_EQ(other.GetTotalWidth(), 180);
}

TEST_F(ColumnStateTest, LoadedWidthsKeepColumnLimits)
{
    ODLCCOLUMNDESC desc{0, 100, 30, 150, 0, "t"};
    list.SetColumn(1, &desc);
    ASSERT_EQ(list.LoadColumnState("(3,1) 10 500 60 1"), 1);
    EXPECT_EQ(list.GetColumnWidth(0), 20);
    EXPECT_EQ(list.GetColumnWidth(1), 150);
    // Columns already shown stay where they were; column 1 joins at position 0.
    EXPECT_EQ(list.GetColumnIndex(0), 1);
}

TEST_F(ColumnStateTest, RefusedStringsChangeNothing)
{
    const char* refused[] = {
        "",                          // nothing stored
        "(2,1) 120 80 1",            // other number of columns
        "(3,0) 120 80 60",           // nothing shown
        "(3,4) 1 2 3 0 1 2 0",       // more shown than defined
        "(3,2) 120 80 60 2",         // cut short
        "(3,2) 120 80",              // cut short in the widths
        "(3,2) 120 80 60 2 0 7",     // trailing numbers
        "(3,2) 120 80 60 2 0x",      // trailing text
        "(3,2) 120 -5 60 2 0",       // negative width
        "(3,2) 120 80 60 2 3",       // no such column
        "(3,2) 120 80 60 2 -1",      // no such column
        "(3,2) 120 80 60 1 1",       // shown twice
        "(3,2)  120 80 60 2 0",      // two blanks
        "(3,2)120 80 60 2 0",        // no blank
        "(3;2) 120 80 60 2 0",       // wrong punctuation
        "3,2) 120 80 60 2 0",        // no parenthesis
        "(3,2) 120 80 99999999999 2 0",  // out of range
        "(3,2) 120 80 +60 2 0",      // sign
        "(",
    };
    const std::string before = list.SaveColumnState();
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(list.LoadColumnState(text), 0);
        EXPECT_EQ(list.SaveColumnState(), before);
        EXPECT_EQ(list.GetTotalWidth(), 180);
    }
}

TEST(ColumnStateFormat, ParsesTheDocumentedExample)
{
    const auto state = ODColumnState::Parse("(3,2) 120 80 60 2 0", 3);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->widths, (std::vector<std::int32_t>{120, 80, 60}));
    EXPECT_EQ(state->shown, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(state->Format(), "(3,2) 120 80 60 2 0");
    EXPECT_FALSE(ODColumnState::Parse("(0,0)", 0).has_value());
}

}  // namespace
