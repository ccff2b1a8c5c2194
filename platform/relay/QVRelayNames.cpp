/*
 * Converts setting names to their stored hexadecimal form and back. XOR with the same key undoes
 * itself, so both directions share one constant.
 */
#include "platform/relay/QVRelayNames.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// With scrambling on, "A" (0x41) becomes 0x41 ^ 0x5B = 0x1A and is stored as "1A"; the result is
// twice as long as the name.
std::string QVRelayStoredName(const std::string& name, bool scramble)
{
    if (!scramble)
        return name;
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size() * 2);
    for (const char c : name) {
        const std::uint8_t b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ kQVRelayNameKey);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

// Lower-case digits are accepted as well. The output is assigned only after every pair has
// decoded, so a failure leaves the caller's name unchanged; an empty text decodes to an empty
// name.
bool QVRelayPlainName(const std::string& stored, std::string& name)
{
    if (stored.size() % 2 != 0)
        return false;
    std::string out;
    for (std::size_t i = 0; i < stored.size(); i += 2) {
        const int hi = HexDigit(stored[i]);
        const int lo = HexDigit(stored[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<char>(static_cast<std::uint8_t>((hi << 4) | lo) ^ kQVRelayNameKey));
    }
    name = out;
    return true;
}
