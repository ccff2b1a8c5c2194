/*
 * Copies one server event block into a typed record, with a separate reader for each kind of
 * event. Each reader tests the block's length before it touches a word or the caller's record, so
 * a refused block changes nothing. Only the length is tested: seats, flags and codes are handed on
 * just as they arrived.
 */
#include "rules/TableEvents.h"

namespace kel {

namespace {

// A block longer than needed passes and its extra words are ignored.
bool Fits(const std::int32_t* words, std::int32_t count, std::int32_t need)
{
    return words != nullptr && count >= need;
}

// A negative word wraps to a large code: -1 becomes 0xFFFFFFFF, which KindIndex turns into the
// invalid kind.
std::uint32_t Code(const std::int32_t* words, std::int32_t at)
{
    return static_cast<std::uint32_t>(words[at]);
}

}  // namespace

bool ReadFlowerEvent(const std::int32_t* words, std::int32_t count, FlowerEvent* event)
{
    if (!Fits(words, count, kFlowerEventWords))
        return false;
    event->seat = words[TableEventWord::kSeat];
    event->code = Code(words, TableEventWord::kCode);
    return true;
}

bool ReadDrawEvent(const std::int32_t* words, std::int32_t count, DrawEvent* event)
{
    if (!Fits(words, count, kDrawEventWords))
        return false;
    event->seat = words[TableEventWord::kSeat];
    event->kind = words[TableEventWord::kDrawKind];
    event->fromFront = words[TableEventWord::kFromFront];
    event->skip = words[TableEventWord::kSkip];
    // Word 4, the tile in other events, holds fromFront here, so a draw's tile comes from word 6.
    event->code = Code(words, TableEventWord::kDrawCode);
    return true;
}

bool ReadDiscardEvent(const std::int32_t* words, std::int32_t count, DiscardEvent* event)
{
    if (!Fits(words, count, kDiscardEventWords))
        return false;
    event->seat = words[TableEventWord::kSeat];
    event->code = Code(words, TableEventWord::kCode);
    event->mark = words[TableEventWord::kMark];
    return true;
}

bool ReadMeldEvent(const std::int32_t* words, std::int32_t count, ClaimEvent* event)
{
    if (!Fits(words, count, kMeldEventWords))
        return false;
    // Starting from a fresh record resets what a chi or peng does not fill: kongFlags and the
    // fourth code return to 0 even if the caller's record last held a kong.
    ClaimEvent e;
    e.seat = words[TableEventWord::kSeat];
    e.code = Code(words, TableEventWord::kCode);
    e.count = 3;
    for (std::int32_t k = 0; k < e.count; ++k)
        e.codes[k] = Code(words, TableEventWord::kMeldCodes + k);
    *event = e;
    return true;
}

bool ReadKongEvent(const std::int32_t* words, std::int32_t count, ClaimEvent* event)
{
    if (!Fits(words, count, kKongEventWords))
        return false;
    ClaimEvent e;
    e.seat = words[TableEventWord::kSeat];
    e.code = Code(words, TableEventWord::kCode);
    e.kongFlags = words[TableEventWord::kKongFlags];
    e.count = 4;
    for (std::int32_t k = 0; k < e.count; ++k)
        e.codes[k] = Code(words, TableEventWord::kKongCodes + k);
    *event = e;
    return true;
}

}  // namespace kel
