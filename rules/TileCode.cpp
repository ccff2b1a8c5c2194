/*
 * Turns packed tile codes into kind indexes, and suit and rank pairs into display names. Both
 * lookups validate their input before any table is indexed.
 */
#include "rules/TileCode.h"

namespace {

const char* const kNumberNames[3] = {"万", "条", "饼"};
const char* const kWindNames[4] = {"东风", "南风", "西风", "北风"};
const char* const kDragonNames[3] = {"红中", "绿发", "白板"};
const char* const kFlowerNames[4] = {"梅", "兰", "竹", "菊"};
const char* const kSeasonNames[4] = {"春", "夏", "秋", "冬"};

}  // namespace

// The copy bits play no part: 0x321 and 0x322 both split into suit 3, rank 2 and give 27 + 2 = 29.
// 0x341 gives 42, as winds have only ranks 0-3.
std::int32_t KindIndex(std::uint32_t code)
{
    if (code > TileCode::kCodeMask)
        return TileCode::kInvalidKind;
    return TileKindIndex(static_cast<std::int32_t>(TileCode::SuitOf(code)),
                         static_cast<std::int32_t>(TileCode::RankOf(code)));
}

const char* TileSuitName(std::uint32_t suit, std::uint32_t rank)
{
    if (!TileCode::IsValidKind(suit, rank))
        return nullptr;
    switch (suit) {
    case TileCode::kSuitWinds:
        return kWindNames[rank];
    case TileCode::kSuitDragons:
        return kDragonNames[rank];
    case TileCode::kSuitFlowers:
        return kFlowerNames[rank];
    case TileCode::kSuitSeasons:
        return kSeasonNames[rank];
    // Only suits 0-2 get here, since IsValidKind has already refused suits from 7 up.
    default:
        return kNumberNames[suit];
    }
}
