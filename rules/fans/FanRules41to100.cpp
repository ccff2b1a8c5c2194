// Fan predicates 41-100, on the same terms as fans 0-40.
#include <algorithm>

#include "rules/MahJongJudge.h"
#include "rules/fans/FanGroups.h"
#include "rules/fans/FanRuleHelpers.h"
#include "rules/fans/FanSearches.h"
#include "rules/fans/FanStats.h"

using FanRuleHelpers::ClearFans;
using FanRuleHelpers::HandOrEmpty;

namespace {

bool HasFlag(const HandRecord& hand, std::int32_t flag) { return (hand.winFlags & flag) != 0; }

// The clamp keeps the loops over hand.flowers inside the array: a negative count reads as 0, and
// one above kHandFlowers stops at the last slot.
std::int32_t FlowerCount(const HandRecord& hand)
{
    return std::clamp<std::int32_t>(hand.flowerCount, 0, kHandFlowers);
}

std::int32_t FlowersOfSuit(const HandRecord& hand, std::int32_t suit)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < FlowerCount(hand); ++i) {
        if (hand.flowers[i].suit == suit)
            ++n;
    }
    return n;
}

// The pair's first tile when it is a number tile of one of the given ranks.
bool PairHasRank(const FanResult& result, std::int32_t a, std::int32_t b, std::int32_t c)
{
    const MeldRecord* pair = FanGroups::PairGroup(result);
    if (!pair || !FanGroups::IsNumberSuit(pair->tiles[0].suit))
        return false;
    // Ranks count from 0, so a 5 has rank 4. Fan 96 therefore passes 1, 4 and 7 for the faces 2, 5
    // and 8, and fan 100 passes 0 and 8, with the 8 repeated to fill the third place.
    const std::int32_t r = pair->tiles[0].rank;
    return r == a || r == b || r == c;
}

// Another decomposed chow (after the declared melds, before the pair) of the
// suit that starts at one of the given ranks.
bool OtherChowStartsAt(const FanResult& result, std::int32_t except, std::int32_t suit,
                       std::int32_t startA, std::int32_t startB)
{
    // Declared melds are skipped because they were fixed before the win and could not have taken
    // the winning tile. A caller with a single start to test passes it twice.
    for (std::int32_t g = FanGroups::DeclaredCount(result); g < FanGroups::kSetGroups; ++g) {
        const MeldRecord& group = result.melds[g];
        if (g == except || group.type != kMeldChow || group.tiles[0].suit != suit)
            continue;
        const std::int32_t start = group.tiles[0].rank;
        if (start == startA || start == startB)
            return true;
    }
    return false;
}

// Where a tile stands in a group, as the wait fans see it: a chow's edge
// (12+3 or 7+89), a chow's middle (1+3), or the pair.
enum class WaitPlace { kNone, kEdge, kMiddle, kPair };

// Compares kinds, not copies. A pung gives kNone, and so does a tile at the open end of a chow: in
// 4-5-6 the 5 gives kMiddle, while the 4 and the 6 give kNone.
WaitPlace PlaceIn(const MeldRecord& group, const TileRecord& tile)
{
    if (group.type == kMeldPair)
        return group.tiles[0].SameType(tile) ? WaitPlace::kPair : WaitPlace::kNone;
    if (group.type != kMeldChow || group.tiles[0].suit != tile.suit)
        return WaitPlace::kNone;
    const std::int32_t start = group.tiles[0].rank;
    if (tile.rank == start + 1)
        return WaitPlace::kMiddle;
    // Start 0 with rank 2 is the 3 of 1-2-3, and start 6 with rank 6 is the 7 of 7-8-9. The other
    // end of each of these chows gives kNone, because 2-3 could also be completed by a 4, and 7-8
    // by a 6.
    if ((start == 0 && tile.rank == 2) || (start == 6 && tile.rank == 6))
        return WaitPlace::kEdge;
    return WaitPlace::kNone;
}

