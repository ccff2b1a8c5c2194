// IPv4 addresses as text.
#pragma once

#include <cstdint>

// Skips to the first digit (a comma met first gives 0), reads up to four dotted decimal octets (each
// modulo 256, missing ones 0); the first octet lands in the top byte.
std::uint32_t QVParseIPv4(const char* text);
std::uint32_t QVParseIPv42(const char* text);
// "%d.%d.%d.%d" from the top byte down (out: at least 16 bytes).
void QVFormatIPv4(std::uint32_t value, char* out);
// The same from the low byte up, for addresses in network byte order.
void QVFormatNetAddr(std::uint32_t value, char* out);
// The sockets interface's conversion of a dotted address (a, a.b, a.b.c or
// a.b.c.d, parts decimal, octal or "0x" hexadecimal) to network byte order;
// 0xFFFFFFFF when the text is no address. Also stored in *out.
std::uint32_t QVInetAddr(std::uint32_t* out, const char* text);

struct QVHostPort
{
    char host[40];
    std::uint32_t address; // network byte order
    std::int32_t port;
};
// "host:port" or "host port" after leading spaces; 1 when filled, else 0
// with out untouched.
int QVParseHostPort(const char* text, QVHostPort* out);

// Turns an address value into another one: add, exchange bytes, XOR.
std::uint32_t QVScrambleAddr(std::uint32_t value);
