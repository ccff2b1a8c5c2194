// Fan predicates 0-40. Each returns how often its fan holds (0 = not at all)
// and, when it holds, clears the countable bytes of the fans it implies.
#include "rules/MahJongJudge.h"
#include "rules/fans/FanGroups.h"
#include "rules/fans/FanRuleHelpers.h"
#include "rules/fans/FanSearches.h"
#include "rules/fans/FanStats.h"

using FanRuleHelpers::ClearFans;
using FanRuleHelpers::HandOrEmpty;
using FanRuleHelpers::KindOf;

namespace {

// The numbers come from the hand's own counters, not from the groups of the result, so both must
// describe the same hand.
std::int32_t Kongs(const HandRecord& hand)
{
    return hand.exposedKongCount + hand.concealedKongCount;
}

// Suit of the first tile of a group; -1 for an empty slot.
std::int32_t GroupSuit(const MeldRecord& group)
{
    return group.tiles[0].code != 0 ? group.tiles[0].suit : -1;
}

// Kind counts of one number suit must equal the wanted counts face by face.
bool SuitCountsAre(const CFanStats& stats, std::int32_t suit, const std::int32_t wanted[9])
{
    // Other suits are not looked at, so a caller must rule them out itself or use wanted counts
    // that add up to the whole hand.
    for (std::int32_t r = 0; r < 9; ++r) {
        if (stats.Kind(suit, r) != wanted[r])
            return false;
    }
    return true;
}

// Tests the thirteen tiles 1112345678999 plus the winning tile. A win on rank 4 wants
// 3,1,1,1,2,1,1,1,3. The counts add up to fourteen, which leaves no room for another suit.
bool NineGatesAt(const CFanStats& stats, std::int32_t suit, std::int32_t winRank)
{
    std::int32_t wanted[9] = {3, 1, 1, 1, 1, 1, 1, 1, 3};
    // A rank outside 0-8 would write past the array.
    if (winRank < 0 || winRank > 8)
        return false;
    wanted[winRank] += 1;
    return SuitCountsAre(stats, suit, wanted);
}

}  // namespace

std::int32_t CMahJongJudge::CheckBigFourWinds(const FanResult&)  // 0 大四喜
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    for (std::int32_t r = 0; r < 4; ++r) {
        // Each of the four winds needs a pung of its own; a pair is not enough.
        if (stats.Pung(3, r) != 1)
            return 0;
    }
    // The bytes are cleared after the last test, because a failing predicate must leave other fans
    // countable. Fans 8 and 37 are the smaller wind fans, and 59 and 60 would count single pungs
    // of this one again.
    ClearFans(m_Countable, {59, 60, 37, 47, 8, 72});
    return 1;
}

std::int32_t CMahJongJudge::CheckBigThreeDragons(const FanResult&)  // 1 大三元
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    for (std::int32_t r = 0; r < 3; ++r) {
        if (stats.Pung(4, r) != 1)
            return 0;
    }
    // Fan 9 needs two dragon pungs and a dragon pair, so it is the lesser form of this fan.
    ClearFans(m_Countable, {58, 53, 9});
    return 1;
}

std::int32_t CMahJongJudge::CheckAllGreen(const FanResult&)  // 2 绿一色
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // KindOf turns suit and face into a kind index: suit 1, face 2 is 9 + 2 - 1 = 10. The green
    // dragon is allowed but not required.
    if (!FanRuleHelpers::OnlyKinds(stats, {KindOf(1, 2), KindOf(1, 3), KindOf(1, 4), KindOf(1, 6),
                                           KindOf(1, 8), FanRuleHelpers::kGreenDragon}))
        return 0;
    ClearFans(m_Countable, {48});
    return 1;
}

std::int32_t CMahJongJudge::CheckNineGates(const FanResult& result)  // 3 九莲宝灯
{
    // A declared meld of any kind ends the test, even a concealed kong.
    if (FanGroups::DeclaredCount(result) != 0)
        return 0;
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // Slot 0 of the hand's tiles holds the winning tile.
    const TileRecord& win = HandOrEmpty(m_pHand).tiles[0];
    bool holds = false;
    if (IsHunTile(win)) {
        FanGroups::WinLocation where{};
        // A wild tile carries no suit or rank of its own to test, so the place it fills in the
        // result supplies them.
        if (FanGroups::LocateWinningTile(result, win.code, where)) {
            holds = FanGroups::IsNumberSuit(where.suit) && NineGatesAt(stats, where.suit, where.rank);
        } else {
            // The wild tile's stand-in is not known: test the hand's own suit
            // at every face.
            const std::int32_t suit = FanSearches::FirstSuitWith(stats, 1);
            // One fitting face is enough, and the loop stops there. A negative suit, when no
            // number suit has a tile, skips it entirely.
            for (std::int32_t r = 0; r < 9 && suit >= 0 && !holds; ++r)
                holds = NineGatesAt(stats, suit, r);
        }
    } else {
        // The suit is checked first, so an honour never reaches the face counts.
        holds = FanGroups::IsNumberSuit(win.suit) && NineGatesAt(stats, win.suit, win.rank);
    }
    if (!holds)
        return 0;
    ClearFans(m_Countable, {21, 75, 55, 61, 74, 72});
    return 1;
}

