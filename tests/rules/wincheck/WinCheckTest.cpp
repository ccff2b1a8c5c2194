// The search of the win check on its own: a judge whose evaluation is a
// test's scoring function sees every candidate the check hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "tests/rules/wincheck/WinTestSupport.h"
#include "rules/wincheck/MeldTree.h"
#include "rules/wincheck/WinScratch.h"

using namespace wintest;

namespace {

using Scorer = std::function<std::int32_t(const FanResult&)>;

// A judge that scores candidates with a test function and checks that each
// candidate is a complete, well-formed reading of the hand under test.
class ScriptedJudge : public CMahJongJudge {
public:
    Scorer scorer;
    int evaluations = 0;
    std::vector<std::string> problems;

    std::int32_t EvaluateFans(FanResult& result) override
    {
        ++evaluations;
        Inspect(result);
        std::memset(result.counts, 0, sizeof(result.counts));
        result.total = scorer ? scorer(result) : 10;
        return result.total >= m_pHand->minPoints ? 0 : 1;
    }

private:
    void Problem(const std::string& text)
    {
        if (problems.size() < 5)
            problems.push_back(text);
    }

    void Inspect(const FanResult& r)
    {
        const HandRecord& hand = *m_pHand;
        std::vector<std::int32_t> codes;
        if (r.shapeKind == 0 || r.shapeKind == 8) {
            if (r.melds[4].type != kMeldPair)
                Problem("the pair is not the fifth group");
            for (int g = r.exposedMeldCount; g < 5; ++g) {
                const MeldRecord& m = r.melds[g];
                const int n = m.type == kMeldPair ? 2 : 3;
                for (int p = 0; p < n; ++p) {
                    codes.push_back(m.tiles[p].code);
                    if (TileKindIndex(m.tiles[p].suit, m.tiles[p].rank) >= 34)
                        Problem("a tile stands for no kind");
                }
                const TileRecord* t = m.tiles;
                switch (m.type) {
                case kMeldChow:
                    if (t[1].suit != t[0].suit || t[2].suit != t[0].suit || t[0].suit > 2 ||
                        t[1].rank != t[0].rank + 1 || t[2].rank != t[0].rank + 2)
                        Problem("a chow that is no run");
                    break;
                case kMeldPung:
                    if (!t[1].SameType(t[0]) || !t[2].SameType(t[0]))
                        Problem("a pung of different kinds");
                    break;
                case kMeldPair:
                    if (!t[1].SameType(t[0]))
                        Problem("a pair of different kinds");
                    break;
                case kMeldKnitted:
                    if (t[1].rank != t[0].rank + 3 || t[2].rank != t[0].rank + 6 || t[1].suit != t[0].suit)
                        Problem("a knitted group out of step");
                    break;
                default:
                    Problem("group type " + std::to_string(m.type) + " reached the evaluation");
                }
            }
        } else {
            for (const TileRecord& t : r.tiles)
                codes.push_back(t.code);
        }
        std::sort(codes.begin(), codes.end());
        if (codes != SortedCodes(hand.tiles, hand.tileCount))
            Problem("the candidate does not hold the hand's tiles");
    }
};

std::int32_t CountType(const FanResult& r, std::int32_t type)
{
    std::int32_t n = 0;
    for (int g = r.exposedMeldCount; g < 4; ++g)
        n += r.melds[g].type == type ? 1 : 0;
    return n;
}

bool HasPungOf(const FanResult& r, std::int32_t suit, std::int32_t rank)
{
    for (int g = 0; g < 4; ++g) {
        if (r.melds[g].type == kMeldPung && r.melds[g].tiles[0].suit == suit && r.melds[g].tiles[0].rank == rank)
            return true;
    }
    return false;
}

struct SearchCase {
    const char* win;
    const char* rest;
    std::int32_t wildMode;
    std::int32_t wildValue;
};

// Hands with wild tiles in both modes: pairs, chow gaps, one or more
// all-wild groups, an all-wild pair, and hands of wild tiles only.
const SearchCase kWildHands[] = {
    {"N", "123m456s789pEEEC", 2, 0x401},
    {"C", "13m456s789pEEENN", 2, 0x401},
    {"C", "456s789pEEENNCC", 2, 0x401},
    {"C", "11335577s99sCCC", 2, 0x401},
    {"E", "123mE123456789p", 1, 2},
    {"1p", "EESS123456789p", 1, 2},
    {"1p", "123456789p1234p", 1, 2},
    {"E", "SWNESW147m25s36p", 1, 3},
    {"3s", "147m25s369p1112sP", 2, 0x421},
    {"1m", "19m19s19pESWNCF5m", 2, 0x041},
};

TEST(WinSearchTest, EveryCandidateIsACompleteReadingOfTheHand)
{
    for (const SearchCase& c : kWildHands) {
        ScriptedJudge judge;
        ASSERT_TRUE(ReadyJudge(judge, c.wildMode, c.wildValue));
        HandBuilder hand;
        hand.Tiles(c.win, c.rest);
        ASSERT_EQ(hand.hand.tileCount, 14) << c.rest;
        FanResult result;
        EXPECT_EQ(judge.CheckWin(hand, result), 0) << c.rest;
        EXPECT_GT(judge.evaluations, 0) << c.rest;
        EXPECT_TRUE(judge.problems.empty()) << c.rest << ": " << judge.problems.front();
    }
}

TEST(WinSearchTest, TheHighestReadingWins)
{
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("7s", "111222333m456p7s");
    FanResult result;

    judge.scorer = [](const FanResult& r) { return 10 + 5 * CountType(r, kMeldChow); };
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(CountType(result, kMeldChow), 4);
    EXPECT_EQ(result.total, 30);

    judge.scorer = [](const FanResult& r) { return 10 + 5 * CountType(r, kMeldPung); };
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(CountType(result, kMeldPung), 3);
    EXPECT_EQ(result.total, 25);
}

TEST(WinSearchTest, EqualTotalsKeepTheEarlierShape)
{
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("1m", "12233m445566s77p");
    FanResult result;

    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.shapeKind, 5);

