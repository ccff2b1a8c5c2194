// The win check with the real fan evaluation and the table server's fan
// lists: written hands of every shape, with and without wild tiles.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <algorithm>
#include <map>
#include <random>

#include "rules/TileCode.h"
#include "tests/rules/wincheck/WinTestSupport.h"

using namespace wintest;

namespace {

// One written hand under one wild rule, with the answer expected from CheckWin. Code 0 is a win, 1
// a win below minPoints, 2 no win. A row with code 2 leaves shape and fans unused, and a total of
// -1 leaves the total unchecked.
struct ShapeCase {
    const char* name;
    const char* win;   // slot 0
    const char* rest;  // slots 1 onward
    std::int32_t wildMode;
    std::int32_t wildValue;
    std::int32_t minPoints;
    std::int32_t flags;
    std::int32_t code;
    std::int32_t shape;
    std::int32_t total;
    std::vector<int> fans;  // fans that must be counted
};

// Wild values: mode 1 a suit, mode 2 a tile code.
constexpr std::int32_t kRed = 0x401;    // 红中
constexpr std::int32_t kWhite = 0x421;  // 白板

// Several rows read in more than one way. 111222333m is three pungs or three 123m chows, and the
// pungs must win; 112233m 445566s 77p is also four chows and a pair, yet shape 5 is expected. A
// minimum of 13 turns the 12-point hand into code 1 with its result still filled in.
const ShapeCase kShapeCases[] = {
    {"plain standard", "5m", "123m456s789p1155m", 0, 0, 0, 0, 0, 0, 12, {38, 61, 75, 100}},
    {"self-drawn standard", "5m", "123m456s789p1155m", 0, 0, 0, kWinSelfDrawn, 0, 0, 14, {38, 55}},
    {"below the minimum keeps the best", "5m", "123m456s789p1155m", 0, 0, 13, 0, 1, 0, 12, {38}},
    {"pungs beat chows", "7p", "111222333m456s7p", 0, 0, 0, 0, 0, 0, 21, {32, 72, 78}},
    {"pungs beat chows, one suit", "7m", "111222333m456m7m", 0, 0, 0, 0, 0, 0, 67, {21, 23, 32}},
    {"thirteen orphans", "1m", "19m19s19pESWNCFP", 0, 0, 0, 0, 0, 6, 88, {6}},
    {"thirteen orphans, wild for 白板", "1m", "19m19s19pESWNCF5m", 2, 0x041, 0, 0, 0, 6, 88, {6}},
    {"knitted with five honours", "C", "147m258s369pESWN", 0, 0, 0, 0, 0, 7, 24, {33, 34}},
    {"knitted, seven honours", "P", "147m25s36pESWNCF", 0, 0, 0, 0, 0, 7, 24, {19}},
    {"knitted, wild honours", "C", "147m25s36pESWN9p9p", 2, 0x281, 0, 0, 0, 7, 24, {19}},
    {"knitted straight", "3s", "147m258s369p1112s", 0, 0, 0, 0, 0, 8, 17, {34, 62}},
    {"knitted straight, wild gap", "3s", "147m25s369p1112sP", 2, kWhite, 0, 0, 0, 8, 18, {34, 76}},
    {"seven pairs", "1m", "133m5577s99pEESS", 0, 0, 0, 0, 0, 5, 24, {18}},
    {"seven pairs over an equal standard reading", "1m", "12233m445566s77p", 0, 0, 0, 0, 0, 5, 25, {18}},
    {"wild completes the pair", "N", "123m456s789pEEEC", 2, kRed, 0, 0, 0, 0, 15, {38, 78}},
    {"wild fills a chow gap", "C", "13m456s789pEEENN", 2, kRed, 0, 0, 0, 0, 15, {38, 77}},
    {"three wilds make the third chow", "C", "456s789pEEENNCC", 2, kRed, 0, 0, 0, 0, 14, {38}},
    {"four wilds, best reading", "C", "11335577s99sCCC", 2, kRed, 0, 0, 0, 0, 68, {12}},
    {"nine wild dots", "E", "123mE123456789p", 1, 2, 0, 0, 0, 0, 119, {11, 14}},
    {"wild flowers form a group", "4f", "123mE2f1f456s789pE", 1, 5, 0, 0, 0, 0, -1, {}},
    {"two stray singles", "9m", "123m456s789pEEE5m", 0, 0, 0, 0, 2, 0, 0, {}},
};

// Lets the test library print the name of a failing row instead of its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, ScoresTheBestReading)
{
    const ShapeCase& c = GetParam();
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, c.wildMode, c.wildValue));
    HandBuilder hand;
    hand.Tiles(c.win, c.rest).Min(c.minPoints).Flags(c.flags);
    // A miscounted hand is refused with code 2 as well, so a row that expects no win could pass
    // for the wrong reason.
    ASSERT_EQ(hand.hand.tileCount, 14) << "the written hand is miscounted";

    FanResult result;
    // The fill makes a field the judge forgets to write show up as a wrong value.
    std::memset(&result, 0x5A, sizeof(result));
    ASSERT_EQ(judge.CheckWin(hand, result), c.code);
    if (c.code == 2) {
        // A well-formed hand that does not win gets its total cleared, unlike a malformed record,
        // which leaves the result alone (see BadShapeTest).
        EXPECT_EQ(result.total, 0);
        return;
    }
    EXPECT_EQ(result.shapeKind, c.shape);
    if (c.total >= 0) {
        EXPECT_EQ(result.total, c.total);
    }
    for (int fan : c.fans)
        EXPECT_GT(result.counts[fan], 0) << "fan " << fan;
    // A standard hand has four groups and the pair; a knitted straight has three knitted groups,
    // one more group and the pair. The other shapes list their 14 tiles one by one.
    EXPECT_EQ(result.groupCount, (c.shape == 0 || c.shape == 8) ? 5 : 14);
    // The judge may reorder the tiles but must neither lose nor invent one; wild tiles keep their
    // own codes too.
    EXPECT_EQ(SortedCodes(result.tiles, 14), SortedCodes(hand.hand.tiles, 14));
    // Wild tiles carry the kind they stand for; the others are unchanged.
    for (const TileRecord& t : result.tiles) {
        // Indices below 34 are suits, winds and dragons, so a wild flower must also have been
        // given an ordinary kind.
        EXPECT_LT(TileKindIndex(t.suit, t.rank), 34);
        if (!judge.IsHunCode(static_cast<std::uint32_t>(t.code))) {
            // The mask drops the copy number: 0x141 becomes 0x140, which is suit 1, rank 4.
            EXPECT_EQ(t.code & 0xFF0, t.suit * 0x100 + t.rank * 0x10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, ShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so two
                             // rows must still differ once the other characters are replaced. The
                             // cast keeps the bytes of non-ASCII names from reaching isalnum as
                             // negative values, which is undefined.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ShapeTest, PairIsTheFifthGroupBehindDeclaredMelds)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    // Two declared melds fill groups 0 and 1, the chows 456s and 789p follow, and the pair comes
    // at index 4.
    hand.Tiles("9s", "456s789p9s").Meld(kMeldChow, "123m").Meld(kMeldPung, "PPP");
    FanResult result;
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.exposedMeldCount, 2);
    EXPECT_EQ(result.melds[0].type, kMeldChow);
    EXPECT_EQ(result.melds[1].type, kMeldPung);
    EXPECT_EQ(result.melds[4].type, kMeldPair);
    // Ranks count from 0, so 9s has rank 8.
    EXPECT_EQ(result.melds[4].tiles[0].rank, 8);
}

// Records the judge must refuse with code 2 before touching the result.
struct BadShape {
    // A plain function pointer suffices, because the lambdas below capture nothing.
    const char* name;
    void (*spoil)(HandRecord&);
};

// Each row spoils a complete 14-tile hand without melds. The concealed count must be 14 less three
// for each meld, so 11 tiles need one meld. A tile's code, suit and rank must agree with each
// other, which is why changing the code alone is enough for a refusal.
const BadShape kBadShapes[] = {
    {"13 tiles", [](HandRecord& h) { h.tileCount = 13; }},
    {"17 tiles", [](HandRecord& h) { h.tileCount = 17; }},
    {"20 tiles", [](HandRecord& h) { h.tileCount = 20; }},
    {"negative tile count", [](HandRecord& h) { h.tileCount = -1; }},
    {"11 tiles without melds", [](HandRecord& h) { h.tileCount = 11; }},
    {"7 melds", [](HandRecord& h) { h.meldCount = 7; }},
    {"negative meld count", [](HandRecord& h) { h.meldCount = -3; }},
    {"9 flowers", [](HandRecord& h) { h.flowerCount = 9; }},
    {"negative flower count", [](HandRecord& h) { h.flowerCount = -1; }},
    {"a flower in the hand", [](HandRecord& h) { h.tiles[3] = TileRecord{0x501, 5, 0}; }},
    {"rank beyond the suit", [](HandRecord& h) { h.tiles[2] = TileRecord{0x391, 3, 9}; }},
    {"unknown suit", [](HandRecord& h) { h.tiles[2] = TileRecord{0x901, 9, 0}; }},
    {"code of another kind", [](HandRecord& h) { h.tiles[5].code = 0x271; }},
    {"empty slot", [](HandRecord& h) { h.tiles[6] = TileRecord{0, 0, 0}; }},
    {"declared pair",
     [](HandRecord& h) {
         // Eleven tiles and one meld add up, so the type of the meld is the only reason left to
         // refuse.
         h.tileCount = 11;
         h.meldCount = 1;
         h.melds[0].type = kMeldPair;
     }},
    {"chow from rank 8",
     [](HandRecord& h) {
         h.tileCount = 11;
         h.meldCount = 1;
         h.melds[0].type = kMeldChow;
         // Rank 8 is the 9 of its suit, and a chow starting there would need two ranks that do not
         // exist.
         h.melds[0].tiles[0] = TileRecord{0x081, 0, 8};
     }},
    {"meld of flowers",
     [](HandRecord& h) {
         h.tileCount = 11;
         h.meldCount = 1;
         h.melds[0].type = kMeldPung;
         // The flowers agree in code, suit and rank and form a proper pung, so only their suit can
         // be at fault.
         for (TileRecord& t : h.melds[0].tiles)
             t = TileRecord{0x501, 5, 0};
     }},
};

void PrintTo(const BadShape& c, std::ostream* os) { *os << c.name; }

class BadShapeTest : public ::testing::TestWithParam<BadShape> {};

TEST_P(BadShapeTest, IsRefusedWithTheResultUntouched)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder builder;
    builder.Tiles("5m", "123m456s789p1155m");
    HandRecord hand = builder.hand;
    GetParam().spoil(hand);
    FanResult result;
    std::memset(&result, 0x5A, sizeof(result));
    // Kept to compare the whole record byte by byte, so that even a write to a field no other
    // check looks at is noticed.
    FanResult before = result;
    EXPECT_EQ(judge.CheckWin(hand, result), 2);
    EXPECT_EQ(std::memcmp(&result, &before, sizeof(result)), 0);
    std::vector<ListenRec> list;
    judge.AnalyzeListen(hand, list);  // must not crash on the same record
}

