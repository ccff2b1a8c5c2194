#include "odctrls/lists/ODHeaderColumns.h"
#include "odctrls/lists/ODHeaderDrag.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace kel;

TEST(ODHeaderDrag, RefitSharesTheTargetWithinLimits)
{
    struct Case {
        std::vector<ODFitColumn> columns;
        std::int32_t target;
        std::vector<std::int32_t> widths;
    };
    const Case cases[] = {
        // Proportional, then one pixel each from the left for the rounding.
        {{{100, 0, 16384}, {100, 0, 16384}, {100, 0, 16384}}, 400, {134, 133, 133}},
        {{{100, 0, 16384}, {300, 0, 16384}}, 200, {50, 150}},
        // A maximum holds; the others take what it cannot.
        {{{100, 0, 120}, {100, 0, 16384}}, 400, {120, 280}},
        // A minimum holds while shrinking.
        {{{100, 90, 16384}, {100, 0, 16384}}, 100, {90, 10}},
        // Columns of no width grow one pixel per pass.
        {{{0, 0, 16384}, {0, 0, 16384}}, 5, {3, 2}},
        // Limits that cannot reach the target stop the walk.
        {{{10, 0, 20}, {10, 0, 20}}, 100, {20, 20}},
        {{}, 100, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ODRefitWidths(c.columns, c.target), c.widths) << c.target;
    }
}

TEST(ODHeaderDrag, FitTargetKeepsTheMinimums)
{
    EXPECT_EQ(ODFitTarget(500, 120, 0), 380);
    EXPECT_EQ(ODFitTarget(500, 450, 100), 100);
    EXPECT_EQ(ODFitTarget(0, 0, 0), -1);
}

TEST(ODHeaderDrag, DropPositionAndNewOrder)
{
    // Columns at order 0..3, 100 pixels each; column at order 1 dragged.
    EXPECT_EQ(ODDropPosition(3, 349, 300, 400, 1), 3);
    EXPECT_EQ(ODDropPosition(3, 351, 300, 400, 1), 4);
    EXPECT_EQ(ODDropPosition(1, 190, 100, 200, 1), -1); // onto itself
    EXPECT_EQ(ODDropPosition(2, 210, 200, 300, 1), -1); // just right of itself
    EXPECT_EQ(ODDropPosition(0, 90, 0, 100, 1), -1); // right half of the left neighbour
    EXPECT_EQ(ODDropPosition(0, 10, 0, 100, 1), 0);
    EXPECT_EQ(ODDropPosition(-1, 10, 0, 100, 1), -1);

    const std::vector<std::int32_t> order{5, 6, 7, 8};
    EXPECT_EQ(ODMoveInOrder(order, 1, 4), (std::vector<std::int32_t>{5, 7, 8, 6}));
    EXPECT_EQ(ODMoveInOrder(order, 3, 0), (std::vector<std::int32_t>{8, 5, 6, 7}));
    EXPECT_EQ(ODMoveInOrder(order, 0, 2), (std::vector<std::int32_t>{6, 5, 7, 8}));
    // Past the last column, or a column not in the order: nothing moves.
    EXPECT_EQ(ODMoveInOrder(order, 1, 5), order);
    EXPECT_EQ(ODMoveInOrder(order, 4, 0), order);
}

TEST(ODHeaderDrag, DropArrowsStraddleTheHeader)
{
    const std::int32_t h = ODDropWndHeight(24);
    EXPECT_EQ(h, 44);
    const auto arrows = ODDropArrowOutlines(h);
    EXPECT_EQ(arrows[0][3].y, 9);  // down arrow's tip
    EXPECT_EQ(arrows[1][3].y, 34); // up arrow's tip
    EXPECT_EQ(arrows[1][0].y, h);

    const std::vector<std::int32_t> lefts{0, 100, 180};
    const std::vector<std::int32_t> rights{100, 180, 300};
    EXPECT_EQ(ODDropArrowX(lefts, rights, 1), 99);
    EXPECT_EQ(ODDropArrowX(lefts, rights, 3), 300);
    EXPECT_EQ(ODDropArrowX(lefts, rights, 4), -1);
    EXPECT_EQ(ODDropArrowX(lefts, rights, -1), -1);
}

TEST(ODHeaderColumns, RecordsFollowTheItemsAndLimitsResolve)
{
    ODHeaderColumns cols;
    EXPECT_EQ(cols.InsertDefault(5), 0);
    EXPECT_EQ(cols.InsertDefault(0), 0);
    EXPECT_EQ(cols.InsertDefault(-1), 2);
    ODHDCOLUMN rec;
    rec.cxMin = 40;
    rec.cxMax = 0;
    rec.dwFlags = ODHDCOLUMN::kFixedWidth;
    ASSERT_TRUE(cols.Set(1, rec));
    EXPECT_TRUE(cols.IsFixed(1));
    EXPECT_EQ(cols.MaxWidth(1), ODHeaderColumns::kMaxWidth);
    EXPECT_EQ(cols.ClampWidth(1, 10), 40);
    EXPECT_EQ(cols.ClampWidth(1, 20000), 20000);  // no maximum set
    rec.cxMax = 30; // below the minimum: a set maximum wins
    cols.Set(1, rec);
    EXPECT_EQ(cols.ClampWidth(1, 100), 30);
    EXPECT_EQ(cols.ClampWidth(1, 10), 30);

    // A failed native insertion takes its record out again.
    const std::int32_t at = cols.InsertDefault(1);
    EXPECT_TRUE(cols.Remove(at));
    EXPECT_TRUE(cols.IsFixed(1));
    EXPECT_FALSE(cols.Remove(3));
    EXPECT_FALSE(cols.Set(3, rec));
    EXPECT_EQ(cols.GetData(9), 0);
    EXPECT_FALSE(cols.SetData(9, 1));
}
