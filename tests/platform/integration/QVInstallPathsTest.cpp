// Where the theme files and LangRsc.ini lie.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVInstallPaths.h"

namespace {

// Checks pure path building: folders and names go in as text and the expected paths are compared
// exactly, including upper and lower case.
TEST(InstallPaths, ThemeFilePlaces)
{
    auto own = QVComputeThemePaths("C:\\Games\\Kelmora", "Kelmora", false, "");
    EXPECT_EQ(own.themeFile, "C:\\Games\\Kelmora\\Kelmora.thm");
    EXPECT_EQ(own.themeFolder, "C:\\Games\\Kelmora\\Theme\\");
    EXPECT_EQ(own.gameIni, "C:\\Games\\Kelmora\\Kelmora.ini");

    auto share = QVComputeThemePaths("C:\\QV\\game\\kelmora", "Kelmora", true, "");
    // With the flag set, the last folder of the path gives way to Share; the theme folder lies one
    // level below the theme file.
    EXPECT_EQ(share.themeFolder, "C:\\QV\\Game\\Share\\Theme\\share\\");
    EXPECT_EQ(share.themeFile, "C:\\QV\\Game\\Share\\Theme\\Kelmora.thm");

    auto skin = QVComputeThemePaths("C:\\Games\\Kelmora", "Kelmora", false, "D:\\skin\\s1");
    EXPECT_EQ(skin.themeFile, "D:\\skin\\s1\\Kelmora.thm");
}

TEST(InstallPaths, LangRscBesideTheExecutable)
{
    // From a Games folder the ini is one level up; otherwise it is in Share below the program's
    // folder.
    EXPECT_EQ(QVLangRscBesideExe("C:\\QV\\Share\\Games\\Kelmora.exe"), "C:\\QV\\Share\\LangRsc.ini");
    EXPECT_EQ(QVLangRscBesideExe("C:\\QV\\Kelmora\\Kelmora.exe"), "C:\\QV\\Kelmora\\Share\\LangRsc.ini");
}

} // namespace
