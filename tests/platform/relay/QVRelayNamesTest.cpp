// Scrambled relay names read back.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVRelayNames.h"

namespace {

TEST(RelayNames, ScrambledNamesReadBack)
{
    const std::string stored = QVRelayStoredName("10.0.0.5", true);
    // Each byte becomes two hex digits, so eight characters give 16.
    EXPECT_EQ(16u, stored.size());
    EXPECT_EQ(std::string::npos, stored.find_first_not_of("0123456789ABCDEF"));
    EXPECT_EQ("6A", QVRelayStoredName("1", true));  // '1' ^ 0x5B
    std::string back;
    ASSERT_TRUE(QVRelayPlainName(stored, back));
    EXPECT_EQ("10.0.0.5", back);
    EXPECT_EQ("Setting", QVRelayStoredName("Setting", false));
    // An odd number of digits and non-hex digits are both refused.
    EXPECT_FALSE(QVRelayPlainName("6", back));
    EXPECT_FALSE(QVRelayPlainName("ZZ", back));
    // Bytes above 0x7F must survive the round trip too, which a sign-extended char would spoil.
    const std::string gbk = "中";
    ASSERT_TRUE(QVRelayPlainName(QVRelayStoredName(gbk, true), back));
    EXPECT_EQ(gbk, back);
}

} // namespace
