#include "rules/fans/FanGroups.h"

#include <algorithm>

namespace FanGroups {

std::int32_t GroupLimit(const FanResult& result)
{
    return std::clamp<std::int32_t>(result.groupCount, 0, kHandMelds);
}

std::int32_t DeclaredCount(const FanResult& result)
{
    return std::clamp<std::int32_t>(result.exposedMeldCount, 0, kHandMelds);
}

const MeldRecord* PairGroup(const FanResult& result)
{
    const std::int32_t limit = GroupLimit(result);
    for (std::int32_t i = 0; i < limit; ++i) {
        if (result.melds[i].type == kMeldPair)
            return &result.melds[i];
    }
    return nullptr;
}

bool IsChow(const MeldRecord& group) { return group.type == kMeldChow; }

bool IsKong(const MeldRecord& group)
{
    return group.type == kMeldExposedKong || group.type == kMeldConcealedKong;
}

bool IsPungGroup(const MeldRecord& group) { return group.type == kMeldPung || IsKong(group); }

bool IsNumberSuit(std::int32_t suit) { return suit >= 0 && suit <= 2; }

bool IsHonourSuit(std::int32_t suit) { return suit == 3 || suit == 4; }

bool IsTerminalOrWindPung(const MeldRecord& group)
{
    if (!IsPungGroup(group))
        return false;
    const TileRecord& t = group.tiles[0];
    return t.suit == 3 || (IsNumberSuit(t.suit) && (t.rank == 0 || t.rank == 8));
}

std::int32_t TileSlots(const MeldRecord& group)
{
    switch (group.type) {
    case kMeldChow:
    case kMeldPung:
    case kMeldKnitted:
    case kMeldWildGroup:
        return 3;
    case kMeldPair:
        return 2;
    case kMeldExposedKong:
    case kMeldConcealedKong:
        return 4;
    default:
        return 0;
    }
}

std::int32_t WindRank(std::int32_t windCode)
{
    const std::int32_t rank = (windCode >> 4) & 0xF;
    return rank <= 3 ? rank : -1;
}

bool LocateWinningTile(const FanResult& result, std::int32_t winCode, WinLocation& where)
{
    if (winCode == 0)
        return false;
    for (std::int32_t g = 0; g < kHandGroups; ++g) {
        const MeldRecord& group = result.melds[g];
        const std::int32_t tiles = group.type == kMeldPair ? 2 : 3;
        for (std::int32_t p = 0; p < tiles; ++p) {
            if (group.tiles[p].code == winCode) {
                where = {g, p, group.tiles[p].suit, group.tiles[p].rank};
                return true;
            }
        }
    }
    return false;
}

bool IsConcealedPung(const MeldRecord& group, std::int32_t winCode, std::int32_t winFlags)
{
    if (group.type != kMeldPung)
        return false;
    if (winFlags & kWinSelfDrawn)
        return true;
    for (std::int32_t p = 0; p < 3; ++p) {
        if (group.tiles[p].code == winCode)
            return false;
    }
    return true;
}

std::int32_t CountConcealedPungs(const FanResult& result, std::int32_t winCode, std::int32_t winFlags)
{
    std::int32_t n = 0;
    for (std::int32_t g = DeclaredCount(result); g < kHandGroups; ++g) {
        if (IsConcealedPung(result.melds[g], winCode, winFlags))
            ++n;
    }
    return n;
}

}  // namespace FanGroups
