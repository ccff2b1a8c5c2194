// Seat orientation, tile places, drawing order, the discard suggestion and
// the wall animation arithmetic.
#include <gtest/gtest.h>

#include <numeric>

#include "table/SeatGeometry.h"

namespace {

TEST(SeatOrientation, FollowsTheTableSlots)
{
    struct Case {
        int players, slot, own, want;
    } cases[] = {
        {4, 0, 0, 3}, {4, 1, 0, 2}, {4, 2, 0, 1}, {4, 3, 0, 0},
        {4, 2, 2, 3}, {4, 3, 2, 2}, {4, 0, 2, 1}, {4, 1, 2, 0},
        {3, 0, 0, 3}, {3, 1, 0, 2}, {3, 2, 0, 0},
        {3, 1, 1, 3}, {3, 2, 1, 2}, {3, 0, 1, 0},
        {2, 0, 0, 3}, {2, 1, 0, 1}, {2, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeatOrientation(c.players, c.slot, c.own), c.want)
            << c.players << " players, slot " << c.slot << ", own " << c.own;
}

TEST(SeatGeometry, HandSlotsCountDownFromTheHandPoint)
{
    const TableLayout& t = DefaultTableLayout();
    for (int o = 0; o < 4; ++o) {
        const CSeatGeometry geo(t, o, 14);
        const TablePoint p = t.handFirst[o];
        const TileImageEntry e = t.images[o];
        int x = -1, y = -1;
        ASSERT_TRUE(geo.GetTileRect(13, x, y));
        EXPECT_EQ(x, p.x);
        EXPECT_EQ(y, p.y);
        ASSERT_TRUE(geo.GetTileRect(12, x, y));
        const int wantX[4] = {p.x, p.x - e.width, p.x, p.x + e.width};
        const int wantY[4] = {p.y + e.step, p.y, p.y - e.step, p.y};
        EXPECT_EQ(x, wantX[o]) << o;
        EXPECT_EQ(y, wantY[o]) << o;
        // The drawn slot sits 5 px further along the row.
        ASSERT_TRUE(geo.GetTileRect(0, x, y));
        const int along[4] = {p.y + 13 * e.step + 5, p.x - 13 * e.width - 5, p.y - 13 * e.step - 5,
                              p.x + 13 * e.width + 5};
        EXPECT_EQ(o == 1 || o == 3 ? x : y, along[o]) << o;
        EXPECT_FALSE(geo.GetTileRect(14, x, y));
        EXPECT_EQ(x, 0);
        EXPECT_FALSE(geo.GetTileRect(-1, x, y));
    }
}

TEST(SeatGeometry, KongFourthTileLiesOnTheMiddleTile)
{
    const TableLayout& t = DefaultTableLayout();
    const CSeatGeometry own(t, 3, 14);
    const TileImageEntry e = t.images[7];
    int x1, y1, x3, y3;
    own.GetMeldRect(1, 1, x1, y1);
    own.GetMeldRect(3, 1, x3, y3);
    EXPECT_EQ(x3, x1);
    EXPECT_EQ(y3, y1 - e.step);
    EXPECT_EQ(x1, t.showFirst[3].x + (3 * e.width + 5) + e.width);

    const CSeatGeometry left(t, 0, 14);
    const TileImageEntry l = t.images[4];
    left.GetMeldRect(0, 2, x1, y1);
    EXPECT_EQ(y1, t.showFirst[0].y + (3 * l.height + 3 - 2 * l.step) * 2);
    left.GetMeldRect(3, 0, x3, y3);
    EXPECT_EQ(y3, t.showFirst[0].y - 2 * l.step + l.height);
}

TEST(SeatGeometry, TwentyEighthDiscardStartsTheSecondLayer)
{
    const TableLayout& t = DefaultTableLayout();
    for (int o = 0; o < 4; ++o) {
        const CSeatGeometry geo(t, o, 14);
        int x0, y0, x27, y27;
        geo.GetDiscardRect(0, x0, y0);
        geo.GetDiscardRect(27, x27, y27);
        EXPECT_EQ(x27, x0) << o;
        EXPECT_EQ(y27, y0 - t.images[16 + o].step) << o;
    }
    const CSeatGeometry own(t, 3, 14);
    int x, y;
    own.GetDiscardRect(10, x, y);
    EXPECT_EQ(x, t.discardArea[3].left + t.images[19].width);
    EXPECT_EQ(y, t.discardArea[3].bottom - 2 * (t.images[19].height - t.images[19].step));
    EXPECT_FALSE(own.GetDiscardRect(-1, x, y));
}

TEST(SeatGeometry, DiscardDrawOrderKeepsOverlapsRightAndStopsAt48)
{
    // Own seat: rows from the last to the first, places forward.
    const std::vector<int> own = DiscardDrawOrder(3, 20);
    ASSERT_EQ(own.size(), 20u);
    EXPECT_EQ(own[0], 18);
    EXPECT_EQ(own[2], 9);
    EXPECT_EQ(own.back(), 8);
    // Right seat: rows forward, places backward.
    const std::vector<int> right = DiscardDrawOrder(2, 10);
    EXPECT_EQ(right[0], 8);
    EXPECT_EQ(right[8], 0);
    EXPECT_EQ(right[9], 9);
    // The lower layer first, and nothing past the 48th place.
    const std::vector<int> many = DiscardDrawOrder(1, 60);
    ASSERT_EQ(many.size(), 48u);
    EXPECT_LT(std::find(many.begin(), many.end(), 26) - many.begin(),
              std::find(many.begin(), many.end(), 27) - many.begin());
}

TEST(SeatGeometry, FlowerShiftByMultiple)
{
    EXPECT_EQ(MultipleLabelShift(9), 48);
    EXPECT_EQ(MultipleLabelShift(99), 32);
    EXPECT_EQ(MultipleLabelShift(999), 16);
    EXPECT_EQ(MultipleLabelShift(5000), 8);
    const CSeatGeometry top(DefaultTableLayout(), 1, 14);
    int x0, y0, x1, y1;
    top.GetFlowerPos(0, 0, x0, y0);
    top.GetFlowerPos(0, 32, x1, y1);
    EXPECT_EQ(x1, x0 + 32);
    EXPECT_FALSE(top.GetFlowerPos(8, 0, x1, y1));

    // Without multiple-score mode the flowers keep off the whole label: its
    // height beside the side seats, its width above and below.
    const TableLayout& L = DefaultTableLayout();
    for (int o = 0; o < 4; ++o) {
        const CSeatGeometry g(L, o, 14);
        const int across = o % 2 == 0 ? L.labelRect[o].Height() : L.labelRect[o].Width();
        EXPECT_EQ(g.FlowerShift(false, 5), across) << o;
        EXPECT_EQ(g.FlowerShift(true, 5), 48) << o;
        EXPECT_EQ(g.FlowerShift(true, 250), 16) << o;
    }
}

TEST(SeatGeometry, StateIconCells)
{
    EXPECT_EQ(StateIconCell(0x40 | 0x04, 0), 1);
    EXPECT_EQ(StateIconCell(0x04 | 0x20, 0), 2);
    EXPECT_EQ(StateIconCell(0x20, 3), 0);
    EXPECT_EQ(StateIconCell(0, 3), 3);
    EXPECT_EQ(StateIconCell(0, 2), 4);
    EXPECT_EQ(StateIconCell(0, 0), -1);
}

TEST(AutoDiscard, PicksTheLoneTileAndNeverAWildOne)
{
    // 1-2-3 wan, 5 wan, east alone: the east is farthest from everything.
    std::vector<std::uint32_t> codes = {0x001, 0x011, 0x021, 0x041, 0x301};
    EXPECT_EQ(PickAutoDiscard(codes, std::vector<bool>(5, false)), 4);
    // Equal scores: the later tile.
    codes = {0x301, 0x401};
    EXPECT_EQ(PickAutoDiscard(codes, {false, false}), 1);
    // Every tile wild: no suggestion.
    codes = {0x011, 0x012};
    EXPECT_EQ(PickAutoDiscard(codes, {true, true}), -1);
    // A wild tile is skipped even when it stands alone.
    codes = {0x501, 0x001, 0x002};
    EXPECT_EQ(PickAutoDiscard(codes, {true, false, false}), 2);
    // Two flowers are as far apart as unrelated tiles; the 9 wan beside 7 wan
    // scores 500 + 20 and stays, the later flower goes.
    codes = {0x061, 0x081, 0x501, 0x511};
    EXPECT_EQ(PickAutoDiscard(codes, std::vector<bool>(4, false)), 3);
}

TEST(WallAnimation, ShuffleGrowsFromTheMiddle)
{
    int from, to;
    ShuffleShownRange(18, 0, 10, from, to);
    EXPECT_EQ(from, 8);
    EXPECT_EQ(to, 9);
    ShuffleShownRange(18, 10, 10, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 17);
    ShuffleShownRange(17, 0, 10, from, to);
    EXPECT_EQ(from, 8);
    EXPECT_EQ(to, 8);
    for (unsigned k = 0; k <= 10; ++k) {
        ShuffleShownRange(17, k, 10, from, to);
        EXPECT_GE(from, 0);
        EXPECT_LE(to, 16);
        EXPECT_LE(from, to);
    }
    // A theme with no shuffle frames shows the whole wall; no stacks shows none.
    ShuffleShownRange(18, 0, 0, from, to);
    EXPECT_EQ(to - from, 17);
    ShuffleShownRange(0, 3, 10, from, to);
    EXPECT_GT(from, to);
}

TEST(WallAnimation, PushStepsSumToTheOffsetAndStopAfterEight)
{
    int sum = 0;
    for (unsigned k = 1; k <= 8; ++k)
        sum += WallPushStep(k);
    EXPECT_EQ(sum, 80);
    EXPECT_EQ(WallPushStep(0), 0);
    EXPECT_EQ(WallPushStep(9), 0);
}

TEST(WallAnimation, RestAreaHoldsEveryRestingStackAndNoPushedStart)
{
    const TableLayout& t = DefaultTableLayout();
    const kel::QVRect area = WallRestArea(t);
    for (int o = 0; o < 4; ++o) {
        const CSeatGeometry geo(t, o, 14);
        const TileImageEntry& e = t.images[geo.WallImage()];
        for (int j = 0; j < 18; ++j) {
            int x = 0, y = 0;
            ASSERT_TRUE(geo.GetWallStackPos(j, x, y));
            // The upper tile lies a depth above the lower one.
            EXPECT_TRUE(x >= area.left && y - e.step >= area.top && x + e.width <= area.right &&
                        y + e.height <= area.bottom)
                << "side " << o << " stack " << j;
            // 80 px outward, where the push starts, the stack lies beyond the area.
            const int sx = x + (o == 0 ? -80 : o == 2 ? 80 : 0);
            const int sy = y + (o == 1 ? -80 : o == 3 ? 80 : 0);
            EXPECT_FALSE(sx >= area.left && sy >= area.top && sx + e.width <= area.right &&
                         sy + e.height <= area.bottom)
                << "side " << o << " stack " << j;
        }
    }
}

} // namespace