    judge.scorer = [](const FanResult& r) { return r.shapeKind == 0 ? 11 : 10; };
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.shapeKind, 0);
}

TEST(WinSearchTest, AKnittedWinDoesNotHideAHigherSevenPairs)
{
    // Seven wild winds and seven knitted tiles: both a knitted hand and
    // seven pairs.
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 1, 3));
    HandBuilder hand;
    hand.Tiles("1m", "EESSWWN47m25s36p");
    ASSERT_EQ(hand.hand.tileCount, 14);
    FanResult result;

    judge.scorer = [](const FanResult& r) { return r.shapeKind == 5 ? 20 : 10; };
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.shapeKind, 5);
    EXPECT_EQ(result.total, 20);

    judge.scorer = [](const FanResult& r) { return r.shapeKind == 7 ? 20 : 10; };
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.shapeKind, 7);
}

TEST(WinSearchTest, BelowTheMinimumIsNeverReportedAsAWin)
{
    // A knitted straight below the minimum: the code stays 1 whatever the
    // order of the knitted sets that produced it.
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("3s", "147m258s369p1112s").Min(10);
    judge.scorer = [](const FanResult& r) { return r.shapeKind == 8 ? 6 : 4; };
    FanResult result;
    EXPECT_EQ(judge.CheckWin(hand, result), 1);
    EXPECT_EQ(result.shapeKind, 8);
    EXPECT_EQ(result.total, 6);
}

TEST(WinSearchTest, WildTilesBeyondOneGroupAreAllPlaced)
{
    // Six wild dots beside EE 123m 456s: two all-wild groups. The scorer
    // asks for a pung of 南 and one of 西, which only both groups together give.
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 1, 2));
    HandBuilder hand;
    hand.Tiles("E", "E123m456s123456p");
    ASSERT_EQ(hand.hand.tileCount, 14);
    judge.scorer = [](const FanResult& r) {
        return 10 + (HasPungOf(r, 3, 1) ? 20 : 0) + (HasPungOf(r, 3, 2) ? 20 : 0);
    };
    FanResult result;
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.total, 50);
    EXPECT_TRUE(judge.problems.empty()) << judge.problems.front();
}

