// Generated decompositions: whatever the hand, the total is the sum of
// count x points, no single fan counts twice, and the fan-hit list adds up to
// the total with one entry per occurrence.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "tests/rules/fans/FanTestSupport.h"

namespace {

// Kinds number the 34 tiles in the order m, s, p and then the honours. Kind 12 repeated three
// times has 12 % 9 = 3, which is the digit 4, and 12 / 9 = 1, which is suit s, so the text is
// "444s". Kind 31 repeated twice takes the letter at 31 - 27 = 4 and gives "CC". Honours carry no
// suit letter.
std::string KindText(std::int32_t kind, std::int32_t repeat)
{
    std::string digits;
    if (kind < 27) {
        digits.assign(static_cast<std::size_t>(repeat), static_cast<char>('1' + kind % 9));
        return digits + "msp"[kind / 9];
    }
    return std::string(static_cast<std::size_t>(repeat), "ESWNCFP"[kind - 27]);
}

// Fans whose count may exceed 1; every other fan is counted at most once.
bool IsCountingFan(std::int32_t id)
{
    return id == 63 || id == 64 || (id >= 68 && id <= 72) || id == 80 || id == 99;
}

// Draws random hands as the text HandFixture reads. Each shape method picks its groups or tiles
// and hands them to Join, which marks the winning tile among the concealed ones. All draws come
// from one engine, so adding, removing or reordering a Pick changes the hands that follow.
class CHandGenerator {
public:
    explicit CHandGenerator(std::uint32_t seed) : m_Random(seed) {}

    // A standard decomposition as fixture text, every kind at most 4 times.
    std::string Standard()
    {
        // A hand that breaks the limit of four is dropped whole and drawn again with empty
        // counters, not repaired.
        for (;;) {
            std::int32_t used[34] = {};
            std::vector<std::string> declared;
            std::vector<std::string> concealed;
            // One hand in six gets 0 to 4 declared sets, the others 0 or 1, so most hands stay
            // largely concealed.
            const std::int32_t declaredCount = Pick(0, 5) == 0 ? Pick(0, 4) : Pick(0, 1);
            bool ok = true;
            for (std::int32_t g = 0; g < 4 && ok; ++g) {
                const bool isDeclared = g < declaredCount;
                std::string text;
                const std::int32_t kind = Pick(0, 33);
                const std::int32_t what = Pick(0, 9);
                // A chow needs two higher faces in its suit, so kind % 9 may be 6 at most, which
                // gives 789. A draw below 5 that fails this test becomes a pung.
                if (what < 5 && kind < 27 && kind % 9 <= 6) {
                    // The counting stops once a kind is over four. The counters are then
                    // incomplete, which does no harm because the hand is rejected below.
                    for (std::int32_t i = 0; i < 3; ++i)
                        ok = ok && ++used[kind + i] <= 4;
                    text = std::string{static_cast<char>('1' + kind % 9), static_cast<char>('2' + kind % 9),
                                       static_cast<char>('3' + kind % 9), "msp"[kind / 9]};
                } else if (what < 8 || !isDeclared) {
                    used[kind] += 3;
                    text = KindText(kind, 3);
                } else {
                    // Only a declared set can get here. Half of these kongs get the # of a
                    // concealed kong and keep it as their prefix; the others receive + below.
                    used[kind] += 4;
                    text = (Pick(0, 1) ? "#" : "") + KindText(kind, 4);
                }
                ok = ok && used[kind] <= 4;
                if (isDeclared)
                    declared.push_back(text[0] == '#' ? text : "+" + text);
                else
                    concealed.push_back(text);
            }
            const std::int32_t pair = Pick(0, 33);
            used[pair] += 2;
            // The pair is concealed in any case, so Join has a group to mark even after four
            // declared sets.
            concealed.push_back(KindText(pair, 2));
            // The pair is counted after the sets: beside a pung of its own kind it makes 3 + 2 =
            // 5, and the hand is drawn again.
            if (!ok || used[pair] > 4)
                continue;
            return Join(declared, concealed);
        }
    }

