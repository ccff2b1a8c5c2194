// The recorders of their own: fans whose tiles no other fan lists the same
// way. A recorder that picks a suit or a rank repeats its predicate's search,
// so the tiles are the ones that counted.
#include <algorithm>

#include "rules/MahJongJudge.h"
#include "rules/fans/FanGroups.h"
#include "rules/fans/FanHitBuilder.h"
#include "rules/fans/FanSearches.h"
#include "rules/fans/FanStats.h"

using namespace FanHitBuilder;
using FanGroups::IsPungGroup;

namespace {

// Suit 3 holds the winds. The test reads the first tile alone, so a pair of winds passes as well
// as a pung.
bool WindFirst(const MeldRecord& g, std::int32_t) { return FirstTileSuit(g, 3); }
bool PungOrKong(const MeldRecord& g, std::int32_t) { return IsPungGroup(g); }
// Unlike WindFirst, this turns down a pair of winds.
bool WindPung(const MeldRecord& g, std::int32_t) { return IsPungGroup(g) && g.tiles[0].suit == 3; }

// Suit and rank of playing kind 0-33.
TileRecord KindRecord(std::int32_t kind)
{
    // Kinds 0-26 are three suits of nine. Ranks count from 0, so kind 14 gives suit 1, rank 5,
    // which is face 6.
    if (kind < 27)
        return {0, kind / 9, kind % 9};
    // The four winds follow as suit 3: kind 29 gives rank 2.
    if (kind < 31)
        return {0, 3, kind - 27};
    // The three dragons come last as suit 4: kind 33 gives rank 2. There is no range check, so a
    // caller must stay within 0-33.
    return {0, 4, kind - 31};
}

}  // namespace

void CMahJongJudge::RecordLittleFourWinds(const FanResult& result, std::vector<FanHit>& hits)  // 8
{
    FanHit hit = NewHit(8, m_FanTable[8].points);
    // WindFirst lets the wind pair join the three wind pungs, because the predicate needs that
    // pair too. A fourth set of another suit stays out.
    AddGroupsIf(hit, result, WindFirst);
    Place(hits, hit);
}

void CMahJongJudge::RecordFourConcealedPungs(const FanResult& result, std::vector<FanHit>& hits)  // 11
{
    FanHit hit = NewHit(11, m_FanTable[11].points);
    // Concealment is not tested again: a count above 0 means the predicate has already accepted
    // all four sets, and the pair fails PungOrKong.
    AddGroupsIf(hit, result, PungOrKong);
    Place(hits, hit);
}

void CMahJongJudge::RecordPureTripleChow(const FanResult& result, std::vector<FanHit>& hits)  // 22
{
    // RecordFanHits refills both stats from this result before it calls a recorder. Without that
    // step the search would read the tallies of another hand.
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(22, m_FanTable[22].points);
    // Three chows of one suit hold nine tiles, hence the 9. A negative s means that no suit
    // qualifies.
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 9);
    std::int32_t r = 0;
    // Testing s first keeps a negative suit out of stats.Chow. The scan stops at the first start
    // held exactly three times; if there is none, r ends at kChowStarts and no group is added.
    while (s >= 0 && r < CFanStats::kChowStarts && stats.Chow(s, r) != 3)
        ++r;
    // The same chow is wanted three times, so every match is taken; AddFirstGroup would list just
    // one of them.
    if (s >= 0 && r < CFanStats::kChowStarts)
        AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsChowAt(g, s, r); });
    Place(hits, hit);
}

void CMahJongJudge::RecordPureShiftedPungs(const FanResult& result, std::vector<FanHit>& hits)  // 23
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(23, m_FanTable[23].points);
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 9);
    std::int32_t r = 0;
    // The search and its arguments are those of CheckPureShiftedPungs, so both land on the same
    // run. It sets r to the lowest rank: r = 3 records the pungs of faces 4, 5 and 6.
    if (s >= 0 && FanSearches::PureShiftedPungs(stats, s, r)) {
        AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) {
            return IsPungAt(g, s, r) || IsPungAt(g, s, r + 1) || IsPungAt(g, s, r + 2);
        });
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordPureStraight(const FanResult& result, std::vector<FanHit>& hits)  // 27
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(27, m_FanTable[27].points);
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 9);
    // Starts 0, 3 and 6 are the chows 1-2-3, 4-5-6 and 7-8-9. One group is taken per start, so a
    // fourth chow equal to one of them stays out of the hit.
    for (std::int32_t start = 0; s >= 0 && start <= 6; start += 3)
        AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsChowAt(g, s, start); });
    Place(hits, hit);
}

