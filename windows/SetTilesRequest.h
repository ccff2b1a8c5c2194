// The test table's tile-setting requests: a tile's two words (suit and
// rank from its code), and the bodies of the three requests the setting
// dialog sends by its mode.
#pragma once

#include <cstdint>
#include <vector>

#include "table/GameMessageList.h"

namespace kel {
constexpr std::size_t kSetTilesGroupSize = 20;
constexpr std::int32_t kSetTilesMaxNumber = 144;

// A tile code's suit (code / 256) and rank (code / 16 % 16).
std::uint32_t SetTilesSuit(std::uint32_t code);
std::uint32_t SetTilesRank(std::uint32_t code);

// 0x35188 (168 bytes): the seat, then the suits of the group's tiles in a
// 20-word array and their ranks in a second; unused places and the last
// word are 0. Tiles past the 20th are left out.
std::vector<std::uint8_t> SetTilesHandBody(std::uint32_t seat, const std::vector<std::uint32_t>& tiles);
// 0x35189 (20 bytes): the seat, 1 - the group flag, the number (held to
// 0..144), the picked tile's suit and rank.
std::vector<std::uint8_t> SetTilesWallBody(std::uint32_t seat, bool groupFlag, std::int32_t number,
                                           std::uint32_t picked);
// 0x35187 (168 bytes): the seat, the count of chosen tiles, then each
// chosen tile's suit and rank; at most 20.
std::vector<std::uint8_t> SetTilesChosenBody(std::uint32_t seat, const std::vector<std::uint32_t>& chosen);

// Where the button that sorts a group puts tile i of it: 10 in, at y 20,
// side by side.
std::int32_t SetTilesX(std::size_t index, std::int32_t tileWidth);
constexpr std::int32_t kSetTilesLeft = 10;
constexpr std::int32_t kSetTilesTop = 20;

} // namespace kel
