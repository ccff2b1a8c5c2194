// SOCKS request bytes, dotted addresses and replies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVSocks.h"
#include "tests/platform/net/FrameBytes.h"

namespace {

using kel::test::Bytes;

// Compares SOCKS requests and replies with literal bytes. Requests take a dotted address in binary
// form or a host name for the proxy to resolve, and come back empty when they cannot be encoded.
// Replies are checked for their total size, for the grant and for the text of their code.
TEST(Socks, RequestBytes)
{
    EXPECT_EQ((Bytes{4, 1, 0x1F, 0x90, 127, 0, 0, 1, 'b', 'o', 'b', 0}),
              QVSocks4Request("127.0.0.1", 8080, "bob"));
    EXPECT_EQ((Bytes{4, 1, 0, 80, 0, 0, 0, 1, 0, 'g', 's', '.', 'q', 'v', 0}),
              QVSocks4Request("gs.qv", 80, ""));
    EXPECT_EQ((Bytes{5, 2, 0, 2}), QVSocks5Greeting());
    EXPECT_EQ((Bytes{1, 2, 'u', '1', 1, 'p'}), QVSocks5AuthRequest("u1", "p"));
    EXPECT_EQ((Bytes{5, 1, 0, 1, 10, 0, 0, 7, 0x1F, 0x90}), QVSocks5ConnectRequest("10.0.0.7", 8080));
    EXPECT_EQ((Bytes{5, 1, 0, 3, 4, 'h', 'o', 's', 't', 0, 81}), QVSocks5ConnectRequest("host", 81));
    // Name lengths travel in one byte, so 256 cannot be encoded and the request is empty.
    EXPECT_TRUE(QVSocks5ConnectRequest(std::string(256, 'h').c_str(), 1).empty());
    EXPECT_TRUE(QVSocks5AuthRequest(std::string(256, 'u'), "p").empty());
}

TEST(Socks, DottedAddressesAndReplies)
{
    std::array<std::uint8_t, 4> a{};
    EXPECT_TRUE(QVParseDottedAddress("192.168.1.255", a));
    for (const char* bad : {"256.1.1.1", "1.2.3", "1.2.3.4.5", "1..2.3", "a.b.c.d", "1.2.3.4 ", ""})
        EXPECT_FALSE(QVParseDottedAddress(bad, a)) << bad;

    const std::uint8_t v4[5] = {5, 0, 0, 1, 127};
    const std::uint8_t name[5] = {5, 0, 0, 3, 9};
    const std::uint8_t v6[5] = {5, 0, 0, 4, 0};
    const std::uint8_t bad[5] = {5, 0, 0, 7, 0};
    // Five bytes are enough to tell the whole size. IPv4 takes 4 + 4 + 2 = 10, a 9-byte name 4 + 1
    // + 9 + 2 = 16 and IPv6 4 + 16 + 2 = 22. An unknown address type gives 0.
    EXPECT_EQ(10u, QVSocks5ReplySize(v4));
    EXPECT_EQ(16u, QVSocks5ReplySize(name));
    EXPECT_EQ(22u, QVSocks5ReplySize(v6));
    EXPECT_EQ(0u, QVSocks5ReplySize(bad));
    const std::uint8_t granted[8] = {0, 0x5A};
    const std::uint8_t refused[8] = {0, 0x5B};
    EXPECT_TRUE(QVSocks4Granted(granted, 8));
    EXPECT_FALSE(QVSocks4Granted(refused, 8));
}

TEST(Socks, ReplyCodesAreNamedForTheLog)
{
    EXPECT_STREQ("request rejected or failed", QVSocks4ReplyText(0x5B));
    EXPECT_STREQ("unknown reply code", QVSocks4ReplyText(0x00));
    EXPECT_STREQ("connection refused by the game server", QVSocks5ReplyText(5));
    EXPECT_STREQ("address type not supported", QVSocks5ReplyText(8));
    EXPECT_STREQ("unknown reply code", QVSocks5ReplyText(9));
    EXPECT_STREQ("unknown reply code", QVSocks5ReplyText(0xFF));
}

} // namespace
