// Tile sprite images, hit tests and move arithmetic.
#include <gtest/gtest.h>

#include "graphics/AnimTimeline.h"
#include "tests/table/FakeTableHost.h"
#include "rules/MahJongObj.h"
#include "table/TileSprite.h"

// A tile on a table host whose moves run on a timeline of the test's own.
class TimedTileSprite : public ::testing::Test {
protected:
    // The body runs after both members are built, so the host can take the address of a timeline
    // declared after it. Sprites are locals of the test bodies and are gone before either member
    // is destroyed.
    TimedTileSprite() { host.timeline = &timeline; }
    CFakeTableHost host;
    CAnimTimeline timeline;
};

TEST(TileSprite, ImageIndexTakesItsSizeAndRefusesOthers)
{
    CTileSprite tile(nullptr, nullptr, nullptr);
    EXPECT_EQ(tile.SetImageIndex(3), 3);
    EXPECT_EQ(tile.Width(), DefaultTableLayout().images[3].width);
    // A refused index, past the end or negative, answers -1 and leaves the former image in place,
    // as the last check shows.
    EXPECT_EQ(tile.SetImageIndex(20), -1);
    EXPECT_EQ(tile.SetImageIndex(-1), -1);
    EXPECT_EQ(tile.GetImageIndex(), 3);
}

