// Kind counts of the concealed tiles of a hand without wild tiles, and the
// winning shapes tested on the counts alone.
//
// Each test answers exactly what the shape attempts of the win check would
// find, only without building a decomposition: the win check asks it before
// it searches, and the listen analysis asks it for every tile it might wait
// on before it scores any.
#pragma once

#include <cstdint>

#include "rules/RuleRecords.h"
#include "rules/TileCode.h"

// The number suits of a knitted hand: each suit's tiles single, at most
// three, on one residue of 147, 258 or 369 (rank mod 3) that no other suit
// takes. Fills residue[s], -1 for a suit without tiles; false when the
// tiles do not knit. `counts` holds the 34 kinds.
template <typename Count>
bool KnitNumberSuits(const Count* counts, int (&residue)[3])
{
    for (int s = 0; s < 3; ++s) {
        residue[s] = -1;
        int inSuit = 0;
        for (int r = 0; r < 9; ++r) {
            const int held = counts[s * 9 + r];
            if (held == 0)
                continue;
            if (held > 1 || ++inSuit > 3)
                return false;
            if (residue[s] < 0) {
                for (int other = 0; other < s; ++other) {
                    if (residue[other] == r % 3)
                        return false;
                }
                residue[s] = r % 3;
            } else if (residue[s] != r % 3) {
                return false;
            }
        }
    }
    return true;
}

class CKindCounts {
public:
    static constexpr int kKinds = 34;  // the playing kinds, no flowers

    CKindCounts() { Clear(); }

    void Clear();
    // Books a tile; false, and nothing booked, for a tile outside the
    // playing kinds.
    bool Add(const TileRecord& tile)
    {
        const std::int32_t kind = TileKindIndex(tile.suit, tile.rank);
        if (kind >= kKinds)
            return false;
        Add(kind);
        return true;
    }
    void Add(int kind) { ++m_Count[kind]; ++m_nSuitTiles[SuitGroup(kind)]; ++m_nTotal; }
    void Remove(int kind) { --m_Count[kind]; --m_nSuitTiles[SuitGroup(kind)]; --m_nTotal; }

    int Count(int kind) const { return m_Count[kind]; }
    int Total() const { return m_nTotal; }

    // A pair and chows and pungs for the rest.
    bool FormsPairAndSets() const;
    // Bit k set: a pair of kind k leaves the rest in chows and pungs.
    std::uint64_t PairsLeavingSets() const;
    // The tile shapes of fourteen concealed tiles, as the win check
    // admits them.
    bool FormsSevenPairs() const;
    bool FormsThirteenOrphans() const;
    bool FormsKnitted() const;
    // The three knitted sets of a knitted straight, then a pair and sets.
    bool FormsKnittedStraight() const;

    // The winning shapes of the concealed tiles beside `declaredMelds`
    // declared melds, as bits; 0 when they make none.
    enum : std::uint32_t {
        kPairAndSets = 1,
        kSevenPairs = 2,
        kThirteenOrphans = 4,
        kKnitted = 8,
        kKnittedStraight = 16,
        kAnyShape = 31,
    };
    // `pairKinds`, when given, receives PairsLeavingSets().
    std::uint32_t WinningShapes(int declaredMelds, std::uint64_t* pairKinds = nullptr) const;
    // Whether they make any: WinningShapes() != 0, asked more quickly.
    bool FormsWin(int declaredMelds) const;
    // Bit k set: one more tile of kind k makes a winning shape. Once a kind
    // of `stopAt` is found the search ends, with the kinds found so far.
    std::uint64_t CompletingKinds(int declaredMelds, std::uint64_t stopAt = 0) const;

private:
    // Knitted tiles that one knitted straight could use: the tiles on the
    // best residue of each number suit, each kind once.
    int KnittedTiles() const;
    // Kinds held an odd number of times.
    int OddKinds() const;
    // 0-2 the number suits, 3 the honours.
    static int SuitGroup(int kind) { return kind < 27 ? kind / 9 : 3; }

    std::int8_t m_Count[kKinds];
    int m_nSuitTiles[4];  // tiles per suit group
    int m_nTotal;
};