    // Seven pairs as fixture text (a kind may give two pairs).
    std::string SevenPairs()
    {
        for (;;) {
            std::int32_t used[34] = {};
            std::vector<std::string> pairs;
            bool ok = true;
            for (std::int32_t i = 0; i < 7; ++i) {
                const std::int32_t kind = Pick(0, 33);
                used[kind] += 2;
                // A kind drawn twice stands at 4 and stays; a third draw makes it 6 and rejects
                // the hand.
                ok = ok && used[kind] <= 4;
                pairs.push_back(KindText(kind, 2));
            }
            if (ok)
                return Join({}, pairs);
        }
    }

    // Thirteen orphans: the thirteen kinds and one of them again.
    std::string ThirteenOrphans()
    {
        std::vector<std::string> tiles = {"1m", "9m", "1s", "9s", "1p", "9p", "E", "S", "W", "N", "C", "F", "P"};
        tiles.push_back(tiles[static_cast<std::size_t>(Pick(0, 12))]);
        return Join({}, tiles);
    }

    // A knitted hand: the knitted numbers of three suits and the honours,
    // two of the sixteen left out.
    std::string Knitted()
    {
        std::vector<std::string> tiles = KnittedNumbers();
        for (const char* h : {"E", "S", "W", "N", "C", "F", "P"})
            tiles.push_back(h);
        // Nine numbers and seven honours make 16 tiles, and two removals leave 14. The upper bound
        // is read again for the second removal, when only 15 tiles remain.
        for (std::int32_t i = 0; i < 2; ++i)
            tiles.erase(tiles.begin() + Pick(0, static_cast<std::int32_t>(tiles.size()) - 1));
        return Join({}, tiles);
    }

    // A knitted straight with one more set and a pair.
    std::string KnittedStraight()
    {
        for (;;) {
            std::int32_t used[34] = {};
            std::vector<std::string> groups;
            std::vector<std::string> numbers = KnittedNumbers();
            // KnittedNumbers returns three runs of three tiles, each run in one suit, so "1m",
            // "4m", "7m" join into "147m".
            for (std::size_t i = 0; i < 9; i += 3) {
                groups.push_back(std::string{numbers[i][0], numbers[i + 1][0], numbers[i + 2][0], numbers[i][1]});
                // Uses the same numbering as KindText: 5s is 9 + 4 = 13.
                for (std::size_t k = i; k < i + 3; ++k)
                    ++used[(numbers[k][1] == 'm' ? 0 : numbers[k][1] == 's' ? 9 : 18) + numbers[k][0] - '1'];
            }
            const std::int32_t kind = Pick(0, 33);
            used[kind] += 3;
            groups.push_back(KindText(kind, 3));
            const std::int32_t pair = Pick(0, 33);
            used[pair] += 2;
            groups.push_back(KindText(pair, 2));
            // A pung of a knitted tile makes 1 + 3 = 4 and is allowed, so only a pair of the
            // pung's own kind leads to another draw.
            if (used[kind] <= 4 && used[pair] <= 4)
                return Join({}, groups);
        }
    }

    // Both ends are included, and lo must not exceed hi. The standard leaves the distribution's
    // method to the library, so one seed may give other hands under another standard library.
    std::int32_t Pick(std::int32_t lo, std::int32_t hi)
    {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(m_Random);
    }

private:
    // 147, 258 and 369 spread over the three suits in a random order.
    std::vector<std::string> KnittedNumbers()
    {
        std::string suits = "msp";
        // The shuffled order decides which suit gets which run: "psm" gives 147p, 258s and 369m.
        std::shuffle(suits.begin(), suits.end(), m_Random);
        std::vector<std::string> tiles;
        for (std::int32_t residue = 0; residue < 3; ++residue) {
            for (std::int32_t face = residue + 1; face <= 9; face += 3)
                tiles.push_back(std::string{static_cast<char>('0' + face), suits[static_cast<std::size_t>(residue)]});
        }
        return tiles;
    }

    // Marks one concealed tile as the winning tile.
    std::string Join(const std::vector<std::string>& declared, std::vector<std::string> concealed)
    {
        // Only concealed groups are candidates, and the list must not be empty. It was passed by
        // value, so the mark does not reach the caller's copy.
        std::string& group = concealed[static_cast<std::size_t>(Pick(0, static_cast<std::int32_t>(concealed.size()) - 1))];
        std::size_t tiles = 0;
        // Suit letters are lower case and honours upper case, so the S and P of the honours count
        // as tiles.
        for (const char c : group)
            tiles += c != 'm' && c != 's' && c != 'p';
        const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<std::int32_t>(tiles) - 1));
        // The star follows its tile: position 1 in "345m" gives "34*5m".
        group.insert(at + 1, "*");
        std::string text;
        for (const std::string& g : declared)
            text += g + " ";
        for (const std::string& g : concealed)
            text += g + " ";
        return text;
    }

    std::mt19937 m_Random;
};

