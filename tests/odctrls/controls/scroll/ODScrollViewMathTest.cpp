// The scroll view's arithmetic: default page and line, bars needed, scroll
// codes and wheel amounts.
#include <gtest/gtest.h>

#include <climits>

#include "odctrls/controls/scroll/ODScrollViewMath.h"

namespace {

TEST(ScrollViewMath, DefaultPageAndLine)
{
    ODSize page, line;
    ODDefaultScrollSizes({1000, 500}, &page, &line);
    EXPECT_EQ(page, (ODSize{100, 50}));
    EXPECT_EQ(line, (ODSize{10, 5}));
    ODSize ownPage{30, 0}, ownLine{0, 7};
    ODDefaultScrollSizes({1000, 500}, &ownPage, &ownLine);
    EXPECT_EQ(ownPage, (ODSize{30, 50}));
    EXPECT_EQ(ownLine, (ODSize{3, 7}));
}

TEST(ScrollViewMath, BarsNeeded)
{
    struct Case { ODSize total, client, bars, pos; bool inside; bool h, v; ODSize range, moveTo; } cases[] = {
        // Wide only: one bar; outside bars take no room.
        {{1000, 150}, {300, 200}, {0, 0}, {0, 0}, true, true, false, {700, -50}, {0, 0}},
        // Fits: no bars and the position goes home.
        {{100, 100}, {300, 200}, {13, 13}, {40, 40}, true, false, false, {-200, -100}, {0, 0}},
        // A horizontal bar inside makes a tall-enough total need the other.
        {{310, 195}, {300, 200}, {13, 13}, {0, 0}, true, true, true, {23, 8}, {0, 0}},
        // The vertical bar's room makes the horizontal one needed.
        {{295, 400}, {300, 200}, {13, 13}, {500, 500}, true, true, true, {8, 213}, {0, 213}},
        // The same with the bars outside.
        {{295, 400}, {300, 200}, {13, 13}, {500, 500}, false, false, true, {-5, 200}, {0, 200}},
    };
    for (const auto& c : cases) {
        const ODBarState s = ODGetScrollBarState(c.total, c.client, c.bars, c.pos, c.inside);
        EXPECT_EQ(s.needHorz, c.h) << c.total.cx << "x" << c.total.cy;
        EXPECT_EQ(s.needVert, c.v) << c.total.cx << "x" << c.total.cy;
        EXPECT_EQ(s.range, c.range) << c.total.cx << "x" << c.total.cy;
        EXPECT_EQ(s.moveTo, c.moveTo) << c.total.cx << "x" << c.total.cy;
    }
}

TEST(ScrollViewMath, ScrollCodesAndClamp)
{
    using namespace ODScrollCode;
    struct Case { std::uint32_t code; std::int32_t to; } cases[] = {
        {kLineUp, 45}, {kLineDown, 55}, {kPageUp, 20}, {kPageDown, 80}, {kThumbTrack, 7},
        {kTop, 0}, {kBottom, 0x7FFFFFFF}, {kThumbPosition, 50}, {8, 50}, {kNone, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(ODScrollTarget(c.code, 50, 5, 30, 7), c.to) << c.code;
    EXPECT_EQ(ODScrollTarget(kPageUp, INT32_MIN, 5, 30, 0), INT32_MIN);
    EXPECT_EQ(ODClampScroll(0x7FFFFFFF, 700), 700);
    EXPECT_EQ(ODClampScroll(-5, 700), 0);
    EXPECT_EQ(ODClampScroll(20, -50), 0);
}

TEST(ScrollViewMath, WheelAmounts)
{
    struct Case { std::int32_t delta, lines, line, page, amount; } cases[] = {
        {-120, 3, 5, 50, 15},   // one notch down, three lines of five
        {120, 3, 5, 50, -15},
        {-1200, 3, 5, 50, 50},  // never more than a page downward
        {60, 3, 5, 50, -10},    // half a notch rounds away from zero
        {120, -1, 5, 50, -50},  // page mode
        {-120, -1, 5, 50, 50},
        {0, 3, 5, 50, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ODWheelScrollAmount(c.delta, c.lines, c.line, c.page), c.amount) << c.delta << "," << c.lines;
}

} // namespace
