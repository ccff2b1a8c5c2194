// The private window messages: the check against a number used twice finds
// an undeclared repeat and lets a declared pair through, and every number
// lies in the ranges the system leaves to programs.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "base/WindowMessages.h"

namespace {

constexpr kel::SharedWindowMessageNames kNoShares[] = {{"WM_KEL_NONE", "WM_KEL_OTHER"}};

TEST(WindowMessagesTest, RepeatCheckFindsUndeclaredRepeatsOnly)
{
    // The list as it stands: 0x466 twice, and the pair declared.
    EXPECT_EQ(kel::FirstUndeclaredRepeat(kel::kWindowMessages, kel::kSharedWindowMessages),
              std::size(kel::kWindowMessages));
    // Without the declaration the second holder of 0x466 is the fault.
    const std::size_t repeat = kel::FirstUndeclaredRepeat(kel::kWindowMessages, kNoShares);
    ASSERT_LT(repeat, std::size(kel::kWindowMessages));
    EXPECT_STREQ(kel::kWindowMessages[repeat].name, "WM_KEL_FACEPAGE");

    // A declared pair covers only its own two names, in either order.
    constexpr kel::WindowMessage kList[] = {{"A", 0x500, ""}, {"B", 0x501, ""}, {"C", 0x500, ""}, {"D", 0x501, ""}};
    constexpr kel::SharedWindowMessageNames kShares[] = {{"C", "A"}};
    EXPECT_EQ(kel::FirstUndeclaredRepeat(kList, kShares), 3u);
}

TEST(WindowMessagesTest, NumbersLieInTheProgramsRanges)
{
    for (const kel::WindowMessage& m : kel::kWindowMessages) {
        // WM_USER (0x400) up to the end of the WM_APP range (0xBFFF).
        EXPECT_GE(m.number, 0x400u) << m.name;
        EXPECT_LE(m.number, 0xBFFFu) << m.name;
    }
}

}  // namespace
