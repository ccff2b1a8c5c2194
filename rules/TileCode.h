// Tile codes and the kind index shared by every table of the rules core.
//
// A tile code is suit * 0x100 + rank * 0x10 + copy. The copy index is 1-4
// for the tiles of the wall and 15 for the judge's generic kind codes; 0 in
// the copy bits means "no tile".
#pragma once

#include <cstdint>

namespace TileCode {

constexpr std::uint32_t kSuitCharacters = 0;
constexpr std::uint32_t kSuitBamboos = 1;
constexpr std::uint32_t kSuitDots = 2;
constexpr std::uint32_t kSuitWinds = 3;
constexpr std::uint32_t kSuitDragons = 4;
constexpr std::uint32_t kSuitFlowers = 5;
constexpr std::uint32_t kSuitSeasons = 6;
constexpr std::uint32_t kSuitCount = 7;

constexpr std::uint32_t kKindMask = 0xFF0;   // suit and rank
constexpr std::uint32_t kCodeMask = 0xFFF;   // the whole tile
constexpr std::uint32_t kCopyMask = 0x00F;
constexpr std::uint32_t kGenericCopy = 15;

constexpr std::int32_t kKindCount = 42;      // kinds 0-41
constexpr std::int32_t kPlayingKinds = 34;   // kinds 0-33, no flowers
constexpr std::int32_t kInvalidKind = 42;

constexpr std::uint32_t Make(std::uint32_t suit, std::uint32_t rank, std::uint32_t copy)
{
    return suit * 0x100 + rank * 0x10 + copy;
}
constexpr std::uint32_t SuitOf(std::uint32_t code) { return code >> 8; }
constexpr std::uint32_t RankOf(std::uint32_t code) { return (code >> 4) & 0xF; }
constexpr std::uint32_t CopyOf(std::uint32_t code) { return code & kCopyMask; }

// Number of ranks of a suit (9, 4, 3, 4, 4), 0 for an unknown suit.
constexpr std::uint32_t RankCount(std::uint32_t suit)
{
    constexpr std::uint32_t kRanks[kSuitCount] = {9, 9, 9, 4, 3, 4, 4};
    return suit < kSuitCount ? kRanks[suit] : 0;
}

// True when suit and rank name one of the 42 kinds.
constexpr bool IsValidKind(std::uint32_t suit, std::uint32_t rank)
{
    return rank < RankCount(suit);
}

// First kind index of a suit, for a suit below kSuitCount.
constexpr std::int32_t FirstKindOf(std::uint32_t suit)
{
    constexpr std::int32_t kSuitBase[kSuitCount] = {0, 9, 18, 27, 31, 34, 38};
    return kSuitBase[suit];
}

}  // namespace TileCode

// Kind index 0-41 of a suit and rank; 42 for anything that is not a kind
// (an unknown suit or a rank beyond its suit). Inline: the judge asks it for
// every tile of every hand it tests.
inline std::int32_t TileKindIndex(std::int32_t suit, std::int32_t rank)
{
    if (suit < 0 || rank < 0 ||
        !TileCode::IsValidKind(static_cast<std::uint32_t>(suit), static_cast<std::uint32_t>(rank)))
        return TileCode::kInvalidKind;
    return TileCode::FirstKindOf(static_cast<std::uint32_t>(suit)) + rank;
}

// Closeness of two tile codes, as the discard suggestion scores a hand: 1 for
// the same kind, 10 x the rank gap within one number suit, else 500.
constexpr std::int32_t TileCodeDistance(std::uint32_t a, std::uint32_t b)
{
    constexpr std::int32_t kFar = 500;
    const std::uint32_t suit = TileCode::SuitOf(a);
    if (suit != TileCode::SuitOf(b))
        return kFar;
    const std::int32_t rankA = static_cast<std::int32_t>(TileCode::RankOf(a));
    const std::int32_t rankB = static_cast<std::int32_t>(TileCode::RankOf(b));
    if (rankA == rankB)
        return 1;
    if (suit > TileCode::kSuitDots)
        return kFar;
    return 10 * (rankA > rankB ? rankA - rankB : rankB - rankA);
}

// Kind index of a tile code; 42 when the code names no kind.
std::int32_t KindIndex(std::uint32_t code);

// GBK display name of a kind: "万"/"条"/"饼" for number suits (the caller puts
// the face in front), the full name for the others; null for no kind.
const char* TileSuitName(std::uint32_t suit, std::uint32_t rank);
