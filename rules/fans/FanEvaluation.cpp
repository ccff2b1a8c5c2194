// Scoring one decomposition of a winning hand: the fans.dat list for its
// shape and suit composition, the flag fans, the minimum points, then flower
// and wild-tile fans.
#include <algorithm>

#include "rules/MahJongJudge.h"
#include "rules/fans/FanRuleHelpers.h"

namespace {

// Sets a fan's count and keeps the total equal to the sum of count x points,
// so a fan that both the list and the driver count scores once.
void SetFanCount(FanResult& result, const FanTableEntry* table, std::int32_t id, std::int32_t count)
{
    // Only the change in count is charged: going from 1 to 3 on a 2-point fan adds 4, and setting
    // a count to 0 takes back all it had added.
    result.total += table[id].points * (count - result.counts[id]);
    result.counts[id] = count;
}

// Chooses the list column from the number of suits, honours included. One number suit gives 0, or
// 2 with honours; two or three number suits give 4, or 3 with honours; winds alone or with dragons
// give 1. For example, three suits with both winds and dragons leave one number suit, hence 2. No
// suits, or all five, give 5.
std::int32_t ColorOf(std::int32_t suitsPresent, bool winds, bool dragons)
{
    switch (suitsPresent) {
    case 1:
        return winds ? 1 : 0;
    case 2:
        if (winds && dragons)
            return 1;
        return (winds || dragons) ? 2 : 4;
    case 3:
        if (winds && dragons)
            return 2;
        return (winds || dragons) ? 3 : 4;
    case 4:
        return 3;
    default:
        return 5;
    }
}

}  // namespace

void CMahJongJudge::GetFanListKey(const FanResult& result, std::int32_t& mode, std::int32_t& colour)
{
    // Rows 0-4 are chosen by the number of pungs and rows from 5 up by the shape itself, so the
    // two never share a row. Shape 6 has a fixed column whatever its suits.
    mode = result.shapeKind >= 5 ? result.shapeKind : std::clamp<std::int32_t>(m_MeldStats.pungCount, 0, 4);
    if (result.shapeKind == 6) {
        colour = 5;
        return;
    }
    colour = ColorOf(m_WorkStats.suitsPresent, m_WorkStats.suitTiles[3] > 0, m_WorkStats.suitTiles[4] > 0);
}

// Shapes 0, 4 and 8 are counted from their groups, the rest straight from the tiles. Either way
// the results feed GetFanListKey and the fan predicates.
void CMahJongJudge::GetWinTiles(const FanResult& result, MeldStats& meldStats, JudgeStats& stats)
{
    if (result.shapeKind == 0 || result.shapeKind == 4 || result.shapeKind == 8) {
        CountMeldStats(result.melds, meldStats, stats);
        return;
    }
    // Tile shapes: the 14 tiles alone, wild tiles at the kind they stand for.
    meldStats = MeldStats{};
    stats = JudgeStats{};
    for (const TileRecord& t : result.tiles) {
        const std::int32_t kind = TileKindIndex(t.suit, t.rank);
        // Drops empty slots, flowers, seasons and invalid kinds before the suit and kind are used
        // as indexes, leaving suits 0-4 and kinds 0-33.
        if (t.code == 0 || kind >= TileCode::kPlayingKinds)
            continue;
        // The old count is compared, so only the first tile of a suit raises suitsPresent.
        if (stats.suitTiles[t.suit]++ == 0)
            ++stats.suitsPresent;
        ++stats.kindCount[kind];
    }
}