std::int32_t CMahJongJudge::CheckFourKongs(const FanResult&)  // 4 四杠
{
    // Exactly four: three kongs belong to fan 16, which is cleared here together with the fans for
    // one or two kongs.
    if (Kongs(HandOrEmpty(m_pHand)) != 4)
        return 0;
    ClearFans(m_Countable, {16, 56, 52, 66, 73, 78, 47});
    return 1;
}

std::int32_t CMahJongJudge::CheckSevenShiftedPairs(const FanResult&)  // 5 连七对
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 1);
    if (s < 0)
        return 0;
    std::int32_t r = -1;
    // Seven faces in a row out of nine can start only at rank 0, 1 or 2. Seven pairs use up all
    // fourteen tiles, so the first pair found must be the start.
    for (std::int32_t i = 0; i <= 2 && r < 0; ++i) {
        if (stats.Kind(s, i) == 2)
            r = i;
    }
    if (r < 0)
        return 0;
    // With r at most 2 the last rank read is 8. A face held four times fails, since each needs
    // exactly one pair.
    for (std::int32_t i = r + 1; i <= r + 6; ++i) {
        if (stats.Kind(s, i) != 2)
            return 0;
    }
    ClearFans(m_Countable, {21, 18, 55, 78, 61, 75});
    return 1;
}

// Tests nothing itself: the caller must have recognised the hand's shape before it asks, or any
// hand would score.
std::int32_t CMahJongJudge::CheckThirteenOrphans(const FanResult&)  // 6 十三幺
{
    ClearFans(m_Countable, {50, 55, 78, 61});
    return 1;
}

std::int32_t CMahJongJudge::CheckAllTerminals(const FanResult&)  // 7 清幺九
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // Ruling out faces 2 to 8 and the honours leaves just ones and nines.
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {2, 3, 4, 5, 6, 7, 8}))
        return 0;
    ClearFans(m_Countable, {47, 64, 75, 17, 54, 72, 100});
    return 1;
}

std::int32_t CMahJongJudge::CheckLittleFourWinds(const FanResult& result)  // 8 小四喜
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    for (std::int32_t r = 0; r < 4; ++r) {
        // Honours form no chows, so once the pair below proves to be a wind, the other three winds
        // must be sets.
        if (stats.Kind(3, r) <= 0)
            return 0;
    }
    const MeldRecord* pair = FanGroups::PairGroup(result);
    // A hand without a pair gives null, which is tested before the pair is read.
    if (!pair || pair->tiles[0].suit != 3)
        return 0;
    ClearFans(m_Countable, {37});
    return 1;
}

std::int32_t CMahJongJudge::CheckLittleThreeDragons(const FanResult& result)  // 9 小三元
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t dragonPungs = 0;
    for (std::int32_t r = 0; r < 3; ++r) {
        if (stats.Pung(4, r) > 0)
            ++dragonPungs;
    }
    const MeldRecord* pair = FanGroups::PairGroup(result);
    // The last test makes the pair the third dragon and not one that already has a pung. The null
    // test has to stay ahead of both reads of the pair.
    if (dragonPungs != 2 || !pair || pair->tiles[0].suit != 4 || stats.Pung(4, pair->tiles[0].rank) != 0)
        return 0;
    ClearFans(m_Countable, {58, 53});
    return 1;
}

// Like fan 6, this clears and returns without a test, so the caller must already know that the
// hand is all honours.
std::int32_t CMahJongJudge::CheckAllHonors(const FanResult&)  // 10 字一色
{
    ClearFans(m_Countable, {47, 17, 54, 72, 74});
    return 1;
}