void CMahJongJudge::RecordPureShiftedChows(const FanResult& result, std::vector<FanHit>& hits)  // 29
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(29, m_FanTable[29].points);
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 9);
    std::int32_t starts[3] = {};
    // The starts are used as the search returns them, so nothing here depends on how far apart the
    // three chows lie.
    if (s >= 0 && FanSearches::PureShiftedChows(stats, s, starts)) {
        for (const std::int32_t start : starts)
            AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsChowAt(g, s, start); });
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordTripleEqualPungs(const FanResult& result, std::vector<FanHit>& hits)  // 31
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(31, m_FanTable[31].points);
    std::int32_t r = 0;
    // The search gives one rank shared by three suits, so the suit needs no test: r = 6 records
    // the pungs of face 7 in each suit.
    if (FanSearches::ThreeSuitSamePungs(stats, r))
        AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsNumberPungOfRank(g, r); });
    Place(hits, hit);
}

void CMahJongJudge::RecordKnittedStraight(const FanResult& result, std::vector<FanHit>& hits)  // 34
{
    FanHit hit = NewHit(34, m_FanTable[34].points);
    // A hand of shape 7 is read tile by tile instead of by group. Its predicate allows at most
    // five honours, so a hand of fourteen leaves the nine number tiles to list.
    if (result.shapeKind == 7) {
        for (const TileRecord& t : result.tiles) {
            // Code 0 marks an empty slot, which must be dropped whatever suit it carries.
            if (t.code != 0 && !FanGroups::IsHonourSuit(t.suit))
                AddCode(hit, t.code);
        }
    } else {
        // In other shapes the knitted part lies in groups of its own type, so the remaining set
        // and the pair are left out.
        AddGroupsIf(hit, result, [](const MeldRecord& g, std::int32_t) { return g.type == kMeldKnitted; });
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordBigThreeWinds(const FanResult& result, std::vector<FanHit>& hits)  // 37
{
    // The wind pungs alone: a dragon pung is no part of this fan.
    FanHit hit = NewHit(37, m_FanTable[37].points);
    AddGroupsIf(hit, result, WindPung);
    Place(hits, hit);
}

namespace {

// Adds one group for each suit and rank found, so a second copy of the same set is not listed. The
// flag chooses between pungs and chows and must agree with the search that filled the array.
void AddFirstSets(FanHit& hit, const FanResult& result, const FanSearches::SuitRank (&found)[3], bool pungs)
{
    for (const FanSearches::SuitRank& at : found) {
        AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) {
            return pungs ? IsPungAt(g, at.suit, at.rank) : IsChowAt(g, at.suit, at.rank);
        });
    }
}

}  // namespace

void CMahJongJudge::RecordMixedStraight(const FanResult& result, std::vector<FanHit>& hits)  // 38
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(38, m_FanTable[38].points);
    FanSearches::SuitRank found[3] = {};
    // The array is filled in only when the search succeeds; otherwise the hit is placed without
    // groups.
    if (FanSearches::KnittedDragon(stats, found))
        AddFirstSets(hit, result, found, false);
    Place(hits, hit);
}

void CMahJongJudge::RecordMixedTripleChow(const FanResult& result, std::vector<FanHit>& hits)  // 40
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(40, m_FanTable[40].points);
    std::int32_t r = 0;
    if (FanSearches::ThreeSuitSameChows(stats, r)) {
        // One chow is taken from each number suit at the shared start. With r = 2 these are the
        // three chows 3-4-5, and a fourth identical chow stays out.
        for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s)
            AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsChowAt(g, s, r); });
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordMixedShiftedPungs(const FanResult& result, std::vector<FanHit>& hits)  // 41
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(41, m_FanTable[41].points);
    FanSearches::SuitRank found[3] = {};
    // The flag true goes to both calls: the search looks for pungs and AddFirstSets matches pungs.
    // Changing one alone would look up pungs at the places of chows.
    if (FanSearches::ThreeSuitShifted(stats, true, found))
        AddFirstSets(hit, result, found, true);
    Place(hits, hit);
}

