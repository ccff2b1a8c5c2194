// The game's sound requests: a sound type and an id, which the sound queue
// looks up in the sound packs (section "type-id", the tile sounds by tile
// kind). The seat sounds (types 1, 2 and 4) are spoken in the seat's voice:
// its sound variant and pack.
#pragma once

#include <cstdint>

namespace kel {
namespace GameSound {

// Sound types.
constexpr std::int32_t kTypePhrase = 1;  // a seat's effect or phrase; the id is the effect's
constexpr std::int32_t kTypeTile = 2;    // a tile named as it is discarded; the id is its code
constexpr std::int32_t kTypeCall = 4;    // a seat's call
constexpr std::int32_t kTypeTable = 5;   // the table's own sounds
constexpr std::int32_t kTypeFrame = 6;   // the frame's notices

// The calls (type 4).
constexpr std::int32_t kCallChow = 1;
constexpr std::int32_t kCallPung = 2;
constexpr std::int32_t kCallKong = 4;
constexpr std::int32_t kCallListen = 8;
constexpr std::int32_t kCallFlower = 64;

// The table (type 5).
constexpr std::int32_t kDieThrown = 1;
constexpr std::int32_t kHandStarting = 11;     // game-UI command 2
constexpr std::int32_t kWallFrame = 12;        // every other frame of the walls' building
constexpr std::int32_t kTileTaken = 14;        // a deal step, a drawn tile landing
constexpr std::int32_t kDiscardLanded = 15;
constexpr std::int32_t kHandStarted = 17;      // game-UI command 3
constexpr std::int32_t kWallsBuilt = 19;
// The win shows: a win on a discard (also a self-drawn win with bit 0x01
// of the show's flags), on the own discard, self-drawn, self-drawn with
// bit 0x20; and the own declaration refused.
constexpr std::int32_t kWinOnDiscard = 21;
constexpr std::int32_t kWinOnOwnDiscard = 22;
constexpr std::int32_t kWinSelfDrawn = 23;
constexpr std::int32_t kWinRefused = 24;
constexpr std::int32_t kWinSelfDrawnMarked = 25;

// The frame (type 6).
constexpr std::int32_t kTurnWarning = 31;
constexpr std::int32_t kResultOwnWinOnDiscard = 32;
constexpr std::int32_t kResultOtherSelfDrawn = 33;
constexpr std::int32_t kResultDrawn = 34;
constexpr std::int32_t kResultOwnSelfDrawn = 35;
constexpr std::int32_t kResultOtherOnDiscard = 36;
constexpr std::int32_t kStart = 37;
constexpr std::int32_t kTrusteeOn = 38;
constexpr std::int32_t kTrusteeOff = 39;
constexpr std::int32_t kResultOwnDiscardWon = 40;

} // namespace GameSound
} // namespace kel