TEST(WinSearchTest, AWildPairIsTriedAsEveryKind)
{
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, 0x401));
    HandBuilder hand;
    hand.Tiles("C", "123m456s789pEEEC");
    judge.scorer = [](const FanResult& r) {
        const TileRecord& p = r.melds[4].tiles[0];
        return (r.shapeKind == 0 && p.suit == 4 && p.rank == 2) ? 40 : 10;
    };
    FanResult result;
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(result.total, 40);
    EXPECT_EQ(result.melds[4].tiles[0].code & 0xF00, 0x400);  // the wild tiles themselves
    EXPECT_EQ(result.melds[4].tiles[1].rank, 2);
}

TEST(WinSearchTest, TheWinningTileLeadsItsKind)
{
    // 1m 2m and four 3m, the winning one among them: it sorts first of its
    // kind, so the chow takes it and the pung of 3m stays concealed.
    ScriptedJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("3m", "12333m456s789pEE");
    const std::int32_t winCode = hand.hand.tiles[0].code;
    FanResult result;
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    bool inChow = false;
    for (int g = 0; g < 4; ++g) {
        for (int p = 0; p < 3; ++p)
            inChow = inChow || (result.melds[g].type == kMeldChow && result.melds[g].tiles[p].code == winCode);
    }
    EXPECT_TRUE(inChow);
}

// Every split of kind counts into a pair and chows or pungs, written as
// sorted group keys; an independent count of the standard readings.
void SplitGroups(std::vector<int>& counts, std::vector<int>& groups, int needed, int pair,
                 std::set<std::vector<int>>& out)
{
    int k = 0;
    while (k < 34 && counts[static_cast<size_t>(k)] == 0)
        ++k;
    if (k == 34) {
        if (needed == 0) {
            std::vector<int> key = groups;
            std::sort(key.begin(), key.end());
            key.push_back(1000 + pair);
            out.insert(key);
        }
        return;
    }
    if (needed == 0)
        return;
    size_t i = static_cast<size_t>(k);
    if (counts[i] >= 3) {
        counts[i] -= 3;
        groups.push_back(100 + k);
        SplitGroups(counts, groups, needed - 1, pair, out);
        groups.pop_back();
        counts[i] += 3;
    }
    if (k < 27 && k % 9 <= 6 && counts[i + 1] > 0 && counts[i + 2] > 0) {
        --counts[i];
        --counts[i + 1];
        --counts[i + 2];
        groups.push_back(k);
        SplitGroups(counts, groups, needed - 1, pair, out);
        groups.pop_back();
        ++counts[i];
        ++counts[i + 1];
        ++counts[i + 2];
    }
}

std::set<std::vector<int>> AllReadings(const HandRecord& hand)
{
    std::vector<int> counts(34, 0);
    for (int i = 0; i < hand.tileCount; ++i)
        ++counts[static_cast<size_t>(TileKindIndex(hand.tiles[i].suit, hand.tiles[i].rank))];
    std::set<std::vector<int>> out;
    for (int p = 0; p < 34; ++p) {
        if (counts[static_cast<size_t>(p)] < 2)
            continue;
        counts[static_cast<size_t>(p)] -= 2;
        std::vector<int> groups;
        SplitGroups(counts, groups, (hand.tileCount - 2) / 3, p, out);
        counts[static_cast<size_t>(p)] += 2;
    }
    return out;
}

std::vector<int> ReadingKey(const FanResult& r)
{
    std::vector<int> key;
    for (int g = r.exposedMeldCount; g < 4; ++g) {
        const TileRecord& t = r.melds[g].tiles[0];
        key.push_back((r.melds[g].type == kMeldPung ? 100 : 0) + TileKindIndex(t.suit, t.rank));
    }
    std::sort(key.begin(), key.end());
    key.push_back(1000 + TileKindIndex(r.melds[4].tiles[0].suit, r.melds[4].tiles[0].rank));
    return key;
}

