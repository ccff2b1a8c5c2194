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
    // The 0x prefix switches to base 16: 1 * 16 + 15 = 31.
    EXPECT_EQ(QVIniGetIntAuto("S", "hex", 0, ini.c_str()), 31);
    EXPECT_EQ(QVIniGetIPv4("S", "ip", 0, ini.c_str()), 0x0A010203u);
    EXPECT_EQ(QVIniGetIPv4("S", "none", 9, ini.c_str()), 9u);
    QVHostPort hp{};
    ASSERT_EQ(QVIniGetHostPort("S", "server", &hp, ini.c_str()), 1);
    EXPECT_EQ(hp.port, 9000);
    char text[8];
    // The result is the number of characters without the closing zero, 4 for "dflt".
    EXPECT_EQ(QVIniGetString("S", "none", "dflt", text, sizeof text, ini.c_str()), 4u);
    EXPECT_STREQ(text, "dflt");
}

// A section read once answers each of its keys as the profile functions
// answer that key on their own.
TEST(Profile, SectionReadOnceAnswersAsEachKeyIsAnswered)
{
    kel::test::ScratchFolder dir("profile");
    const std::string ini = dir.File("s.ini");
    // The lines are chosen where a parser could easily differ: spaces around a key, the same key
    // twice in other case, letters behind a number, an empty value, closed and unclosed quotes, a
    // word with no "=", and the section itself appearing twice.
    kel::test::WriteBytes(ini, "; the relay's switches\r\n"
                               "[Other]\r\nlog=9\r\n"
                               "[debug]\r\n"
                               "  Log = 2 \r\n"
                               "log=7\r\n"
                               "encrypt=0\r\n"
                               "valve=-12abc\r\n"
                               "roomavg=\r\n"
                               "gsavg=\"40\"\r\n"
                               "gstick=+8\r\n"
                               "user='a b'\r\n"
                               "pwd=\"open\r\n"
                               "long=0123456789abcdefghij\r\n"
                               "bare\r\n"
                               "[Debug]\r\nsendstat=5\r\n");
    const QVProfileSection section = QVIniReadSection(ini, "Debug");
    for (const char* key : {"log", "LOG", "encrypt", "valve", "roomavg", "gsavg", "gstick", "user", "pwd", "long",
                            "bare", "sendstat", "missing"}) {
        // The expected value comes from Windows itself rather than from a constant. -77 stands
        // nowhere in the file, so a fallback to the default is visible. The cast is needed because
        // the Windows function returns an unsigned number.
        EXPECT_EQ(section.Int(key, -77), static_cast<int>(GetPrivateProfileIntA("Debug", key, -77, ini.c_str())))
            << key;
        // 63 leaves room for each value, while 10 cuts the one of 20 characters, so shortening is
        // compared as well.
        for (std::size_t maxLen : {std::size_t(63), std::size_t(10)})
            EXPECT_EQ(section.Text(key, maxLen), QVIniReadText(ini, "Debug", key, maxLen)) << key << " " << maxLen;
    }
    // A missing section gives the caller's default, and a missing file gives empty text; neither
    // is an error.
    EXPECT_EQ(QVIniReadSection(ini, "None").Int("log", 3), 3);
    EXPECT_EQ(QVIniReadSection(dir.File("absent.ini"), "Debug").Text("log", 63), "");
}

TEST(Registry, DwordValue)
{
    const char* key = "Software\\KelmoraPlatformTest";
    ASSERT_EQ(QVRegSetDword(HKEY_CURRENT_USER, key, "Count", 42), 1);
    DWORD value = 0, size = sizeof value;
    // The value is read back through Windows, and RRF_RT_REG_DWORD refuses other types, so the
    // stored type is checked along with the number.
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key, "Count", RRF_RT_REG_DWORD, nullptr, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 42u);

    // Removes the whole key, so the test leaves nothing in the user's registry.
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

} // namespace
