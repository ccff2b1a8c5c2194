// Small tile helpers shared by the shape attempts of the win check.
#pragma once

#include <cstdint>
#include <cstring>

#include "rules/RuleRecords.h"
#include "rules/TileCode.h"

namespace WinTiles {

constexpr int kPlayingKinds = TileCode::kPlayingKinds;  // kinds 0-33
constexpr int kGroupsPerHand = 5;                       // four groups and the pair

// Kind index 0-41 of a tile; 42 for anything else.
inline int KindOf(const TileRecord& t)
{
    static const int kBase[7] = {0, 9, 18, 27, 31, 34, 38};
    static const int kRanks[7] = {9, 9, 9, 4, 3, 4, 4};
    if (t.suit < 0 || t.suit > 6 || t.rank < 0 || t.rank >= kRanks[t.suit])
        return TileCode::kInvalidKind;
    return kBase[t.suit] + t.rank;
}

inline bool IsOrphanKind(int kind)
{
    return kind >= 27 || kind % 9 == 0 || kind % 9 == 8;
}

// Suit and rank of kind index 0-33.
inline void KindToSuitRank(int kind, std::int32_t& suit, std::int32_t& rank)
{
    if (kind < 27) {
        suit = kind / 9;
        rank = kind % 9;
    } else if (kind < 31) {
        suit = 3;
        rank = kind - 27;
    } else {
        suit = 4;
        rank = kind - 31;
    }
}

inline void AssignKind(TileRecord& t, int kind) { KindToSuitRank(kind, t.suit, t.rank); }

inline int GroupTileCount(const MeldRecord& m)
{
    switch (m.type) {
    case kMeldPair:
        return 2;
    case kMeldExposedKong:
    case kMeldConcealedKong:
        return 4;
    default:
        return 3;
    }
}

// Kind counts of the normal tiles.
inline void CountKinds(const TileRecord* tiles, int normal, int* counts)
{
    std::memset(counts, 0, sizeof(int) * kPlayingKinds);
    for (int i = 0; i < normal; ++i) {
        const int kind = KindOf(tiles[i]);
        if (kind < kPlayingKinds)
            ++counts[kind];
    }
}

// Copies of a kind in the hand's declared melds, a kong's four included.
inline int MeldCopies(const HandRecord& hand, const TileRecord& kind)
{
    int copies = 0;
    for (std::int32_t m = 0; m < hand.meldCount && m < kHandMelds; ++m) {
        const MeldRecord& meld = hand.melds[m];
        const int count = (meld.type == kMeldExposedKong || meld.type == kMeldConcealedKong) ? 4 : 3;
        for (int p = 0; p < count; ++p)
            copies += meld.tiles[p].SameType(kind) ? 1 : 0;
    }
    return copies;
}

}  // namespace WinTiles