void CMahJongJudge::RecordMixedShiftedChows(const FanResult& result, std::vector<FanHit>& hits)  // 49
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(49, m_FanTable[49].points);
    FanSearches::SuitRank found[3] = {};
    if (FanSearches::ThreeSuitShifted(stats, false, found))
        AddFirstSets(hit, result, found, false);
    Place(hits, hit);
}

void CMahJongJudge::RecordTwoConcealedKongs(const FanResult& result, std::vector<FanHit>& hits)  // 52
{
    FanHit hit = NewHit(52, m_FanTable[52].points);
    // Both kongs belong to the fan, so all matches are taken. The type alone decides; the group's
    // position is not checked as it is for fan 66.
    AddGroupsIf(hit, result, [](const MeldRecord& g, std::int32_t) { return g.type == kMeldConcealedKong; });
    Place(hits, hit);
}

void CMahJongJudge::RecordTwoMeldedKongs(const FanResult& result, std::vector<FanHit>& hits)  // 56
{
    FanHit hit = NewHit(56, m_FanTable[56].points);
    AddGroupsIf(hit, result, [](const MeldRecord& g, std::int32_t) { return g.type == kMeldExposedKong; });
    Place(hits, hit);
}

void CMahJongJudge::RecordPrevalentWind(const FanResult& result, std::vector<FanHit>& hits)  // 59
{
    FanHit hit = NewHit(59, m_FanTable[59].points);
    const std::int32_t w = FanGroups::WindRank(result.roundWindCode);
    // The wind code has been turned into a rank of suit 3, the form that group tiles use. Matching
    // a pung keeps out a pair of the same wind.
    AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsPungAt(g, 3, w); });
    Place(hits, hit);
}

void CMahJongJudge::RecordSeatWind(const FanResult& result, std::vector<FanHit>& hits)  // 60
{
    FanHit hit = NewHit(60, m_FanTable[60].points);
    const std::int32_t w = FanGroups::WindRank(result.seatWindCode);
    // If the seat wind is also the round wind, this finds the same pung as fan 59, and each fan
    // keeps its own hit.
    AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsPungAt(g, 3, w); });
    Place(hits, hit);
}

// Makes one entry for each kind held four times without a kong, so a single hand can add several.
void CMahJongJudge::RecordTileHog(const FanResult& result, std::vector<FanHit>& hits)  // 63
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t limit = FanGroups::GroupLimit(result);
    for (std::int32_t k = 0; k < TileCode::kPlayingKinds; ++k) {
        if (stats.Kind(k) < 4)
            continue;
        const TileRecord kind = KindRecord(k);
        bool heldAsKong = false;
        for (std::int32_t g = 0; g < limit; ++g) {
            const MeldRecord& group = result.melds[g];
            // A kong also holds four tiles of its kind but does not count here. One kong of the
            // kind is enough to rule the kind out.
            heldAsKong = heldAsKong || (FanGroups::IsKong(group) && group.tiles[0].SameType(kind));
        }
        if (heldAsKong)
            continue;
        FanHit hit = NewHit(63, m_FanTable[63].points);
        // With a group count of 14 the tiles are picked from the flat list; otherwise they are
        // gathered from the groups that share the kind.
        if (result.groupCount == 14) {
            for (const TileRecord& t : result.tiles) {
                if (t.code != 0 && t.SameType(kind))
                    AddCode(hit, t.code);
            }
        } else {
            for (std::int32_t g = 0; g < limit; ++g) {
                const MeldRecord& group = result.melds[g];
                // Type 0 is an unused slot. Kongs hold other kinds at this point, and skipping
                // them keeps the tile count below at two or three.
                if (group.type == 0 || FanGroups::IsKong(group))
                    continue;
                const std::int32_t tiles = group.type == kMeldPair ? 2 : 3;
                for (std::int32_t p = 0; p < tiles; ++p) {
                    // Four tiles may be spread over several groups: a pung of face 4 gives three
                    // codes and a chow 4-5-6 gives the fourth.
                    if (group.tiles[p].code != 0 && group.tiles[p].SameType(kind))
                        AddCode(hit, group.tiles[p].code);
                }
            }
        }
        Place(hits, hit);
    }
}

