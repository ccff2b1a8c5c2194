// Statistics blocks that the judge fills before the fan predicates run.
#pragma once

#include <cstdint>

// 99 words. Wild tiles count only in wildCount.
struct JudgeStats {
    std::int32_t wildCount;          // word 0
    std::int32_t suitsPresent;       // 1: distinct suits 0-4, tiles and exposed melds
    std::int32_t suitTiles[5];       // 2-6: a meld adds 3
    std::int32_t kindCount[42];      // 7-48: chow +1 per kind, pung +3, kong +4
    std::int32_t tileSuitsPresent;   // 49: tiles only
    std::int32_t tileSuitTiles[5];   // 50-54
    std::int32_t tileKinds;          // 55: distinct kinds, tiles only
    std::int32_t tileKindCount[42];  // 56-97
    std::int32_t noExposedChow;      // 98: 1 unless an exposed chow exists
};

// 68 words, from the groups of a standard decomposition.
struct MeldStats {
    std::int32_t chowCount;
    std::int32_t pungCount;    // pungs and kongs
    std::int32_t chow[3][7];   // number suit, lowest rank
    std::int32_t pung[5][9];   // suit, rank
};

static_assert(sizeof(JudgeStats) == 99 * 4, "JudgeStats layout");
static_assert(sizeof(MeldStats) == 68 * 4, "MeldStats layout");
