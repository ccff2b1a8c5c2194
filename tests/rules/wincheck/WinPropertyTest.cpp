// Seeded random hand records, well-formed wins and spoiled ones, through the
// win check and the listen analysis. Under the sanitizers this also proves
// that nothing reads or writes outside the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "tests/rules/wincheck/WinTestSupport.h"

using namespace wintest;

namespace {

// This is suit 4, rank 0, copy 1, the same tile as kind 31 in KindTile. TryWin adds 0 to 3 to it,
// so several wild tiles in one hand still have different codes.
constexpr std::int32_t kWildMode2Code = 0x401;  // 红中 in wild mode 2
// Kinds 18 to 26 are this suit. TryWin bars them from the groups and the pair, so they enter a
// hand only as wild replacements.
constexpr std::int32_t kWildMode1Suit = 2;      // dots in wild mode 1

// Maps a kind from 0 to 33 to its record: 0 to 26 are three suits of nine ranks, 27 to 30 are suit
// 3, 31 to 33 are suit 4. Ranks count from 0. Kind 29 with copy 2 gives suit 3, rank 2 and code
// 0x322.
TileRecord KindTile(int kind, int copy)
{
    const int suit = kind < 27 ? kind / 9 : (kind < 31 ? 3 : 4);
    const int rank = kind < 27 ? kind % 9 : (kind < 31 ? kind - 27 : kind - 31);
    return TileRecord{suit * 0x100 + rank * 0x10 + copy, suit, rank};
}

// Each draw and shuffle takes from one seeded engine, so a failing index can be reached again by
// running the same seed with the same standard library. Adding, removing or reordering a draw
// changes all the hands after it.
class HandGenerator {
public:
    explicit HandGenerator(unsigned seed) : m_Rng(seed) {}

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Rng); }

    // A winning hand: four groups and a pair with at most four copies of a
    // kind, some groups declared, some tiles replaced by wild ones.
    HandRecord Win(int wildMode)
    {
        // TryWin gives up as soon as a group or the pair would need a fifth copy of a kind. It
        // clears the record on entry, so nothing of a failed try reaches the next one.
        for (;;) {
            HandRecord hand;
            if (TryWin(wildMode, hand))
                return hand;
        }
    }

    // A record spoiled in one or more random ways.
    void Spoil(HandRecord& hand)
    {
        // Two spoils may land on the same field, and then the later one stands.
        const int spoils = Uniform(1, 3);
        for (int i = 0; i < spoils; ++i) {
            switch (Uniform(0, 7)) {
            // The range takes in negative counts and counts above the 14 tiles that a win can
            // hold, while the tiles themselves stay as they were.
            case 0: hand.tileCount = Uniform(-3, 24); break;
            case 1: hand.meldCount = Uniform(-3, 10); break;
            case 2: hand.flowerCount = Uniform(-3, 12); break;
            case 3: {
                TileRecord& t = hand.tiles[Uniform(0, 13)];
                t.suit = Uniform(-1, 9);
                t.rank = Uniform(-1, 15);
                // Three times in four the code is rebuilt from the new suit and rank, so the
                // fields agree even when out of range: suit 9, rank 15 gives 0x9F1. Otherwise the
                // code is drawn on its own.
                t.code = Uniform(0, 3) == 0 ? Uniform(-5, 0x10000) : t.suit * 0x100 + t.rank * 0x10 + 1;
                break;
            }
            case 4: hand.melds[Uniform(0, 5)].type = Uniform(-1, 9); break;
            case 5: {
                // The code is left alone here, so it can disagree with the new suit and rank. The
                // meld drawn may also lie beyond meldCount.
                TileRecord& t = hand.melds[Uniform(0, 5)].tiles[Uniform(0, 3)];
                t.suit = Uniform(-1, 9);
                t.rank = Uniform(-1, 15);
                break;
            }
            // The fields of this tile agree with each other, but suit 5 is outside the suits 0 to
            // 4 that KindTile makes.
            case 6: hand.tiles[Uniform(0, 13)] = TileRecord{0x500 + Uniform(0, 3) * 0x10 + 1, 5, Uniform(0, 3)}; break;
            default: hand.minPoints = Uniform(-100, 100); break;
            }
        }
    }

