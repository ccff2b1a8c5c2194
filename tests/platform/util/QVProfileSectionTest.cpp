// A section's list as the profile functions hand it over, read within its
// size: a list cut short by its buffer keeps the lines it holds whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/util/QVProfileSection.h"

namespace {

TEST(ProfileSection, ReadsTheListWithinItsSize)
{
    const std::string list("a=1\0B = x y \0c\0dup=2\0dup=3\0\0after=9\0", 36);
    const QVProfileSection section = QVProfileSection::FromList(list.data(), list.size());
    EXPECT_EQ(section.Int("A", 0), 1);
    EXPECT_EQ(section.Text("b", 63), "x y");
    EXPECT_EQ(section.Text("b", 2), "x ");
    EXPECT_EQ(section.Int("c", 5), 5);
    EXPECT_EQ(section.Int("dup", 0), 2);
    EXPECT_EQ(section.Int("after", -1), -1) << "the list ends at its empty line";

    // Cut inside "B = x y": the part held answers, nothing past it is read.
    const QVProfileSection cut = QVProfileSection::FromList(list.data(), 9);
    EXPECT_EQ(cut.Int("a", 0), 1);
    EXPECT_EQ(cut.Text("b", 63), "x");
    EXPECT_EQ(cut.Int("dup", -1), -1);
    EXPECT_EQ(QVProfileSection::FromList(nullptr, 10).Text("a", 63), "");
}

} // namespace