void CMahJongJudge::RecordDoublePung(const FanResult& result, std::vector<FanHit>& hits)  // 64
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    for (std::int32_t r = 0; r < CFanStats::kRanks; ++r) {
        // Two suits with a pung of one rank are enough. Pungs of faces 2, 2, 5 and 5 make two
        // entries, one for each rank.
        if (stats.Pung(0, r) + stats.Pung(1, r) + stats.Pung(2, r) < 2)
            continue;
        FanHit hit = NewHit(64, m_FanTable[64].points);
        AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsNumberPungOfRank(g, r); });
        Place(hits, hit);
    }
}

void CMahJongJudge::RecordConcealedKong(const FanResult& result, std::vector<FanHit>& hits)  // 66
{
    FanHit hit = NewHit(66, m_FanTable[66].points);
    const std::int32_t declared = FanGroups::DeclaredCount(result);
    // The index is the group's place in the result, and declared melds come first. A concealed
    // kong beyond them is not recorded.
    AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t index) {
        return index < declared && g.type == kMeldConcealedKong;
    });
    Place(hits, hit);
}

// The pairs of chows a fan of two chows counted, one entry each.
void CMahJongJudge::RecordChowPairs(std::int32_t id, const FanResult& result, std::vector<FanHit>& hits)
{
    // Joining chows without closing a ring takes one link fewer than there are chows, which gives
    // the array its size.
    std::int32_t groups[CChowLinks::kMaxChows - 1][2] = {};
    // This relies on RecordFanHits having reset the chow links and combined the fans of three
    // chows. The min keeps a large count from asking for more pairs than the array holds, and the
    // loop follows the number returned.
    const std::int32_t n = LinkChowPairs(id, std::min(result.counts[id], CChowLinks::kMaxChows - 1), groups);
    for (std::int32_t i = 0; i < n; ++i) {
        FanHit hit = NewHit(id, m_FanTable[id].points);
        // The pair holds indices into result.melds, not chow starts.
        AddGroup(hit, result.melds[groups[i][0]]);
        AddGroup(hit, result.melds[groups[i][1]]);
        Place(hits, hit);
    }
}

// The fan table calls recorders with a result and a list, so fans 68 to 71 each need a wrapper
// that supplies the id.
void CMahJongJudge::RecordPureDoubleChow(const FanResult& result, std::vector<FanHit>& hits)  // 68
{
    RecordChowPairs(68, result, hits);
}

void CMahJongJudge::RecordMixedDoubleChow(const FanResult& result, std::vector<FanHit>& hits)  // 69
{
    RecordChowPairs(69, result, hits);
}

void CMahJongJudge::RecordShortStraight(const FanResult& result, std::vector<FanHit>& hits)  // 70
{
    RecordChowPairs(70, result, hits);
}

void CMahJongJudge::RecordTwoTerminalChows(const FanResult& result, std::vector<FanHit>& hits)  // 71
{
    RecordChowPairs(71, result, hits);
}

void CMahJongJudge::RecordPungOfTerminalsOrHonors(const FanResult& result, std::vector<FanHit>& hits)  // 72
{
    // Wind pungs are left out where the predicate leaves them out: with three
    // or more wind sets, and for the round and the seat wind.
    const bool windsTaken = result.counts[81] > 0 || result.counts[0] > 0 || result.counts[8] > 0 ||
                            result.counts[37] > 0 || WindGroupsAmongSets(result) >= 3;
    const std::int32_t round = FanGroups::WindRank(result.roundWindCode);
    const std::int32_t seat = FanGroups::WindRank(result.seatWindCode);
    const std::int32_t limit = FanGroups::GroupLimit(result);
    for (std::int32_t g = 0; g < limit; ++g) {
        const MeldRecord& group = result.melds[g];
        if (!FanGroups::IsTerminalOrWindPung(group))
            continue;
        const TileRecord& t = group.tiles[0];
        // Such winds belong to other fans. With round rank 0 and seat rank 2, a wind pung of rank
        // 1 or 3 still gets an entry unless windsTaken is set.
        if (t.suit == 3 && (windsTaken || t.rank == round || t.rank == seat))
            continue;
        FanHit hit = NewHit(72, m_FanTable[72].points);
        AddGroup(hit, group);
        Place(hits, hit);
    }
}

void CMahJongJudge::RecordMeldedKong(const FanResult& result, std::vector<FanHit>& hits)  // 73
{
    FanHit hit = NewHit(73, m_FanTable[73].points);
    // This fan stands for one kong, so the first is enough, while fan 56 lists both.
    AddFirstGroup(hit, result, [](const MeldRecord& g, std::int32_t) { return g.type == kMeldExposedKong; });
    Place(hits, hit);
}