private:
    bool TryWin(int wildMode, HandRecord& hand)
    {
        // The counts below are incremented from zero, and unused slots, such as the fourth tile of
        // a pung, must hold zeros and not leftovers.
        std::memset(&hand, 0, sizeof(hand));
        int used[34] = {};
        if (wildMode == 2)
            used[31] = 4;  // 红中 only as the wild tile
        if (wildMode == 1) {
            // Marking the whole suit as used up makes any group or pair drawn from it fail the
            // try.
            for (int r = 0; r < 9; ++r)
                used[kWildMode1Suit * 9 + r] = 4;
        }
        int copies[34] = {};
        // Callers test the limit of four before calling, since the lambda itself does not. The
        // running copy number keeps the code of each tile in the hand distinct.
        auto take = [&](int kind) {
            ++used[kind];
            return KindTile(kind, ++copies[kind]);
        };
        // Three hands in four have nothing declared. In the others, the first one to four groups
        // become declared melds.
        const int declared = Uniform(0, 3) == 0 ? Uniform(1, 4) : 0;
        std::vector<TileRecord> concealed;
        for (int g = 0; g < 4; ++g) {
            std::vector<TileRecord> group;
            std::int32_t type = kMeldPung;
            if (Uniform(0, 2) != 0) {
                const int suit = Uniform(0, 2);
                // Starting at rank 6 at the latest keeps the run inside its suit: ranks 6, 7 and 8
                // are the last one possible.
                const int start = suit * 9 + Uniform(0, 6);
                for (int k = start; k < start + 3; ++k) {
                    if (used[k] >= 4)
                        return false;
                    group.push_back(take(k));
                }
                type = kMeldChow;
            } else {
                const int kind = Uniform(0, 33);
                // Only a declared group may be a kong, because a fourth concealed tile would push
                // the hand above 14 less 3 for each declared meld.
                const bool kong = g < declared && Uniform(0, 2) == 0;
                if (used[kind] + (kong ? 4 : 3) > 4)
                    return false;
                for (int i = 0; i < (kong ? 4 : 3); ++i)
                    group.push_back(take(kind));
                if (kong)
                    type = Uniform(0, 1) ? kMeldExposedKong : kMeldConcealedKong;
            }
            if (g < declared) {
                MeldRecord& m = hand.melds[hand.meldCount++];
                m.type = type;
                for (size_t i = 0; i < group.size(); ++i)
                    m.tiles[i] = group[i];
                hand.exposedKongCount += type == kMeldExposedKong ? 1 : 0;
                hand.concealedKongCount += type == kMeldConcealedKong ? 1 : 0;
            } else {
                concealed.insert(concealed.end(), group.begin(), group.end());
            }
        }
        // With the pair added, the concealed tiles number 14 less 3 per declared meld, for example
        // 8 when two are declared.
        const int pair = Uniform(0, 33);
        if (used[pair] + 2 > 4)
            return false;
        concealed.push_back(take(pair));
        concealed.push_back(take(pair));

        // This decides at random which tiles the loop below overwrites, since it replaces from the
        // front.
        std::shuffle(concealed.begin(), concealed.end(), m_Rng);
        if (wildMode != 0) {
            const int roll = Uniform(0, 19);
            // Rolls 0 to 9 give no wild tile, 10 to 16 give one or two, and 17 to 19 give three or
            // four. The loop also stops at the hand's size: with four declared melds only the pair
            // is concealed, so at most two are replaced.
            const int wild = roll < 10 ? 0 : (roll < 17 ? Uniform(1, 2) : Uniform(3, 4));
            for (int w = 0; w < wild && w < static_cast<int>(concealed.size()); ++w) {
                concealed[static_cast<size_t>(w)] =
                    wildMode == 2 ? TileRecord{kWildMode2Code + w, 4, 0}
                                  : KindTile(kWildMode1Suit * 9 + Uniform(0, 8), 1 + w);
            }
            // Without a second shuffle the wild tiles would always sit in the first slots, slot 0
            // of the winning tile included.
            std::shuffle(concealed.begin(), concealed.end(), m_Rng);
        }
        hand.tileCount = static_cast<std::int32_t>(concealed.size());
        for (size_t i = 0; i < concealed.size(); ++i)
            hand.tiles[i] = concealed[i];
        hand.winFlags = Uniform(0, 3) == 0 ? kWinSelfDrawn : 0;
        // One hand in four asks for a minimum that it may not reach, so CheckWin may answer
        // something other than 0 for a complete hand.
        hand.minPoints = Uniform(0, 3) == 0 ? Uniform(0, 40) : 0;
        hand.roundWindCode = 0x300 + 0x10 * Uniform(0, 3);
        hand.seatWindCode = 0x300 + 0x10 * Uniform(0, 3);
        return true;
    }

    std::mt19937 m_Rng;
};

