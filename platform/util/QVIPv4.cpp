/*
 * Converts IPv4 addresses between text and 32-bit values, in two byte orders. QVParseIPv4 is
 * lenient and puts the first octet in the top byte; QVInetAddr is strict, parses through
 * ParseDotted and ReadPart, and then exchanges the bytes so that the first octet is lowest. Each
 * order has its own formatting function, and mixing them prints the address backwards.
 * QVParseHostPort builds on the strict path.
 */
#include "platform/util/QVIPv4.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/AsciiDigit.h"

namespace {

// One part of a dotted address in C notation: "0x" hexadecimal, a leading 0
// octal, else decimal. Fails without digits or when it passes 2^32.
bool ReadPart(const char*& p, std::uint32_t* value)
{
    std::uint32_t base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        // The leading 0 is not skipped, so it counts as a digit and a plain "0" is valid.
        base = 8;
    }
    std::uint64_t v = 0;
    int digits = 0;
    for (;; ++p, ++digits) {
        std::uint32_t d;
        if (kel::IsAsciiDigit(*p))
            d = std::uint32_t(*p - '0');
        else if (base == 16 && ((*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F')))
            d = std::uint32_t((*p | 0x20) - 'a' + 10);
        else
            break;
        // Refuses 8 and 9 in an octal part, as in "08".
        if (d >= base)
            return false;
        v = v * base + d;
        // Tested after each digit, so v stays below 2^32 before the next step and the 64-bit
        // product cannot overflow.
        if (v > 0xFFFFFFFFu)
            return false;
    }
    *value = std::uint32_t(v);
    return digits > 0;
}

// The address forms a, a.b, a.b.c and a.b.c.d, where the last part fills the
// bytes the others leave; the host-order value.
bool ParseDotted(const char* text, std::uint32_t* host)
{
    if (text == nullptr)
        return false;
    std::uint32_t parts[4] = {};
    int count = 0;
    const char* p = text;
    for (;;) {
        if (!ReadPart(p, &parts[count]))
            return false;
        ++count;
        if (*p != '.')
            break;
        // Must come before the next ReadPart, which would write past parts[3].
        if (count == 4)
            return false;
        ++p;
    }
    if (*p != '\0')
        return false;
    const std::uint32_t last = parts[count - 1];
    // The last part may fill all bytes left over: with two parts up to 0xFFFFFF. "10.258" gives
    // 0x0A000102, which is 10.0.1.2.
    const std::uint32_t lastLimit = count == 1 ? 0xFFFFFFFFu : (0xFFFFFFFFu >> (8 * (count - 1)));
    if (last > lastLimit)
        return false;
    std::uint32_t value = last;
    for (int i = 0; i < count - 1; ++i) {
        if (parts[i] > 0xFF)
            return false;
        value |= parts[i] << (8 * (3 - i));
    }
    *host = value;
    return true;
}

} // namespace

std::uint32_t QVParseIPv4(const char* text)
{
    if (text == nullptr)
        return 0;
    // A comma ends the search: an empty field of a list is no address.
    while (*text != '\0' && *text != ',' && !kel::IsAsciiDigit(*text))
        ++text;
    std::uint32_t result = 0;
    for (int octet = 0; octet < 4; ++octet) {
        std::uint32_t v = 0;
        while (kel::IsAsciiDigit(*text))
            v = v * 10u + std::uint32_t(*text++ - '0');
        result |= (v & 0xFFu) << (8 * (3 - octet));
        if (*text != '.')
            break;
        ++text;
    }
    return result;
}

std::uint32_t QVParseIPv42(const char* text) { return QVParseIPv4(text); }

void QVFormatIPv4(std::uint32_t value, char* out)
{
    std::snprintf(out, 16, "%d.%d.%d.%d", int(value >> 24), int((value >> 16) & 0xFF),
                  int((value >> 8) & 0xFF), int(value & 0xFF));
}

void QVFormatNetAddr(std::uint32_t value, char* out)
{
    std::snprintf(out, 16, "%d.%d.%d.%d", int(value & 0xFF), int((value >> 8) & 0xFF),
                  int((value >> 16) & 0xFF), int(value >> 24));
}

std::uint32_t QVInetAddr(std::uint32_t* out, const char* text)
{
    std::uint32_t result = 0xFFFFFFFFu;
    std::uint32_t host = 0;
    if (ParseDotted(text, &host))
        result = (host >> 24) | ((host >> 8) & 0xFF00u) | ((host << 8) & 0xFF0000u) | (host << 24);
    if (out != nullptr)
        *out = result;
    return result;
}

int QVParseHostPort(const char* text, QVHostPort* out)
{
    if (text == nullptr || out == nullptr)
        return 0;
    while (*text == ' ')
        ++text;
    const char* end = text;
    while (*end != '\0' && *end != ' ' && *end != ':')
        ++end;
    if (*end == '\0')
        return 0;
    // Anything between the host and the first digit is skipped, so "host : 80" also gives port 80.
    const char* digits = end;
    while (*digits != '\0' && !kel::IsAsciiDigit(*digits))
        ++digits;
    if (*digits == '\0')
        return 0;
    std::size_t n = std::size_t(end - text);
    if (n > sizeof out->host - 1)
        n = sizeof out->host - 1;
    std::memcpy(out->host, text, n);
    out->host[n] = '\0';
    // A host that is no dotted address, such as a name, stores 0xFFFFFFFF here and the call still
    // returns 1. No name lookup takes place.
    QVInetAddr(&out->address, out->host);
    out->port = std::atoi(digits);
    return 1;
}

// Each of the three steps can be undone, so different inputs give different results; 0 becomes
// 0x01ECA55C.
std::uint32_t QVScrambleAddr(std::uint32_t value)
{
    value += 0x2F5Bu;
    value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
    return value ^ 0x5AC3A55Cu;
}
