// Generated winning hands judged under the project's fan lists, as the game
// judges them: the total is the sum of count x points, no fan counts beside
// a fan that clears it, and the listen analysis finds exactly the tiles that
// complete a hand, with the points the win check gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "rules/TileCode.h"
#include "tests/rules/fans/FanTestSupport.h"
#include "tests/rules/fans/WinningHandGenerator.h"

namespace {

// Hands per property: enough to meet every shape and colour in each run;
// raise them by hand for a longer search.
constexpr int kScoredHands = 1500;
constexpr int kListenHands = 250;

using KindCounts = std::vector<int>;

// A plain reading of the winning shapes on kind counts, written apart from
// the judge's own search: groups and a pair, and with nothing declared seven
// pairs, thirteen orphans, knitted tiles; a knitted straight with at most
// one declared meld.
bool FormsSets(KindCounts& c)
{
    int k = 0;
    while (k < 34 && c[k] == 0)
        ++k;
    if (k == 34)
        return true;
    bool found = false;
    if (c[k] >= 3) {
        c[k] -= 3;
        found = FormsSets(c);
        c[k] += 3;
    }
    if (!found && k < 27 && k % 9 <= 6 && c[k + 1] > 0 && c[k + 2] > 0) {
        --c[k], --c[k + 1], --c[k + 2];
        found = FormsSets(c);
        ++c[k], ++c[k + 1], ++c[k + 2];
    }
    return found;
}

bool FormsPairAndSets(KindCounts& c)
{
    for (int k = 0; k < 34; ++k) {
        if (c[k] < 2)
            continue;
        c[k] -= 2;
        const bool found = FormsSets(c);
        c[k] += 2;
        if (found)
            return true;
    }
    return false;
}

bool IsOrphan(int k) { return k >= 27 || k % 9 == 0 || k % 9 == 8; }

bool FormsTileShape(const KindCounts& c)
{
    bool pairs = true;
    bool orphans = true;
    bool knitted = true;
    int residue[3] = {-1, -1, -1};
    int inSuit[3] = {};
    for (int k = 0; k < 34; ++k) {
        pairs = pairs && c[k] % 2 == 0;
        orphans = orphans && (IsOrphan(k) ? (c[k] == 1 || c[k] == 2) : c[k] == 0);
        knitted = knitted && c[k] <= 1;
        if (k < 27 && c[k] > 0) {
            const int s = k / 9;
            knitted = knitted && ++inSuit[s] <= 3 && (residue[s] < 0 || residue[s] == k % 3);
            residue[s] = k % 3;
        }
    }
    for (int s = 0; s < 3; ++s) {
        for (int t = s + 1; t < 3; ++t)
            knitted = knitted && (residue[s] < 0 || residue[s] != residue[t]);
    }
    return pairs || orphans || knitted;
}

bool FormsKnittedStraight(KindCounts c)
{
    int order[3] = {0, 1, 2};
    do {
        KindCounts rest = c;
        bool held = true;
        for (int s = 0; s < 3; ++s) {
            for (int r = order[s]; r < 9; r += 3)
                held = held && rest[s * 9 + r]-- > 0;
        }
        if (held && FormsPairAndSets(rest))
            return true;
    } while (std::next_permutation(order, order + 3));
    return false;
}

bool Completes(KindCounts c, int declared)
{
    int total = 0;
    for (int n : c)
        total += n;
    if (total % 3 == 2 && FormsPairAndSets(c))
        return true;
    if (total == 14 && FormsTileShape(c))
        return true;
    return declared <= 1 && total >= 11 && FormsKnittedStraight(c);
}

int KindOfTile(const TileRecord& t) { return TileKindIndex(t.suit, t.rank); }

// Kind counts of the concealed tiles in slots [from, to) other than `skip`.
KindCounts CountsOf(const HandRecord& hand, int from, int to, int skip = -1)
{
    KindCounts c(34, 0);
    for (int i = from; i < to; ++i) {
        if (i != skip)
            ++c[static_cast<std::size_t>(KindOfTile(hand.tiles[i]))];
    }
    return c;
}

// Copies of each kind held in the declared melds.
KindCounts MeldCopies(const HandRecord& hand)
{
    KindCounts c(34, 0);
    for (int m = 0; m < hand.meldCount; ++m) {
        const MeldRecord& meld = hand.melds[m];
        const int tiles = meld.type == kMeldExposedKong || meld.type == kMeldConcealedKong ? 4 : 3;
        for (int i = 0; i < tiles; ++i)
            ++c[static_cast<std::size_t>(KindOfTile(meld.tiles[i]))];
    }
    return c;
}

class GeneratedWinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Judge.LoadProjectLists());
        m_Judge.SetRuleFlags(1, 0);
    }

    // The waits the hand in concealed counts `held` has, in kind order, with
    // the points the win check gives each: `hand` is the record to check
    // them in, its slot 0 free for the winning tile.
    std::vector<ListenWait> ExpectedWaits(HandRecord hand, const KindCounts& held)
    {
        const KindCounts melded = MeldCopies(hand);
        std::vector<ListenWait> waits;
        for (int k = 0; k < 34; ++k) {
            KindCounts c = held;
            if (c[static_cast<std::size_t>(k)] + melded[static_cast<std::size_t>(k)] >= 4)
                continue;
            ++c[static_cast<std::size_t>(k)];
            if (!Completes(c, hand.meldCount))
                continue;
            hand.tiles[0] = m_Judge.GetKindCode(k);
            FanResult result;
            EXPECT_EQ(m_Judge.CheckWin(hand, result), 0) << "kind " << k;
            waits.push_back(ListenWait{m_Judge.GetKindCode(k).code, result.total});
        }
        return waits;
    }

    static std::string Text(const std::vector<ListenWait>& waits)
    {
        std::string text;
        for (const ListenWait& w : waits)
            text += std::to_string(w.code >> 4) + ":" + std::to_string(w.points) + " ";
        return text;
    }

    static std::string Text(const HandRecord& hand)
    {
        std::string text;
        for (int m = 0; m < hand.meldCount; ++m) {
            text += "[" + std::to_string(hand.melds[m].type) + ":";
            for (const TileRecord& t : hand.melds[m].tiles)
                text += t.code != 0 ? std::to_string(t.code >> 4) + " " : "";
            text += "] ";
        }
        for (int i = 0; i < hand.tileCount; ++i)
            text += std::to_string(hand.tiles[i].code >> 4) + " ";
        return text;
    }

    CTestJudge m_Judge;
};

