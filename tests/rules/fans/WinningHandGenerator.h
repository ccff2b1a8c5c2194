// Seeded random winning hands without wild tiles, as the judge receives
// them: standard hands (some groups declared, kongs among them), seven
// pairs, thirteen orphans, knitted hands and knitted straights. Each hand
// holds at most four copies of a kind; slot 0 is the winning tile.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "rules/RuleRecords.h"

class CWinningHandGenerator {
public:
    explicit CWinningHandGenerator(std::uint32_t seed) : m_Random(seed) {}

    HandRecord Next();

    std::int32_t Pick(std::int32_t lo, std::int32_t hi)
    {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(m_Random);
    }

    // The tile record of kind index 0-33 with the given copy number.
    static TileRecord KindTile(std::int32_t kind, std::int32_t copy);

private:
    bool TryStandard(HandRecord& hand, bool knittedStraight);
    bool SevenPairs(std::vector<std::int32_t>& kinds);
    void ThirteenOrphans(std::vector<std::int32_t>& kinds);
    void Knitted(std::vector<std::int32_t>& kinds);
    std::vector<std::int32_t> KnittedNumbers();
    // A kind of suit group 0-4 (4 = dragons, 3 = winds) drawn from the
    // hand's palette, so that hands of one or two suits come often.
    std::int32_t PaletteKind();
    void Finish(HandRecord& hand, std::vector<std::int32_t>& concealed);

    std::mt19937 m_Random;
    std::int32_t m_Palette[3] = {};
    std::int32_t m_nPalette = 1;
};
