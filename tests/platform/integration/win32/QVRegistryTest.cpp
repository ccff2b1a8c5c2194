// Share values and game paths in the registry.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRegistry.h"
#include "platform/util/win32/QVFiles.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"

namespace {

using kel::test::CShareValueScope;

TEST(Registry, ShareValuesAndGamePaths)
{
    const CShareValueScope sharePath("Path", "C:\\QVShare");
    EXPECT_EQ(QVSharePath(), "C:\\QVShare");
    EXPECT_EQ(QVRegReadString("Software\\Quorvane\\Game\\NoSuchKey", "Path", "fallback"), "fallback");
    // The "Share" profile is reached by swapping the profile name for one call.
    kel::test::IntegrationApp().SetRegistryKey("Quorvane\\Game");
    EXPECT_EQ(QVShareProfileString("", "Path"), "C:\\QVShare");
    EXPECT_STREQ(kel::test::IntegrationApp().m_pszProfileName, "KelmoraIntegrationTest");

    ASSERT_EQ(QVGameRegWrite("KelmoraTestGame", "path", "D:\\Games\\Test"), 1);
    std::string path;
    ASSERT_EQ(QVGetGamePath("KelmoraTestGame", "a.ini", &path), 1);
    EXPECT_EQ(path, "D:\\Games\\Test\\a.ini");
    // The world name reads the share key; value names ignore case.
    ASSERT_EQ(QVGetGamePath("QVWorld", "", &path), 1);
    EXPECT_EQ(path, "C:\\QVShare");
}

// The program's folder is the one of the file services.
TEST(Registry, ExeFolderIsTheAppDir)
{
    char folder[kQVMaxPath] = {};
    ASSERT_EQ(QVGetAppDir(folder), 1);
    EXPECT_EQ(QVExeFolder(), folder);
    EXPECT_NE(QVExeFolder().back(), '\\');
}

} // namespace
