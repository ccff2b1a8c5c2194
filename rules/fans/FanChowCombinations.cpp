// The chows that the fans of three chows and of two chows combine: a fan of
// two chows counts only where it brings in a chow not yet combined with the
// other (CChowLinks).
#include <algorithm>
#include <iterator>

#include "rules/MahJongJudge.h"
#include "rules/fans/FanSearches.h"
#include "rules/fans/FanStats.h"

// Tests one three-chow fan and, if the hand holds it, merges its chows in m_ChowLinks, so that
// LinkChowPairs will not count pairs among them afterwards. The statistics and the links must
// already belong to this decomposition. Any id without a case returns false and merges nothing.
bool CMahJongJudge::CombineThreeChowFan(std::int32_t id)
{
    const CFanStats stats(m_WorkStats, m_MeldStats);
    std::int32_t suits[3] = {};
    std::int32_t starts[3] = {};
    FanSearches::SuitRank found[3] = {};
    const std::int32_t s = FanSearches::FirstSuitWith(stats, 9);
    std::int32_t r = 0;
    bool held = false;
    switch (id) {
    case 22:  // 一色三同顺
        // Stops at the first start held exactly three times; r reaching kChowStarts means there is
        // none. A negative s skips the scan and leaves the fan unheld.
        while (s >= 0 && r < CFanStats::kChowStarts && stats.Chow(s, r) != 3)
            ++r;
        held = s >= 0 && r < CFanStats::kChowStarts;
        std::fill(std::begin(suits), std::end(suits), s);
        std::fill(std::begin(starts), std::end(starts), r);
        break;
    case 27:  // 青龙
        held = s >= 0 && stats.Chow(s, 0) > 0 && stats.Chow(s, 3) > 0 && stats.Chow(s, 6) > 0;
        std::fill(std::begin(suits), std::end(suits), s);
        // starts[0] keeps its initial 0, which gives 0, 3, 6: the chows 123, 456 and 789.
        starts[1] = 3;
        starts[2] = 6;
        break;
    case 29:  // 一色三步高
        held = s >= 0 && FanSearches::PureShiftedChows(stats, s, starts);
        std::fill(std::begin(suits), std::end(suits), s);
        break;
    case 38:  // 花龙
    case 49:  // 三色三步高
        held = id == 38 ? FanSearches::KnittedDragon(stats, found) : FanSearches::ThreeSuitShifted(stats, false, found);
        for (std::int32_t i = 0; i < 3; ++i) {
            suits[i] = found[i].suit;
            starts[i] = found[i].rank;
        }
        break;
    case 40:  // 三色三同顺
        held = FanSearches::ThreeSuitSameChows(stats, r);
        for (std::int32_t i = 0; i < 3; ++i) {
            suits[i] = i;
            starts[i] = r;
        }
        break;
    default:
        break;
    }
    // The arrays may be filled for a fan that is not held, even with a negative suit, so they are
    // used only after this test.
    if (held)
        m_ChowLinks.CombineThree(suits, starts);
    return held;
}

// Takes count as an upper bound and returns how many pairs still bring in a new chow. After fan 27
// has merged starts 0, 3 and 6, a count of 2 for fan 70 yields 0 unless a fourth chow adds a link.
// A count of 0 or less leaves groups untouched.
std::int32_t CMahJongJudge::LinkChowPairs(std::int32_t id, std::int32_t count, std::int32_t (*groups)[2])
{
    CChowLinks::Pairing pairing = CChowLinks::Pairing::kSame;
    switch (id) {
    case 68:  // 一般高
        pairing = CChowLinks::Pairing::kSame;
        break;
    case 69:  // 喜相逢
        pairing = CChowLinks::Pairing::kSameStart;
        break;
    case 70:  // 连六
        pairing = CChowLinks::Pairing::kThreeApart;
        break;
    case 71:  // 老少配
        pairing = CChowLinks::Pairing::kBothEnds;
        break;
    default:
        return 0;
    }
    return count > 0 ? m_ChowLinks.Link(pairing, count, groups) : 0;
}
