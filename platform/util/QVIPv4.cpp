#include "platform/util/QVIPv4.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::uint32_t QVParseIPv4(const char* text)
{
    if (text == nullptr)
        return 0;
    while (*text != '\0' && !IsDigit(*text))
        ++text;
    std::uint32_t result = 0;
    for (int octet = 0; octet < 4; ++octet) {
        std::uint32_t v = 0;
        while (IsDigit(*text))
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
    if (text != nullptr) {
        std::uint32_t octets[4] = {};
        int count = 0;
        const char* p = text;
        bool ok = true;
        while (ok && count < 4) {
            if (!IsDigit(*p)) {
                ok = false;
                break;
            }
            std::uint32_t v = 0;
            while (IsDigit(*p) && v <= 255)
                v = v * 10u + std::uint32_t(*p++ - '0');
            if (v > 255 || IsDigit(*p))
                ok = false;
            octets[count++] = v;
            if (*p == '.' && count < 4)
                ++p;
            else
                break;
        }
        if (ok && count == 4 && *p == '\0')
            result = octets[0] | octets[1] << 8 | octets[2] << 16 | octets[3] << 24;
    }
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
    const char* digits = end;
    while (*digits != '\0' && !IsDigit(*digits))
        ++digits;
    if (*digits == '\0')
        return 0;
    std::size_t n = std::size_t(end - text);
    if (n > sizeof out->host - 1)
        n = sizeof out->host - 1;
    std::memcpy(out->host, text, n);
    out->host[n] = '\0';
    QVInetAddr(&out->address, out->host);
    out->port = std::atoi(digits);
    return 1;
}

std::uint32_t QVScrambleAddr(std::uint32_t value)
{
    value += 0x2F5Bu;
    value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
    return value ^ 0x5AC3A55Cu;
}
