// The application profile in the registry (and in an ini file without a
// registry key), with a test key of its own that is removed afterwards.
#include <gtest/gtest.h>

#include "tests/mfc/TestApp.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr char kTestKey[] = "KelmoraMfcTest";
constexpr char kTestRoot[] = "Software\\KelmoraMfcTest";

// Shares one CTestApp between the tests and isolates them through the registry tree. A test body
// must copy m_pszProfileName into savedProfile before it ends, since TearDown assigns that member
// back whatever it holds, and its starting value is null.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
        // The tree is deleted first, so values left by a run that stopped before TearDown can't
        // satisfy a test that expects a default.
        app.SetRegistryKey(kTestKey);
    }
    void TearDown() override
    {
        // The application object outlives the fixture, so a name that a test swapped in has to be
        // taken out again here.
        app.m_pszProfileName = savedProfile;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
    }
    // Writes a raw value under the test key, bypassing the profile functions.
    void WriteRaw(const char* subKey, const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY h = nullptr;
        const CString path = CString(kTestRoot) + "\\" + subKey;
        // RegCreateKeyExA creates the missing levels of the path, so "MfcTest\\Settings" works
        // before any profile write. A failed ASSERT leaves just this helper; the calling test goes
        // on.
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(h);
    }

    CTestApp& app = TestApp();
    LPCTSTR savedProfile = nullptr;
};

TEST_F(ProfileTest, SetRegistryKeyMakesTheApplicationNameTheProfile)
{
    EXPECT_STREQ(app.m_pszRegistryKey, kTestKey);
    EXPECT_STREQ(app.m_pszProfileName, "MfcTest");
    savedProfile = app.m_pszProfileName;
}

