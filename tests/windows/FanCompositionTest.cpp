// The fan calculator's composed hand: copies in use, the meld menu, forming
// and dissolving melds, the check boxes, the judge's hand record, and the
// real judge on composed hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/MahJongJudge.h"
#include "rules/TileCode.h"
#include "tests/support/HandNotation.h"
#include "windows/FanComposition.h"

namespace {

using kel::FanComposition;
using kel::test::TileCopies;
using kel::test::TileRecords;
using kel::test::WriteTiles;

FanComposition Composed(const std::string& text)
{
    TileCopies copies;
    const std::vector<TileRecord> tiles = TileRecords(text, copies);
    FanComposition c;
    c.Load(nullptr, 0, tiles.data(), static_cast<std::int32_t>(tiles.size()));
    return c;
}

std::string HandText(const FanComposition& c)
{
    std::vector<TileRecord> tiles;
    for (std::int32_t s = 0; s < c.HandCount(); ++s)
        tiles.push_back(c.HandTile(s));
    return WriteTiles(tiles);
}

PickRecord Picked(const std::string& tile)
{
    const std::uint32_t code = kel::test::TileOf(tile);
    return PickRecord{code, TileCode::SuitOf(code), TileCode::RankOf(code)};
}

std::int32_t Kind(const std::string& tile)
{
    return KindIndex(kel::test::TileOf(tile));
}

TEST(FanComposition, PickCountsCopiesRefusesAFifthAndSortsAllButTheLast)
{
    FanComposition c = Composed("1111m 9m 5p 3s");
    // A fifth 1m is refused and nothing moves.
    EXPECT_EQ(c.Pick(4, Picked("1m")), FanComposition::PickResult::FifthCopy);
    EXPECT_EQ(HandText(c), "11119m5p3s");

    // 9m becomes 7s: 9m's copy goes back, 7s takes copy 1; the last tile
    // stays last, the rest is sorted.
    EXPECT_EQ(c.Pick(4, Picked("7s")), FanComposition::PickResult::Replaced);
    EXPECT_EQ(HandText(c), "1111m7s5p3s");
    EXPECT_EQ(c.CopiesInUse(Kind("9m")), 0);
    EXPECT_EQ(c.CopiesInUse(Kind("7s")), 1);
    EXPECT_EQ(c.Pick(6, Picked("7s")), FanComposition::PickResult::Replaced);
    EXPECT_EQ(TileCode::CopyOf(static_cast<std::uint32_t>(c.HandTile(6).code)), 2u);
    EXPECT_EQ(c.Pick(14, Picked("7s")), FanComposition::PickResult::NoSlot);

    // Starting from an empty table the picks fill the 14 slots.
    FanComposition empty;
    empty.Load(nullptr, 0, nullptr, 0);
    EXPECT_EQ(empty.HandCount(), 14);
    EXPECT_EQ(empty.Pick(0, Picked("E")), FanComposition::PickResult::Replaced);
    EXPECT_EQ(empty.CopiesInUse(Kind("E")), 1);
    // 1m's kind code is 0: the picked tile still counts and carries copy 1.
    EXPECT_EQ(empty.Pick(13, PickRecord{0x001, 0, 0}), FanComposition::PickResult::Replaced);
    EXPECT_EQ(empty.HandTile(13).code, 0x001);
    EXPECT_EQ(empty.CopiesInUse(Kind("1m")), 1);
}

struct MenuCase {
    const char* hand;
    std::int32_t slot;
    bool wild;
    bool chow, pung, exposedKong, concealedKong;
};

TEST(FanComposition, MeldMenuOffersWhatTheSlotAndItsFollowersAllow)
{
    const MenuCase cases[] = {
        {"555m 12s 9p", 0, false, false, true, true, true},
        {"5555m 12s 9p", 0, false, false, true, false, false},  // the fourth is in use
        {"555m 12s 9p", 0, true, false, false, false, true},    // wild: concealed kong only
        {"EEE 12s 9p", 0, false, false, true, true, true},
        {"1f 234m", 0, false, false, false, false, false},      // a flower
        {"13m 5s 2m", 0, false, true, false, false, false},     // partners 1 and 3
        {"3m 5s 4m 2m", 0, false, true, false, false, false},   // 3 between 2 and 4
        {"12m 5s", 1, false, false, false, false, false},       // one tile after it
        {"EE 5s SW", 0, false, false, false, false, false},     // honours never chow
        {"123m 9p", 0, true, false, false, false, false},       // nor wild tiles
    };
    for (const MenuCase& m : cases) {
        const FanComposition c = Composed(m.hand);
        const kel::FanMeldMenu menu = c.MenuFor(m.slot, m.wild);
        EXPECT_EQ(menu.chow, m.chow) << m.hand;
        EXPECT_EQ(menu.pung, m.pung) << m.hand;
        EXPECT_EQ(menu.exposedKong, m.exposedKong) << m.hand;
        EXPECT_EQ(menu.concealedKong, m.concealedKong) << m.hand;
    }
    const kel::FanMeldMenu chow = Composed("13m 5s 2m").MenuFor(0, false);
    EXPECT_EQ(chow.partners[0], 3);
    EXPECT_EQ(chow.partners[1], 1);
}

TEST(FanComposition, FormingAndDissolvingMeldsRestoresCountsAndStrips)
{
    FanComposition c = Composed("123m 555p 79s EE 8s");
    const std::int32_t kinds[] = {Kind("1m"), Kind("5p"), Kind("8s")};
    const std::int32_t before[] = {c.CopiesInUse(kinds[0]), c.CopiesInUse(kinds[1]), c.CopiesInUse(kinds[2])};

    ASSERT_TRUE(c.FormMeld(3, kel::kFanMeldExposedKong, false));
    EXPECT_EQ(c.Meld(0).type, kMeldExposedKong);
    EXPECT_EQ(c.CopiesInUse(kinds[1]), 4);  // the generated fourth copy counts
    EXPECT_EQ(TileCode::CopyOf(static_cast<std::uint32_t>(c.Meld(0).tiles[3].code)), 4u);
    EXPECT_EQ(c.HandCount(), 8);
    EXPECT_EQ(c.HandStripOffset(), 63);
    // A chow picks its partners past other tiles: 7s 8s 9s with 8s last.
    ASSERT_TRUE(c.FormMeld(3, kel::kFanMeldChow, false));
    EXPECT_EQ(WriteTiles({c.Meld(1).tiles[0], c.Meld(1).tiles[1], c.Meld(1).tiles[2]}), "789s");
    EXPECT_EQ(HandText(c), "123mEE");
    EXPECT_FALSE(c.FormMeld(3, kel::kFanMeldPung, false));  // not offered: nothing changes
    EXPECT_EQ(c.MeldCount(), 2);

    // A click on the meld strip finds the meld under it.
    EXPECT_EQ(c.MeldAt(62), 0);
    EXPECT_EQ(c.MeldAt(63), 1);
    EXPECT_EQ(c.MeldAt(126), -1);
    ASSERT_TRUE(c.Dissolve(0));
    EXPECT_EQ(c.MeldCount(), 1);
    EXPECT_EQ(c.Meld(0).type, kMeldChow);
    ASSERT_TRUE(c.Dissolve(0));
    EXPECT_EQ(c.HandStripOffset(), 0);
    EXPECT_EQ(c.HandCount(), 11);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(c.CopiesInUse(kinds[k]), before[k]);
    EXPECT_FALSE(c.Dissolve(0));
}

TEST(FanComposition, KongRefusedWithFourCopiesInUse)
{
    FanComposition c = Composed("555p 9m 5p");
    EXPECT_FALSE(c.FormMeld(0, kel::kFanMeldConcealedKong, false));
    EXPECT_TRUE(c.FormMeld(0, kel::kFanMeldPung, false));
    EXPECT_EQ(c.CopiesInUse(Kind("5p")), 4);
}

TEST(FanComposition, CheckBoxesToggleTheirConditionAndClearTheListedOnes)
{
    using namespace kel;
    const std::uint32_t all = kFanCondSelfDrawn | kFanCondWallEnd | kFanCondKindExhausted |
                              kFanCondKongReplacement | kFanCondRobKong;
    struct Case {
        std::int32_t command;
        std::uint32_t from, to;
    } const cases[] = {
        {154, 0, kFanCondSelfDrawn},
        {154, all, kFanCondKindExhausted},
        {155, all & ~kFanCondWallEnd, kFanCondKindExhausted | kFanCondKongReplacement | kFanCondRobKong | kFanCondWallEnd},
        {156, kFanCondRobKong, kFanCondKindExhausted},
        {156, kFanCondKindExhausted, 0},
        {157, kFanCondSelfDrawn | kFanCondRobKong | kFanCondWallEnd, kFanCondKongReplacement | kFanCondWallEnd},
        {158, all & ~kFanCondRobKong, kFanCondWallEnd | kFanCondRobKong},
        {153, all, all},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyFanCheckBox(c.from, c.command), c.to) << c.command << " from " << c.from;
}

TEST(FanComposition, HandRecordPutsTheLastTileFirstAndMapsTheFlags)
{
    FanComposition c = Composed("222m 345s 678p 99s 11m 1m");
    c.SetWinds(0x300, 0x320);
    c.AddFlower(TileRecord{0x511, 5, 1});
    c.ToggleCheckBox(157);  // kong replacement
    c.ToggleCheckBox(155);  // last tile of the wall
    c.ToggleCheckBox(156);  // kind exhausted
    HandRecord h = c.BuildHandRecord(true);
    EXPECT_EQ(h.tileCount, 14);
    EXPECT_EQ(h.tiles[0].code, c.HandTile(13).code);
    EXPECT_EQ(h.tiles[1].code, c.HandTile(0).code);
    EXPECT_EQ(h.winFlags, kWinOwnKong | kWinWallEnd | kWinKindExhausted | kWinListen);
    EXPECT_EQ(h.flowerCount, 1);
    EXPECT_EQ(h.roundWindCode, 0x300);
    EXPECT_EQ(h.seatWindCode, 0x320);

    c.ToggleCheckBox(158);  // robbing a kong clears the replacement and the exhausted kind
    EXPECT_EQ(c.BuildHandRecord(false).winFlags, kWinWallEnd | kWinRobKong);
    c.ToggleCheckBox(154);
    EXPECT_EQ(c.BuildHandRecord(false).winFlags, kWinSelfDrawn);

    // With a meld the declared listen is left out; kongs are counted by type.
    ASSERT_TRUE(c.FormMeld(0, kel::kFanMeldConcealedKong, false));
    h = c.BuildHandRecord(true);
    EXPECT_EQ(h.winFlags & kWinListen, 0);
    EXPECT_EQ(h.meldCount, 1);
    EXPECT_EQ(h.concealedKongCount, 1);
    EXPECT_EQ(h.exposedKongCount, 0);
    EXPECT_EQ(h.tileCount, 11);
}

class ComposedHandJudge : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Judge.SetFansPath("data/fans.dat");
        ASSERT_EQ(m_Judge.Init(), 1);
        m_Judge.SetRuleFlags(0, 0);
    }

    std::int32_t Judge(const FanComposition& c, std::vector<FanHit>& hits)
    {
        const HandRecord hand = c.BuildHandRecord(false);
        FanResult result{};
        const std::int32_t code = m_Judge.CheckWin(hand, result);
        hits.clear();
        if (code == 0)
            m_Judge.RecordFanHits(result, hits);
        return code;
    }

    CMahJongJudge m_Judge;
};

