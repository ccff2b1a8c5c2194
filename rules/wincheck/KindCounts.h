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

class CKindCounts {
public:
    static constexpr int kKinds = 34;  // the playing kinds, no flowers

    CKindCounts() { Clear(); }

    void Clear();
    // Books a tile; false, and nothing booked, for a tile outside the
    // playing kinds.
    bool Add(const TileRecord& tile);
    void Add(int kind) { ++m_count[kind]; ++m_nTotal; }
    void Remove(int kind) { --m_count[kind]; --m_nTotal; }

    int Count(int kind) const { return m_count[kind]; }
    int Total() const { return m_nTotal; }

    // Every tile in chows and pungs.
    bool FormsSets() const;
    // A pair and chows and pungs for the rest.
    bool FormsPairAndSets() const;
    // The tile shapes of fourteen concealed tiles, as the win check
    // admits them.
    bool FormsSevenPairs() const;
    bool FormsThirteenOrphans() const;
    bool FormsKnitted() const;
    // The three knitted sets of a knitted straight, then a pair and sets.
    bool FormsKnittedStraight() const;

    // Any winning shape of concealed tiles beside `declaredMelds` declared
    // melds.
    bool FormsWin(int declaredMelds) const;

private:
    std::int8_t m_count[kKinds];
    int m_nTotal;
};