// For a hand that waited on its winning tile's kind alone: whether the
// winning tile stands at the place. Where the tile itself stands at none,
// it may be read into any decomposed group that holds its kind there.
bool WinningTileStandsAt(const FanResult& result, const TileRecord& win, WaitPlace wanted)
{
    bool elsewhere = false;
    for (std::int32_t g = FanGroups::DeclaredCount(result); g < FanGroups::kHandGroups; ++g) {
        const MeldRecord& group = result.melds[g];
        const WaitPlace place = PlaceIn(group, win);
        if (place == WaitPlace::kNone)
            continue;
        // A match on code finds the tile itself, and its place is final whatever earlier groups
        // left in elsewhere. If the winning 3 sits in 1-2-3 and another chow 2-3-4 holds a second
        // 3, kEdge is true and kMiddle is false. The third tile is read for a chow only, since a
        // pair fills just two.
        if (group.tiles[0].code == win.code || group.tiles[1].code == win.code ||
            (group.type == kMeldChow && group.tiles[2].code == win.code))
            return place == wanted;
        elsewhere = elsewhere || place == wanted;
    }
    return elsewhere;
}

// Without the hand's waits (wild tiles in it) the winning tile's own chow
// tells the wait: 边张 and 坎张 hold when no other chow of the decomposition
// could have taken the tile.
bool EdgeWaitByGroups(const FanResult& result, const HandRecord& hand)
{
    FanGroups::WinLocation at{};
    if (!FanGroups::LocateWinningTile(result, hand.tiles[0].code, at) || result.melds[at.group].type != kMeldChow)
        return false;
    // The start of the chow that could have used the tile from its other side. A 3 closing 1-2-3
    // (rank 2, pos 2) is no edge wait beside 3-4-5, which starts at rank 2. A 7 opening 7-8-9
    // (rank 6, pos 0) is none beside 5-6-7, which starts at rank 4.
    std::int32_t otherStart = -1;
    if (at.rank == 2 && at.pos == 2)
        otherStart = 2;
    else if (at.rank == 6 && at.pos == 0)
        otherStart = 4;
    else
        return false;
    return !OtherChowStartsAt(result, at.group, at.suit, otherStart, otherStart);
}

bool ClosedWaitByGroups(const FanResult& result, const HandRecord& hand)
{
    FanGroups::WinLocation at{};
    if (!FanGroups::LocateWinningTile(result, hand.tiles[0].code, at) || result.melds[at.group].type != kMeldChow ||
        at.pos != 1 || at.rank < 1 || at.rank > 7)
        return false;
    // The tile could also have been the top of a chow starting two ranks lower, or the bottom of
    // one starting at its own rank. For a 5 in the middle of 4-5-6 (rank 4) these are 3-4-5 at
    // start 2 and 5-6-7 at start 4. For rank 1 the lower start is -1, which matches no chow.
    return !OtherChowStartsAt(result, at.group, at.suit, at.rank - 2, at.rank);
}

}  // namespace

std::int32_t CMahJongJudge::CheckMixedShiftedPungs(const FanResult&)  // 41 三色三节高
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanSearches::SuitRank found[3] = {};
    if (!FanSearches::ThreeSuitShifted(stats, true, found))
        return 0;
    // Three suits at three successive ranks also satisfy the looser search of fan 91, so that fan
    // is struck to keep the same pungs from scoring twice.
    ClearFans(m_Countable, {91});
    return 1;
}

std::int32_t CMahJongJudge::CheckChickenHand(const FanResult&) { return 0; }     // 42 无番和
std::int32_t CMahJongJudge::CheckLastTileDraw(const FanResult&) { return 0; }    // 43 妙手回春
std::int32_t CMahJongJudge::CheckLastTileClaim(const FanResult&) { return 0; }   // 44 海底捞月

std::int32_t CMahJongJudge::CheckOutWithReplacement(const FanResult&)  // 45 杠上开花
{
    if (!HasFlag(HandOrEmpty(m_pHand), kWinOwnKong))
        return 0;
    // The replacement tile after a kong is drawn by the player, so self-drawn (79) is already part
    // of this fan.
    ClearFans(m_Countable, {79});
    return 1;
}