std::int32_t CMahJongJudge::CheckFourConcealedPungs(const FanResult& result)  // 11 四暗刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const HandRecord& hand = HandOrEmpty(m_pHand);
    // Equal counts mean that each declared meld is a concealed kong; one exposed meld makes the
    // first number larger.
    if (stats.PungCount() != 4 || FanGroups::DeclaredCount(result) != hand.concealedKongCount)
        return 0;
    const bool selfDrawn = (hand.winFlags & kWinSelfDrawn) != 0;
    if (!selfDrawn) {
        const MeldRecord* pair = FanGroups::PairGroup(result);
        const std::int32_t win = hand.tiles[0].code;
        // On a discard the winning tile must complete the pair, because a pung finished by it
        // would not be concealed. A code of 0 is refused, as it could match an empty slot.
        if (!pair || win == 0 || (pair->tiles[0].code != win && pair->tiles[1].code != win))
            return 0;
    }
    ClearFans(m_Countable, {61, 47, 55, 32, 65});
    // A pair waited on alone still counts 单钓将 beside the four pungs; with
    // wild tiles, whose wait is not known, the pair won on a discard is
    // taken as the wait itself.
    if (!selfDrawn && HandHoldsWild())
        ClearFans(m_Countable, {78});
    return 1;
}

std::int32_t CMahJongJudge::CheckPureTerminalChows(const FanResult&)  // 12 一色双龙会
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (stats.SuitsPresent() != 1)
        return 0;
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 1);
    // Faces 1-2-3 and 7-8-9 twice each, with a pair of fives: seven faces times two make the full
    // fourteen tiles.
    static const std::int32_t kWanted[9] = {2, 2, 2, 0, 2, 0, 2, 2, 2};
    if (s < 0 || !SuitCountsAre(stats, s, kWanted))
        return 0;
    ClearFans(m_Countable, {18, 21, 75, 74, 62, 68, 71});
    return 1;
}

std::int32_t CMahJongJudge::CheckQuadrupleChow(const FanResult& result)  // 13 一色四同顺
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const TileRecord& first = result.melds[0].tiles[0];
    // The chow count is tested first. Once all four sets are chows, the first tile of group 0
    // gives a valid suit and start to look up.
    if (stats.ChowCount() != 4 || stats.Chow(first.suit, first.rank) != 4)
        return 0;
    ClearFans(m_Countable, {23, 68, 63});
    return 1;
}

std::int32_t CMahJongJudge::CheckFourPureShiftedPungs(const FanResult& result)  // 14 一色四节高
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t s = result.melds[0].tiles[0].suit;
    if (stats.PungCount() != 4 || !FanGroups::IsNumberSuit(s))
        return 0;
    std::int32_t r = 0;
    // Finds the lowest pung of the suit. The bound on r stops the scan at 9 when there is none.
    while (r < 9 && stats.Pung(s, r) == 0)
        ++r;
    // Four ranks from r must end by 8, so 5 is the last possible start: faces 6, 7, 8 and 9. This
    // also catches r = 9.
    if (r > 5)
        return 0;
    for (std::int32_t i = r; i < r + 4; ++i) {
        if (stats.Pung(s, i) <= 0)
            return 0;
    }
    ClearFans(m_Countable, {23, 22, 47});
    return 1;
}

std::int32_t CMahJongJudge::CheckFourPureShiftedChows(const FanResult& result)  // 15 一色四步高
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t s = result.melds[0].tiles[0].suit;
    if (stats.ChowCount() != 4 || !FanGroups::IsNumberSuit(s))
        return 0;
    std::int32_t r = 0;
    // Chows start at ranks 0 to 6, so a run of four can begin no later than 3.
    while (r <= 3 && stats.Chow(s, r) == 0)
        ++r;
    if (r > 3)
        return 0;
    const bool stepOne = stats.Chow(s, r + 1) == 1 && stats.Chow(s, r + 2) == 1 && stats.Chow(s, r + 3) == 1;
    // Steps of two fit just once, at starts 0, 2, 4 and 6: 1-2-3, 3-4-5, 5-6-7 and 7-8-9.
    const bool stepTwo = r == 0 && stats.Chow(s, 2) == 1 && stats.Chow(s, 4) == 1 && stats.Chow(s, 6) == 1;
    if (!stepOne && !stepTwo)
        return 0;
    ClearFans(m_Countable, {29, 70, 71});
    return 1;
}

std::int32_t CMahJongJudge::CheckThreeKongs(const FanResult&)  // 16 三杠
{
    if (Kongs(HandOrEmpty(m_pHand)) != 3)
        return 0;
    ClearFans(m_Countable, {56, 52, 73, 66});
    return 1;
}

