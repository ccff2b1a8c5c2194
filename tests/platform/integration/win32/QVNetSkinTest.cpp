// The active net skin line chooses the folders.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVNetSkin.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

using kel::test::CShareValueScope;

// Sets up a share folder with an installed skin and a list of skin lines, then checks which line
// becomes active and which folder each of the four paths gets. Init must come before
// LoadActiveSkin, and the list is read again on a later load.
TEST(NetSkin, ActiveLineChoosesTheFolders)
{
    const kel::test::ScratchFolder scratch("netskin");
    const std::string& share = scratch.Path();
    const CShareValueScope sharePath("Path", share);
    QVGameRegWrite("Kelmora", "Path", "C:\\Kelmora");
    // CreateDirectoryA makes one level at a time, so parents come first.
    CreateDirectoryA((share + "\\skin").c_str(), nullptr);
    CreateDirectoryA((share + "\\skin\\Kelmora").c_str(), nullptr);
    CreateDirectoryA((share + "\\skin\\Kelmora\\spring").c_str(), nullptr);
    kel::test::WriteBytes(share + "\\skin\\Kelmora\\spring\\version.ini", "[Version]\r\nVersion=1.0.0.2\r\n");
    // Line a matches version.ini and differs from the skin name just in case. Line b names another
    // version and line c starts with 0; both carry flags 2, which would move path D.
    kel::test::WriteBytes(share + "\\skin\\GameClientSkin.ini",
              "[Kelmora]\r\n"
              "a=1,SPRING,spring,2000/1/1-2099/12/31,SpringPack,1.0.0.2,9\r\n"
              "b=1,spring,spring,2000/1/1-2099/12/31,SpringPack,9.9.9.9,2\r\n"
              "c=0,spring,spring,2000/1/1-2099/12/31,SpringPack,1.0.0.2,2\r\n");

    QVNetSkin skin;
    EXPECT_EQ(skin.LoadActiveSkin(), 0);
    ASSERT_EQ(skin.Init("Kelmora", "spring"), 1);
    // A second Init on the same object is refused.
    EXPECT_EQ(skin.Init("Kelmora", "spring"), 0);
    ASSERT_EQ(skin.LoadActiveSkin(), 1);
    const std::string folder = share + "\\skin\\Kelmora\\spring";
    EXPECT_EQ(std::string(skin.PathA()), folder);
    EXPECT_EQ(std::string(skin.PathB()), folder);
    EXPECT_EQ(std::string(skin.PathC()), folder);
    // Flags 9 select A, B and C, so D keeps the game path written to the registry above.
    EXPECT_EQ(std::string(skin.PathD()), "C:\\Kelmora");

    // A line with an empty flags field applies but sets no path.
    kel::test::WriteBytes(share + "\\skin\\GameClientSkin.ini",
                          "[Kelmora]\r\na=1,spring,spring,2000/1/1-2099/12/31,SpringPack,1.0.0.2,\r\n");
    EXPECT_EQ(skin.LoadActiveSkin(), 0);
    // The earlier skin folder is gone from path A after this load; it is back at the game path.
    EXPECT_EQ(std::string(skin.PathA()), "C:\\Kelmora");
}

} // namespace
