// Work areas of the win check: the meld tree and the set of decompositions
// already scored. Each thread keeps one set for all its checks, so a check
// neither allocates nor clears large arrays.
#pragma once

#include <cstdint>

#include "rules/wincheck/DecompositionSet.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/MeldTree.h"

class CWinScratch {
public:
    // A win check searches hands with up to four wild tiles completely.
    // With more, the readings multiply beyond any useful wait, so a check
    // scores at most kCheckLimit candidates and keeps the best of them. The
    // listen analysis sets its own limit for each check it runs.
    static constexpr int kFullSearchWild = 4;
    static constexpr std::int32_t kCheckLimit = 20000;

    CMeldTree tree;
    CDecompositionSet seen;
    std::int32_t winCode = 0;      // code of the hand's slot-0 tile
    std::int32_t evaluations = 0;  // fan evaluations made by this check
    std::int32_t limit = 0;        // most evaluations of this check, 0 = no limit
    std::int32_t listenLimit = 0;  // the limit the listen analysis asks for, 0 = none
    // The standard attempt in progress scores one decomposition alone, so
    // no repeat can come and the set of scored ones is not consulted.
    bool singleReading = false;

    // The kinds the hand of this check waited on before its winning tile
    // (bit k for kind k), worked out when a wait fan first asks; when it
    // waited on another kind beside the winning one, only some of them.
    bool waitsKnown = false;
    std::uint64_t waits = 0;
    bool holdsWild = false;  // a tile of the hand is wild
    // The kind counts of the hand's tiles, when it holds no wild tile.
    bool handCountsKnown = false;
    CKindCounts handCounts;
    // The waits the listen analysis knows for the checks of one discard.
    bool listenWaitsKnown = false;
    std::uint64_t listenWaits = 0;

    // The area of the calling thread; one check at a time runs on a thread.
    static CWinScratch& ForThisThread();

    // Readies the area for a new check of a hand with `wild` wild tiles.
    void Begin(std::int32_t code, int wild)
    {
        tree.Reset();
        seen.Clear();
        winCode = code;
        evaluations = 0;
        singleReading = false;
        if (listenLimit > 0)
            limit = listenLimit;
        else
            limit = wild <= kFullSearchWild ? 0 : kCheckLimit;
        holdsWild = wild > 0;
        waitsKnown = listenWaitsKnown;
        waits = listenWaits;
        handCountsKnown = false;
    }
    bool Exhausted() const { return limit > 0 && evaluations >= limit; }
};

// Installs a scratch area in the judge for the length of a scope.
class CWinScratchScope {
public:
    CWinScratchScope(CWinScratch*& slot, CWinScratch* scratch) : m_RSlot(slot), m_pSaved(slot)
    {
        m_RSlot = scratch;
    }
    ~CWinScratchScope() { m_RSlot = m_pSaved; }
    CWinScratchScope(const CWinScratchScope&) = delete;
    CWinScratchScope& operator=(const CWinScratchScope&) = delete;

private:
    CWinScratch*& m_RSlot;
    CWinScratch* m_pSaved;
};