// What every result of a win must satisfy.
void ExpectSoundResult(const CMahJongJudge& judge, const HandRecord& hand, std::int32_t code,
                       const FanResult& r)
{
    // A failed ASSERT leaves only this helper, not the test that called it. That is why the
    // callers look at HasFailure afterwards.
    ASSERT_TRUE(r.shapeKind == 0 || r.shapeKind == 5 || r.shapeKind == 6 || r.shapeKind == 7 ||
                r.shapeKind == 8);
    // Only code 0 promises that the points reach the minimum. A win with code 1 gets the remaining
    // checks but not this one.
    if (code == 0) {
        EXPECT_GE(r.total, hand.minPoints);
    }
    EXPECT_EQ(r.exposedMeldCount, hand.meldCount);
    for (int m = 0; m < hand.meldCount; ++m)
        EXPECT_EQ(std::memcmp(&r.melds[m], &hand.melds[m], sizeof(MeldRecord)), 0);

    // The result may reorder the tiles but must keep each code, wild tiles included. The codes are
    // therefore compared as sorted lists.
    const std::vector<std::int32_t> handCodes = SortedCodes(hand.tiles, hand.tileCount);
    EXPECT_EQ(SortedCodes(r.tiles, hand.tileCount), handCodes);
    if (r.shapeKind == 0 || r.shapeKind == 8) {
        EXPECT_EQ(r.groupCount, 5);
        ASSERT_EQ(r.melds[4].type, kMeldPair);
        std::vector<std::int32_t> groupCodes;
        // The concealed groups follow the declared melds, and the pair comes last at index 4. With
        // two declared, groups 2 and 3 give three codes each and the pair two, which must be
        // exactly the 8 concealed tiles, each used once.
        for (int g = hand.meldCount; g < 5; ++g) {
            const int n = r.melds[g].type == kMeldPair ? 2 : 3;
            EXPECT_TRUE(r.melds[g].type == kMeldChow || r.melds[g].type == kMeldPung ||
                        r.melds[g].type == kMeldPair || r.melds[g].type == kMeldKnitted);
            for (int p = 0; p < n; ++p)
                groupCodes.push_back(r.melds[g].tiles[p].code);
        }
        std::sort(groupCodes.begin(), groupCodes.end());
        EXPECT_EQ(groupCodes, handCodes);
    } else {
        EXPECT_EQ(r.groupCount, 14);
    }
    for (int i = 0; i < hand.tileCount; ++i) {
        const TileRecord& t = r.tiles[i];
        EXPECT_LT(TileKindIndex(t.suit, t.rank), 34);
        // A wild tile keeps its own code while its suit and rank may name the tile it stands for,
        // so the two are compared only for other tiles. The mask drops the copy digit: 0x322
        // becomes 0x320.
        if (!judge.IsHunCode(static_cast<std::uint32_t>(t.code))) {
            EXPECT_EQ(t.code & 0xFF0, t.suit * 0x100 + t.rank * 0x10);
        }
    }
}

class WinPropertyTest : public ::testing::TestWithParam<int> {};

TEST_P(WinPropertyTest, WellFormedWinsAreFoundAndSound)
{
    const int wildMode = GetParam();
    CMahJongJudge judge;
    // Mode 0 is passed the suit value too, but ReadyJudge ignores the value in that mode.
    ASSERT_TRUE(ReadyJudge(judge, wildMode, wildMode == 2 ? kWildMode2Code : kWildMode1Suit));
    HandGenerator gen(20261212u + static_cast<unsigned>(wildMode));
    for (int i = 0; i < 600; ++i) {
        const HandRecord hand = gen.Win(wildMode);
        const HandRecord before = hand;
        FanResult result;
        const std::int32_t code = judge.CheckWin(hand, result);
        // Code 2 means no win. Code 1 is accepted, because the random minimum may be out of reach.
        ASSERT_NE(code, 2) << "hand " << i << " is a win";
        ExpectSoundResult(judge, hand, code, result);
        EXPECT_EQ(std::memcmp(&before, &hand, sizeof(hand)), 0);
        // Stopping at the first bad hand puts its index in the message and spares the log hundreds
        // of repeats.
        if (HasFailure())
            FAIL() << "hand " << i;
    }
}

