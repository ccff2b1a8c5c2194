// LangRsc.ini look-ups in the share folder.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

using kel::test::CShareValueScope;

// Points the share path at a scratch folder, writes a LangRsc.ini there and reads addresses and
// strings back through the look-up functions. The path override must outlive the look-ups, as they
// find the file through it.
TEST(LangRsc, LookupsInTheShareFolder)
{
    const kel::test::ScratchFolder scratch("share");
    const std::string& share = scratch.Path();
    const CShareValueScope sharePath("Path", share);
    kel::test::WriteBytes(share + "\\LangRsc.ini",
              "[URL]\r\nKelmora=http://help.example/kelmora\r\n"
              "[String]\r\n12=服务器维护中\r\n"
              "[P80Port]\r\n7=8080\r\n"
              "[Relay]\r\nList=1.2.3.4:1080;5.6.7.8:1080\r\n");
    EXPECT_EQ(QVGetLangRscIni("Kelmora"), "http://help.example/kelmora");
    EXPECT_EQ(QVLangString(12), "服务器维护中");
    // A number with no entry gives an empty string.
    EXPECT_EQ(QVLangString(13), "");
    // The installation's own Share folder beside the executable comes first.
    EXPECT_EQ(QVFindLangRscForP80(), QVExeFolder() + "\\Share\\LangRsc.ini");
    EXPECT_EQ(QVGetP80Port(7000), 80);
    // The 8080 written for 7 above does not come back, since the port look-up takes the file
    // beside the executable.
    EXPECT_EQ(QVGetP80Port(7), 0);
}

} // namespace