TEST(WinSearchTest, EveryStandardReadingIsScored)
{
    // Hands crowded into one suit have the most readings; each must reach
    // the evaluation, and nothing else may.
    std::mt19937 rng(5);
    int checked = 0;
    for (int round = 0; round < 400 && checked < 60; ++round) {
        // Four random groups and a pair, mostly in the first suit.
        std::vector<int> kinds;
        for (int g = 0; g < 4; ++g) {
            const int base = rng() % 4 == 0 ? 9 : 0;
            const int start = base + static_cast<int>(rng() % 7);
            if (rng() % 2 == 0) {
                kinds.insert(kinds.end(), {start, start + 1, start + 2});
            } else {
                kinds.insert(kinds.end(), 3, base + static_cast<int>(rng() % 9));
            }
        }
        kinds.insert(kinds.end(), 2, static_cast<int>(rng() % 9));
        std::vector<int> counts(34, 0);
        HandRecord hand;
        std::memset(&hand, 0, sizeof(hand));
        bool fits = true;
        for (int n = 0; n < 14; ++n) {
            const int kind = kinds[static_cast<size_t>(n)];
            fits = fits && ++counts[static_cast<size_t>(kind)] <= 4;
            hand.tiles[n] = TileRecord{(kind / 9) * 0x100 + (kind % 9) * 0x10 + counts[static_cast<size_t>(kind)],
                                       kind / 9, kind % 9};
        }
        if (!fits)
            continue;
        std::shuffle(hand.tiles, hand.tiles + 14, rng);
        hand.tileCount = 14;
        const std::set<std::vector<int>> expected = AllReadings(hand);
        if (expected.empty())
            continue;
        ++checked;
        ScriptedJudge judge;
        ASSERT_TRUE(ReadyJudge(judge));
        std::set<std::vector<int>> seen;
        judge.scorer = [&seen](const FanResult& r) {
            if (r.shapeKind == 0)
                seen.insert(ReadingKey(r));
            return 10;
        };
        FanResult result;
        ASSERT_EQ(judge.CheckWin(hand, result), 0);
        EXPECT_EQ(seen, expected) << "round " << round;
        EXPECT_TRUE(judge.problems.empty());
    }
    EXPECT_GE(checked, 20);
}

// The real evaluation, counted.
class CountingJudge : public CMahJongJudge {
public:
    long evaluations = 0;
    std::int32_t EvaluateFans(FanResult& result) override
    {
        ++evaluations;
        return CMahJongJudge::EvaluateFans(result);
    }
};

TEST(WinSearchTest, HandsFullOfWildTilesStayBounded)
{
    // Nine wild dots: three all-wild groups, too many readings to score
    // them all. The check stays within its limit and still finds the three
    // dragon pungs of 大三元.
    CountingJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 1, 2));
    HandBuilder hand;
    hand.Tiles("1m", "23mEE123456789p");
    FanResult result;
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_LE(judge.evaluations, CWinScratch::kCheckLimit);
    EXPECT_GT(result.counts[1], 0);

    // The listen analysis shares one budget among all its checks.
    judge.evaluations = 0;
    std::vector<ListenRec> list;
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    EXPECT_LE(judge.evaluations, 40000);
    ASSERT_FALSE(list.empty());
    for (const ListenRec& rec : list)
        EXPECT_EQ(rec.count, 25);  // every kind but the nine wild dots wins
}

TEST(MeldTreeTest, ListsEveryReadingOfRepeatedRuns)
{
    TileCopies copies;
    std::vector<TileRecord> tiles = TileRecords("111222333m", copies);
    MeldRecord pair{};
    pair.type = kMeldPair;
    CMeldTree tree;
    ASSERT_TRUE(tree.Build(pair, tiles.data(), 9, 0));
    ASSERT_EQ(tree.LeafCount(), 2);  // three chows, or three pungs
    for (int leaf = 0; leaf < tree.LeafCount(); ++leaf) {
        MeldRecord path[5];
        ASSERT_EQ(tree.GetPath(tree.Leaf(leaf), path), 4);
        EXPECT_EQ(path[3].type, kMeldPair);
        EXPECT_EQ(path[0].type, path[1].type);
    }
    EXPECT_FALSE(tree.Build(pair, tiles.data(), 8, 0));  // not a multiple of three
}

