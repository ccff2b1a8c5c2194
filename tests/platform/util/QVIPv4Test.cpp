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
        {"a,10.1.2.3", 0u}, {"v 1.2.3.4, 5.6.7.8", 0x01020304u},
    };
    // Text before the first digit is skipped, but a comma there ends the search with 0. Missing
    // parts are zero, and an oversized part keeps its low byte: 300 is 0x12C, giving 0x2C.
    for (const auto& c : cases)
        EXPECT_EQ(QVParseIPv4(c.text), c.value) << c.text;
    char out[16];
    QVFormatIPv4(0x0A010203u, out);
    EXPECT_STREQ(out, "10.1.2.3");
    // Here the first octet sits in the lowest byte, the reverse of QVFormatIPv4.
    QVFormatNetAddr(0x0302010Au, out);
    EXPECT_STREQ(out, "10.1.2.3");
}

TEST(IPv4, InetAddrTakesEveryDottedForm)
{
    struct { const char* text; std::uint32_t value; } cases[] = {
        {"10.1.2.3", 0x0302010Au},  {"0x0A.1.2.3", 0x0302010Au}, {"012.1.2.3", 0x0302010Au},
        {"10.1.515", 0x0302010Au},  {"10.66051", 0x0302010Au},   {"167838211", 0x0302010Au},
        {"10.1.2.256", 0xFFFFFFFFu}, {"10.1.2.3.4", 0xFFFFFFFFu}, {"10.1.2.", 0xFFFFFFFFu},
        {"09.1.2.3", 0xFFFFFFFFu},  {"10.1.2.3x", 0xFFFFFFFFu},  {"", 0xFFFFFFFFu},
        {"4294967296", 0xFFFFFFFFu},
    };
    // The last part fills all remaining bytes: 515 is 0x0203, so 10.1.515 is 10.1.2.3. A leading 0
    // means octal, which is why 09 fails.
    for (const auto& c : cases) {
        // Starting from 0 shows that the failure value is stored too, not just returned.
        std::uint32_t stored = 0;
        EXPECT_EQ(QVInetAddr(&stored, c.text), c.value) << c.text;
        EXPECT_EQ(stored, c.value) << c.text;
    }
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
    // A host name still parses; its address is the value QVInetAddr gives for non-numeric text.
    EXPECT_EQ(hp.address, 0xFFFFFFFFu);
    EXPECT_EQ(hp.port, 443);

    QVHostPort untouched{};
    // The marker shows that a failed parse leaves the host alone.
    std::strcpy(untouched.host, "keep");
    EXPECT_EQ(QVParseHostPort("nohost", &untouched), 0);
    EXPECT_EQ(QVParseHostPort("host:", &untouched), 0);
    EXPECT_STREQ(untouched.host, "keep");
}

} // namespace
