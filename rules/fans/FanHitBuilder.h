// Building fan hits: a zeroed hit with its fan's points, the codes of the
// groups that made the fan (at most 16), and its place in the list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/RuleRecords.h"
#include "rules/fans/FanGroups.h"

namespace FanHitBuilder {

constexpr std::int32_t kMaxCodes = 16;

inline std::int32_t CopyGroupCodes(const MeldRecord& group, std::int32_t* codes)
{
    std::int32_t n = 0;
    while (n < 4 && group.tiles[n].code != 0) {
        codes[n] = group.tiles[n].code;
        ++n;
    }
    return n;
}

inline void InsertByPoints(std::vector<FanHit>& hits, const FanHit& hit)
{
    const auto at = std::find_if(hits.begin(), hits.end(),
                                 [&](const FanHit& h) { return h.points < hit.points; });
    hits.insert(at, hit);
}

// Fans 80-95 and 99 go in by points; the others are appended, which keeps the
// list ordered because they are recorded in id order.
inline void Place(std::vector<FanHit>& hits, const FanHit& hit)
{
    if ((hit.id >= 80 && hit.id <= 95) || hit.id == 99)
        InsertByPoints(hits, hit);
    else
        hits.push_back(hit);
}

inline void AddCode(FanHit& hit, std::int32_t code)
{
    if (hit.count < kMaxCodes)
        hit.codes[hit.count++] = code;
}

inline void AddGroup(FanHit& hit, const MeldRecord& group)
{
    std::int32_t codes[4] = {};
    const std::int32_t n = CopyGroupCodes(group, codes);
    for (std::int32_t i = 0; i < n; ++i)
        AddCode(hit, codes[i]);
}

// Every group that passes the test.
template <class Test>
inline void AddGroupsIf(FanHit& hit, const FanResult& result, Test test)
{
    const std::int32_t limit = FanGroups::GroupLimit(result);
    for (std::int32_t g = 0; g < limit; ++g) {
        const MeldRecord& group = result.melds[g];
        if (group.type != 0 && test(group, g))
            AddGroup(hit, group);
    }
}

// The lowest-numbered group that passes the test.
template <class Test>
inline void AddFirstGroup(FanHit& hit, const FanResult& result, Test test)
{
    const std::int32_t limit = FanGroups::GroupLimit(result);
    for (std::int32_t g = 0; g < limit; ++g) {
        const MeldRecord& group = result.melds[g];
        if (group.type != 0 && test(group, g)) {
            AddGroup(hit, group);
            return;
        }
    }
}

inline bool IsChowAt(const MeldRecord& group, std::int32_t suit, std::int32_t start)
{
    return group.type == kMeldChow && group.tiles[0].suit == suit && group.tiles[0].rank == start;
}

inline bool IsPungAt(const MeldRecord& group, std::int32_t suit, std::int32_t rank)
{
    return FanGroups::IsPungGroup(group) && group.tiles[0].suit == suit && group.tiles[0].rank == rank;
}

inline bool IsNumberPungOfRank(const MeldRecord& group, std::int32_t rank)
{
    return FanGroups::IsPungGroup(group) && FanGroups::IsNumberSuit(group.tiles[0].suit) &&
           group.tiles[0].rank == rank;
}

inline bool FirstTileSuit(const MeldRecord& group, std::int32_t suit)
{
    return group.tiles[0].code != 0 && group.tiles[0].suit == suit;
}

inline std::int32_t WindGroupsAmongSets(const FanResult& result)
{
    std::int32_t n = 0;
    for (std::int32_t g = 0; g < FanGroups::kSetGroups; ++g) {
        if (FirstTileSuit(result.melds[g], 3))
            ++n;
    }
    return n;
}

inline void AddFlowers(FanHit& hit, const FanResult& result, std::int32_t suit, std::int32_t rank)
{
    const std::int32_t n = std::clamp<std::int32_t>(result.flowerCount, 0, kHandFlowers);
    for (std::int32_t i = 0; i < n; ++i) {
        const TileRecord& f = result.flowers[i];
        if (f.code != 0 && (suit < 0 || f.suit == suit) && (rank < 0 || f.rank == rank))
            AddCode(hit, f.code);
    }
}

// A zeroed hit of the fan with its table points.
inline FanHit NewHit(std::int32_t id, std::int32_t points)
{
    FanHit hit{};
    hit.id = id;
    hit.points = points;
    return hit;
}

}  // namespace FanHitBuilder