TEST(TileSprite, HitTestInsideOutsideAndWild)
{
    // The hit test asks the rules object whether a tile is wild, so the object has to be
    // initialised with a wild mode before the sprite is tested.
    CMahJongObj owner;
    owner.SetDataFolder("data");
    MahJongInitParam p{};
    p.playerCount = 4;
    p.ruleFlags = 0x1F;
    p.wildMode = 2;
    ASSERT_EQ(owner.InitInstance(&p), 1);
    CTileSprite tile(&owner, nullptr, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(100, 200);
    tile.SetCode(0x011);
    std::int32_t status = -1;
    EXPECT_TRUE(tile.HitTest(100, 200, status));
    // The left edge belongs to the tile and the right edge does not: with x at 100, the hits run
    // from 100 to 100 + Width() - 1.
    EXPECT_FALSE(tile.HitTest(100 + tile.Width(), 200, status));
    EXPECT_FALSE(tile.HitTest(99, 210, status));
    owner.SetHunValue(0x010);  // this tile's kind is wild now
    // The point lies inside the tile, so only the wild check can refuse it. 0x010 and the tile's
    // 0x011 differ in the last digit alone, which does not count for the kind; status 1 tells this
    // refusal from a plain miss.
    EXPECT_FALSE(tile.HitTest(110, 210, status));
    EXPECT_EQ(status, 1);
}

TEST_F(TimedTileSprite, MovesOnTheTimelineAndLandsOnItsTarget)
{
    CTileSprite tile(nullptr, &host, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(0, 0);
    const std::uint32_t ms = tile.AnimateMove(100, 50, 0);
    const TableLayout& t = DefaultTableLayout();
    EXPECT_EQ(ms, t.move.Duration());
    EXPECT_TRUE(tile.IsAnimating());
    // One tick may cover several steps. Five of them bring the tile half way on both axes, 100 to
    // 50 and 50 to 25, which holds as long as the default move has ten steps.
    timeline.Tick(t.move.interval * 5);  // half way
    EXPECT_EQ(tile.X(), 50);
    EXPECT_EQ(tile.Y(), 25);
    timeline.Tick(t.move.interval * 5);
    EXPECT_FALSE(tile.IsAnimating());
    EXPECT_EQ(tile.X(), 100);
    EXPECT_EQ(tile.Y(), 50);
    EXPECT_EQ(timeline.GetCount(), 0);
}

// A move is short only when both distances are under 150 in size, whatever their direction; then 9
// steps become (9 + 1) / 2 = 5. One long axis is enough to keep all 9.
TEST(TileSprite, ShortDiscardsAndDrawsTakeHalfTheStepsAndNoneAnimateWhenSwitchedOff)
{
    struct Case {
        std::uint32_t kind;
        std::int32_t dx, dy;
        bool on;
        std::uint32_t steps;
    };
    const Case cases[] = {
        {kMoveDiscard, 149, 149, true, 5},    // short: 9 steps halved, rounded up
        {kMoveDrawTile, -149, -149, true, 5},
        {kMoveDiscard, 150, 0, true, 9},      // as far as 150 along x is not short
        {kMoveDiscard, -150, 0, true, 9},
        {kMoveDrawTile, 0, 150, true, 9},
        {kMoveDrawTile, 0, -150, true, 9},    // up by 150 is not short; by 149 it is
        {kMoveShowTile, 10, 10, true, 9},     // other moves keep their steps
        {kMoveMove, 10, 10, true, 9},
        {kMoveDiscard, 500, 500, false, 1},   // animations off: one step, whatever the move
        {kMoveSort, 0, 0, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileMoveSteps(c.kind, 9, c.dx, c.dy, c.on), c.steps) << c.kind << " " << c.dx << "," << c.dy;
    // Switching animations off lowers the count to one but never raises it: a move of zero steps
    // keeps zero.
    EXPECT_EQ(TileMoveSteps(kMoveDiscard, 0, 0, 0, false), 0u);
}

TEST(TileSprite, AMoveLandsAtOnceWhenThePlayerSwitchedAnimationsOff)
{
    struct AnimationsOffHost : CFakeTableHost {
        bool AnimationsOn() const override { return false; }
    } host;
    CAnimTimeline timeline;
    host.timeline = &timeline;
    CTileSprite tile(nullptr, &host, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(0, 0);
    const TableLayout& t = DefaultTableLayout();
    // The move still goes through the timeline, as a single step. The returned time is thus one
    // interval, and the tile lands on the first tick, not within this call.
    EXPECT_EQ(tile.AnimateMove(400, 300, 0), t.move.interval);
    timeline.Tick(t.move.interval);
    EXPECT_FALSE(tile.IsAnimating());
    EXPECT_EQ(tile.X(), 400);
    EXPECT_EQ(tile.Y(), 300);
}

TEST_F(TimedTileSprite, StartingAMoveReplacesTheRunningOne)
{
    CTileSprite tile(nullptr, &host, nullptr);
    tile.SetImageIndex(19);
    tile.AnimateMove(100, 0, 0);
    // Starting the discard first finishes the running move, which puts the tile on x = 100. The
    // discard sets out from there, and the timeline holds one entry, not two.
    tile.AnimateDiscard(10, 10, 18, 0);
    EXPECT_EQ(timeline.GetCount(), 1);
    EXPECT_EQ(tile.X(), 100);  // the first move ended on its target
    // Far longer than the discard lasts, so this single tick lands it and leaves the tile with
    // image 18, the one given to AnimateDiscard.
    timeline.Tick(10000);
    EXPECT_EQ(tile.GetImageIndex(), 18);
    EXPECT_EQ(tile.X(), 10);
}

TEST_F(TimedTileSprite, DrawLandingResumesOnlyAHoldItTook)
{
    CTileSprite own(nullptr, &host, nullptr);
    CTileSprite other(nullptr, &host, nullptr);
    own.SetImageIndex(3);
    other.SetImageIndex(1);
    // The last argument says whether this draw took a hold. Both draws land in the same tick and
    // both sound, but only this one may resume; a second resume would release a hold that the
    // other draw never took.
    own.AnimateDrawTile(10, 10, 3, 0, true);
    other.AnimateDrawTile(10, 10, 1, 0, false);
    timeline.Tick(10000);
    EXPECT_EQ(host.resumes.load(), 1);
    int drawSounds = 0;
    // Only the matching pairs are counted, so other sounds in the list would not disturb the
    // result.
    for (const auto& s : host.sounds)
        drawSounds += s == std::make_pair(5, 14);
    EXPECT_EQ(drawSounds, 2);
}

TEST(TileSprite, RaiseOnlyTheLargeTileAndBackToItsRow)
{
    CTileSprite tile(nullptr, nullptr, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(10, 600);
    // Without a host there is no timeline, so the raise takes effect within the call: 600 - 12 =
    // 588. Raising again must not add another 12, or lowering would no longer bring the tile back
    // to 600.
    tile.AnimateRaise(true);
    EXPECT_EQ(tile.Y(), 588);
    tile.AnimateRaise(true);
    EXPECT_EQ(tile.Y(), 588);
    tile.AnimateRaise(false);
    EXPECT_EQ(tile.Y(), 600);
    CTileSprite side(nullptr, nullptr, nullptr);
    side.SetImageIndex(0);
    side.SetPos(0, 100);
    // Image 0 is not the large tile: the raise is refused with a time of 0 and the position stays.
    EXPECT_EQ(side.AnimateRaise(true), 0u);
    EXPECT_EQ(side.Y(), 100);
}

// A new layout of the hand puts a raised tile back in its row, also one
// still rising; other moves go on.
TEST_F(TimedTileSprite, ALayoutDropsARaiseButNotOtherMoves)
{
    CTileSprite tile(nullptr, &host, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(10, 600);
    tile.AnimateRaise(true);
    ASSERT_TRUE(tile.IsAnimating());
    tile.DropRaise();
    EXPECT_FALSE(tile.IsAnimating());
    EXPECT_FALSE(tile.IsRaised());
    // Laid down by the layout, the tile stays as it was put.
    tile.SetImageIndex(11);
    tile.SetPos(10, 612);
    // Runs past the end of any raise. An entry left behind by DropRaise would show here by pulling
    // the tile off 612 or changing its image.
    timeline.Tick(10000);
    EXPECT_EQ(tile.Y(), 612);
    EXPECT_EQ(tile.GetImageIndex(), 11);

    CTileSprite sorting(nullptr, &host, nullptr);
    sorting.SetImageIndex(3);
    sorting.SetPos(10, 600);
    sorting.AnimateSort(200, 600);
    // The sort is not a raise, so DropRaise leaves it running and the tile still reaches x = 200.
    sorting.DropRaise();
    EXPECT_TRUE(sorting.IsAnimating());
    timeline.Tick(10000);
    EXPECT_EQ(sorting.X(), 200);
}

TEST_F(TimedTileSprite, RaiseWaitsForAMoveThatHasBegunButNotForOneYetToStep)
{
    const TableLayout& t = DefaultTableLayout();
    for (const bool stepped : {false, true}) {
        CTileSprite tile(nullptr, &host, nullptr);
        tile.SetImageIndex(3);
        tile.SetPos(10, 600);
        tile.AnimateSort(200, 600);
        if (stepped)
            timeline.Tick(t.sort.interval);
        // A sort that has not stepped yet is landed at once, so the raise starts from (200, 600)
        // and aims at 600 - 12 = 588. After one step the sort has priority: the raise answers 0,
        // the tile is not marked as raised and the sort goes on.
        const std::uint32_t ms = tile.AnimateRaise(true);
        if (stepped) {
            EXPECT_EQ(ms, 0u);
            EXPECT_FALSE(tile.IsRaised());
            EXPECT_EQ(tile.GetAnimKind(), static_cast<std::uint32_t>(kMoveSort));
        } else {
            EXPECT_GT(ms, 0u);
            EXPECT_TRUE(tile.IsRaised());
            EXPECT_EQ(tile.X(), 200);  // the sort landed first
            EXPECT_EQ(tile.TargetY(), 588);
        }
        // Both passes share the fixture's timeline while each has its own tile, so the timeline is
        // run empty before the tile goes out of scope.
        timeline.Tick(10000);
        EXPECT_EQ(timeline.GetCount(), 0);
    }
}