TEST_F(ComposedHandJudge, SevenPairsWinAndABrokenPairDoesNot)
{
    FanComposition c = Composed("11m 22m 55s 66s 77p EE CC");
    std::vector<FanHit> hits;
    ASSERT_EQ(Judge(c, hits), 0);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().id, 18);  // 七小对, highest points first
    std::int32_t total = 0;
    for (const FanHit& h : hits)
        total += h.points;
    EXPECT_EQ(total, 30);  // 七小对 24 and 五门齐 6

    ASSERT_EQ(c.Pick(13, Picked("9p")), FanComposition::PickResult::Replaced);
    EXPECT_NE(Judge(c, hits), 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(ComposedHandJudge, MeldsFormedInTheCalculatorScoreAsMelds)
{
    // Concealed, 555p would make 四暗刻; as an exposed kong the hand is
    // 碰碰和 with 三暗刻 and 明杠.
    FanComposition c = Composed("111m 555p 999s EEE 2s 2s");
    ASSERT_TRUE(c.FormMeld(3, kel::kFanMeldExposedKong, false));
    std::vector<FanHit> hits;
    ASSERT_EQ(Judge(c, hits), 0);
    std::vector<std::int32_t> ids;
    for (const FanHit& h : hits)
        ids.push_back(h.id);
    for (const std::int32_t id : {47, 32, 73})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 11), ids.end());
}

