#include "rules/TileCode.h"

namespace {

const char* const kNumberNames[3] = {"万", "条", "饼"};
const char* const kWindNames[4] = {"东风", "南风", "西风", "北风"};
const char* const kDragonNames[3] = {"红中", "绿发", "白板"};
const char* const kFlowerNames[4] = {"梅", "兰", "竹", "菊"};
const char* const kSeasonNames[4] = {"春", "夏", "秋", "冬"};

// First kind index of each suit.
const std::int32_t kSuitBase[TileCode::kSuitCount] = {0, 9, 18, 27, 31, 34, 38};

}  // namespace

namespace TileCode {

std::uint32_t RankCount(std::uint32_t suit)
{
    switch (suit) {
    case kSuitCharacters:
    case kSuitBamboos:
    case kSuitDots:
        return 9;
    case kSuitWinds:
    case kSuitFlowers:
    case kSuitSeasons:
        return 4;
    case kSuitDragons:
        return 3;
    default:
        return 0;
    }
}

bool IsValidKind(std::uint32_t suit, std::uint32_t rank)
{
    return rank < RankCount(suit);
}

}  // namespace TileCode

std::int32_t TileKindIndex(std::int32_t suit, std::int32_t rank)
{
    if (suit < 0 || rank < 0 ||
        !TileCode::IsValidKind(static_cast<std::uint32_t>(suit), static_cast<std::uint32_t>(rank)))
        return TileCode::kInvalidKind;
    return kSuitBase[suit] + rank;
}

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
    default:
        return kNumberNames[suit];
    }
}
