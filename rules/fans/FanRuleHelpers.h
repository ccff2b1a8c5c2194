// Small helpers shared by the fan predicates of both rule files.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "rules/RuleRecords.h"
#include "rules/fans/FanStats.h"

namespace FanRuleHelpers {

// The hand under test, or an empty record when the judge has none.
inline const HandRecord& HandOrEmpty(const HandRecord* pHand)
{
    static const HandRecord kEmpty{};
    return pHand ? *pHand : kEmpty;
}

// Clears the countable bytes of the fans that a holding predicate implies.
void ClearFans(std::uint8_t* countable, std::initializer_list<std::int32_t> ids);

// True when no kind outside the allowed kind indices has a tile. (Defined
// here with the next one: the predicates pass constant lists, which the
// compiler folds into a mask.)
inline bool OnlyKinds(const CFanStats& stats, std::initializer_list<std::int32_t> allowed)
{
    std::uint64_t mask = 0;
    for (const std::int32_t a : allowed) {
        if (a >= 0 && a < TileCode::kPlayingKinds)
            mask |= std::uint64_t(1) << a;
    }
    for (std::int32_t k = 0; k < TileCode::kPlayingKinds; ++k) {
        if (stats.Kind(k) != 0 && !(mask >> k & 1))
            return false;
    }
    return true;
}

// True when every number tile of the listed faces (1-9) and every honour has
// a count of 0.
inline bool NoFacesNorHonours(const CFanStats& stats, std::initializer_list<std::int32_t> faces)
{
    if (stats.HonourTiles() != 0)
        return false;
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        for (const std::int32_t f : faces) {
            if (stats.Kind(s, f - 1) > 0)
                return false;
        }
    }
    return true;
}

constexpr std::int32_t KindOf(std::int32_t suit, std::int32_t face)
{
    return suit * 9 + face - 1;
}
constexpr std::int32_t kGreenDragon = 32;
constexpr std::int32_t kWhiteDragon = 33;

}  // namespace FanRuleHelpers
