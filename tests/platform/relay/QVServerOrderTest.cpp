// Server ordering: address lists, fastest first, the retry policy, and the
// request and reply.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVServerOrder.h"

namespace {

TEST(ServerOrder, AddressLists)
{
    EXPECT_EQ("reg.example", QVRegisterHostKey("reg.example;8000"));
    EXPECT_EQ("reg.example", QVRegisterHostKey("reg.example(main)"));
    EXPECT_EQ((std::vector<std::string>{"10.0.0.5", "10.0.1.7", "10.0.2.9"}),
              QVRegisterIpsFromValue(",10.0.0.5,,10.0.1.7,10.0.2.9,", "x"));
    // Without a usable address in the value, the host stands for itself.
    EXPECT_EQ(std::vector<std::string>{"reg.example"}, QVRegisterIpsFromValue("", "reg.example(main)"));
    EXPECT_EQ(std::vector<std::string>{"reg.example"}, QVRegisterIpsFromValue("1", "reg.example"));
    // Speeds are kept per network, so the key is the address without its last part; a name without
    // dots has none.
    EXPECT_EQ("10.0.1", QVNetSpeedKey("10.0.1.7"));
    EXPECT_EQ("", QVNetSpeedKey("localhost"));

    EXPECT_EQ(80u, QVParseNetSpeed("80"));
    EXPECT_EQ(4000000000u, QVParseNetSpeed("4000000000"));
    EXPECT_EQ(kQVUnmeasured, QVParseNetSpeed(""));
    EXPECT_EQ(kQVUnmeasured, QVParseNetSpeed("-1"));
    EXPECT_EQ(kQVUnmeasured, QVParseNetSpeed("fast"));
    // Too large a number is held at the top of the range, while empty, negative and text values
    // count as unmeasured.
    EXPECT_EQ(0xFFFFFFFFu, QVParseNetSpeed("99999999999"));
}

TEST(ServerOrder, FastestFirstAndUnmeasuredLast)
{
    // 4000000000 lies above the signed 32-bit range, so a signed comparison would put it first
    // instead of third.
    std::vector<QVMeasuredAddress> list = {
        {"10.0.0.5", 80}, {"10.0.9.1", kQVUnmeasured}, {"10.0.1.7", 20}, {"10.0.3.3", 4000000000u}};
    QVSortBySpeed(list);
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ("10.0.1.7", list[0].address);
    EXPECT_EQ("10.0.0.5", list[1].address);
    EXPECT_EQ("10.0.3.3", list[2].address);
    EXPECT_EQ("10.0.9.1", list[3].address);
}

// The callback's 0 means success and ends with 1; 1 moves on to the next address; 2 and 3 end the
// search with 0. At most three of the five addresses are tried, so in {1, 1, 1, 0, 0} the zeros
// are never reached.
TEST(ServerOrder, RetryPolicy)
{
    const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
    struct Row {
        std::vector<int> results;
        int outcome;
        std::string tried;
    } rows[] = {
        {{1, 1, 1, 0, 0}, 0, "abc"},
        {{1, 0}, 1, "ab"},
        {{3}, 0, "a"},
        {{1, 2}, 0, "ab"},
        {{0}, 1, "a"},
    };
    for (const Row& row : rows) {
        std::string tried;
        const int outcome = QVTryAddresses(five, [&](const std::string& a) {
            // Each address is one letter, so the length of tried is the index of the current
            // attempt.
            const int r = row.results[tried.size()];
            tried += a;
            return r;
        });
        EXPECT_EQ(row.outcome, outcome) << row.tried;
        EXPECT_EQ(row.tried, tried);
    }
    EXPECT_EQ(0, QVTryAddresses({}, [](const std::string&) { return 0; }));
}

TEST(ServerOrder, RequestAndReply)
{
    // 148 bytes are a 20-byte and a 128-byte field, each cut so that a closing zero fits: 19 and
    // 127 characters.
    const auto body = QVRegisterRequestBody(std::string(30, 'u'), std::string(200, 't'));
    EXPECT_EQ(148u, body.size());
    EXPECT_EQ(std::string(19, 'u'), std::string(reinterpret_cast<const char*>(body.data())));
    EXPECT_EQ(0, body[19]);
    EXPECT_EQ(std::string(127, 't'), std::string(reinterpret_cast<const char*>(body.data() + 20)));
    EXPECT_EQ(0, body[147]);

    // The first four bytes are the number, low byte first: 0x3039 = 12345. The text ends at its
    // zero, so the 'x' is left out.
    const std::uint8_t reply[] = {0x39, 0x30, 0, 0, 'T', 'K', '1', 0, 'x'};
    QVRegisterResult r;
    ASSERT_TRUE(QVParseRegisterReply(reply, sizeof reply, r));
    EXPECT_EQ(12345u, r.number);
    EXPECT_EQ("TK1", r.text);
    ASSERT_TRUE(QVParseRegisterReply(reply, 6, r));
    EXPECT_EQ("TK", r.text) << "a text without its terminator ends with the body";
    EXPECT_FALSE(QVParseRegisterReply(reply, 3, r));
}

} // namespace
