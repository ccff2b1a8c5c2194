// Walks over the groups of a decomposition held in a FanResult. The result
// has six group slots; a tile shape carries a group count of 14, so every walk
// here is bounded by the slots as well as by the group count.
#pragma once

#include <cstdint>

#include "rules/RuleRecords.h"

namespace FanGroups {

constexpr std::int32_t kSetGroups = 4;    // groups 0-3 are the sets
constexpr std::int32_t kHandGroups = 5;   // four sets and the pair

// Number of group slots to walk: the group count, at most the six slots.
std::int32_t GroupLimit(const FanResult& result);
// Declared (exposed) melds at the front of the groups, 0-6.
std::int32_t DeclaredCount(const FanResult& result);
// The pair: the first group of type 3 among the slots, or null.
const MeldRecord* PairGroup(const FanResult& result);

bool IsChow(const MeldRecord& group);
bool IsKong(const MeldRecord& group);
// Types 2, 4 and 5.
bool IsPungGroup(const MeldRecord& group);
// A pung or kong of a wind or of a number tile of face 1 or 9.
bool IsTerminalOrWindPung(const MeldRecord& group);
// Tiles of the group by type: 3 for chows, pungs and knitted groups, 2 for a
// pair, 4 for kongs, 0 for an empty slot.
std::int32_t TileSlots(const MeldRecord& group);
bool IsNumberSuit(std::int32_t suit);
bool IsHonourSuit(std::int32_t suit);
// Rank of a wind code (bits 4-7), or -1 when the code names no wind rank.
std::int32_t WindRank(std::int32_t windCode);

struct WinLocation {
    std::int32_t group;
    std::int32_t pos;
    std::int32_t suit;
    std::int32_t rank;
};
// Finds the winning tile by code in the five hand groups (three tiles of a
// set, two of the pair). Code 0 is never found.
bool LocateWinningTile(const FanResult& result, std::int32_t winCode, WinLocation& where);

// The concealed pungs: type-2 groups after the declared melds, up to the fifth
// group, each counted when the hand was self-drawn or the winning tile is not
// one of its three tiles.
bool IsConcealedPung(const MeldRecord& group, std::int32_t winCode, std::int32_t winFlags);
std::int32_t CountConcealedPungs(const FanResult& result, std::int32_t winCode, std::int32_t winFlags);

}  // namespace FanGroups
