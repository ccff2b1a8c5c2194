/*
 * Builds the little-endian bodies of the tile-setting requests and places tiles in a row. Each
 * body starts zero-filled with the seat in its first word, and tiles are written as separate suit
 * and rank words taken from their codes. The two group bodies share one size but not one layout:
 * the hand body keeps suits and ranks in separate arrays, the chosen body writes them in pairs
 * after a count.
 */
#include "windows/SetTilesRequest.h"

#include <algorithm>

#include "base/LittleEndian.h"

namespace kel {

namespace {

// Room for 42 words: the chosen body fills them with seat, count and 20 pairs, the hand body uses
// 41.
constexpr std::size_t kGroupBodySize = 168;


} // namespace

std::uint32_t SetTilesSuit(std::uint32_t code)
{
    return code / 256;
}

std::uint32_t SetTilesRank(std::uint32_t code)
{
    // The low four bits drop out: code 0x123 gives suit 1 and rank 2.
    return code / 16 % 16;
}

std::vector<std::uint8_t> SetTilesHandBody(std::uint32_t seat, const std::vector<std::uint32_t>& tiles)
{
    std::vector<std::uint8_t> body(kGroupBodySize, 0);
    WriteU32LE(&body[0], seat);
    const std::size_t n = std::min(tiles.size(), kSetTilesGroupSize);
    for (std::size_t i = 0; i < n; ++i) {
        WriteU32LE(&body[4 + 4 * i], SetTilesSuit(tiles[i]));
        // The ranks begin 80 bytes after the suits, at byte 84, however few tiles there are.
        WriteU32LE(&body[4 + 4 * (kSetTilesGroupSize + i)], SetTilesRank(tiles[i]));
    }
    return body;
}

std::vector<std::uint8_t> SetTilesWallBody(std::uint32_t seat, bool groupFlag, std::int32_t number,
                                           std::uint32_t picked)
{
    std::vector<std::uint8_t> body(20, 0);
    WriteU32LE(&body[0], seat);
    // The word is inverted: a set flag is sent as 0.
    WriteU32LE(&body[4], groupFlag ? 0u : 1u);
    WriteU32LE(&body[8], static_cast<std::uint32_t>(std::clamp(number, 0, kSetTilesMaxNumber)));
    WriteU32LE(&body[12], SetTilesSuit(picked));
    WriteU32LE(&body[16], SetTilesRank(picked));
    return body;
}

std::vector<std::uint8_t> SetTilesChosenBody(std::uint32_t seat, const std::vector<std::uint32_t>& chosen)
{
    std::vector<std::uint8_t> body(kGroupBodySize, 0);
    const std::size_t n = std::min(chosen.size(), kSetTilesGroupSize);
    WriteU32LE(&body[0], seat);
    // The count written is the capped one, so it matches the pairs that follow: 25 chosen tiles
    // are sent as 20.
    WriteU32LE(&body[4], static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        WriteU32LE(&body[8 + 8 * i], SetTilesSuit(chosen[i]));
        WriteU32LE(&body[12 + 8 * i], SetTilesRank(chosen[i]));
    }
    return body;
}

std::int32_t SetTilesX(std::size_t index, std::int32_t tileWidth)
{
    // With tiles 30 wide, index 3 lands at 10 + 90 = 100.
    return kSetTilesLeft + static_cast<std::int32_t>(index) * tileWidth;
}

} // namespace kel