std::int32_t CMahJongJudge::CheckRobbingTheKong(const FanResult&)  // 46 抢杠和
{
    if (!HasFlag(HandOrEmpty(m_pHand), kWinRobKong))
        return 0;
    // A tile added to an exposed pung is the fourth of its kind, so the last-tile fan (57) would
    // come with each robbed kong.
    ClearFans(m_Countable, {57});
    return 1;
}

std::int32_t CMahJongJudge::CheckAllPungs(const FanResult&) { return 1; }  // 47 碰碰和
std::int32_t CMahJongJudge::CheckHalfFlush(const FanResult&) { return 1; }  // 48 混一色

std::int32_t CMahJongJudge::CheckMixedShiftedChows(const FanResult&)  // 49 三色三步高
{
    if (!CombineThreeChowFan(49))
        return 0;
    ClearFans(m_Countable, {94});
    return 1;
}

std::int32_t CMahJongJudge::CheckAllTypes(const FanResult&) { return 1; }  // 50 五门齐

std::int32_t CMahJongJudge::CheckMeldedHand(const FanResult& result)  // 51 全求人
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    // All four sets must be declared, none of them as a concealed kong, and the win must come from
    // another player's tile.
    if (FanGroups::DeclaredCount(result) != 4 || hand.concealedKongCount != 0 || HasFlag(hand, kWinSelfDrawn))
        return 0;
    // With four sets declared only the pair is left to complete, so the single wait (78) is
    // unavoidable and adds nothing.
    ClearFans(m_Countable, {78});
    return 1;
}

std::int32_t CMahJongJudge::CheckTwoConcealedKongs(const FanResult&)  // 52 双暗杠
{
    if (HandOrEmpty(m_pHand).concealedKongCount != 2)
        return 0;
    // Two concealed kongs alone bring the total in fan 65 to two, so it would score the same sets
    // again.
    ClearFans(m_Countable, {65});
    return 1;
}

std::int32_t CMahJongJudge::CheckTwoDragonPungs(const FanResult&)  // 53 双箭刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // Suit 4 holds the dragons at ranks 0 to 2. The sum must be exactly two: one pung is left to
    // fan 58, and three do not count here.
    if (stats.Pung(4, 0) + stats.Pung(4, 1) + stats.Pung(4, 2) != 2)
        return 0;
    ClearFans(m_Countable, {58});
    return 1;
}

std::int32_t CMahJongJudge::CheckOutsideHand(const FanResult& result)  // 54 全带幺
{
    for (std::int32_t g = 0; g < FanGroups::kHandGroups; ++g) {
        const MeldRecord& group = result.melds[g];
        // A chow may carry its terminal at either end, as 7-8-9 does in its third tile, so all
        // three tiles are read. The tiles of a pung, kong or pair are alike, so the first one
        // speaks for the group.
        const std::int32_t tiles = group.type == kMeldChow ? 3 : 1;
        bool outside = false;
        for (std::int32_t p = 0; p < tiles; ++p) {
            const TileRecord& t = group.tiles[p];
            // Ranks 0 and 8 are the faces 1 and 9. A tile with code 0 never qualifies, so a group
            // left empty fails the whole hand.
            outside = outside || (t.code != 0 && (FanGroups::IsHonourSuit(t.suit) ||
                                                  (FanGroups::IsNumberSuit(t.suit) && (t.rank == 0 || t.rank == 8))));
        }
        if (!outside)
            return 0;
    }
    return 1;
}

std::int32_t CMahJongJudge::CheckFullyConcealed(const FanResult& result)  // 55 不求人
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    // The two counts are equal only when each declared meld is a concealed kong. One concealed
    // kong alone gives 1 and 1 and passes; adding a claimed chow gives 2 against 1 and fails.
    if (FanGroups::DeclaredCount(result) != hand.concealedKongCount || !HasFlag(hand, kWinSelfDrawn))
        return 0;
    // Fan 61 makes the same comparison of counts and fan 79 is the self-draw, so both are
    // contained in this fan.
    ClearFans(m_Countable, {61, 79});
    return 1;
}