TEST_F(ComposedHandJudge, TheSeatsWindsAndFlowersCountAsTheSeatHasThem)
{
    // A pung of East: no wind fan for a South seat in a South round, both
    // for East; the seat's two flowers count as flowers.
    FanComposition c = Composed("111m 555p 999s EEE 2s 2s");
    struct Case {
        std::int32_t wind;
        bool windFans;
    } const cases[] = {{0x310, false}, {0x300, true}};
    for (const Case& k : cases) {
        HandRecord own{};
        own.roundWindCode = own.seatWindCode = k.wind;
        own.flowerCount = 2;
        own.flowers[0] = TileRecord{0x511, 5, 1};
        own.flowers[1] = TileRecord{0x621, 6, 2};
        c.TakeSeatState(own);
        std::vector<FanHit> hits;
        ASSERT_EQ(Judge(c, hits), 0) << std::hex << k.wind;
        std::vector<std::int32_t> ids;
        for (const FanHit& h : hits)
            ids.push_back(h.id);
        for (const std::int32_t id : {59, 60})
            EXPECT_EQ(std::find(ids.begin(), ids.end(), id) != ids.end(), k.windFans) << id << " " << std::hex << k.wind;
        const auto flowers = std::find_if(hits.begin(), hits.end(), [](const FanHit& h) { return h.id == 80; });
        ASSERT_NE(flowers, hits.end());
        EXPECT_EQ(c.FlowerCount(), 2);
    }
    // A count from a bad record takes at most the composition's eight.
    HandRecord many{};
    many.flowerCount = 40;
    for (TileRecord& f : many.flowers)
        f = TileRecord{0x511, 5, 1};
    c.TakeSeatState(many);
    EXPECT_EQ(c.FlowerCount(), 8);
}