// Each round draws a shape, a hand and its circumstances, scores it, and checks the total twice:
// against the points summed from the counts and against the recorded fan hits. An ASSERT ends the
// test at the first bad hand, whose text the trace prints.
TEST(FanPropertyTest, TotalsAndFanHitsAgreeOnGeneratedHands)
{
    CTestJudge judge;
    ASSERT_TRUE(judge.Load());
    CHandGenerator gen(20261212);
    const char* flowerTexts[] = {"", "1f", "2f 2g", "1f 2f 3f 4f", "1f 2f 3f 4f 1g 2g 3g 4g", "3g 4g 1f"};
    for (std::int32_t round = 0; round < 3000; ++round) {
        // The repeated entries are weights: 9 of 14 hands are standard, 2 are seven pairs, and the
        // other three shapes get one each.
        const std::int32_t shapes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 6, 7, 8};
        const std::int32_t shape = shapes[gen.Pick(0, 13)];
        const std::string text = shape == 5   ? gen.SevenPairs()
                                 : shape == 6 ? gen.ThirteenOrphans()
                                 : shape == 7 ? gen.Knitted()
                                 : shape == 8 ? gen.KnittedStraight()
                                              : gen.Standard();
        SCOPED_TRACE(text);
        HandFixture fx = (shape == 0 || shape == 8) ? HandFixture::Groups(text, shape) : HandFixture::Tiles(text, shape);
        // A bit survives only if all three draws have it, so each of the eleven flags is set in
        // one hand out of eight and few are set together.
        fx.Flags(gen.Pick(0, 0x7FF) & gen.Pick(0, 0x7FF) & gen.Pick(0, 0x7FF))
            .Winds(gen.Pick(0, 3), gen.Pick(0, 3))
            .Flowers(flowerTexts[gen.Pick(0, 5)])
            .MinPoints(gen.Pick(0, 3) == 0 ? gen.Pick(0, 16) : 0);
        const std::int32_t wildMode = gen.Pick(0, 2);
        judge.SetRuleFlags(gen.Pick(0, 3) == 0 ? 0 : 1, wildMode);
        judge.SetHunTile(wildMode == 1 ? 3 : 0x300);

        judge.Score(fx);
        ASSERT_EQ(fx.result.total, SumOfPoints(judge, fx.result));
        for (std::int32_t id = 0; id < kFanCountSlots; ++id) {
            ASSERT_GE(fx.result.counts[id], 0) << id;
            if (!IsCountingFan(id)) {
                ASSERT_LE(fx.result.counts[id], 1) << id;
            }
        }

        fx.FillCallerWords();
        std::vector<FanHit> hits;
        judge.RecordFanHits(fx.result, hits);
        std::int32_t points = 0;
        std::int32_t entries[kFanCount] = {};
        for (std::size_t i = 0; i < hits.size(); ++i) {
            points += hits[i].points;
            ++entries[hits[i].id];
            ASSERT_GE(hits[i].count, 0);
            ASSERT_LE(hits[i].count, 16);
            // Hits must come with the highest points first; equal points may follow each other.
            if (i > 0) {
                ASSERT_GE(hits[i - 1].points, hits[i].points) << "order at " << i;
            }
        }
        ASSERT_EQ(points, fx.result.total);
        for (std::int32_t id = 0; id < kFanCount; ++id) {
            const std::int32_t counted = fx.result.counts[id];
            // Fans 80 and 99 give a single entry however high their count, while the others give
            // one entry per occurrence: a count of 2 means one entry for 99 but two for 72.
            const std::int32_t expected = (counted == 0 || id == 80 || id == 99) ? (counted > 0 ? 1 : 0) : counted;
            ASSERT_EQ(entries[id], expected) << "fan " << id;
        }
    }
}

}  // namespace
