// Facts about the build that the rest of the code relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

TEST(Toolchain, NarrowLiteralsAreGbk)
{
    // "中" is D6 D0 in code page 936.
    const char* text = "中";
    ASSERT_EQ(std::strlen(text), 2u);
    EXPECT_EQ(static_cast<std::uint8_t>(text[0]), 0xD6);
    EXPECT_EQ(static_cast<std::uint8_t>(text[1]), 0xD0);
}

#ifdef _WIN32
TEST(Toolchain, AnsiCodePageIs936)
{
    EXPECT_EQ(GetACP(), 936u);
}
#endif