INSTANTIATE_TEST_SUITE_P(Records, BadShapeTest, ::testing::ValuesIn(kBadShapes),
                         [](const ::testing::TestParamInfo<BadShape>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ShapeTest, SortPutsWildTilesLastAndKeepsOrderOfEquals)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, kRed));
    TileCopies copies;
    std::vector<TileRecord> tiles = TileRecords("C9pEC1mE2m", copies);
    judge.SortTiles(tiles.data(), static_cast<std::int32_t>(tiles.size()));
    // The last digit is the copy number, so 0x301 before 0x302 shows that equal tiles kept their
    // order, as 0x401 before 0x402 does for the wild ones.
    const std::int32_t expected[] = {0x001, 0x011, 0x281, 0x301, 0x302, 0x401, 0x402};
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i].code, expected[i]) << i;
}

TEST(ShapeTest, SortTakesRecordsOfAnySuitAndRank)
{
    // Records no hand holds, sorted under the kind-wild mode: extreme suits
    // and ranks order by their wide key and none is taken for the wild tile.
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, kRed));
    // The minimum is built by subtraction because 0x80000000 does not fit a signed 32-bit literal.
    constexpr std::int32_t kMax = 0x7FFFFFFF, kMin = -0x7FFFFFFF - 1;
    // The codes 1-4 serve only as labels. In 32 bits, suit * 16 + rank of the third record would
    // wrap to 1 and sort it ahead of the fourth, whose key is 17.
    std::vector<TileRecord> tiles = {{1, kMax, kMax}, {2, kMin, kMin}, {3, 0x10000000, 1}, {4, 1, 1}};
    judge.SortTiles(tiles.data(), static_cast<std::int32_t>(tiles.size()));
    const std::int32_t expected[] = {2, 4, 3, 1};
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i].code, expected[i]) << i;
    EXPECT_FALSE(judge.IsHunKind(kMax, kMax));
    FanResult result;
    HandRecord hand{};
    hand.tileCount = 14;
    // The suit times 0x100 does not fit 32 bits, so the range has to be checked before a code or
    // index is worked out from it.
    for (auto& t : hand.tiles)
        t = TileRecord{0x111, 0x08000000, 0x7FFFFFF0};
    EXPECT_EQ(judge.CheckWin(hand, result), 2);
}

