// Fitting text without splitting a double-byte character.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVTextFit.h"

namespace {

TEST(TextFit, NeverSplitsADoubleByteCharacter)
{
    auto eightPerByte = [](const char*, std::size_t n) { return static_cast<int>(n) * 8; };
    EXPECT_EQ(QVFitTextWith("short", 100, 0, eightPerByte), "short");
    // "麻将高手" is 8 bytes; 60 px leaves room for 4 bytes + "..." (24 px).
    const std::string fitted = QVFitTextWith("麻将高手", 60, 0, eightPerByte);
    EXPECT_EQ(fitted, std::string("麻将") + "...");
    // An odd budget must not cut between the two bytes of a character.
    const std::string odd = QVFitTextWith("a麻将高", 50, 0, eightPerByte);
    EXPECT_EQ(odd, std::string("a麻") + "...");
    EXPECT_EQ(QVFitTextWith("麻将", 8, 0, eightPerByte), std::string("麻") + "...");
}

TEST(TextFit, FindLast)
{
    EXPECT_EQ(QVFindLast("a\\b\\c", "\\", -1), 3);
    EXPECT_EQ(QVFindLast("a\\b\\c", "\\", 2), 1);
    EXPECT_EQ(QVFindLast("abc", "x", -1), -1);
    EXPECT_EQ(QVFindLast("", "x", -1), -1);
    EXPECT_EQ(QVFindLast("abc", "", -1), -1);
}

} // namespace
