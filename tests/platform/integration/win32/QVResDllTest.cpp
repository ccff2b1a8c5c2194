// The resource DLL check: the release's own DLL, the refusals and their
// messages, and the strict form.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVCodePage.h"
#include "platform/integration/win32/QVResDll.h"
#include "platform/integration/win32/QVVersionInfo.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"

namespace {

using kel::test::CBoxCloser;

TEST(ResDll, TheReleasesOwnDllPassesAndFillsTheVersionRecord)
{
    ASSERT_EQ(QVResDll::LoadResDll("Kelmora"), 1);
    const QVVersionInfo& info = QVGetVersionInfo();
    EXPECT_STREQ(info.exeVersionText, "2.05.0.255");
    EXPECT_STREQ(info.shortVersionText, "2.05");
    EXPECT_STREQ(info.dllInternalName, "KelmoraResource");
    EXPECT_STREQ(info.specialBuild, "test");
    EXPECT_STREQ(info.companyName, "Quorvane");
    // A value the executable's block does not carry reads as empty.
    EXPECT_STREQ(info.comments, "国标麻将，八十一番加二十番");
    EXPECT_EQ(info.os.dwOSVersionInfoSize, sizeof(OSVERSIONINFOA));
    // The code page comes from the DLL's string table, the converter binds.
    EXPECT_EQ(QVGetCodePage(), 936u);
    // GBK text to Big5 and back, as the socket converts names of other pages.
    char big5[64] = {};
    EXPECT_EQ(QVConvertString(big5, "麻北", 950, 936, 0x5F5F), 1);
    EXPECT_STREQ(big5, "\xB3\xC2\xA5\x5F");
    char back[64] = {};
    EXPECT_EQ(QVConvertString(back, big5, 936, 950, 0x5F5F), 1);
    EXPECT_STREQ(back, "麻北");
    // A simplified character Big5 lacks becomes the default character.
    EXPECT_EQ(QVConvertString(big5, "将", 950, 936, 0x5F5F), 1);
    EXPECT_STREQ(big5, "_");
}

TEST(ResDll, RefusalsShowTheirMessage)
{
    struct Case { const char* name; const char* message; };
    const Case cases[] = {
        {"Missing", "Missing_Res.dll not found !"},
        {"OtherBuild", "Incorrect version of OtherBuild_Res.dll !"},
        {"BadName", "Incorrect version of BadName_Res.dll !"},
    };
    for (const Case& c : cases) {
        CBoxCloser closer;
        EXPECT_EQ(QVResDll::LoadResDll(c.name), 0) << c.name;
        EXPECT_EQ(closer.Text(), c.message);
    }
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

TEST(ResDll, StrictFormAcceptsANewerDll)
{
    EXPECT_EQ(QVResDll::LoadResDllStrict("OtherBuild", "2.5.0.1"), 1);
    CBoxCloser closer;
    EXPECT_EQ(QVResDll::LoadResDllStrict("OtherBuild", "2.5.0.8"), 0);
    EXPECT_EQ(closer.Text(), "Too old version of OtherBuild_Res.dll !");
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

// The quick check compares one string of the program's own table with the
// same string of the DLL.
TEST(ResDll, QuickCheckComparesAString)
{
    EXPECT_EQ(QVResDll::CheckVersionQuick("OtherBuild", 7801), 1);
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA("OtherBuild_Res.dll"));
    struct Case { const char* name; UINT id; const char* message; };
    const Case cases[] = {
        {"OtherBuild", 7802, "Incorrect version of OtherBuild_Res.dll !"},
        {"OtherBuild", 7803, "OtherBuild_Res.dll is not a valid resource file !"},
        {"Missing", 7801, "Missing_Res.dll not found !"},
    };
    for (const Case& c : cases) {
        CBoxCloser closer;
        EXPECT_EQ(QVResDll::CheckVersionQuick(c.name, c.id), 0) << c.name << " " << c.id;
        EXPECT_EQ(closer.Text(), c.message);
    }
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

// The installed version is the executable's under the profile's Path, else
// its resource DLL's.
TEST(ResDll, InstalledVersionUnderTheProfilesPath)
{
    CWinApp& app = kel::test::IntegrationApp();
    app.SetRegistryKey("Quorvane\\Game");
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    const std::string exe = folder.substr(folder.rfind('\\') + 1);
    folder.erase(folder.rfind('\\'));
    ASSERT_TRUE(app.WriteProfileString("", "Path", folder.c_str()));

    std::uint32_t high = 0;
    std::uint32_t low = 0;
    char text[40] = {};
    const std::string self = exe.substr(0, exe.rfind('.'));
    ASSERT_EQ(QVResDll::GetInstalledVersion(self.c_str(), &high, &low, text, sizeof text), 1);
    EXPECT_EQ(high, 0x00020005u);
    EXPECT_EQ(low, 0x000000FFu);
    EXPECT_STREQ(text, "2.05.0.255");
    ASSERT_EQ(QVResDll::GetInstalledVersion("OtherBuild", &high, &low, text, sizeof text), 1);
    EXPECT_EQ(low, 7u);
    EXPECT_STREQ(text, "2.05.0.7");
    EXPECT_EQ(QVResDll::GetInstalledVersion("Missing", &high, &low, text, sizeof text), 0);
    app.WriteProfileString("", "Path", nullptr);
}

} // namespace
