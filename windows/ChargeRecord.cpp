/*
 * Parses a charge notice into its fixed fields, text and trailing image, and builds the reply
 * body. Read resets out first, so a refused notice leaves defaults.
 */
#include "windows/ChargeRecord.h"

#include <cstring>

#include "base/QVBodyReader.h"

bool ChargeRecord::Read(const std::uint8_t* body, std::size_t length, ChargeRecord& out)
{
    out = ChargeRecord{};
    const kel::QVBodyReader r(body, length);
    if (!r.Has(0, kTextOffset))
        return false;
    const std::uint8_t* text = r.Data() + kTextOffset;
    // The head check above keeps this length from wrapping below zero.
    const void* end = std::memchr(text, 0, length - kTextOffset);
    if (end == nullptr)
        return false;
    r.U32At(kFlaggedAmountAt, out.flaggedAmount);
    r.U32At(kPlainAmountAt, out.plainAmount);
    r.U16At(kFlaggedLimitAt, out.flaggedLimit);
    r.U16At(kPlainLimitAt, out.plainLimit);
    r.U16At(kChargedAt, out.charged);
    r.U16At(kFlagAt, out.flag);
    const std::size_t textLength = static_cast<const std::uint8_t*>(end) - text;
    out.text.assign(reinterpret_cast<const char*>(text), textLength);
    // In a 20-byte body with the text "ab" the terminator is at 18 and the image is the one byte
    // at 19.
    out.image.assign(text + textLength + 1, r.Data() + length);
    return true;
}

bool BuildChargeReply(bool hasPicture, const std::string& code, std::vector<std::uint8_t>& body)
{
    body.clear();
    if (!hasPicture)
        return true;
    if (code.empty())
        return false;
    body.assign(code.begin(), code.end());
    body.push_back(0);
    return true;
}
