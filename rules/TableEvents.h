// The table's turn events as the rules core takes them: a flower, a draw, a
// discard, a claim of the last discard and a kong, each read once from the
// server's event block (the header's id and length words, then the body's
// words) into a small record of its own.
#pragma once

#include <cstdint>

namespace kel {

// Where an event's fields lie in the block's words.
namespace TableEventWord {
constexpr std::int32_t kSeat = 2;       // the acting seat
constexpr std::int32_t kDrawKind = 3;   // a draw's kind: 1 a replacement after a kong or flower
constexpr std::int32_t kCode = 4;       // the tile: laid out, drawn from, discarded or claimed
constexpr std::int32_t kFromFront = 4;  // a draw: 1 from the wall's front
constexpr std::int32_t kSkip = 5;       // a draw: places skipped on the wall
constexpr std::int32_t kDrawCode = 6;   // a draw's tile
constexpr std::int32_t kMark = 5;       // a discard: 1 highlight it
constexpr std::int32_t kKongFlags = 5;  // a kong: 1 concealed, 2 added to a peng, 0 exposed
constexpr std::int32_t kMeldCodes = 5;  // a chi's or peng's three codes
constexpr std::int32_t kKongCodes = 6;  // a kong's four codes
}  // namespace TableEventWord

struct FlowerEvent {
    std::int32_t seat = -1;
    std::uint32_t code = 0;
};

struct DrawEvent {
    std::int32_t seat = -1;
    std::int32_t kind = 0;
    std::int32_t fromFront = 0;
    std::int32_t skip = 0;
    std::uint32_t code = 0;
};

struct DiscardEvent {
    std::int32_t seat = -1;
    std::uint32_t code = 0;
    std::int32_t mark = 0;
};

// A chi or peng (three codes) or a kong (its flags and four codes).
struct ClaimEvent {
    std::int32_t seat = -1;
    std::uint32_t code = 0;
    std::int32_t kongFlags = 0;
    std::uint32_t codes[4] = {};
    std::int32_t count = 0;
};

// Each reader fills the record when the block holds every word it names;
// a shorter block gives false and leaves the record as it was.
bool ReadFlowerEvent(const std::int32_t* words, std::int32_t count, FlowerEvent* event);
bool ReadDrawEvent(const std::int32_t* words, std::int32_t count, DrawEvent* event);
bool ReadDiscardEvent(const std::int32_t* words, std::int32_t count, DiscardEvent* event);
bool ReadMeldEvent(const std::int32_t* words, std::int32_t count, ClaimEvent* event);
bool ReadKongEvent(const std::int32_t* words, std::int32_t count, ClaimEvent* event);

// The words an event of each kind needs.
constexpr std::int32_t kFlowerEventWords = TableEventWord::kCode + 1;
constexpr std::int32_t kDrawEventWords = TableEventWord::kDrawCode + 1;
constexpr std::int32_t kDiscardEventWords = TableEventWord::kMark + 1;
constexpr std::int32_t kMeldEventWords = TableEventWord::kMeldCodes + 3;
constexpr std::int32_t kKongEventWords = TableEventWord::kKongCodes + 4;

}  // namespace kel
