// Walks over the groups of a decomposition held in a FanResult. The result
// has six group slots; a tile shape carries a group count of 14, so every walk
// here is bounded by the slots as well as by the group count.
#pragma once

#include <algorithm>
#include <cstdint>

#include "rules/RuleRecords.h"

namespace FanGroups {

constexpr std::int32_t kSetGroups = 4;    // groups 0-3 are the sets
constexpr std::int32_t kHandGroups = 5;   // four sets and the pair

// Most of the small walks and tests below run inside the fan predicates,
// so they are defined here where the predicates can inline them.

// Number of group slots to walk: the group count, at most the six slots.
inline std::int32_t GroupLimit(const FanResult& result)
{
    return std::clamp<std::int32_t>(result.groupCount, 0, kHandMelds);
}
// Declared (exposed) melds at the front of the groups, 0-6.
inline std::int32_t DeclaredCount(const FanResult& result)
{
    return std::clamp<std::int32_t>(result.exposedMeldCount, 0, kHandMelds);
}
// The pair: the first group of type 3 among the slots, or null.
inline const MeldRecord* PairGroup(const FanResult& result)
{
    const std::int32_t limit = GroupLimit(result);
    for (std::int32_t i = 0; i < limit; ++i) {
        if (result.melds[i].type == kMeldPair)
            return &result.melds[i];
    }
    return nullptr;
}

inline bool IsChow(const MeldRecord& group) { return group.type == kMeldChow; }
inline bool IsKong(const MeldRecord& group)
{
    return group.type == kMeldExposedKong || group.type == kMeldConcealedKong;
}
// Types 2, 4 and 5.
inline bool IsPungGroup(const MeldRecord& group) { return group.type == kMeldPung || IsKong(group); }
inline bool IsNumberSuit(std::int32_t suit) { return suit >= 0 && suit <= 2; }
inline bool IsHonourSuit(std::int32_t suit) { return suit == 3 || suit == 4; }
// A pung or kong of a wind or of a number tile of face 1 or 9.
inline bool IsTerminalOrWindPung(const MeldRecord& group)
{
    if (!IsPungGroup(group))
        return false;
    const TileRecord& t = group.tiles[0];
    return t.suit == 3 || (IsNumberSuit(t.suit) && (t.rank == 0 || t.rank == 8));
}
// Tiles of the group by type: 3 for chows, pungs and knitted groups, 2 for a
// pair, 4 for kongs, 0 for an empty slot.
std::int32_t TileSlots(const MeldRecord& group);
// Rank of a wind code (bits 4-7), or -1 when the code names no wind rank.
inline std::int32_t WindRank(std::int32_t windCode)
{
    const std::int32_t rank = (windCode >> 4) & 0xF;
    return rank <= 3 ? rank : -1;
}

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