void CMahJongJudge::RecordFlowerTiles(const FanResult& result, std::vector<FanHit>& hits)  // 80
{
    // One entry worth all the flowers; a count from outside cannot exceed them.
    const std::int32_t flowers = std::clamp<std::int32_t>(result.counts[80], 0, kHandFlowers);
    // The points are multiplied because all flowers share one hit: three flowers give three times
    // the table's points.
    FanHit hit = NewHit(80, m_FanTable[80].points * flowers);
    AddFlowers(hit, result, -1, -1);
    Place(hits, hit);
}

void CMahJongJudge::RecordHunKong(const FanResult& result, std::vector<FanHit>& hits)  // 85
{
    // The result's tiles carry the kind they stand for: the code tells a
    // wild tile.
    FanHit hit = NewHit(85, m_FanTable[85].points);
    AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t) {
        // The first tile's code decides for the whole kong.
        return FanGroups::IsKong(g) && IsHunCode(static_cast<std::uint32_t>(g.tiles[0].code));
    });
    Place(hits, hit);
}

void CMahJongJudge::RecordHunShiftedPungs(const FanResult& result, std::vector<FanHit>& hits)  // 91
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(91, m_FanTable[91].points);
    std::int32_t r = 0;
    if (FanSearches::MixedShifted(stats, true, r)) {
        // Suits may differ, so one pung is taken for each rank from r to r + 2. With r = 2 these
        // are faces 3, 4 and 5; a second pung of the same face is left out.
        for (std::int32_t rank = r; rank < r + 3; ++rank)
            AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) { return IsNumberPungOfRank(g, rank); });
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordHunStraight(const FanResult& result, std::vector<FanHit>& hits)  // 93
{
    FanHit hit = NewHit(93, m_FanTable[93].points);
    // No search is needed, since the starts are fixed at 0, 3 and 6 and the suits are free. The
    // first chow at each start is taken.
    for (std::int32_t start = 0; start <= 6; start += 3) {
        AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) {
            return g.type == kMeldChow && FanGroups::IsNumberSuit(g.tiles[0].suit) && g.tiles[0].rank == start;
        });
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordHunShiftedChows(const FanResult& result, std::vector<FanHit>& hits)  // 94
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    FanHit hit = NewHit(94, m_FanTable[94].points);
    std::int32_t r = 0;
    if (FanSearches::MixedShifted(stats, false, r)) {
        // Works as for fan 91, but r is the lowest chow start: r = 1 takes 2-3-4, 3-4-5 and 4-5-6
        // from whatever suits hold them.
        for (std::int32_t start = r; start < r + 3; ++start) {
            AddFirstGroup(hit, result, [&](const MeldRecord& g, std::int32_t) {
                return g.type == kMeldChow && FanGroups::IsNumberSuit(g.tiles[0].suit) && g.tiles[0].rank == start;
            });
        }
    }
    Place(hits, hit);
}

void CMahJongJudge::RecordFourFlowers(const FanResult& result, std::vector<FanHit>& hits)  // 97
{
    FanHit hit = NewHit(97, m_FanTable[97].points);
    // The 5 selects one suit of flower tiles, and -1 leaves the rank open; fan 98 does the same
    // with suit 6.
    AddFlowers(hit, result, 5, -1);
    Place(hits, hit);
}

void CMahJongJudge::RecordFourSeasons(const FanResult& result, std::vector<FanHit>& hits)  // 98
{
    FanHit hit = NewHit(98, m_FanTable[98].points);
    AddFlowers(hit, result, 6, -1);
    Place(hits, hit);
}

void CMahJongJudge::RecordSeasonFlower(const FanResult& result, std::vector<FanHit>& hits)  // 99
{
    const std::int32_t matching = std::clamp<std::int32_t>(result.counts[99], 0, kHandFlowers);
    FanHit hit = NewHit(99, m_FanTable[99].points * matching);
    const std::int32_t seat = FanGroups::WindRank(result.seatWindCode);
    // A negative rank tells AddFlowers not to filter, so without this test an unknown seat wind
    // would list all the flowers.
    if (seat >= 0)
        AddFlowers(hit, result, -1, seat);
    Place(hits, hit);
}
