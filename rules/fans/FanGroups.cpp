/*
 * Answers small questions about a decomposition's groups: how many tiles a group has, where the
 * winning tile sits and which pungs count as concealed. The winning tile is matched by its whole
 * code, copy bits included, so 0x122 does not match 0x121.
 */
#include "rules/fans/FanGroups.h"

namespace FanGroups {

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

bool LocateWinningTile(const FanResult& result, std::int32_t winCode, WinLocation& where)
{
    if (winCode == 0)
        return false;
    // The lowest matching group wins; where is written only on success.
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
    // A self-drawn tile came from no other player, so even the pung it completes counts.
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
    // Declared melds fill the front slots and are skipped; five or more of them leave nothing to
    // count.
    for (std::int32_t g = DeclaredCount(result); g < kHandGroups; ++g) {
        if (IsConcealedPung(result.melds[g], winCode, winFlags))
            ++n;
    }
    return n;
}

}  // namespace FanGroups
