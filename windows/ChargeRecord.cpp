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
    const void* end = std::memchr(text, 0, length - kTextOffset);
    if (end == nullptr)
        return false;
    std::uint16_t words[4] = {};
    r.U32At(0, out.a);
    r.U32At(4, out.b);
    for (std::size_t i = 0; i < 4; ++i)
        r.U16At(8 + 2 * i, words[i]);
    out.c = words[0];
    out.d = words[1];
    out.e = words[2];
    out.f = words[3];
    const std::size_t textLength = static_cast<const std::uint8_t*>(end) - text;
    out.text.assign(reinterpret_cast<const char*>(text), textLength);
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