// Seeded runs of up to fourteen records of every kind, flowers and records
// that name no kind among them, under each wild rule: the same order as a
// stable sort on (wild, suit, rank).
TEST(ShapeTest, SortMatchesAStableSortOnWildSuitAndRank)
{
    struct Rule {
        std::int32_t mode;
        std::int32_t value;
    };
    // No wild tile, suit 3 (the winds) wild, and the single kind C wild.
    for (const Rule rule : {Rule{0, 0}, Rule{1, 3}, Rule{2, kRed}}) {
        CMahJongJudge judge;
        ASSERT_TRUE(ReadyJudge(judge, rule.mode, rule.value));
        // The seed depends only on the rule, and the draws take the engine's output directly
        // rather than through a distribution, so a failing run can be repeated with any standard
        // library.
        std::mt19937 rng(static_cast<unsigned>(rule.mode) + 5);
        for (int run = 0; run < 400; ++run) {
            const int n = 1 + static_cast<int>(rng() % kHandTiles);
            std::vector<TileRecord> tiles;
            for (int i = 0; i < n; ++i) {
                const std::int32_t suit = static_cast<std::int32_t>(rng() % 7);
                // Now and then a rank beyond its suit, or a negative suit.
                std::int32_t rank = static_cast<std::int32_t>(rng() % TileCode::RankCount(static_cast<std::uint32_t>(suit)));
                // Rank 12 exceeds every suit but stays below 16, so the key suit * 16 + rank still
                // keeps the suits apart.
                if (rng() % 25 == 0)
                    rank = 12;
                const std::int32_t s = rng() % 40 == 0 ? -1 : suit;
                // The code is the position in which the tile was drawn, which tells records of
                // equal suit and rank apart and exposes a sort that swaps them.
                tiles.push_back(TileRecord{i + 1, s, rank});
            }
            std::vector<TileRecord> expected = tiles;
            auto key = [&](const TileRecord& t) {
                // Wild tiles share one key above the others, so they keep the order they were
                // drawn in whatever their ranks. A suit of -1 gives at most -16 + 12 = -4 and
                // sorts ahead of suit 0.
                return judge.IsHunKind(t.suit, t.rank) ? std::int64_t(1) << 40 : std::int64_t(t.suit) * 16 + t.rank;
            };
            std::stable_sort(expected.begin(), expected.end(),
                             [&](const TileRecord& a, const TileRecord& b) { return key(a) < key(b); });
            judge.SortTiles(tiles.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(tiles[static_cast<size_t>(i)].code, expected[static_cast<size_t>(i)].code)
                    << "mode " << rule.mode << " run " << run << " slot " << i;
        }
    }
}

}  // namespace
