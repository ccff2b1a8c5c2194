// The text rules of the platform integration, checked without an installation.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVFileTypes.h"
#include "platform/integration/QVIniValues.h"
#include "platform/integration/QVInstallPaths.h"
#include "platform/integration/QVNetSkinItem.h"
#include "platform/integration/QVPathMacro.h"
#include "platform/integration/QVRoomRecords.h"
#include "platform/integration/QVTextFit.h"
#include "platform/integration/QVVersionText.h"

namespace {

TEST(VersionText, LongAndShortForms)
{
    struct Case { std::uint32_t high, low; const char* longText; const char* shortText; };
    const Case cases[] = {
        {0x00020005, 0x000000FF, "2.05.0.255", "2.05"},
        {0x00020005, 0x00000003, "2.05.0.3", "2.05 Beta3"},
        {0x00020005, 0x00000000, "2.05.0.0", "2.05 Beta0"},
        {0x0001000C, 0x00070008, "1.12.7.8", "1.12 Beta8"},
    };
    for (const Case& c : cases) {
        char text[40];
        QVFormatVersion(text, sizeof text, c.high, c.low);
        EXPECT_STREQ(text, c.longText);
        QVFormatShortVersion(text, sizeof text, c.high, c.low);
        EXPECT_STREQ(text, c.shortText);
    }
}

TEST(VersionText, ResourceNameRule)
{
    EXPECT_TRUE(QVResNameMatches("Kelmora", "KelmoraResource"));
    EXPECT_FALSE(QVResNameMatches("Kelmora", "KelmoraRes"));
    EXPECT_FALSE(QVResNameMatches("Kelmora", "OtherResource"));
    EXPECT_FALSE(QVResNameMatches("Kelmora", "Resource"));
    EXPECT_FALSE(QVResNameMatches(nullptr, "KelmoraResource"));
}

TEST(VersionText, MinimumVersionText)
{
    std::uint64_t v = 0;
    ASSERT_TRUE(QVParseVersionText("2.5.0.7", &v));
    EXPECT_EQ(v, QVJoinVersion(0x00020005, 0x00000007));
    ASSERT_TRUE(QVParseVersionText("3", &v));
    EXPECT_EQ(v, QVJoinVersion(0x00030000, 0));
    EXPECT_FALSE(QVParseVersionText("", &v));
    EXPECT_LT(QVJoinVersion(0x00020005, 7), QVJoinVersion(0x00020005, 8));
}

TEST(IniValues, Colours)
{
    EXPECT_EQ(QVParseColorText("0xff0000", 1), 0xFFu);
    EXPECT_EQ(QVParseColorText("255,0,0", 1), 0xFFu);
    EXPECT_EQ(QVParseColorText("7", 1), 7u);
    EXPECT_EQ(QVParseColorText("", 0x123456), 0x123456u);
    EXPECT_EQ(QVParseColorText("0x00FF00", 1), 0xFF00u);
    EXPECT_EQ(QVParseColorText("1,2", 1), 0x0201u);
    // Multi-digit decimals are read as decimals, not as 0xRRGGBB.
    EXPECT_EQ(QVParseColorText("17", 1), 17u);
    EXPECT_EQ(QVParseColorText("16711680", 1), 0xFF0000u);
    EXPECT_EQ(QVParseColorText("0x7F123456", 1), 0x563412u);
}

TEST(IniValues, Points)
{
    std::int32_t x = -1, y = -1;
    EXPECT_EQ(QVParsePointText("", &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(QVParsePointText("12", &x, &y), 1);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(QVParsePointText("3,4", &x, &y), 2);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST(RoomRecords, NoticeCutsTheTextTo31Characters)
{
    std::uint8_t notice[kQVRoomNoticeSize];
    const std::string text(40, 'a');
    QVBuildRoomNotice(notice, text.c_str(), 0x01020304);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(notice)), 31u);
    EXPECT_EQ(notice[32], 0x04);
    EXPECT_EQ(notice[35], 0x01);
    EXPECT_EQ(notice[36] | notice[37] | notice[38] | notice[39], 0);
}

TEST(RoomRecords, ChatStartDataLayout)
{
    std::uint8_t block[kQVChatStartSize];
    QVChatColumns columns;
    columns.first = "user";
    columns.second = "nick";
    EXPECT_EQ(QVBuildChatStartData(block, columns), 56u);
    EXPECT_EQ(block[4], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 16), "user");
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 36), "nick");

    columns.number1 = "1";
    columns.number2 = "2";
    columns.text = "a text far longer than its twenty bytes";
    EXPECT_EQ(QVBuildChatStartData(block, columns), 56u + 20 + 20 + 24);
    EXPECT_EQ(block[4], 5);
    const std::uint8_t* texts = block + 8 + 5 * 4;
    EXPECT_STREQ(reinterpret_cast<const char*>(texts + 40), "1");
    EXPECT_STREQ(reinterpret_cast<const char*>(texts + 56), "2");
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(texts + 72)), 19u);
}

