// IPv4 addresses as text and host:port pairs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/util/QVIPv4.h"

namespace {

TEST(IPv4, ParseAndFormat)
{
    struct { const char* text; std::uint32_t value; } cases[] = {
        {"ip=10.1.2.3", 0x0A010203u}, {"1.2", 0x01020000u}, {"300.1.1.1", 0x2C010101u}, {"", 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVParseIPv4(c.text), c.value) << c.text;
    char out[16];
    QVFormatIPv4(0x0A010203u, out);
    EXPECT_STREQ(out, "10.1.2.3");
    QVFormatNetAddr(0x0302010Au, out);
    EXPECT_STREQ(out, "10.1.2.3");
}

TEST(IPv4, HostPort)
{
    QVHostPort hp{};
    ASSERT_EQ(QVParseHostPort("  127.0.0.1:8080", &hp), 1);
    EXPECT_STREQ(hp.host, "127.0.0.1");
    EXPECT_EQ(hp.port, 8080);
    EXPECT_EQ(hp.address, 0x0100007Fu);
    ASSERT_EQ(QVParseHostPort("game.example 443", &hp), 1);
    EXPECT_STREQ(hp.host, "game.example");
    EXPECT_EQ(hp.address, 0xFFFFFFFFu);
    EXPECT_EQ(hp.port, 443);

    QVHostPort untouched{};
    std::strcpy(untouched.host, "keep");
    EXPECT_EQ(QVParseHostPort("nohost", &untouched), 0);
    EXPECT_EQ(QVParseHostPort("host:", &untouched), 0);
    EXPECT_STREQ(untouched.host, "keep");
}

} // namespace
