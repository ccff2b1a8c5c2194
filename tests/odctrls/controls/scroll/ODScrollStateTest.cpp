#include "odctrls/controls/scroll/ODScrollGeometry.h"
#include "odctrls/controls/scroll/ODScrollState.h"

#include <gtest/gtest.h>

#include <climits>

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

ODScrollMetrics Metrics(bool horizontal, int mode, int value)
{
    ODScrollMetrics m;
    m.horizontal = horizontal;
    m.arrowSize = 13;
    m.thumbMode = mode;
    m.thumbValue = value;
    m.minThumb = 8;
    m.systemThumb = 17;
    return m;
}

TEST(ScrollGeometry, ThumbLengthAndPlacement)
{
    const kel::QVRect client{0, 0, 226, 13}; // track 200 pixels
    struct Case { int mode, value; double ratio; int left, right; } cases[] = {
        {2, 10, 0.0, 13, 33},    // 10 percent of 200
        {2, 10, 1.0, 193, 213},  // at the end of the track
        {2, 10, 0.5, 103, 123},
        {2, 1, 0.0, 13, 21},     // never below the minimum length
        {1, 50, 0.0, 13, 63},    // fixed pixels
        {0, 0, 0.0, 13, 30},     // the system width
        {2, 10, 7.0, 193, 213},  // shares outside [0, 1] are held to the track
        {2, 10, -1.0, 13, 33},
    };
    for (const auto& c : cases) {
        const ODScrollLayout l = ODLayoutScrollBar(client, Metrics(true, c.mode, c.value), c.ratio);
        EXPECT_EQ(l.thumb.left, c.left) << c.mode << "," << c.value << "," << c.ratio;
        EXPECT_EQ(l.thumb.right, c.right) << c.mode << "," << c.value << "," << c.ratio;
        EXPECT_EQ(l.thumb.top, 0);
        EXPECT_EQ(l.thumb.bottom, 13);
    }
}

TEST(ScrollGeometry, TinyBarKeepsThumbInsideWithoutNegativeTravel)
{
    const ODScrollLayout l = ODLayoutScrollBar(kel::QVRect{0, 0, 13, 20}, Metrics(false, 2, 50), 1.0);
    EXPECT_EQ(l.freeLength, 0);
    EXPECT_EQ(l.thumb.top, 13);
    EXPECT_EQ(l.firstArrow, (kel::QVRect{0, 0, 13, 13}));
    EXPECT_EQ(l.secondArrow, (kel::QVRect{0, 7, 13, 20}));
}

TEST(ScrollGeometry, HitCodesForBothOrientations)
{
    const ODScrollLayout h = ODLayoutScrollBar(kel::QVRect{0, 0, 226, 13}, Metrics(true, 2, 10), 0.5);
    struct Case { int x, y, code; } hcases[] = {
        {0, 5, ODSBHit::kLeftArrow}, {225, 5, ODSBHit::kRightArrow}, {20, 5, ODSBHit::kTrackLeft},
        {103, 5, ODSBHit::kThumb}, {150, 5, ODSBHit::kTrackRight}, {-1, -1, ODSBHit::kNone}, {50, 13, ODSBHit::kNone}};
    for (const auto& c : hcases)
        EXPECT_EQ(ODScrollHitTest(h, true, c.x, c.y), c.code) << c.x;

    const ODScrollLayout v = ODLayoutScrollBar(kel::QVRect{0, 0, 13, 226}, Metrics(false, 2, 10), 0.0);
    struct Case2 { int x, y, code; } vcases[] = {
        {5, 0, ODSBHit::kUpArrow}, {5, 225, ODSBHit::kDownArrow}, {5, 13, ODSBHit::kThumb},
        {5, 100, ODSBHit::kTrackBelow}};
    for (const auto& c : vcases)
        EXPECT_EQ(ODScrollHitTest(v, false, c.x, c.y), c.code) << c.y;
}

TEST(ScrollSkin, SourceTablesFollowTheImageLayout)
{
    const ODScrollSkinTables t = ODBuildScrollSkinTables(11, 12, 13, 14);
    // Vertical pieces, pressed band.
    EXPECT_EQ(t.pieces[0][2][0], (ODSkinSource{0, 28, 13, 14}));
    EXPECT_EQ(t.pieces[0][0][2], (ODSkinSource{39, 0, 13, 1}));
    EXPECT_EQ(t.pieces[0][1][6], (ODSkinSource{26, 14 + 7, 13, 1}));
    EXPECT_TRUE(t.pieces[0][0][4].IsNone());
    // Horizontal pieces sit right of the four vertical columns.
    EXPECT_EQ(t.pieces[1][1][1], (ODSkinSource{52 + 11, 12, 11, 12}));
    EXPECT_EQ(t.pieces[1][0][5], (ODSkinSource{52 + 22, 0, 5, 12}));
    EXPECT_EQ(t.pieces[1][0][7], (ODSkinSource{52 + 27, 0, 5, 12}));
    EXPECT_EQ(t.grip, (ODSkinSource{52 + 44, 0, 13, 12}));
    EXPECT_EQ(t.gripRight, (ODSkinSource{52 + 44, 12, 13, 12}));
    EXPECT_EQ(ODSkinBand(1 | 2), 2);
    EXPECT_EQ(ODSkinBand(2 | 4), 1);
    EXPECT_EQ(ODSkinBand(4), 0);
}

TEST(ScrollSkin, ThumbSlicesNeverOverlap)
{
    const ODThumbSlices s = ODSliceThumb(kel::QVRect{10, 0, 40, 11}, true, 6);
    EXPECT_EQ(s.head, (kel::QVRect{10, 0, 16, 11}));
    EXPECT_EQ(s.body, (kel::QVRect{16, 0, 34, 11}));
    EXPECT_EQ(s.tail, (kel::QVRect{34, 0, 40, 11}));
    const ODThumbSlices t = ODSliceThumb(kel::QVRect{0, 10, 11, 15}, false, 6);
    EXPECT_EQ(t.head.bottom, 13);
    EXPECT_EQ(t.tail.top, 13);
    EXPECT_TRUE(t.body.IsEmpty());
}

} // namespace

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