TEST_F(GeneratedWinsTest, TotalsAddUpAndNoFanCountsBesideOneThatClearsIt)
{
    CWinningHandGenerator gen(20261212u);
    std::set<std::int32_t> shapes;
    for (int n = 0; n < kScoredHands; ++n) {
        const HandRecord hand = gen.Next();
        SCOPED_TRACE(Text(hand));
        FanResult result;
        ASSERT_EQ(m_Judge.CheckWin(hand, result), 0);
        shapes.insert(result.shapeKind);
        ASSERT_EQ(result.total, SumOfPoints(m_Judge, result));
        for (std::int32_t id = 0; id < kFanCount; ++id) {
            if (result.counts[id] == 0)
                continue;
            for (const std::int32_t cleared : m_Judge.ClearsOf(hand, result, id))
                ASSERT_EQ(result.counts[cleared], 0) << "fan " << cleared << " counts beside fan " << id;
        }
    }
    EXPECT_EQ(shapes, (std::set<std::int32_t>{0, 5, 6, 7, 8}));
}

TEST_F(GeneratedWinsTest, ListenFindsExactlyTheTilesThatCompleteTheHand)
{
    CWinningHandGenerator gen(1234567u);
    int ready = 0;
    for (int n = 0; n < kListenHands; ++n) {
        HandRecord win = gen.Next();
        // One tile out, and now and then another one changed, so that some
        // hands are not ready at all.
        const int out = gen.Pick(0, win.tileCount - 1);
        if (gen.Pick(0, 2) == 0) {
            const int changed = gen.Pick(0, win.tileCount - 1);
            win.tiles[changed] = CWinningHandGenerator::KindTile(gen.Pick(0, 33), 9);
        }
        HandRecord waiting = win;
        int slot = 1;
        for (int i = 0; i < win.tileCount; ++i) {
            if (i != out)
                waiting.tiles[slot++] = win.tiles[i];
        }
        waiting.tiles[0] = TileRecord{};
        waiting.tileCount = win.tileCount - 1;
        SCOPED_TRACE(Text(waiting));

        const KindCounts held = CountsOf(waiting, 1, waiting.tileCount + 1);
        HandRecord checked = waiting;
        checked.tileCount = waiting.tileCount + 1;
        const std::vector<ListenWait> expected = ExpectedWaits(checked, held);

        std::vector<ListenRec> list;
        const std::int32_t code = m_Judge.AnalyzeListen(waiting, list);
        if (expected.empty()) {
            EXPECT_EQ(code, 2);
            EXPECT_TRUE(list.empty());
            continue;
        }
        ++ready;
        EXPECT_EQ(code, 0);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].discardCode, kListenNoDiscard);
        EXPECT_EQ(Text(std::vector<ListenWait>(list[0].waits, list[0].waits + list[0].count)), Text(expected));
    }
    EXPECT_GT(ready, kListenHands / 2);
}

// With a tile to discard: every discard gets exactly the waits of the hand
// it leaves.
TEST_F(GeneratedWinsTest, ListenFindsTheWaitsOfEveryDiscard)
{
    CWinningHandGenerator gen(7654321u);
    for (int n = 0; n < kListenHands / 5; ++n) {
        HandRecord hand = gen.Next();
        const int changed = gen.Pick(0, hand.tileCount - 1);
        hand.tiles[changed] = CWinningHandGenerator::KindTile(gen.Pick(0, 33), 9);
        SCOPED_TRACE(Text(hand));

        std::vector<ListenRec> list;
        m_Judge.AnalyzeListen(hand, list);
        std::size_t next = 0;
        for (int i = 0; i < hand.tileCount; ++i) {
            // The hand the discard leaves, its slot 0 free for the wait.
            HandRecord left = hand;
            int slot = 1;
            for (int j = 0; j < hand.tileCount; ++j) {
                if (j != i)
                    left.tiles[slot++] = hand.tiles[j];
            }
            const std::vector<ListenWait> expected = ExpectedWaits(left, CountsOf(hand, 0, hand.tileCount, i));
            if (expected.empty())
                continue;
            // Records come in the order of the sorted tiles: find the one of this discard's kind.
            bool found = false;
            for (const ListenRec& rec : list) {
                if ((rec.discardCode & 0xFF0) != (hand.tiles[i].code & 0xFF0))
                    continue;
                found = true;
                EXPECT_EQ(Text(std::vector<ListenWait>(rec.waits, rec.waits + rec.count)), Text(expected));
            }
            EXPECT_TRUE(found) << "discard " << (hand.tiles[i].code >> 4);
            ++next;
        }
        std::size_t records = 0;
        for (const ListenRec& rec : list)
            records += rec.count > 0 ? 1 : 0;
        EXPECT_EQ(records, next);
    }
}

}  // namespace