TEST(MeldTreeTest, WildTilesFillFromTheEndAndTakeTheGapKind)
{
    TileCopies copies;
    std::vector<TileRecord> tiles = TileRecords("13mC", copies);  // C as the wild tile
    MeldRecord pair{};
    pair.type = kMeldPair;
    CMeldTree tree;
    ASSERT_TRUE(tree.Build(pair, tiles.data(), 2, 1));
    ASSERT_EQ(tree.LeafCount(), 1);
    MeldRecord path[5];
    tree.GetPath(tree.Leaf(0), path);
    EXPECT_EQ(path[0].type, kMeldChow);
    EXPECT_EQ(path[0].tiles[1].code, 0x401);
    EXPECT_EQ(path[0].tiles[1].suit, 0);
    EXPECT_EQ(path[0].tiles[1].rank, 1);
}

// Exposes the pair search of the standard shape and the wild tiles of a
// knitted hand.
struct PairSearch : CMahJongJudge {
    using CMahJongJudge::AssignKnittedWilds;
    using CMahJongJudge::FindPairCandidates;
};

TEST(PairCandidatesTest, OnePairPerRunThenTheLastTwoWildTiles)
{
    // The last `wild` records stand for the wild tiles; only their places
    // matter to the search.
    const struct {
        const char* tiles;
        int wild;
        const char* pairs;
    } kCases[] = {
        {"1123m", 0, "0-1"},                    // singles need a wild tile
        {"1123mCC", 2, "0-1 2-5 3-5 4-5"},      // a single takes the last wild tile
        {"1112mC", 1, "0-1 3-4"},               // one candidate per run, one wild: no wild pair
        {"CCC", 3, "1-2"},                      // wild tiles alone
        {"19m", 0, ""},
    };
    for (const auto& c : kCases) {
        TileCopies copies;
        const std::vector<TileRecord> tiles = TileRecords(c.tiles, copies);
        const int normal = static_cast<int>(tiles.size()) - c.wild;
        int pairs[kHandTiles + 1][2];
        const int count = PairSearch::FindPairCandidates(tiles.data(), normal, c.wild, pairs);
        std::string got;
        for (int i = 0; i < count; ++i)
            got += (i ? " " : "") + std::to_string(pairs[i][0]) + "-" + std::to_string(pairs[i][1]);
        EXPECT_EQ(got, c.pairs) << c.tiles;
    }
}

TEST(KnittedWildsTest, EmptySuitsTakeTheSmallestFreeResidueThenHonoursFill)
{
    // Held kinds and the residues their suits fixed (-1: no tile); the wild
    // tiles take the kinds listed, in that order.
    const struct {
        std::vector<int> held;
        int residue[3];
        std::vector<int> wildKinds;
    } kCases[] = {
        // 147m and six honours: 258s, then 36p; 白板 stays open.
        {{0, 3, 6, 27, 28, 29, 30, 31, 32}, {0, -1, -1}, {10, 13, 16, 20, 23}},
        // 36m and 1p beside all honours: 9m, then the free residue 258s.
        {{2, 5, 18, 27, 28, 29, 30, 31, 32, 33}, {2, -1, 0}, {8, 10, 13, 16}},
        // Every knitted rank held: the honours not held, in order.
        {{0, 3, 6, 10, 13, 16, 20, 23, 26, 27, 28, 29}, {0, 1, 2}, {30, 31}},
    };
    for (const auto& c : kCases) {
        int counts[34] = {};
        for (int k : c.held)
            counts[k] = 1;
        int residue[3] = {c.residue[0], c.residue[1], c.residue[2]};
        TileRecord placed[kHandTiles] = {};
        const int normal = static_cast<int>(c.held.size());
        EXPECT_EQ(PairSearch::AssignKnittedWilds(placed, normal, residue, counts), kHandTiles);
        std::vector<int> got;
        for (int i = normal; i < kHandTiles; ++i)
            got.push_back(TileKindIndex(placed[i].suit, placed[i].rank));
        EXPECT_EQ(got, c.wildKinds);
    }
}

}  // namespace
