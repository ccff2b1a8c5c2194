// The searches over the meld statistics that several fans share. A fan's
// predicate and its recorder run the same search, so both agree on which sets
// made the fan.
#pragma once

#include <cstdint>

#include "rules/fans/FanStats.h"

namespace FanSearches {

struct SuitRank {
    std::int32_t suit;
    std::int32_t rank;
};

// The first number suit with at least n tiles, or -1. (This and
// SuitsWithSetAt are defined here: many predicates ask them.)
inline std::int32_t FirstSuitWith(const CFanStats& stats, std::int32_t n)
{
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        if (stats.SuitTiles(s) >= n)
            return s;
    }
    return -1;
}

// Three-suit shifted sets, on pungs (三色三节高) or chows (三色三步高).
bool ThreeSuitShifted(const CFanStats& stats, bool pungs, SuitRank found[3]);

// Mixed four-step sets, on pungs (混四节) or chows (混四步).
bool MixedFourStep(const CFanStats& stats, bool pungs);

// Pure shifted chows in suit s (一色三步高): the three start ranks, step 1
// preferred over step 2 at the first start that has either.
bool PureShiftedChows(const CFanStats& stats, std::int32_t suit, std::int32_t starts[3]);

// Pure shifted pungs in suit s (一色三节高): the first rank r with pungs at
// r, r+1 and r+2.
bool PureShiftedPungs(const CFanStats& stats, std::int32_t suit, std::int32_t& rank);

// 花龙: a chow at 0 in one suit, and at 3 and 6 in the other two suits.
bool KnittedDragon(const CFanStats& stats, SuitRank found[3]);

// Three consecutive ranks r, r+1, r+2 that each have a set in some number
// suit: pungs with r in 0-6 (混三节), chows with r in 0-4 (混三步).
bool MixedShifted(const CFanStats& stats, bool pungs, std::int32_t& rank);

// The first start rank with chows in all three suits (三色三同顺), and the
// first rank with pungs in all three suits (三同刻).
bool ThreeSuitSameChows(const CFanStats& stats, std::int32_t& start);
bool ThreeSuitSamePungs(const CFanStats& stats, std::int32_t& rank);

// Number suits with a set at the rank (pungs) or start rank (chows).
inline std::int32_t SuitsWithSetAt(const CFanStats& stats, bool pungs, std::int32_t rank)
{
    std::int32_t n = 0;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        if (stats.SetAt(pungs, s, rank) > 0)
            ++n;
    }
    return n;
}

}  // namespace FanSearches
