/*
 * Checks and cuts zero-terminated text that mixes single bytes with GBK pairs. Each function walks
 * from the front, because a byte's role, first or second of a pair, depends on the bytes before
 * it. No state is kept, and a null text gives 0.
 */
#include "platform/util/QVDbcsText.h"

#include "base/GbkText.h"

namespace {

std::uint8_t ByteAt(const char* text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

} // namespace

int QVCutText(char* text, int minBytes, int maxBytes)
{
    if (text == nullptr)
        return 0;
    int count = 0;
    std::size_t i = 0;
    while (text[i] != '\0') {
        std::uint8_t b = ByteAt(text, i);
        if (b < 32) {
            text[i] = ' ';
            b = ' ';
        }
        if (b == '\'')
            return 0;
        std::size_t width = 1;
        if (kel::IsGbkLeadByte(b)) {
            if (text[i + 1] == '\0') {
                text[i] = '\0';
                break;
            }
            width = 2;
        }
        count += int(width);
        // The character at hand is already counted here, so maxBytes includes room for the
        // terminator: with 4, "abcdef" becomes "abc". The cut character stays in the count
        // compared with minBytes.
        if (count >= maxBytes) {
            text[i] = '\0';
            break;
        }
        i += width;
    }
    return count >= minBytes ? 1 : 0;
}

int QVIsValidName(const char* text)
{
    if (text == nullptr)
        return 0;
    std::size_t i = 0;
    while (text[i] != '\0') {
        const std::uint8_t b = ByteAt(text, i);
        if (b < 32 || b == '\'')
            return 0;
        if (kel::IsGbkLeadByte(b)) {
            if (text[i + 1] == '\0')
                return 0;
            // The step of two below would otherwise carry a control byte or quote past the test
            // above.
            if (ByteAt(text, i + 1) < 32 || text[i + 1] == '\'')
                return 0;
            i += 2;
        } else {
            ++i;
        }
    }
    return i < 20 ? 1 : 0;
}

int QVIsPlainName(const char* text)
{
    if (text == nullptr)
        return 0;
    std::size_t i = 0;
    for (; text[i] != '\0'; ++i) {
        const std::uint8_t b = ByteAt(text, i);
        if (b < 32 || b > 127 || b == '\'')
            return 0;
    }
    return i < 16 ? 1 : 0;
}

int QVIsNameOrDbcs(const char* text)
{
    if (text != nullptr && ByteAt(text, 0) >= 128)
        return 1;
    return QVIsPlainName(text);
}

std::size_t QVDbcsLength(const char* text)
{
    if (text == nullptr)
        return 0;
    std::size_t i = 0;
    // Looking at the next byte keeps a step of two from jumping over the terminator.
    while (text[i] != '\0')
        i += (ByteAt(text, i) >= 128 && text[i + 1] != '\0') ? 2 : 1;
    return i;
}
