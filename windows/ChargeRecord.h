// The charge notice of message 577 and the charge dialog's answer 578.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ChargeRecord
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint16_t c = 0;
    std::uint16_t d = 0;
    std::uint16_t e = 0;
    std::uint16_t f = 0;
    std::string text;
    std::vector<std::uint8_t> image;  // the bytes after the text's terminator

    static constexpr std::size_t kTextOffset = 16;
    static constexpr std::size_t kCodeChars = 20;  // the input code's limit

    // False for a body shorter than its 16-byte head or whose text has no
    // terminator inside the body: such a notice is refused.
    static bool Read(const std::uint8_t* body, std::size_t length, ChargeRecord& out);

    bool HasPicture() const { return !image.empty(); }
    // The values the dialog shows: (f ? c : d) - e, and f ? a : b.
    std::int32_t Remaining() const { return std::int32_t(f ? c : d) - std::int32_t(e); }
    std::uint32_t Amount() const { return f ? a : b; }
};

// The body of the answer 578: empty without a picture; with one, the
// typed code and its terminator. False (the dialog stays open with its
// notice) when a picture asks for a code and none was typed.
bool BuildChargeReply(bool hasPicture, const std::string& code, std::vector<std::uint8_t>& body);
