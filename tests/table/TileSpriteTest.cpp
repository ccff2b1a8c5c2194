// Tile sprite images, hit tests and move arithmetic.
#include <gtest/gtest.h>

#include "graphics/AnimTimeline.h"
#include "tests/table/FakeTableHost.h"
#include "rules/MahJongObj.h"
#include "table/TileSprite.h"

TEST(TileSprite, ImageIndexTakesItsSizeAndRefusesOthers)
{
    CTileSprite tile(nullptr, nullptr, nullptr);
    EXPECT_EQ(tile.SetImageIndex(3), 3);
    EXPECT_EQ(tile.Width(), DefaultTableLayout().images[3].width);
    EXPECT_EQ(tile.SetImageIndex(20), -1);
    EXPECT_EQ(tile.SetImageIndex(-1), -1);
    EXPECT_EQ(tile.GetImageIndex(), 3);
}

TEST(TileSprite, HitTestInsideOutsideAndWild)
{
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
    EXPECT_FALSE(tile.HitTest(100 + tile.Width(), 200, status));
    EXPECT_FALSE(tile.HitTest(99, 210, status));
    owner.SetHunValue(0x010);  // this tile's kind is wild now
    EXPECT_FALSE(tile.HitTest(110, 210, status));
    EXPECT_EQ(status, 1);
}

TEST(TileSprite, MovesOnTheTimelineAndLandsOnItsTarget)
{
    CFakeTableHost host;
    CAnimTimeline timeline;
    host.timeline = &timeline;
    CTileSprite tile(nullptr, &host, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(0, 0);
    const std::uint32_t ms = tile.AnimateMove(100, 50, 0);
    const TableLayout& t = DefaultTableLayout();
    EXPECT_EQ(ms, t.move.Duration());
    EXPECT_TRUE(tile.IsAnimating());
    timeline.Tick(t.move.interval * 5);  // half way
    EXPECT_EQ(tile.X(), 50);
    EXPECT_EQ(tile.Y(), 25);
    timeline.Tick(t.move.interval * 5);
    EXPECT_FALSE(tile.IsAnimating());
    EXPECT_EQ(tile.X(), 100);
    EXPECT_EQ(tile.Y(), 50);
    EXPECT_EQ(timeline.GetCount(), 0);
}

TEST(TileSprite, StartingAMoveReplacesTheRunningOne)
{
    CFakeTableHost host;
    CAnimTimeline timeline;
    host.timeline = &timeline;
    CTileSprite tile(nullptr, &host, nullptr);
    tile.SetImageIndex(19);
    tile.AnimateMove(100, 0, 0);
    tile.AnimateDiscard(10, 10, 18, 0);
    EXPECT_EQ(timeline.GetCount(), 1);
    EXPECT_EQ(tile.X(), 100);  // the first move ended on its target
    timeline.Tick(10000);
    EXPECT_EQ(tile.GetImageIndex(), 18);
    EXPECT_EQ(tile.X(), 10);
}

TEST(TileSprite, DrawLandingResumesOnlyAHoldItTook)
{
    CFakeTableHost host;
    CAnimTimeline timeline;
    host.timeline = &timeline;
    CTileSprite own(nullptr, &host, nullptr);
    CTileSprite other(nullptr, &host, nullptr);
    own.SetImageIndex(3);
    other.SetImageIndex(1);
    own.AnimateDrawTile(10, 10, 3, 0, true);
    other.AnimateDrawTile(10, 10, 1, 0, false);
    timeline.Tick(10000);
    EXPECT_EQ(host.resumes.load(), 1);
    int drawSounds = 0;
    for (const auto& s : host.sounds)
        drawSounds += s == std::make_pair(5, 14);
    EXPECT_EQ(drawSounds, 2);
}

TEST(TileSprite, RaiseOnlyTheLargeTileAndBackToItsRow)
{
    CTileSprite tile(nullptr, nullptr, nullptr);
    tile.SetImageIndex(3);
    tile.SetPos(10, 600);
    tile.AnimateRaise(true);
    EXPECT_EQ(tile.Y(), 588);
    tile.AnimateRaise(true);
    EXPECT_EQ(tile.Y(), 588);
    tile.AnimateRaise(false);
    EXPECT_EQ(tile.Y(), 600);
    CTileSprite side(nullptr, nullptr, nullptr);
    side.SetImageIndex(0);
    side.SetPos(0, 100);
    EXPECT_EQ(side.AnimateRaise(true), 0u);
    EXPECT_EQ(side.Y(), 100);
}