std::int32_t CMahJongJudge::CheckAllTerminalsAndHonors(const FanResult&)  // 17 混幺九
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        // Ranks 1 to 7 are faces 2 to 8. Honours are not looked at, so they are allowed but not
        // demanded.
        for (std::int32_t r = 1; r <= 7; ++r) {
            if (stats.Kind(s, r) > 0)
                return 0;
        }
    }
    ClearFans(m_Countable, {47, 72, 54});
    return 1;
}

std::int32_t CMahJongJudge::CheckSevenPairs(const FanResult&)  // 18 七小对
{
    ClearFans(m_Countable, {61, 55, 78});
    return 1;
}

std::int32_t CMahJongJudge::CheckGreaterHonorsKnitted(const FanResult& result)  // 19 七星不靠
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // All seven honours must be there; with fewer, the shape can still hold fan 33, which is
    // cleared here.
    if (result.shapeKind != 7 || stats.HonourTiles() != 7)
        return 0;
    ClearFans(m_Countable, {61, 55, 78, 50, 33});
    return 1;
}

std::int32_t CMahJongJudge::CheckAllEvenPungs(const FanResult& result)  // 20 全双刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (stats.PungCount() != 4)
        return 0;
    // Only number tiles have even faces: an honour pung of odd rank is not one.
    for (std::int32_t g = 0; g < FanGroups::kHandGroups; ++g) {
        const TileRecord& t = result.melds[g].tiles[0];
        // Ranks count from 0, so an odd rank is an even face: rank 1 is face 2. The loop includes
        // the pair, which the pung count does not cover.
        if (!FanGroups::IsNumberSuit(t.suit) || t.rank % 2 != 1)
            return 0;
    }
    ClearFans(m_Countable, {47, 67, 75});
    return 1;
}

std::int32_t CMahJongJudge::CheckFullFlush(const FanResult&)  // 21 清一色
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (stats.SuitsPresent() != 1)
        return 0;
    ClearFans(m_Countable, {74, 75});
    return 1;
}

std::int32_t CMahJongJudge::CheckPureTripleChow(const FanResult&)  // 22 一色三同顺
{
    // The shared call goes through the chow links, which keep track of chows that are already
    // combined. RecordFanHits repeats it for each counted fan of three chows before the pairs are
    // recorded.
    return CombineThreeChowFan(22) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckPureShiftedPungs(const FanResult&)  // 23 一色三节高
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 9);
    std::int32_t r = 0;
    // Testing s first keeps a negative suit out of the search.
    return (s >= 0 && FanSearches::PureShiftedPungs(stats, s, r)) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckUpperTiles(const FanResult&)  // 24 全大
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {1, 2, 3, 4, 5, 6}))
        return 0;
    // Fan 35 allows faces 6 to 9, so each hand of faces 7 to 9 would meet it as well.
    ClearFans(m_Countable, {35, 75});
    return 1;
}

std::int32_t CMahJongJudge::CheckMiddleTiles(const FanResult&)  // 25 全中
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {1, 2, 3, 7, 8, 9}))
        return 0;
    ClearFans(m_Countable, {67, 75});
    return 1;
}

std::int32_t CMahJongJudge::CheckLowerTiles(const FanResult&)  // 26 全小
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {4, 5, 6, 7, 8, 9}))
        return 0;
    ClearFans(m_Countable, {36, 75});
    return 1;
}

std::int32_t CMahJongJudge::CheckPureStraight(const FanResult&)  // 27 青龙
{
    if (!CombineThreeChowFan(27))
        return 0;
    // Fan 93 asks for the same three starts in any suits, so a straight in one suit would meet it
    // again.
    ClearFans(m_Countable, {70, 71, 93});
    return 1;
}

std::int32_t CMahJongJudge::CheckThreeSuitedTerminalChows(const FanResult& result)  // 28 三色双龙会
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    const MeldRecord* pair = FanGroups::PairGroup(result);
    if (stats.ChowCount() != 4 || !pair)
        return 0;
    const std::int32_t p = pair->tiles[0].suit;
    // Rank 4 is face 5. Two tiles in the pair's suit means that the suit holds nothing else.
    if (!FanGroups::IsNumberSuit(p) || pair->tiles[0].rank != 4 || stats.SuitTiles(p) != 2)
        return 0;
    for (std::int32_t t = 0; t < CFanStats::kNumberSuits; ++t) {
        // Each of the other two suits needs 1-2-3 and 7-8-9 once: six tiles, six tiles and the
        // pair make fourteen.
        if (t != p && (stats.Chow(t, 0) != 1 || stats.Chow(t, 6) != 1))
            return 0;
    }
    ClearFans(m_Countable, {69, 71, 75, 62});
    return 1;
}

