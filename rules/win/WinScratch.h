// Work areas of the win check: the meld tree and the set of decompositions
// already scored. Each thread keeps one set for all its checks, so a check
// neither allocates nor clears large arrays.
#pragma once

#include <cstdint>
#include "win/DecompositionSet.h"
#include "win/MeldTree.h"

class CWinScratch {
public:
    CMeldTree tree;
    CDecompositionSet seen;
    std::int32_t winCode = 0;      // code of the hand's slot-0 tile
    std::int32_t evaluations = 0;  // fan evaluations made by this check

    // Readies the area for a new check.
    void Begin(std::int32_t code)
    {
        tree.Reset();
        seen.Clear();
        winCode = code;
        evaluations = 0;
    }
};

// Installs a scratch area in the judge for the length of a scope.
class CWinScratchScope {
public:
    CWinScratchScope(CWinScratch*& slot, CWinScratch* scratch) : m_rSlot(slot), m_pSaved(slot)
    {
        m_rSlot = scratch;
    }
    ~CWinScratchScope() { m_rSlot = m_pSaved; }
    CWinScratchScope(const CWinScratchScope&) = delete;
    CWinScratchScope& operator=(const CWinScratchScope&) = delete;

private:
    CWinScratch*& m_rSlot;
    CWinScratch* m_pSaved;
};
