// The waits of a hand before its winning tile: the wait fans count only a
// hand that waited on one kind alone.
#include <algorithm>

#include "rules/MahJongJudge.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

std::uint64_t CMahJongJudge::WaitKinds(const HandRecord& hand, const CKindCounts& rest) const
{
    std::uint64_t waits = rest.CompletingKinds(hand.meldCount);
    if (waits == 0)
        return 0;
    for (std::int32_t k = 0; k < CKindCounts::kKinds; ++k) {
        const std::uint64_t bit = std::uint64_t(1) << k;
        if (!(waits & bit))
            continue;
        // With all four copies in the hand the kind cannot come.
        const TileRecord& kind = GetKindCode(k);
        if (rest.Count(k) + WinTiles::MeldCopies(hand, kind) >= 4 || IsHunKind(kind.suit, kind.rank))
            waits &= ~bit;
    }
    return waits;
}

bool CMahJongJudge::HandHoldsWild() const
{
    if (m_pHand == nullptr || m_nHunMode == 0)
        return false;
    if (m_pWinScratch != nullptr)
        return m_pWinScratch->holdsWild;
    const std::int32_t n = std::clamp<std::int32_t>(m_pHand->tileCount, 0, kHandTiles);
    for (std::int32_t i = 0; i < n; ++i) {
        if (IsHunKind(m_pHand->tiles[i].suit, m_pHand->tiles[i].rank))
            return true;
    }
    return false;
}

bool CMahJongJudge::WaitsOnWinningKindAlone()
{
    if (m_pHand == nullptr)
        return false;
    const HandRecord& hand = *m_pHand;
    bool known = m_pWinScratch != nullptr && m_pWinScratch->waitsKnown;
    std::uint64_t waits = known ? m_pWinScratch->waits : 0;
    const std::int32_t win = TileKindIndex(hand.tiles[0].suit, hand.tiles[0].rank);
    if (!known) {
        // The tiles but the winning one: from the counts of the check in
        // progress when it has them.
        CKindCounts rest;
        bool counted = hand.tileCount >= 2 && hand.tileCount <= kHandTiles;
        if (counted && m_pWinScratch != nullptr && m_pWinScratch->handCountsKnown && win < CKindCounts::kKinds) {
            rest = m_pWinScratch->handCounts;
            rest.Remove(win);
        } else {
            for (std::int32_t i = 1; i < hand.tileCount && counted; ++i)
                counted = rest.Add(hand.tiles[i]);
        }
        waits = counted ? WaitKinds(hand, rest) : 0;
        if (m_pWinScratch != nullptr) {
            m_pWinScratch->waitsKnown = true;
            m_pWinScratch->waits = waits;
        }
    }
    return win < CKindCounts::kKinds && waits == std::uint64_t(1) << win;
}
