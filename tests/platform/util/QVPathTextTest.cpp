// Path text helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/util/QVPathText.h"

namespace {

// Checks the helpers that edit Windows paths in place or into a buffer of kQVMaxPath characters.
// The later cases repeat the earlier ones with GBK names, where a backslash byte can be half of a
// character.
TEST(PathText, Helpers)
{
    char name[kQVMaxPath] = "log.txt";
    // Without the day the stamp is two digits each of year and month, put before the extension;
    // with it, 240509.
    ASSERT_EQ(QVInsertDateStamp(name, 2024, 5, 9, false), 1);
    EXPECT_STREQ(name, "log2405.txt");
    char bare[kQVMaxPath] = "log";
    QVInsertDateStamp(bare, 2024, 5, 9, true);
    EXPECT_STREQ(bare, "log240509");

    char renamed[kQVMaxPath];
    // 0 replaces everything from the first dot; 1 appends to the whole name.
    ASSERT_EQ(QVRenamedPath("a.b.c", ".bak", 0, renamed), 1);
    EXPECT_STREQ(renamed, "a.bak");
    QVRenamedPath("a.b.c", ".bak", 1, renamed);
    EXPECT_STREQ(renamed, "a.b.c.bak");

    char dir[kQVMaxPath];
    ASSERT_EQ(QVGetAppDirFrom("C:\\Games\\Kelmora.exe", dir), 1);
    EXPECT_STREQ(dir, "C:\\Games");
    char path[kQVMaxPath] = "C:\\a\\b.txt";
    ASSERT_EQ(QVStripFileName(path), 1);
    EXPECT_STREQ(path, "C:\\a");
    EXPECT_STREQ(QVFileNamePart("C:\\a\\b.txt"), "b.txt");
    ASSERT_EQ(QVAddBackslash(path), 1);
    EXPECT_STREQ(path, "C:\\a\\");
    QVRemoveBackslash(path);
    EXPECT_STREQ(path, "C:\\a");

    char relative[kQVMaxPath] = "data\\x.ini";
    ASSERT_EQ(QVMakeAbsolutePathFrom(relative, "C:\\Games"), 1);
    EXPECT_STREQ(relative, "C:\\Games\\data\\x.ini");
    char rooted[kQVMaxPath] = "D:\\x";
    QVMakeAbsolutePathFrom(rooted, "C:\\Games");
    EXPECT_STREQ(rooted, "D:\\x");
    char longName[kQVMaxPath];
    std::memset(longName, 'n', 255);
    longName[255] = '\0';
    // Six more characters do not fit, so the name is refused and left as it was.
    EXPECT_EQ(QVInsertDateStamp(longName, 2024, 5, 9, true), 0);
    EXPECT_EQ(std::strlen(longName), 255u);

    // A GBK character whose trail byte is 0x5C is no separator.
    char gbk[kQVMaxPath] = "C:\\\x95\x5C\\\x95\x5C";
    EXPECT_STREQ(QVFileNamePart(gbk), "\x95\x5C");
    ASSERT_EQ(QVAddBackslash(gbk), 1);
    EXPECT_STREQ(gbk, "C:\\\x95\x5C\\\x95\x5C\\");
    QVRemoveBackslash(gbk);
    // The second call must change nothing: the last byte is now the second half of a character,
    // and removing it would break the name.
    QVRemoveBackslash(gbk);
    EXPECT_STREQ(gbk, "C:\\\x95\x5C\\\x95\x5C");
    ASSERT_EQ(QVStripLastComponent(gbk), 1);
    EXPECT_STREQ(gbk, "C:\\\x95\x5C");
    ASSERT_EQ(QVGetAppDirFrom("D:\\\x95\x5C\\Kelmora.exe", dir), 1);
    EXPECT_STREQ(dir, "D:\\\x95\x5C");
    char gbkFile[kQVMaxPath] = "C:\\a\\\x95\x5C";
    ASSERT_EQ(QVStripFileName(gbkFile), 1);
    EXPECT_STREQ(gbkFile, "C:\\a");

    // The 32-bit difference of these two turns negative when read as signed, so a comparator that
    // subtracts would sort them wrongly.
    const std::uint32_t big = 0xF0000000u, small = 1u;
    EXPECT_LT(QVCompareDesc(&big, &small), 0); // descending: the big one first
    EXPECT_GT(QVCompareDesc(&small, &big), 0);
}

} // namespace
