// Small helpers shared by the fan predicates of both rule files.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "rules/RuleRecords.h"
#include "rules/fans/FanStats.h"

namespace FanRuleHelpers {

// The hand under test, or an empty record when the judge has none.
const HandRecord& HandOrEmpty(const HandRecord* pHand);

// Clears the countable bytes of the fans that a holding predicate implies.
void ClearFans(std::uint8_t* countable, std::initializer_list<std::int32_t> ids);

// True when no kind outside the allowed kind indices has a tile.
bool OnlyKinds(const CFanStats& stats, std::initializer_list<std::int32_t> allowed);

// True when every number tile of the listed faces (1-9) and every honour has
// a count of 0.
bool NoFacesNorHonours(const CFanStats& stats, std::initializer_list<std::int32_t> faces);

constexpr std::int32_t KindOf(std::int32_t suit, std::int32_t face)
{
    return suit * 9 + face - 1;
}
constexpr std::int32_t kGreenDragon = 32;
constexpr std::int32_t kWhiteDragon = 33;

}  // namespace FanRuleHelpers
