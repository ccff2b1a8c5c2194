// Request builders and reply checkers of the SOCKS 4, 4a and 5 handshakes
// (RFC 1928, user and password per RFC 1929). Ports travel in network order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Parses a dotted IPv4 address ("a.b.c.d", each part 0-255, nothing else).
bool QVParseDottedAddress(const char* host, std::array<std::uint8_t, 4>& out);

// 04 01 PORT IP user\0 [host\0]: a host that is no dotted address is sent by
// name (4a) with the address 0.0.0.1.
std::vector<std::uint8_t> QVSocks4Request(const char* host, std::uint16_t port, const char* userName);
constexpr std::size_t kQVSocks4ReplySize = 8;
// Granted when the second byte is 0x5A.
bool QVSocks4Granted(const std::uint8_t* reply, std::size_t size);
// What a SOCKS4 reply code (the second byte) means, for the log.
const char* QVSocks4ReplyText(std::uint8_t code);

// 05 02 00 02: offers "no authentication" and "user and password".
std::vector<std::uint8_t> QVSocks5Greeting();
constexpr std::uint8_t kQVSocks5NoAuth = 0;
constexpr std::uint8_t kQVSocks5UserPass = 2;
// 01 ulen user plen pass. Empty when either text is longer than 255 bytes.
std::vector<std::uint8_t> QVSocks5AuthRequest(const std::string& user, const std::string& password);
// 05 01 00 then ATYP 1 with the address, or ATYP 3 with the host name, then
// the port. Empty when the name is longer than 255 bytes.
std::vector<std::uint8_t> QVSocks5ConnectRequest(const char* host, std::uint16_t port);

// A connect reply is read in two steps: its first 5 bytes tell the address
// type, and with it the whole reply's size (10 for IPv4, 7 + n for a name,
// 22 for IPv6). Returns 0 for an unknown address type.
constexpr std::size_t kQVSocks5ReplyHeadSize = 5;
std::size_t QVSocks5ReplySize(const std::uint8_t* head);
// What a SOCKS5 reply code (the second byte of the connect reply) means,
// for the log.
const char* QVSocks5ReplyText(std::uint8_t code);