TEST(InstallPaths, ThemeFilePlaces)
{
    auto own = QVComputeThemePaths("C:\\Games\\Kelmora", "Kelmora", false, "");
    EXPECT_EQ(own.themeFile, "C:\\Games\\Kelmora\\Kelmora.thm");
    EXPECT_EQ(own.themeFolder, "C:\\Games\\Kelmora\\Theme\\");
    EXPECT_EQ(own.gameIni, "C:\\Games\\Kelmora\\Kelmora.ini");

    auto share = QVComputeThemePaths("C:\\QV\\game\\kelmora", "Kelmora", true, "");
    EXPECT_EQ(share.themeFolder, "C:\\QV\\Game\\Share\\Theme\\share\\");
    EXPECT_EQ(share.themeFile, "C:\\QV\\Game\\Share\\Theme\\Kelmora.thm");

    auto skin = QVComputeThemePaths("C:\\Games\\Kelmora", "Kelmora", false, "D:\\skin\\s1");
    EXPECT_EQ(skin.themeFile, "D:\\skin\\s1\\Kelmora.thm");
}

TEST(InstallPaths, LangRscBesideTheExecutable)
{
    EXPECT_EQ(QVLangRscBesideExe("C:\\QV\\Share\\Games\\Kelmora.exe"), "C:\\QV\\Share\\LangRsc.ini");
    EXPECT_EQ(QVLangRscBesideExe("C:\\QV\\Kelmora\\Kelmora.exe"), "C:\\QV\\Kelmora\\Share\\LangRsc.ini");
}

class FakeFolders : public IQVPathMacroSource {
public:
    bool SystemFolder(std::string* out) override { *out = "C:\\windows\\system32"; return true; }
    bool WindowsFolder(std::string* out) override { *out = std::string(300, 'w'); return true; }
    std::string SharePath() override { return "C:\\QV\\Share"; }
    std::string GamePath() override { return "C:\\QV\\Kelmora"; }
    std::string WorldPath(const std::string& name) override { return name == "LRCMusic" ? "E:\\music" : ""; }
};

TEST(PathMacro, ExpandsTheFirstKindEverywhere)
{
    FakeFolders folders;
    struct Case { const char* in; int result; const char* out; };
    const Case cases[] = {
        {"%ROOM%\\a;%room%\\b", 1, "C:\\QV\\Share\\a;C:\\QV\\Share\\b"},
        {"%advert%\\x.gif", 1, "C:\\QV\\Share\\Advert\\x.gif"},
        {"%LRCMusic%\\song.mid", 1, "E:\\music\\song.mid"},
        {"%Windows%\\x", 0, "%Windows%\\x"}, // a folder of 256 characters or more
        {"plain\\path", 0, "plain\\path"},
    };
    for (const Case& c : cases) {
        char path[260];
        std::strcpy(path, c.in);
        EXPECT_EQ(QVExpandPathMacroWith(path, sizeof path, folders), c.result) << c.in;
        EXPECT_STREQ(path, c.out);
    }
}

TEST(PathMacro, AnExpansionThatDoesNotFitFails)
{
    FakeFolders folders;
    char path[16] = "%system%\\x";
    EXPECT_EQ(QVExpandPathMacroWith(path, sizeof path, folders), 0);
    EXPECT_STREQ(path, "%system%\\x");
}

TEST(FileTypes, LauncherCommands)
{
    QVFileTypeInfo info;
    info.type = "kmr";
    info.game = "Kelmora";
    info.description = "Kelmora replay";
    info.extension = ".kmr";
    info.iconIndex = 3;
    info.print = true;
    info.printTo = true;
    const auto entries = QVFileTypeEntries(info, "C:\\QV\\Kelmora", "C:\\QV\\Share");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].value, "C:\\QV\\Kelmora\\Kelmora_Res.Dll,3");
    EXPECT_EQ(entries[2].key, "Quorvane.kmr\\Shell\\Open\\Command");
    EXPECT_EQ(entries[2].value, "C:\\QV\\Share\\run.exe Kelmora \"%1\"");
    EXPECT_TRUE(entries[3].fallsBackToNext);
    EXPECT_EQ(entries[4].value, "C:\\QV\\Share\\run.exe Kelmora /pt \"%1\" \"%2\" \"%3\" \"%4\"");
    EXPECT_EQ(entries[5].key, ".kmr");
    EXPECT_EQ(entries[5].value, "Quorvane.kmr");

    const auto direct = QVFileTypeEntriesDirect(info, "C:\\QV\\Kelmora");
    EXPECT_EQ(direct[2].value, "C:\\QV\\Kelmora\\Kelmora \"%1\"");
}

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

TEST(NetSkinLine, Fields)
{
    QVNetSkinItem item;
    ASSERT_EQ(QVParseNetSkinLine("1,Spring,pkg01,2000/1/1-2099/12/31,Pack,1.0.0.1,", &item), 1);
    EXPECT_EQ(item.m_nNumber, 1);
    EXPECT_STREQ(item.m_szSkinName, "Spring");
    EXPECT_STREQ(item.m_szFolder, "pkg01");
    EXPECT_STREQ(item.m_szVersion, "1.0.0.1");
    EXPECT_EQ(item.m_dwFlags, 0u);

    ASSERT_EQ(QVParseNetSkinLine("1,a,b,c,d,e,15", &item), 1);
    EXPECT_EQ(item.m_dwFlags, 0xBu);
    EXPECT_EQ(QVParseNetSkinLine("1,a,b,c,d", &item), 0);
}

TEST(NetSkinLine, FlagsChooseThePaths)
{
    const auto nine = QVNetSkinPaths(9);
    EXPECT_TRUE(nine.a && nine.b && nine.c);
    EXPECT_FALSE(nine.d);
    const auto two = QVNetSkinPaths(2);
    EXPECT_TRUE(two.b && two.d);
    EXPECT_FALSE(two.a || two.c);
}

} // namespace
