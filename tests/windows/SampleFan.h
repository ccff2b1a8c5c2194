// A won hand's fan result for the end-of-hand models: a claimed pung, a
// concealed and an exposed kong, a pung, the pair and two flowers.
#pragma once

#include <cstdint>

#include "rules/RuleRecords.h"
#include "rules/TileCode.h"

namespace kel::test {

inline std::uint32_t Tile(std::uint32_t suit, std::uint32_t rank)
{
    return TileCode::Make(suit, rank, 1);
}

inline FanResult SampleFan()
{
    FanResult f{};
    f.total = 12;
    f.shapeKind = 0;
    f.groupCount = 5;
    f.exposedMeldCount = 1;
    auto meld = [](MeldRecord& m, std::int32_t type, std::uint32_t suit, std::uint32_t rank, int n) {
        m.type = type;
        for (int j = 0; j < n; ++j)
            m.tiles[j] = TileRecord{std::int32_t(Tile(suit, rank)), std::int32_t(suit), std::int32_t(rank)};
    };
    meld(f.melds[0], kMeldPung, 3, 0, 3);           // claimed east pung
    meld(f.melds[1], kMeldConcealedKong, 2, 5, 4);  // dots 6
    meld(f.melds[2], kMeldPung, 0, 2, 3);           // characters 3
    meld(f.melds[3], kMeldExposedKong, 1, 1, 4);    // bamboo 2
    meld(f.melds[4], kMeldPair, 4, 0, 2);           // the pair stays last
    f.flowerCount = 2;
    f.flowers[0] = TileRecord{std::int32_t(Tile(5, 0)), 5, 0};
    f.flowers[1] = TileRecord{std::int32_t(Tile(6, 1)), 6, 1};
    return f;
}

} // namespace kel::test