TEST_F(ProfileTest, IntegersAndStringsRoundTripThroughTheRegistry)
{
    savedProfile = app.m_pszProfileName;
    EXPECT_TRUE(app.WriteProfileInt("Settings", "EnableSound", 1));
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Negative", -5));
    EXPECT_TRUE(app.WriteProfileString("Settings", "SnapshotPath", "C:\\截图\\"));
    EXPECT_EQ(app.GetProfileInt("Settings", "EnableSound", 0), 1u);
    // GetProfileInt returns an unsigned value: -5 comes back as 0xFFFFFFFB, and the cast turns it
    // into -5 again.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "Negative", 0)), -5);
    EXPECT_STREQ(app.GetProfileString("Settings", "SnapshotPath"), "C:\\截图\\");
    EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 7), 7u);
    EXPECT_STREQ(app.GetProfileString("Settings", "Missing", "dflt"), "dflt");
    // Without a default argument, a missing section and entry give an empty string.
    EXPECT_STREQ(app.GetProfileString("Nowhere", "Missing"), "");

    // Where it is stored.
    HKEY h = nullptr;
    // The path is the registry key, then the profile name, then the section, all below Software of
    // the current user.
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KelmoraMfcTest\\MfcTest\\Settings", 0, KEY_READ, &h),
              ERROR_SUCCESS);
    DWORD type = 0;
    DWORD value = 0;
    // RegQueryValueExA reads size as the room in the buffer, so it must be set before the call.
    DWORD size = sizeof value;
    EXPECT_EQ(::RegQueryValueExA(h, "EnableSound", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ::RegCloseKey(h);
}

// Covers both spellings of no section: the value is written with "" and read back with nullptr,
// and both reach the key above the sections.
TEST_F(ProfileTest, EmptySectionIsTheProfileKeyItself)
{
    savedProfile = app.m_pszProfileName;
    EXPECT_TRUE(app.WriteProfileInt("", "KeyValue1", 0x135100));
    EXPECT_EQ(app.GetProfileInt(nullptr, "KeyValue1", 0), 0x135100u);
    HKEY h = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KelmoraMfcTest\\MfcTest", 0, KEY_READ, &h),
              ERROR_SUCCESS);
    // With null type, data and size the query just tells whether the value exists.
    EXPECT_EQ(::RegQueryValueExA(h, "KeyValue1", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    ::RegCloseKey(h);
}

TEST_F(ProfileTest, TemporaryProfileNameSwapReadsAnotherProfile)
{
    savedProfile = app.m_pszProfileName;
    const char path[] = "D:\\平台";
    // sizeof counts the terminating NUL, so the stored text is a complete REG_SZ.
    WriteRaw("Share", "Path", REG_SZ, path, sizeof path);

    // The registry key stays as it is, so this pointer swap alone moves the lookup from MfcTest to
    // its sibling key Share.
    app.m_pszProfileName = "Share";
    const CString shared = app.GetProfileString("", "Path");
    // The name goes back before the last read, which shows that Path exists under Share and not in
    // the application's own profile.
    app.m_pszProfileName = savedProfile;
    EXPECT_STREQ(shared, path);
    EXPECT_STREQ(app.GetProfileString("", "Path"), "");
}

// A value of another type or size counts as missing: text "12" is not converted to 12, and number
// 9 is not converted to "9".
TEST_F(ProfileTest, ValuesOfTheWrongShapeGiveTheDefault)
{
    savedProfile = app.m_pszProfileName;
    const char text[] = "12";
    WriteRaw("MfcTest\\Settings", "AsText", REG_SZ, text, sizeof text);
    // Two bytes are fewer than the four of a DWORD, so reading them as an integer has to fall back
    // to 4.
    const BYTE two[2] = {1, 2};
    WriteRaw("MfcTest\\Settings", "Short", REG_BINARY, two, sizeof two);
    const DWORD number = 9;
    WriteRaw("MfcTest\\Settings", "AsNumber", REG_DWORD, &number, sizeof number);
    // Text stored without its terminating NUL.
    WriteRaw("MfcTest\\Settings", "Unterminated", REG_SZ, "abc", 3);

    EXPECT_EQ(app.GetProfileInt("Settings", "AsText", 4), 4u);
    EXPECT_EQ(app.GetProfileInt("Settings", "Short", 4), 4u);
    EXPECT_STREQ(app.GetProfileString("Settings", "AsNumber", "d"), "d");
    EXPECT_STREQ(app.GetProfileString("Settings", "Unterminated"), "abc");
}

TEST_F(ProfileTest, NullValueDeletesAnEntryAndNullEntryASection)
{
    savedProfile = app.m_pszProfileName;
    app.WriteProfileString("张三", "MoodID", "3");
    app.WriteProfileString("张三", "MoodDesp", "开心");
    // A null value removes this entry alone; MoodDesp in the same section must survive until the
    // whole section is deleted below.
    EXPECT_TRUE(app.WriteProfileString("张三", "MoodID", nullptr));
    EXPECT_STREQ(app.GetProfileString("张三", "MoodID", "gone"), "gone");
    EXPECT_STREQ(app.GetProfileString("张三", "MoodDesp"), "开心");
    EXPECT_TRUE(app.WriteProfileString("张三", nullptr, nullptr));
    EXPECT_STREQ(app.GetProfileString("张三", "MoodDesp", "gone"), "gone");
}

// Runs outside the fixture, so it saves and restores both the registry key name and the profile
// name itself.
TEST(ProfileIni, WithoutARegistryKeyTheProfileIsAnIniFile)
{
    CTestApp& app = TestApp();
    LPCTSTR savedKey = app.m_pszRegistryKey;
    LPCTSTR savedProfile = app.m_pszProfileName;
    const kel::test::ScratchFolder scratch("mfc_profile");
    const CString ini = scratch.File("profile.ini").c_str();
    // The null registry key is what selects the ini file; the profile name is then used as the
    // file's path.
    app.m_pszRegistryKey = nullptr;
    // The application holds a pointer into ini's buffer, so ini must stay alive and unchanged
    // until the old name is restored below.
    app.m_pszProfileName = ini;

    EXPECT_TRUE(app.WriteProfileInt("theme", "Index", 12));
    EXPECT_TRUE(app.WriteProfileString("theme", "Name", "经典"));
    EXPECT_EQ(app.GetProfileInt("theme", "Index", 0), 12u);
    EXPECT_STREQ(app.GetProfileString("theme", "Name"), "经典");
    EXPECT_STREQ(app.GetProfileString("theme", "None", "d"), "d");

    app.m_pszRegistryKey = savedKey;
    app.m_pszProfileName = savedProfile;
}

}  // namespace