std::int32_t CMahJongJudge::CheckPureShiftedChows(const FanResult&)  // 29 一色三步高
{
    return CombineThreeChowFan(29) ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckAllFives(const FanResult& result)  // 30 全带五
{
    for (std::int32_t g = 0; g < FanGroups::kHandGroups; ++g) {
        const MeldRecord& group = result.melds[g];
        bool five = false;
        // All slots of the group are read, so the code test is needed to pass over those that a
        // pair or chow leaves empty.
        for (const TileRecord& t : group.tiles)
            five = five || (t.code != 0 && FanGroups::IsNumberSuit(t.suit) && t.rank == 4);
        if (!five)
            return 0;
    }
    ClearFans(m_Countable, {67, 75});
    return 1;
}

std::int32_t CMahJongJudge::CheckTripleEqualPungs(const FanResult&)  // 31 三同刻
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t r = 0;
    if (!FanSearches::ThreeSuitSamePungs(stats, r))
        return 0;
    ClearFans(m_Countable, {64});
    return 1;
}

std::int32_t CMahJongJudge::CheckThreeConcealedPungs(const FanResult& result)  // 32 三暗刻
{
    const HandRecord& hand = HandOrEmpty(m_pHand);
    // Pungs in the hand and concealed kongs are counted apart and added: two pungs and one kong
    // reach the three required. Four also pass here, but fan 11 clears this fan.
    const std::int32_t concealed =
        FanGroups::CountConcealedPungs(result, hand.tiles[0].code, hand.winFlags) + hand.concealedKongCount;
    if (concealed < 3)
        return 0;
    ClearFans(m_Countable, {65});
    return 1;
}

std::int32_t CMahJongJudge::CheckLesserHonorsKnitted(const FanResult&)  // 33 全不靠
{
    ClearFans(m_Countable, {50, 55, 78, 61});
    return 1;
}

std::int32_t CMahJongJudge::CheckKnittedStraight(const FanResult& result)  // 34 组合龙
{
    // Other shapes are accepted without a test, so the caller must have found the knitted part
    // already.
    if (result.shapeKind != 7)
        return 1;
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // The straight takes nine of the fourteen tiles, which leaves room for five honours; with six
    // or seven a number tile is missing.
    return stats.HonourTiles() <= 5 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckUpperFour(const FanResult&)  // 35 大于五
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {1, 2, 3, 4, 5}))
        return 0;
    ClearFans(m_Countable, {75});
    return 1;
}

std::int32_t CMahJongJudge::CheckLowerFour(const FanResult&)  // 36 小于五
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    if (!FanRuleHelpers::NoFacesNorHonours(stats, {5, 6, 7, 8, 9}))
        return 0;
    ClearFans(m_Countable, {75});
    return 1;
}

std::int32_t CMahJongJudge::CheckBigThreeWinds(const FanResult& result)  // 37 三风刻
{
    std::int32_t winds = 0;
    // The loop covers the set slots alone, so a pair of winds does not count as a third set.
    for (std::int32_t g = 0; g < FanGroups::kSetGroups; ++g) {
        if (GroupSuit(result.melds[g]) == 3)
            ++winds;
    }
    return winds == 3 ? 1 : 0;
}

std::int32_t CMahJongJudge::CheckMixedStraight(const FanResult&)  // 38 花龙
{
    if (!CombineThreeChowFan(38))
        return 0;
    ClearFans(m_Countable, {93});
    return 1;
}

std::int32_t CMahJongJudge::CheckReversibleTiles(const FanResult&)  // 39 推不倒
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    // Suit 0 is absent from the list, so a single tile of it fails the test. Of the honours, the
    // white dragon alone is allowed.
    if (!FanRuleHelpers::OnlyKinds(stats, {KindOf(1, 2), KindOf(1, 4), KindOf(1, 5), KindOf(1, 6),
                                           KindOf(1, 8), KindOf(1, 9), KindOf(2, 1), KindOf(2, 2),
                                           KindOf(2, 3), KindOf(2, 4), KindOf(2, 5), KindOf(2, 8),
                                           KindOf(2, 9), FanRuleHelpers::kWhiteDragon}))
        return 0;
    ClearFans(m_Countable, {74});
    return 1;
}

std::int32_t CMahJongJudge::CheckMixedTripleChow(const FanResult&)  // 40 三色三同顺
{
    return CombineThreeChowFan(40) ? 1 : 0;
}
