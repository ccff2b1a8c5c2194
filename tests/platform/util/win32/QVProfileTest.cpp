// The profile's ini shortcuts and registry values under Wine.
#include <gtest/gtest.h>

#include <windows.h>
#include <string>

#include "platform/util/win32/QVProfile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(Profile, IniShortcuts)
{
    kel::test::ScratchFolder dir("profile");
    const std::string ini = dir.File("p.ini");
    ASSERT_EQ(QVIniWriteInt("S", "n", -5, ini.c_str()), 1);
    ASSERT_EQ(QVIniWriteInt64("S", "big", 1234567890123LL, ini.c_str()), 1);
    ASSERT_EQ(QVIniWriteString("S", "ip", "10.1.2.3", ini.c_str()), 1);
    ASSERT_EQ(QVIniWriteString("S", "hex", "0x1F", ini.c_str()), 1);
    ASSERT_EQ(QVIniWriteString("S", "server", "127.0.0.1:9000", ini.c_str()), 1);
    EXPECT_EQ(QVIniGetInt("S", "n", 0, ini.c_str()), -5);
    EXPECT_EQ(QVIniGetInt64("S", "big", 0, ini.c_str()), 1234567890123LL);
    EXPECT_EQ(QVIniGetInt64("S", "none", 77, ini.c_str()), 77);
    EXPECT_EQ(QVIniGetIntAuto("S", "hex", 0, ini.c_str()), 31);
    EXPECT_EQ(QVIniGetIPv4("S", "ip", 0, ini.c_str()), 0x0A010203u);
    EXPECT_EQ(QVIniGetIPv4("S", "none", 9, ini.c_str()), 9u);
    QVHostPort hp{};
    ASSERT_EQ(QVIniGetHostPort("S", "server", &hp, ini.c_str()), 1);
    EXPECT_EQ(hp.port, 9000);
    char text[8];
    EXPECT_EQ(QVIniGetString("S", "none", "dflt", text, sizeof text, ini.c_str()), 4u);
    EXPECT_STREQ(text, "dflt");
}

TEST(Registry, DwordValue)
{
    const char* key = "Software\\KelmoraPlatformTest";
    ASSERT_EQ(QVRegSetDword(HKEY_CURRENT_USER, key, "Count", 42), 1);
    DWORD value = 0, size = sizeof value;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key, "Count", RRF_RT_REG_DWORD, nullptr, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 42u);

    RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

} // namespace