TEST_P(WinPropertyTest, AWinLessOneTileWaitsForIt)
{
    const int wildMode = GetParam();
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, wildMode, wildMode == 2 ? kWildMode2Code : kWildMode1Suit));
    HandGenerator gen(777u + static_cast<unsigned>(wildMode));
    for (int i = 0; i < 150; ++i) {
        HandRecord win = gen.Win(wildMode);
        // The random minimum and the self-drawn flag are cleared, so that the analysis starts from
        // the tiles alone.
        win.minPoints = 0;
        win.winFlags = 0;
        const int taken = gen.Uniform(0, win.tileCount - 1);
        const TileRecord out = win.tiles[taken];
        // A wild tile stands in for some other kind, so the remaining hand need not list the wild
        // tile's own kind among its waits.
        if (judge.IsHunKind(out.suit, out.rank))
            continue;
        // The other tiles go to slots 1 onward, as a hand waiting for its tile.
        HandRecord waiting = win;
        int n = 0;
        for (int s = 0; s < win.tileCount; ++s) {
            // With 14 tiles and tile 5 taken, tiles 0 to 4 move to slots 1 to 5 and tiles 6 to 13
            // stay where they are. Every slot from 1 up is rewritten and slot 0 is cleared below,
            // so no copy of the taken tile is left behind.
            if (s != taken)
                waiting.tiles[1 + n++] = win.tiles[s];
        }
        waiting.tiles[0] = TileRecord{0, 0, 0};
        waiting.tileCount = n;
        const HandRecord before = waiting;
        std::vector<ListenRec> list;
        ASSERT_EQ(judge.AnalyzeListen(waiting, list), 0) << "hand " << i;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].discardCode, kListenNoDiscard);
        bool found = false;
        // Waits are matched by kind, without the copy digit, because the copy number in a listed
        // wait need not be that of the tile taken out.
        for (int w = 0; w < list[0].count; ++w)
            found = found || (list[0].waits[w].code & 0xFF0) == (out.code & 0xFF0);
        EXPECT_TRUE(found) << "hand " << i << " waits on " << std::hex << out.code;
        EXPECT_EQ(std::memcmp(&before, &waiting, sizeof(waiting)), 0);
    }
}

TEST_P(WinPropertyTest, SpoiledRecordsAreHandledSafely)
{
    const int wildMode = GetParam();
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, wildMode, wildMode == 2 ? kWildMode2Code : kWildMode1Suit));
    HandGenerator gen(4242u + static_cast<unsigned>(wildMode));
    for (int i = 0; i < 1500; ++i) {
        HandRecord hand = gen.Win(wildMode);
        gen.Spoil(hand);
        FanResult result;
        // The filler makes a field that CheckWin leaves unset on a win show up as a wrong value,
        // where zeros could pass for a valid shape kind.
        std::memset(&result, 0x5A, sizeof(result));
        const std::int32_t code = judge.CheckWin(hand, result);
        ASSERT_TRUE(code >= 0 && code <= 2);
        // With code 2 the result is not looked at, so nothing is required of its contents.
        if (code != 2)
            ExpectSoundResult(judge, hand, code, result);
        if (i % 10 == 0) {
            std::vector<ListenRec> list;
            const std::int32_t listen = judge.AnalyzeListen(hand, list);
            ASSERT_TRUE(listen >= 0 && listen <= 2);
            // A listed record must have at least one wait, and no more than the 34 kinds there
            // are.
            for (const ListenRec& rec : list)
                ASSERT_TRUE(rec.count > 0 && rec.count <= 34);
        }
        std::vector<MeldRecord> options;
        // The options are not examined. The call is made to run the claim code over the spoiled
        // record.
        judge.GetClaimOptions(hand, 7, options);
        if (HasFailure())
            FAIL() << "record " << i;
    }
}

// A further mode also needs its own wild value in the three ReadyJudge calls, which give every
// mode except 2 the suit.
INSTANTIATE_TEST_SUITE_P(WildModes, WinPropertyTest, ::testing::Values(0, 1, 2));

}  // namespace
