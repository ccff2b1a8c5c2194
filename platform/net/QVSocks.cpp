/*
 * Encodes the client's side of the SOCKS handshakes and interprets the proxy's replies; sending
 * and receiving are left to the caller. One address parser decides the form in both versions: a
 * dotted host goes as four bytes, any other by name. In version 5 the greeting comes first, then
 * the user and password if the proxy picks that method, then the connect request. An empty vector
 * from a version 5 builder means the input cannot be encoded, so it must be checked before
 * sending.
 */
#include "platform/net/QVSocks.h"

#include <cstring>

bool QVParseDottedAddress(const char* host, std::array<std::uint8_t, 4>& out)
{
    if (host == nullptr)
        return false;
    const char* p = host;
    for (int part = 0; part < 4; ++part) {
        if (*p < '0' || *p > '9')
            return false;
        unsigned value = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<unsigned>(*p - '0');
            // Tested at each digit, so a long run of digits ends early and value cannot overflow.
            if (++digits > 3 || value > 255)
                return false;
            ++p;
        }
        out[part] = static_cast<std::uint8_t>(value);
        if (part < 3) {
            if (*p != '.')
                return false;
            ++p;
        }
    }
    return *p == '\0';
}

namespace {
// High byte first, whatever the machine's byte order: port 7000 (0x1B58) is sent as 1B 58.
void PushPort(std::vector<std::uint8_t>& v, std::uint16_t port)
{
    v.push_back(static_cast<std::uint8_t>(port >> 8));
    v.push_back(static_cast<std::uint8_t>(port));
}

void PushText(std::vector<std::uint8_t>& v, const char* text)
{
    if (text != nullptr)
        v.insert(v.end(), text, text + std::strlen(text));
}
}  // namespace

std::vector<std::uint8_t> QVSocks4Request(const char* host, std::uint16_t port, const char* userName)
{
    std::vector<std::uint8_t> v{4, 1};
    PushPort(v, port);
    std::array<std::uint8_t, 4> addr{};
    const bool dotted = QVParseDottedAddress(host, addr);
    // Overwrites all four bytes, since a failed parse may have left some set. Three zeros and a
    // non-zero last byte tell a 4a proxy that a host name follows the user name.
    if (!dotted)
        addr = {0, 0, 0, 1};
    v.insert(v.end(), addr.begin(), addr.end());
    PushText(v, userName);
    // The terminator is sent even when there is no user name, because the proxy reads up to it.
    v.push_back(0);
    if (!dotted) {
        PushText(v, host);
        v.push_back(0);
    }
    return v;
}

bool QVSocks4Granted(const std::uint8_t* reply, std::size_t size)
{
    return reply != nullptr && size >= 2 && reply[1] == 0x5A;
}

const char* QVSocks4ReplyText(std::uint8_t code)
{
    switch (code) {
    case 0x5A:
        return "request granted";
    case 0x5B:
        return "request rejected or failed";
    case 0x5C:
        return "the proxy cannot reach the client's identd";
    case 0x5D:
        return "identd reports a different user";
    default:
        return "unknown reply code";
    }
}

std::vector<std::uint8_t> QVSocks5Greeting()
{
    return {5, 2, kQVSocks5NoAuth, kQVSocks5UserPass};
}

std::vector<std::uint8_t> QVSocks5AuthRequest(const std::string& user, const std::string& password)
{
    // Each length travels in a single byte, so a longer text could not be stated correctly.
    if (user.size() > 255 || password.size() > 255)
        return {};
    std::vector<std::uint8_t> v{1, static_cast<std::uint8_t>(user.size())};
    v.insert(v.end(), user.begin(), user.end());
    v.push_back(static_cast<std::uint8_t>(password.size()));
    v.insert(v.end(), password.begin(), password.end());
    return v;
}

std::vector<std::uint8_t> QVSocks5ConnectRequest(const char* host, std::uint16_t port)
{
    std::vector<std::uint8_t> v{5, 1, 0};
    std::array<std::uint8_t, 4> addr{};
    if (QVParseDottedAddress(host, addr)) {
        v.push_back(1);
        v.insert(v.end(), addr.begin(), addr.end());
    } else {
        // A null host also ends up here, as the parser refuses it, and is turned down along with
        // an empty one.
        const std::size_t len = host ? std::strlen(host) : 0;
        if (len == 0 || len > 255)
            return {};
        v.push_back(3);
        v.push_back(static_cast<std::uint8_t>(len));
        PushText(v, host);
    }
    PushPort(v, port);
    return v;
}

// The caller must already hold kQVSocks5ReplyHeadSize bytes, because for a name head[4] is its
// length: 11 gives 4 + 1 + 11 + 2 = 18. The size includes those first 5 bytes.
std::size_t QVSocks5ReplySize(const std::uint8_t* head)
{
    switch (head[3]) {
    case 1:
        return 4 + 4 + 2;
    case 3:
        return 4 + 1 + head[4] + 2;
    case 4:
        return 4 + 16 + 2;
    default:
        return 0;
    }
}

const char* QVSocks5ReplyText(std::uint8_t code)
{
    // The reply code is the index, so the order must stay as it is; codes from 9 up get the
    // fallback text.
    static const char* const texts[] = {
        "succeeded",
        "general SOCKS server failure",
        "connection not allowed by the proxy's rules",
        "network unreachable",
        "host unreachable",
        "connection refused by the game server",
        "TTL expired",
        "command not supported",
        "address type not supported",
    };
    return code < sizeof texts / sizeof texts[0] ? texts[code] : "unknown reply code";
}
