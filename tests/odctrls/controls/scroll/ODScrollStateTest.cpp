// The scroll state: range, page, positions, fixed slider size and drags.
#include <gtest/gtest.h>

#include <climits>

#include "odctrls/controls/scroll/ODScrollState.h"

namespace {

TEST(ScrollState, RangeAndPageSetMaximumPositionAndThumbShare)
{
    ODScrollState s;
    ASSERT_EQ(s.SetScrollRange(0, 100), ODScrollState::RangeResult::kShown);
    EXPECT_EQ(s.MaxScrollPos(), 91);
    EXPECT_EQ(s.ThumbMode(), ODThumbMode::kPercent);
    EXPECT_EQ(s.ThumbValue(), 9);
    std::int32_t lo = -1, hi = -1;
    s.GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);

    // A new page keeps the range's maximum.
    s.SetScrollPos(91);
    s.SetPageSize(50);
    EXPECT_EQ(s.MaxScrollPos(), 51);
    EXPECT_EQ(s.GetScrollPos(), 51);
    EXPECT_EQ(s.ThumbValue(), 49);
    s.GetScrollRange(&lo, &hi);
    EXPECT_EQ(hi, 100);

    // A page larger than the range caps the share at 100 percent.
    s.SetPageSize(500);
    EXPECT_EQ(s.ThumbValue(), 100);
}

TEST(ScrollState, EmptyRangeHidesAndClearsPage)
{
    ODScrollState s;
    EXPECT_EQ(s.SetScrollRange(5, 5), ODScrollState::RangeResult::kHidden);
    EXPECT_EQ(s.Page(), 0);
    EXPECT_EQ(s.SetScrollRange(10, 3), ODScrollState::RangeResult::kHidden);
    // Nothing divides by the empty span.
    EXPECT_EQ(s.Ratio(false), 0.0);
    EXPECT_EQ(s.DragPosition(50, 100), 10);
    EXPECT_EQ(s.GetScrollLimit(), 1);
}

TEST(ScrollState, PositionsClampToTheBoundPassed)
{
    ODScrollState s;
    s.SetScrollRange(-20, 29); // page 10: maximum scroll position 20
    struct Case { std::int32_t in, out; } cases[] = {{-21, -20}, {-20, -20}, {0, 0}, {20, 20}, {21, 20}, {INT_MAX, 20}, {INT_MIN, -20}};
    for (const auto& c : cases) {
        s.SetScrollPos(c.in);
        EXPECT_EQ(s.GetScrollPos(), c.out) << c.in;
        s.SetTrackPos(c.in);
        EXPECT_EQ(s.GetTrackPos(), c.out) << c.in;
    }
    EXPECT_EQ(s.SetScrollPos(5), -20); // the old value comes back
}

TEST(ScrollState, FixedSliderSizeGivesPixelThumb)
{
    ODScrollState s;
    s.SetFixedSliderSize(24);
    s.SetScrollRange(0, 100);
    EXPECT_EQ(s.ThumbMode(), ODThumbMode::kPixels);
    EXPECT_EQ(s.ThumbValue(), 24);
}

TEST(ScrollState, DragMapsOffsetOntoRange)
{
    ODScrollState s;
    s.SetScrollRange(0, 109); // maximum scroll position 100
    struct Case { std::int32_t offset, free, pos; } cases[] = {
        {0, 200, 0}, {100, 200, 50}, {200, 200, 100}, {300, 200, 100}, {-40, 200, 0}, {1, 200, 0}, {10, 0, 0}, {10, -5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(s.DragPosition(c.offset, c.free), c.pos) << c.offset << "/" << c.free;
}

} // namespace
