// The relay table: the ports each line serves.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVRelayTable.h"

namespace {

TEST(RelayTable, LinesServeTheirListedPortsOnly)
{
    EXPECT_TRUE(QVRelayLineServes("a;7000;7001", 7000));
    EXPECT_TRUE(QVRelayLineServes("a;7000;7001", 7001));
    // 700 is a prefix of 7000 and 70001 extends it, so a prefix comparison would match wrongly;
    // fields are compared as whole numbers.
    EXPECT_FALSE(QVRelayLineServes("a;7000;7001", 700));
    EXPECT_FALSE(QVRelayLineServes("a;7000;7001", 70001));
    EXPECT_FALSE(QVRelayLineServes("7000", 7000)) << "the address field is no port";
    EXPECT_FALSE(QVRelayLineServes("a;;x;", 0)) << "empty and text fields hold no value";
    EXPECT_TRUE(QVRelayLineServes("a; 7000", 7000));
    // The field exceeds 32 bits and must not match by being cut down to the largest value.
    EXPECT_FALSE(QVRelayLineServes("a;99999999999", 0xFFFFFFFFu));

    const std::vector<std::string> lines = {"r1;6000", "r2;7000;7001", "r3;7001"};
    EXPECT_EQ("r2", QVFindRelayAddress(lines, 7001)) << "the first matching line wins";
    EXPECT_EQ("r1", QVFindRelayAddress(lines, 6000));
    // An empty string means that no line serves the port, which also holds for an empty table.
    EXPECT_EQ("", QVFindRelayAddress(lines, 8000));
    EXPECT_EQ("", QVFindRelayAddress({}, 7000));
}

} // namespace