// Scores the decomposition into result and returns 0, or 1 when the total misses the hand's
// minimum. In that case the counts and total reached so far stay in result, without the fans that
// are added after the minimum test.
std::int32_t CMahJongJudge::EvaluateFans(FanResult& result)
{
    const HandRecord& hand = FanRuleHelpers::HandOrEmpty(m_pHand);
    const FanTableEntry* table = m_FanTable;

    result.total = 0;
    std::fill(std::begin(result.counts), std::end(result.counts), 0);
    // Every fan starts countable; clearing an entry during this call keeps later steps that test
    // it from counting that fan.
    std::fill(std::begin(m_Countable), std::end(m_Countable), std::uint8_t{1});
    // Fills both blocks afresh.
    GetWinTiles(result, m_MeldStats, m_WorkStats);
    // Links left from an earlier decomposition would make new pairs look already combined, so they
    // are cleared before any predicate runs.
    m_ChowLinks.Reset(result);

    std::int32_t mode = 0;
    std::int32_t colour = 0;
    GetFanListKey(result, mode, colour);
    if (mode >= 0 && mode < kFanModes && colour >= 0 && colour < kFanColors) {
        // The lists lie row by row: mode 2 with colour 3 is entry 2 * kFanColors + 3.
        for (const std::int32_t id : m_FanLists[mode * kFanColors + colour]) {
            // Ids come from a server file: anything outside the table, or a
            // fan the driver settles itself, is passed over.
            if (id < 0 || id >= kFanCount || (m_nExtraFans == 0 && id > 80) || !m_Countable[id])
                continue;
            const FanPredicate predicate = table[id].predicate;
            if (!predicate)
                continue;
            const std::int32_t n = (this->*predicate)(result);
            if (n > 0)
                SetFanCount(result, table, id, n);
        }
    }

    const std::int32_t flags = hand.winFlags;
    // The special wins come before the plain tests of 57 and 79 because they clear those entries.
    // A self-drawn win with kWinWallEnd scores 43 here and then does not gain 79 below.
    if (flags & kWinWallEnd) {
        if (flags & kWinSelfDrawn) {
            SetFanCount(result, table, 43, 1);
            m_Countable[79] = 0;
        } else {
            SetFanCount(result, table, 44, 1);
        }
    }
    if (flags & kWinOwnKong) {
        SetFanCount(result, table, 45, 1);
        m_Countable[79] = 0;
    }
    if (flags & kWinRobKong) {
        SetFanCount(result, table, 46, 1);
        m_Countable[57] = 0;
    }
    if ((flags & kWinKindExhausted) && m_Countable[57])
        SetFanCount(result, table, 57, 1);
    if ((flags & kWinSelfDrawn) && m_Countable[79])
        SetFanCount(result, table, 79, 1);

    if (m_nExtraFans == 1) {
        if (flags & kWinBankerFirst) {
            SetFanCount(result, table, 82, 1);
            // Has to precede the kWinListenFirst test, which reads this entry. Fans 79 and 55 may
            // already be counted by now, so they are set back to 0, which also takes their points
            // off the total.
            m_Countable[88] = 0;
            SetFanCount(result, table, 79, 0);
            SetFanCount(result, table, 55, 0);
        }
        if (flags & kWinFirstSelfDraw) {
            SetFanCount(result, table, 83, 1);
            SetFanCount(result, table, 79, 0);
            SetFanCount(result, table, 55, 0);
        }
        if (flags & kWinFirstDiscard)
            SetFanCount(result, table, 84, 1);
        if ((flags & kWinListenFirst) && m_Countable[88])
            SetFanCount(result, table, 88, 1);
        // Read only once 82, 83, 84 and 88 are settled; any one of them takes back fan 61.
        const bool firstTurn = result.counts[88] > 0 || result.counts[82] > 0 || result.counts[83] > 0 ||
                               result.counts[84] > 0;
        if (firstTurn && result.counts[61] > 0)
            SetFanCount(result, table, 61, 0);
        if (CheckEightImmortals(result) > 0)
            SetFanCount(result, table, 86, 1);
        if (flags & kWinClientFlag)
            SetFanCount(result, table, 87, 1);
        if (CheckHunKong(result) > 0)
            SetFanCount(result, table, 85, 1);
        if (result.shapeKind == 0 || result.shapeKind == 8) {
            if (CheckPairOf258(result) > 0)
                SetFanCount(result, table, 96, 1);
            if (m_Countable[100] && CheckTerminalPair(result) > 0)
                SetFanCount(result, table, 100, 1);
        }
    }

    // The fallback fan needs a total that is still 0, so it follows all the fans above, and it
    // comes before the minimum test so that its own points count towards it.
    if (result.total == 0)
        SetFanCount(result, table, 42, 1);
    // Flowers cannot help to reach the minimum: with minPoints 8, a total of 7 and three flowers
    // still returns 1. A total equal to the minimum passes.
    if (result.total < hand.minPoints)
        return 1;

    const std::int32_t flowers = std::clamp<std::int32_t>(hand.flowerCount, 0, kHandFlowers);
    if (flowers > 0)
        SetFanCount(result, table, 80, flowers);

    if (m_nExtraFans == 1) {
        if (m_nHunMode != 0 && CheckNoHun(result) > 0)
            SetFanCount(result, table, 92, 1);
        if (CheckDeclaredListen(result) > 0)
            SetFanCount(result, table, 95, 1);
        if (CheckFourSeasons(result) > 0)
            SetFanCount(result, table, 98, 1);
        if (CheckFourFlowers(result) > 0)
            SetFanCount(result, table, 97, 1);
        // Unlike its neighbours, this fan keeps the number returned, so it can score more than
        // once.
        const std::int32_t seasonFlowers = CheckSeasonFlower(result);
        if (seasonFlowers > 0)
            SetFanCount(result, table, 99, seasonFlowers);
    }
    return 0;
}
