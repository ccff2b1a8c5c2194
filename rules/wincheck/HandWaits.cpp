// The waits of a hand before its winning tile: the wait fans count only a
// hand that waited on one kind alone.
#include <algorithm>

#include "rules/MahJongJudge.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

std::uint64_t CMahJongJudge::BarredKinds(const HandRecord& hand, const CKindCounts& rest, std::uint64_t among) const
{
    std::uint64_t barred = 0;
    const std::uint64_t kinds = among & ((std::uint64_t(1) << CKindCounts::kKinds) - 1);
    for (std::uint64_t left = kinds; left != 0; left &= left - 1) {
        const std::int32_t k = __builtin_ctzll(left);
        const std::uint64_t bit = std::uint64_t(1) << k;
        // With all four copies in the hand the kind cannot come.
        const TileRecord& kind = GetKindCode(k);
        if (rest.Count(k) + WinTiles::MeldCopies(hand, kind) >= 4 || IsHunKind(kind.suit, kind.rank))
            barred |= bit;
    }
    return barred;
}

std::uint64_t CMahJongJudge::WaitKinds(const HandRecord& hand, const CKindCounts& rest, std::uint64_t stopAt) const
{
    for (;;) {
        const std::uint64_t found = rest.CompletingKinds(hand.meldCount, stopAt);
        const std::uint64_t waits = found == 0 ? 0 : found & ~BarredKinds(hand, rest, found);
        // A stop at a kind that cannot come is none: the search goes again
        // without it (a kind held four times or a wild kind, seldom met).
        const std::uint64_t falseStops = found & stopAt & ~waits;
        if (falseStops == 0 || (waits & stopAt) != 0)
            return waits;
        stopAt &= ~falseStops;
    }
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
        // Any other kind it waited on settles the answer.
        const std::uint64_t others = ~(std::uint64_t(1) << (win < CKindCounts::kKinds ? win : 63));
        waits = counted ? WaitKinds(hand, rest, others) : 0;
        if (m_pWinScratch != nullptr) {
            m_pWinScratch->waitsKnown = true;
            m_pWinScratch->waits = waits;
        }
    }
    return win < CKindCounts::kKinds && waits == std::uint64_t(1) << win;
}