std::int32_t CMahJongJudge::CheckTwoMeldedKongs(const FanResult&)  // 56 双明杠
{
    if (HandOrEmpty(m_pHand).exposedKongCount != 2)
        return 0;
    ClearFans(m_Countable, {73});
    return 1;
}

std::int32_t CMahJongJudge::CheckLastTile(const FanResult&)  // 57 和绝张
{
    return HasFlag(HandOrEmpty(m_pHand), kWinKindExhausted) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckDragonPung(const FanResult&)  // 58 箭刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    return (stats.Pung(4, 0) > 0 || stats.Pung(4, 1) > 0 || stats.Pung(4, 2) > 0) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckPrevalentWind(const FanResult&)  // 59 圈风刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t w = FanGroups::WindRank(HandOrEmpty(m_pHand).roundWindCode);
    // The test for w >= 0 comes first so that a code that yields no wind rank never reaches Pung
    // as a negative index.
    return (w >= 0 && stats.Pung(3, w) > 0) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckSeatWind(const FanResult&)  // 60 门风刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t w = FanGroups::WindRank(HandOrEmpty(m_pHand).seatWindCode);
    // Tested apart from fan 59, so one pung can earn both: when the round wind and the seat wind
    // are the same, each fan returns 1 for it.
    return (w >= 0 && stats.Pung(3, w) > 0) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckConcealedHand(const FanResult& result)  // 61 门前清
{
    return FanGroups::DeclaredCount(result) == HandOrEmpty(m_pHand).concealedKongCount ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckAllChows(const FanResult& result)  // 62 平和
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // This count takes in the pair as well, so a hand of four chows with a pair of winds or
    // dragons fails here.
    if (stats.HonourTiles() != 0)
        return 0;
    // A kong is a pung too: neither may stand among the groups.
    const std::int32_t limit = FanGroups::GroupLimit(result);
    for (std::int32_t g = 0; g < limit; ++g) {
        if (FanGroups::IsPungGroup(result.melds[g]))
            return 0;
    }
    // The honour test above has already proved what fan 75 asks for.
    ClearFans(m_Countable, {75});
    return 1;
}

std::int32_t CMahJongJudge::CheckTileHog(const FanResult&)  // 63 四归一
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const HandRecord& hand = HandOrEmpty(m_pHand);
    std::int32_t fours = 0;
    for (std::int32_t k = 0; k < TileCode::kPlayingKinds; ++k) {
        if (stats.Kind(k) >= 4)
            ++fours;
    }
    // A kong also shows up as a kind held four times, so the kongs are taken off. Two kinds at
    // four with one of them a kong give 2 - 1 = 1. The floor of 0 keeps the result from going
    // negative when the kong counts exceed the kinds found.
    return std::max<std::int32_t>(0, fours - hand.concealedKongCount - hand.exposedKongCount);
}

std::int32_t CMahJongJudge::CheckDoublePung(const FanResult&)  // 64 双同刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t n = 0;
    for (std::int32_t r = 0; r < CFanStats::kRanks; ++r) {
        // Counts ranks, not pairs of pungs: the same rank in all three suits still adds one. Pungs
        // of 5 in two suits and of 7 in two suits give 2.
        if (stats.Pung(0, r) + stats.Pung(1, r) + stats.Pung(2, r) >= 2)
            ++n;
    }
    return n;
}

std::int32_t CMahJongJudge::CheckTwoConcealedPungs(const FanResult& result)  // 65 双暗刻
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    if (FanGroups::DeclaredCount(result) >= 5)
        return hand.concealedKongCount == 2 ? 1 : 0;
    // Concealed kongs count along with the concealed pungs, so one of each makes two. The test
    // below wants exactly two, and a third such set turns the result to 0.
    const std::int32_t concealed =
        FanGroups::CountConcealedPungs(result, hand.tiles[0].code, hand.winFlags) + hand.concealedKongCount;
    return concealed == 2 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckConcealedKong(const FanResult&)  // 66 暗杠
{
    return HandOrEmpty(m_pHand).concealedKongCount == 1 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckAllSimples(const FanResult&)  // 67 断幺九
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {1, 9}))
        return 0;
    // A hand that passes holds no honours, so fan 75 would only repeat part of this one.
    ClearFans(m_Countable, {75});
    return 1;
}

