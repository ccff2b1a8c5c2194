/*
 * Checks how keys, clicks and wheel turns become row targets, selection steps and scroll steps.
 * ODListKeyTarget finds the row a key leads to. The three select functions then turn a row, the
 * anchor and the Ctrl and Shift states into a step that says what to select and where the anchor
 * goes next. Wheel and editor-start rules stand apart from these. Everything works on plain
 * values, so no list object is built.
 */
#include "odctrls/listctrl/ODListInput.h"

#include <gtest/gtest.h>

using namespace kel;

TEST(ODListInput, NavigationKeysStopAtTheEnds)
{
    struct Case {
        ODListNavKey key;
        std::int32_t focus;
        bool topRow;
        std::optional<std::int32_t> target;
    };
    // Row -2 means no focus and -1 is the fixed top row. Down from -2 therefore gives -1 when
    // there is a top row and 0 otherwise. An empty target means the key does nothing.
    const Case cases[] = {
        {ODListNavKey::Down, -2, false, 0},   {ODListNavKey::Down, -2, true, -1},
        {ODListNavKey::Down, 9, false, std::nullopt}, {ODListNavKey::Down, 3, false, 4},
        {ODListNavKey::Up, 0, false, std::nullopt},   {ODListNavKey::Up, 0, true, -1},
        {ODListNavKey::Up, -1, true, std::nullopt},   {ODListNavKey::Up, 5, false, 4},
        {ODListNavKey::Home, 0, false, std::nullopt}, {ODListNavKey::Home, 4, false, 0},
        {ODListNavKey::End, 9, false, 9}, // still runs on the last row
    };
    for (const Case& c : cases) {
        ODListRowView view;
        view.nFocusRow = c.focus;
        view.nRowCount = 10;
        view.bHasTopRow = c.topRow;
        EXPECT_EQ(ODListKeyTarget(c.key, view, nullptr), c.target)
            << static_cast<int>(c.key) << " from " << c.focus;
    }
}

TEST(ODListInput, PageKeysScrollFromTheEdgeRow)
{
    ODListRowView view;
    view.nRowCount = 100;
    view.nFirstVisible = 20;
    view.nLastVisible = 29;
    // Starts as true so that the first check proves the function writes false and does not just
    // leave the flag alone.
    bool scroll = true;
    view.nFocusRow = 25;
    EXPECT_EQ(ODListKeyTarget(ODListNavKey::PageDown, view, &scroll), 29);
    EXPECT_FALSE(scroll);
    view.nFocusRow = 29;
    // From the edge row the target stays 29, and only the flag tells the caller that the page has
    // to move.
    EXPECT_EQ(ODListKeyTarget(ODListNavKey::PageDown, view, &scroll), 29);
    EXPECT_TRUE(scroll);
    view.nFocusRow = 20;
    EXPECT_EQ(ODListKeyTarget(ODListNavKey::PageUp, view, &scroll), 20);
    EXPECT_TRUE(scroll);
}

TEST(ODListInput, ModifiersShapeTheSelection)
{
    const ODListSelectStep plain = ODListKeySelect(5, 2, false, false);
    EXPECT_EQ(plain.nTo, 5);
    EXPECT_EQ(plain.nAnchor, 5);
    EXPECT_TRUE(plain.bSelect);
    // Shift selects from row 5 back to the anchor 2 and leaves the anchor there, so a further
    // Shift step grows or shrinks the same range.
    const ODListSelectStep shift = ODListKeySelect(5, 2, false, true);
    EXPECT_EQ(shift.nTo, 2);
    EXPECT_EQ(shift.nAnchor, 2);
    EXPECT_FALSE(shift.bKeepOthers);
    // Ctrl with a key moves without selecting, yet the anchor still follows to 5.
    const ODListSelectStep ctrl = ODListKeySelect(5, 2, true, false);
    EXPECT_FALSE(ctrl.bSelect);
    EXPECT_EQ(ctrl.nAnchor, 5);

    const ODListSelectStep click = ODListClickSelect(7, 3, true, false);
    EXPECT_TRUE(click.bToggle && click.bKeepOthers);
    EXPECT_EQ(click.nAnchor, 7);
    // With both modifiers the range 7 to 3 is added to the selection and not toggled. The anchor
    // moves to 7, unlike the Shift key step above.
    const ODListSelectStep both = ODListClickSelect(7, 3, true, true);
    EXPECT_EQ(both.nTo, 3);
    EXPECT_TRUE(both.bKeepOthers && !both.bToggle);
    EXPECT_EQ(both.nAnchor, 7);

    const ODListSelectStep end = ODListEdgeSelect(true, 9, 4, false, false);
    EXPECT_EQ(end.nFrom, 9);
    EXPECT_EQ(end.nTo, 9);
    // Shift with Home spans row 0 to the anchor 4. The last row, 9, matters only for End.
    const ODListSelectStep shiftHome = ODListEdgeSelect(false, 9, 4, false, true);
    EXPECT_EQ(shiftHome.nFrom, 0);
    EXPECT_EQ(shiftHome.nTo, 4);
}

TEST(ODListInput, WheelStepsTruncateAndStayBounded)
{
    struct Case {
        std::int32_t delta, lines, steps;
        bool pages;
    };
    // Steps are delta times lines divided by 120, cut toward zero: 60 * 3 / 120 = 1.5 gives 1.
    // Lines of -1 scroll by pages, so 240 gives 2. The last product, 240000000000, does not fit in
    // 32 bits and must still end at the limit of 500.
    const Case cases[] = {
        {60, 3, 1, false},   {119, 1, 0, false},  {-120, 3, -3, false}, {240, -1, 2, true},
        {-360, -1, -3, true}, {120, 0, 0, false}, {120, 2000000000, 500, false},
    };
    for (const Case& c : cases) {
        const ODListWheelScroll s = ODListWheel(c.delta, c.lines, 500);
        EXPECT_EQ(s.nSteps, c.steps) << c.delta << " x " << c.lines;
        EXPECT_EQ(s.bPages, c.pages);
    }
}

TEST(ODListInput, EditorStartKeys)
{
    EXPECT_EQ(ODEditStartFor(13), ODEditStart::CaretAtEnd);
    EXPECT_EQ(ODEditStartFor(1), ODEditStart::CaretAtEnd);
    EXPECT_EQ(ODEditStartFor(8), ODEditStart::DeleteLast);
    // The values tried from 9 to 40 select all and 41 replaces. The 13 above lies inside that span
    // but has its own answer, so it must be told apart first.
    for (std::uint32_t key : {9u, 32u, 33u, 40u})
        EXPECT_EQ(ODEditStartFor(key), ODEditStart::SelectAll) << key;
    for (std::uint32_t key : {41u, static_cast<std::uint32_t>('a')})
        EXPECT_EQ(ODEditStartFor(key), ODEditStart::Replace) << key;
}
