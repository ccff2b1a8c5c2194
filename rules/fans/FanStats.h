// Read-only view of the judge's evaluation statistics (the tile statistics
// block and the meld statistics of one decomposition). Every accessor is
// bounded, so no search can read past either block.
#pragma once

#include <cstdint>

#include "rules/JudgeStats.h"
#include "rules/TileCode.h"

class CFanStats {
public:
    static constexpr std::int32_t kNumberSuits = 3;
    static constexpr std::int32_t kChowStarts = 7;
    static constexpr std::int32_t kRanks = 9;

    CFanStats(const JudgeStats& stats, const MeldStats& melds) : m_Stats(stats), m_Melds(melds) {}

    std::int32_t SuitsPresent() const { return m_Stats.suitsPresent; }
    std::int32_t SuitTiles(std::int32_t suit) const
    {
        return (suit >= 0 && suit < 5) ? m_Stats.suitTiles[suit] : 0;
    }
    std::int32_t HonourTiles() const { return SuitTiles(3) + SuitTiles(4); }
    // Tiles of kind index 0-41.
    std::int32_t Kind(std::int32_t kind) const
    {
        return (kind >= 0 && kind < TileCode::kKindCount) ? m_Stats.kindCount[kind] : 0;
    }
    std::int32_t Kind(std::int32_t suit, std::int32_t rank) const
    {
        return Kind(TileKindIndex(suit, rank));
    }

    std::int32_t ChowCount() const { return m_Melds.chowCount; }
    std::int32_t PungCount() const { return m_Melds.pungCount; }
    // Chows of number suit 0-2 starting at rank 0-6; 0 outside.
    std::int32_t Chow(std::int32_t suit, std::int32_t start) const
    {
        if (suit < 0 || suit >= kNumberSuits || start < 0 || start >= kChowStarts)
            return 0;
        return m_Melds.chow[suit][start];
    }
    // Pungs and kongs of suit 0-4 at rank 0-8; 0 outside.
    std::int32_t Pung(std::int32_t suit, std::int32_t rank) const
    {
        if (suit < 0 || suit >= 5 || rank < 0 || rank >= kRanks)
            return 0;
        return m_Melds.pung[suit][rank];
    }
    // Sets of a number suit at a rank: pungs and kongs, or chows by start rank.
    std::int32_t SetAt(bool pungs, std::int32_t suit, std::int32_t rank) const
    {
        if (suit < 0 || suit >= kNumberSuits)
            return 0;
        return pungs ? Pung(suit, rank) : Chow(suit, rank);
    }

private:
    const JudgeStats& m_Stats;
    const MeldStats& m_Melds;
};