std::int32_t CMahJongJudge::CheckPureDoubleChow(const FanResult&)  // 68 一般高
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t n = 0;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        for (std::int32_t r = 0; r < CFanStats::kChowStarts; ++r) {
            // Exactly two: three or four copies of one chow add nothing here.
            if (stats.Chow(s, r) == 2)
                ++n;
        }
    }
    // n is only the number of matching pairs. The result of fans 68 to 71 comes from
    // LinkChowPairs, so a change to how pairs are credited affects all four.
    return LinkChowPairs(68, n);
}

std::int32_t CMahJongJudge::CheckMixedDoubleChow(const FanResult&)  // 69 喜相逢
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t n = 0;
    for (std::int32_t r = 0; r < CFanStats::kChowStarts; ++r) {
        // A start found in all three suits is not counted, because the test wants exactly two.
        if (FanSearches::SuitsWithSetAt(stats, false, r) == 2)
            ++n;
    }
    return LinkChowPairs(69, n);
}

std::int32_t CMahJongJudge::CheckShortStraight(const FanResult&)  // 70 连六
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t n = 0;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        // The second chow starts three ranks higher, as in 2-3-4 with 5-6-7 (starts 1 and 4). The
        // loop ends at 3 because 3 + 3 = 6, the start of 7-8-9, is the last possible one.
        for (std::int32_t r = 0; r <= 3; ++r) {
            if (stats.Chow(s, r) > 0 && stats.Chow(s, r + 3) > 0)
                ++n;
        }
    }
    return LinkChowPairs(70, n);
}

std::int32_t CMahJongJudge::CheckTwoTerminalChows(const FanResult&)  // 71 老少配
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t n = 0;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        // Starts 0 and 6 are 1-2-3 and 7-8-9. Testing for presence means that a suit adds at most
        // one, even if one of the chows is there twice.
        if (stats.Chow(s, 0) > 0 && stats.Chow(s, 6) > 0)
            ++n;
    }
    return LinkChowPairs(71, n);
}

std::int32_t CMahJongJudge::CheckPungOfTerminalsOrHonors(const FanResult& result)  // 72 幺九刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const HandRecord& hand = HandOrEmpty(m_pHand);
    std::int32_t n = 0;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s)
        n += stats.Pung(s, 0) + stats.Pung(s, 8);
    // Counts the sets that begin with a wind tile (suit 3). From three upwards the wind pungs add
    // nothing, and only the pungs of 1 and 9 gathered so far are returned.
    std::int32_t windGroups = 0;
    for (std::int32_t g = 0; g < FanGroups::kSetGroups; ++g) {
        const TileRecord& t = result.melds[g].tiles[0];
        if (t.code != 0 && t.suit == 3)
            ++windGroups;
    }
    if (windGroups >= 3)
        return n;
    const std::int32_t round = FanGroups::WindRank(hand.roundWindCode);
    const std::int32_t seat = FanGroups::WindRank(hand.seatWindCode);
    for (std::int32_t w = 0; w < 4; ++w) {
        // The round and seat winds are left to fans 59 and 60, and dragon pungs to fan 58. If one
        // of the two codes gives no wind rank, it excludes none of the four winds.
        if (w != round && w != seat)
            n += stats.Pung(3, w);
    }
    return n;
}

