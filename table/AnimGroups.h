// The groups of the table's timeline entries: what an animation is, as its
// listeners and the table view tell them apart. The tile sprites' moves
// (TileSprite.h) use their move kinds as groups.
#pragma once

#include <cstdint>

namespace kel {
namespace AnimGroup {

constexpr std::uint32_t kWallShuffle = 21;   // the walls appearing stack by stack
constexpr std::uint32_t kWallPush = 22;      // the walls pushed in
constexpr std::uint32_t kHandStart = 24;     // the frame's start sign
constexpr std::uint32_t kFlyingDie = 31;
constexpr std::uint32_t kLevelUp = 32;       // the frame's level-up marks
constexpr std::uint32_t kHandStandUp = 41;   // a seat's hand stands up again after a flight
constexpr std::uint32_t kClaimWord = 42;     // a seat's claim word
constexpr std::uint32_t kCountdown = 51;     // the turn countdown
constexpr std::uint32_t kWaitSign = 52;      // the spectator's waiting sign
constexpr std::uint32_t kWinHand = 53;       // the winner's hand shown by the game object
constexpr std::uint32_t kListenWord = 54;    // the listen word over a seat that declared a ready hand
constexpr std::uint32_t kWinShow = 55;       // the frame's win animation
constexpr std::uint32_t kSeatEffect = 61;
constexpr std::uint32_t kSeatTip = 71;
constexpr std::uint32_t kClaimEffect = 73;   // the claim effect over a seat's last meld
constexpr std::uint32_t kItemFlight = 74;    // an item flying from one seat to another
constexpr std::uint32_t kHandResult = 100;   // the frame's result animation

} // namespace AnimGroup

// The words a claim shows over its seat, and for how long.
namespace ClaimWord {

constexpr std::int32_t kChow = 1;
constexpr std::int32_t kPung = 2;
constexpr std::int32_t kKong = 3;
constexpr std::int32_t kListen = 4;
constexpr std::uint32_t kShowMs = 1000;

} // namespace ClaimWord
} // namespace kel
