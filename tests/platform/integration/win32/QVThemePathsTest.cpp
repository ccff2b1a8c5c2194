// Theme paths: the own folder without skin or share, and the theme
// resource DLL modes.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVThemePaths.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {


// Checks which theme file and resource module are chosen, and how colours and points are read from
// an ini file. The tests write small settings files, make a call and look at the shared record
// that QVGetThemePaths returns by reference. That record carries its state from one call to the
// next, so the steps of the second test build on each other and cannot be reordered freely.
TEST(ThemePaths, OwnFolderWithoutSkinOrShare)
{
    ASSERT_EQ(QVThemePaths("Kelmora", 0, nullptr), 1);
    const QVThemePathRecord& record = QVGetThemePaths();
    EXPECT_EQ(std::string(record.themeFile), QVExeFolder() + "\\Kelmora.thm");
    EXPECT_EQ(record.skinFlag, 1u);

    const kel::test::ScratchFolder scratch("theme");
    const std::string ini = scratch.File("colours.ini");
    kel::test::WriteBytes(ini, "[A]\r\nred=0xff0000\r\nrgb=255,0,0\r\npt=5,6\r\n");
    // The file writes red first, as 0xff0000, while a COLORREF holds red in its low byte, so the
    // result is 0xFF; the form 255,0,0 gives the same value.
    EXPECT_EQ(QVIniReadColor("A", "red", 1, ini.c_str()), 0xFFu);
    EXPECT_EQ(QVIniReadColor("A", "rgb", 1, ini.c_str()), 0xFFu);
    // A key that is absent yields the caller's default.
    EXPECT_EQ(QVIniReadColor("A", "none", 0x42, ini.c_str()), 0x42u);
    POINT pt{1, 2};
    QVIniReadPoint("A", "pt", &pt, ini.c_str());
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);
}

TEST(ThemePaths, ThemeResourceDllModes)
{
    // The paths take the skin's own choice: a net skin whose file asks for
    // the theme resource module gets it.
    QVThemePathRecord& record = QVGetThemePaths();
    const kel::test::ScratchFolder scratch("thm");
    const std::string& folder = scratch.Path();
    const std::string thm = folder + "\\Kelmora.thm";
    kel::test::WriteBytes(thm, "[Settings]\r\nUseThemeResDll=1\r\n");
    ASSERT_EQ(QVThemePaths("Kelmora", 0, folder.c_str()), 1);
    ASSERT_EQ(std::string(record.themeFile), thm);
    ASSERT_NE(record.themeDll, nullptr);
    char name[MAX_PATH] = {};
    GetModuleFileNameA(record.themeDll, name, MAX_PATH);
    EXPECT_NE(std::string(name).find("Kelmora_thm.dll"), std::string::npos);
    FreeThemeResDll();
    EXPECT_EQ(record.themeDll, nullptr);

    kel::test::WriteBytes(thm, "[Settings]\r\nUseThemeResDll=1\r\n");
    // Mode 1 needs a module of the given name, and the call returns 0 when there is none.
    EXPECT_EQ(UseThemeResDll("NoSuchTheme"), 0);

    kel::test::WriteBytes(thm, "[Settings]\r\nUseThemeResDll=2\r\n");
    EXPECT_EQ(UseThemeResDll("Kelmora"), 1);
    // Mode 2 uses the program's current resource module instead of a theme module.
    EXPECT_EQ(record.themeDll, AfxGetResourceHandle());

    // Without the setting the mode stays; a change of mode changes the module.
    kel::test::WriteBytes(thm, "[Settings]\r\n");
    // The file now has no setting, so mode 2 from the step before is kept.
    EXPECT_EQ(UseThemeResDll("Kelmora"), 1);
    EXPECT_EQ(record.themeDllMode, 2u);
    kel::test::WriteBytes(thm, "[Settings]\r\nUseThemeResDll=1\r\n");
    ASSERT_EQ(UseThemeResDll("Kelmora"), 1);
    ASSERT_NE(record.themeDll, AfxGetResourceHandle());
    GetModuleFileNameA(record.themeDll, name, MAX_PATH);
    EXPECT_NE(std::string(name).find("Kelmora_thm.dll"), std::string::npos);
    kel::test::WriteBytes(thm, "[Settings]\r\nUseThemeResDll=0\r\n");
    EXPECT_EQ(UseThemeResDll("Kelmora"), 1);
    // Mode 0 leaves no theme module in the record.
    EXPECT_EQ(record.themeDll, nullptr);
    FreeThemeResDll();
}

} // namespace