std::int32_t CMahJongJudge::CheckMeldedKong(const FanResult&)  // 73 明杠
{
    return HandOrEmpty(m_pHand).exposedKongCount == 1 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckOneVoidedSuit(const FanResult&)  // 74 缺一门
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t empty = 0;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        if (stats.SuitTiles(s) == 0)
            ++empty;
    }
    // Two empty suits do not qualify: the hand must still use the other two.
    return empty == 1 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckNoHonors(const FanResult&)  // 75 无字
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    return stats.HonourTiles() == 0 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckEdgeWait(const FanResult& result)  // 76 边张
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    if (HasFlag(hand, kWinBankerFirst))
        return 0;
    // hand.tiles[0] must be the winning tile, as the three wait fans all read it from there. With
    // wild tiles in the hand the groups alone decide; otherwise the tile must stand at the edge
    // and the hand must have waited on nothing else. The place is tested first, so
    // WaitsOnWinningKindAlone runs only when it fits.
    const bool holds = HandHoldsWild() ? EdgeWaitByGroups(result, hand)
                                       : WinningTileStandsAt(result, hand.tiles[0], WaitPlace::kEdge) &&
                                             WaitsOnWinningKindAlone();
    if (!holds)
        return 0;
    // Only one wait fan may score for a win, so the other two are struck. Fan 77 does the same in
    // the other direction.
    ClearFans(m_Countable, {77, 78});
    return 1;
}

std::int32_t CMahJongJudge::CheckClosedWait(const FanResult& result)  // 77 坎张
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    if (HasFlag(hand, kWinBankerFirst))
        return 0;
    const bool holds = HandHoldsWild() ? ClosedWaitByGroups(result, hand)
                                       : WinningTileStandsAt(result, hand.tiles[0], WaitPlace::kMiddle) &&
                                             WaitsOnWinningKindAlone();
    if (!holds)
        return 0;
    ClearFans(m_Countable, {76, 78});
    return 1;
}

std::int32_t CMahJongJudge::CheckSingleWait(const FanResult& result)  // 78 单钓将
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    const MeldRecord* pair = FanGroups::PairGroup(result);
    const TileRecord& win = hand.tiles[0];
    if (HasFlag(hand, kWinBankerFirst) || !pair || win.code == 0)
        return 0;
    // With wild tiles present, the winning tile itself must be one of the two in the pair, matched
    // by code; another tile of its kind is not enough. Without them, the kind may be read into the
    // pair as WinningTileStandsAt allows.
    const bool holds = HandHoldsWild() ? pair->tiles[0].code == win.code || pair->tiles[1].code == win.code
                                       : WinningTileStandsAt(result, win, WaitPlace::kPair) &&
                                             WaitsOnWinningKindAlone();
    return holds ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckSelfDrawn(const FanResult&) { return 0; }  // 79 自摸

std::int32_t CMahJongJudge::CheckFourWindsFortune(const FanResult&)  // 81 四方大发财
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    for (std::int32_t r = 0; r < 4; ++r) {
        // Each wind needs exactly one pung, which fills four sets and leaves the dragon tested
        // below just the pair.
        if (stats.Pung(3, r) != 1)
            return 0;
    }
    if (stats.Kind(FanRuleHelpers::kGreenDragon) != 2)
        return 0;
    // Four wind pungs bring several of these fans with them: any round or seat wind is matched
    // (59, 60), and each group is made of honours (54).
    ClearFans(m_Countable, {0, 8, 10, 59, 60, 37, 47, 17, 54, 72});
    return 1;
}

std::int32_t CMahJongJudge::CheckHunKong(const FanResult&)  // 85 混杠
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    const std::int32_t melds = std::clamp<std::int32_t>(hand.meldCount, 0, kHandMelds);
    if (hand.exposedKongCount + hand.concealedKongCount <= 0 || melds == 0)
        return 0;
    for (std::int32_t i = 0; i < melds; ++i) {
        if (IsHunTile(hand.melds[i].tiles[0]))
            return 1;
    }
    return 0;
}