TEST(FanComposition, AFlowerInTheHandIsNotEvaluated)
{
    EXPECT_FALSE(Composed("11m 22m 55s 66s 77p EE C C").HasFlowerInHand());
    EXPECT_TRUE(Composed("11m 22m 55s 66s 77p EE C 3g").HasFlowerInHand());
}

TEST(FanComposition, RecordsOfAnySuitAndRankSortByTheirWholeKey)
{
    // A hand as the table may hand it over: suits and ranks far out of range.
    constexpr std::int32_t kMax = 0x7FFFFFFF, kMin = -0x7FFFFFFF - 1;
    const TileRecord hand[] = {{1, kMax, kMax}, {2, 0x11000000, 0}, {3, kMin, kMin}, {4, 1, 1}, {5, 0, 0}};
    FanComposition c;
    c.Load(nullptr, 0, hand, 5);
    ASSERT_EQ(c.Pick(4, Picked("1m")), FanComposition::PickResult::Replaced);
    const std::int32_t expected[] = {3, 4, 2, 1};
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(c.HandTile(i).code, expected[i]) << i;
}

TEST(FanComposition, MeldMenuOfRanksAtTheEndsOfTheRange)
{
    // A sequence looked for one rank below the lowest or above the highest
    // finds nothing, and pungs are still offered.
    constexpr std::int32_t kMax = 0x7FFFFFFF, kMin = -0x7FFFFFFF - 1;
    const auto suit = static_cast<std::int32_t>(Picked("1m").suit);
    for (const std::int32_t rank : {kMin, kMax}) {
        const TileRecord hand[] = {{1, suit, rank}, {2, suit, rank}, {3, suit, rank}, {4, suit, rank - (rank > 0)}};
        FanComposition c;
        c.Load(nullptr, 0, hand, 4);
        const kel::FanMeldMenu menu = c.MenuFor(0, false);
        EXPECT_FALSE(menu.chow) << rank;
    }
}

TEST(FanComposition, SlotsUnderThePointer)
{
    const FanComposition c = Composed("123m 456m 789m 11s 22s 2s");
    EXPECT_EQ(c.SlotAt(-1), -1);
    EXPECT_EQ(c.SlotAt(0), 0);
    EXPECT_EQ(c.SlotAt(39), 1);
    EXPECT_EQ(c.SlotAt(240), 12);
    EXPECT_EQ(c.SlotAt(284), 13);  // beyond the tiles: the last slot
}

TEST(FanLayout, TwoFansARowFromTheScrollRow)
{
    kel::FanCell cells[kel::kFanCellsShown];
    // 9 hits: the first page shows 8, in 4 rows.
    ASSERT_EQ(kel::LayFanCells(9, 0, 10, 100, 300, 20, cells), 8);
    EXPECT_EQ(cells[0].nameX, 10);
    EXPECT_EQ(cells[0].pointsX, 110);
    EXPECT_EQ(cells[1].nameX, 160);
    EXPECT_EQ(cells[1].pointsX, 260);
    EXPECT_EQ(cells[1].y, 100);
    EXPECT_EQ(cells[7].y, 160);
    // Scrolled one row: hits 2-8, the last alone in its row.
    ASSERT_EQ(kel::LayFanCells(9, 1, 10, 100, 300, 20, cells), 7);
    EXPECT_EQ(cells[0].hit, 2);
    EXPECT_EQ(cells[6].hit, 8);
    EXPECT_EQ(cells[6].nameX, 10);
    EXPECT_EQ(cells[6].y, 160);
    EXPECT_EQ(kel::LayFanCells(9, 5, 10, 100, 300, 20, cells), 0);
}

TEST(FanLayout, CompositionPlaces)
{
    EXPECT_EQ(kel::MeldTilePlace(1, 2).x, 3 + 20 * 5);
    EXPECT_EQ(kel::MeldTilePlace(1, 3).x, kel::MeldTilePlace(1, 1).x);  // a kong's fourth
    EXPECT_EQ(kel::MeldTilePlace(1, 3).y, -9);
    EXPECT_EQ(kel::HandTilePlace(2, 0, 8).x, 126);
    EXPECT_EQ(kel::HandTilePlace(2, 7, 8).x, 271);  // the winning tile apart
}

}  // namespace
