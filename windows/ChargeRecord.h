// The charge notice of message 577 and the charge dialog's answer 578.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ChargeRecord
{
    // The head: two amounts and two limits, the first of each used when
    // the flag is set, and what was charged so far against the limit.
    std::uint32_t flaggedAmount = 0;
    std::uint32_t plainAmount = 0;
    std::uint16_t flaggedLimit = 0;
    std::uint16_t plainLimit = 0;
    std::uint16_t charged = 0;
    std::uint16_t flag = 0;
    std::string text;
    std::vector<std::uint8_t> image;  // the bytes after the text's terminator

    static constexpr std::size_t kFlaggedAmountAt = 0;
    static constexpr std::size_t kPlainAmountAt = 4;
    static constexpr std::size_t kFlaggedLimitAt = 8;
    static constexpr std::size_t kPlainLimitAt = 10;
    static constexpr std::size_t kChargedAt = 12;
    static constexpr std::size_t kFlagAt = 14;
    static constexpr std::size_t kTextOffset = 16;
    static constexpr std::size_t kCodeChars = 20;  // the input code's limit

    // False for a body shorter than its 16-byte head or whose text has no
    // terminator inside the body: such a notice is refused.
    static bool Read(const std::uint8_t* body, std::size_t length, ChargeRecord& out);

    bool HasPicture() const { return !image.empty(); }
    // The values the dialog shows: the limit in use less what was charged,
    // and the amount in use.
    std::int32_t Remaining() const
    {
        return std::int32_t(flag ? flaggedLimit : plainLimit) - std::int32_t(charged);
    }
    std::uint32_t Amount() const { return flag ? flaggedAmount : plainAmount; }
};

// The body of the answer 578: empty without a picture; with one, the
// typed code and its terminator. False (the dialog stays open with its
// notice) when a picture asks for a code and none was typed.
bool BuildChargeReply(bool hasPicture, const std::string& code, std::vector<std::uint8_t>& body);