std::int32_t CMahJongJudge::CheckEightImmortals(const FanResult&)  // 86 八仙过海
{
    return HandOrEmpty(m_pHand).flowerCount == 8 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckSevenRobOne(const FanResult&) { return 0; }  // 87 七抢一

std::int32_t CMahJongJudge::CheckHunFourShiftedPungs(const FanResult&)  // 89 混四节
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanSearches::MixedFourStep(stats, true))
        return 0;
    // Four successive ranks always contain three, so fan 91 would hold as well; fan 90 strikes 94
    // for the same reason.
    ClearFans(m_Countable, {91});
    return 1;
}

std::int32_t CMahJongJudge::CheckHunFourShiftedChows(const FanResult&)  // 90 混四步
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanSearches::MixedFourStep(stats, false))
        return 0;
    ClearFans(m_Countable, {94});
    return 1;
}

std::int32_t CMahJongJudge::CheckHunShiftedPungs(const FanResult& result)  // 91 混三节
{
    // Reads results already stored for fans 41, 23 and 14, so these must be counted before this
    // fan, or the same pungs could score again.
    if (result.counts[41] > 0 || result.counts[23] > 0 || result.counts[14] > 0)
        return 0;
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t r = 0;
    return FanSearches::MixedShifted(stats, true, r) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckNoHun(const FanResult&)  // 92 无混
{
    // Without wild tiles in the game there is nothing to be without.
    if (m_nHunMode == 0)
        return 0;
    const HandRecord& hand = HandOrEmpty(m_pHand);
    // Bounds the loop to the tile array whatever tileCount holds. A count of 0 finds no wild tile
    // and returns 1.
    const std::int32_t n = std::clamp<std::int32_t>(hand.tileCount, 0, kHandTiles);
    for (std::int32_t i = 0; i < n; ++i) {
        if (IsHunTile(hand.tiles[i]))
            return 0;
    }
    return 1;
}

std::int32_t CMahJongJudge::CheckHunStraight(const FanResult&)  // 93 混龙
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // Starts 0, 3 and 6 are 1-2-3, 4-5-6 and 7-8-9. Each may come from any suit, and suits may
    // repeat, unlike in FanSearches::KnittedDragon.
    return (FanSearches::SuitsWithSetAt(stats, false, 0) > 0 && FanSearches::SuitsWithSetAt(stats, false, 3) > 0 &&
            FanSearches::SuitsWithSetAt(stats, false, 6) > 0)
               ? 1
               : 0;
}

std::int32_t CMahJongJudge::CheckHunShiftedChows(const FanResult& result)  // 94 混三步
{
    // As with fan 91, the stricter fans must be counted first: 49 or 29 already covers these
    // chows.
    if (result.counts[49] > 0 || result.counts[29] > 0)
        return 0;
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t r = 0;
    return FanSearches::MixedShifted(stats, false, r) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckDeclaredListen(const FanResult& result)  // 95 立直
{
    // No declared meld of any sort is allowed. A concealed kong, which fans 55 and 61 tolerate,
    // rules this fan out.
    return (HasFlag(HandOrEmpty(m_pHand), kWinListen) && FanGroups::DeclaredCount(result) == 0) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckPairOf258(const FanResult& result)  // 96 二五八将
{
    return PairHasRank(result, 1, 4, 7) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckFourFlowers(const FanResult&)  // 97 梅兰竹菊
{
    return FlowersOfSuit(HandOrEmpty(m_pHand), 5) == 4 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckFourSeasons(const FanResult&)  // 98 春夏秋冬
{
    return FlowersOfSuit(HandOrEmpty(m_pHand), 6) == 4 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckSeasonFlower(const FanResult&)  // 99 季花
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    const std::int32_t seat = FanGroups::WindRank(hand.seatWindCode);
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < FlowerCount(hand); ++i) {
        // The suit is not compared, so a tile of suit 5 and one of suit 6 with the seat's rank
        // give 2. The code test keeps an empty slot from matching a seat of rank 0.
        if (hand.flowers[i].code != 0 && hand.flowers[i].rank == seat)
            ++n;
    }
    return n;
}

std::int32_t CMahJongJudge::CheckTerminalPair(const FanResult& result)  // 100 么九头
{
    return PairHasRank(result, 0, 8, 8) ? 1 : 0;
}
