// The settings read through the store with its section keys held open give
// what the application's own profile functions give, under a test key of
// its own that is removed afterwards.
#include <gtest/gtest.h>

#include "client/win32/AppProfileStore.h"

namespace {

constexpr char kTestKey[] = "KelmoraProfileStoreTest";
constexpr char kTestRoot[] = "Software\\KelmoraProfileStoreTest";

class CProfileApp : public CWinApp {
public:
    CProfileApp() : CWinApp("StoreTest") {}
} g_app;

class AppProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
        g_app.SetRegistryKey(kTestKey);
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot); }
};

} // namespace

TEST_F(AppProfileStoreTest, SettingsReadAsTheProfileFunctionsReadThem)
{
    g_app.WriteProfileInt("Settings", "Watchable", 1);
    g_app.WriteProfileInt("Settings", "NoviceTipCount", 4);
    g_app.WriteProfileString("Settings", "RecordPath", "D:\\录像");
    g_app.WriteProfileString("alice", "MoodID", "not a number");
    g_app.WriteProfileString("alice", "MoodDesp", "开心");

    KelmoraSettings viaStore;
    {
        CAppProfileStore store(g_app);
        LoadSettings(store, "C:\\game", "alice", viaStore);
        // A value written while the store holds the key is read as it is now.
        g_app.WriteProfileInt("Settings", "Language", 2);
        EXPECT_EQ(2, store.GetInt("Settings", "Language", 0));
        EXPECT_EQ("dflt", store.GetString("Nowhere", "Missing", "dflt"));
    }
    EXPECT_EQ(1, viaStore.nWatchable);
    EXPECT_EQ(4, viaStore.nNoviceTipsLeft);
    EXPECT_EQ(1, viaStore.nSoundOn) << "missing: the default";
    EXPECT_EQ(2, viaStore.nMoodId) << "text where a number belongs: the default";
    EXPECT_STREQ("D:\\录像", viaStore.szRecordPath);
    EXPECT_STREQ("C:\\game\\snapshot", viaStore.szSnapshotPath);
    EXPECT_STREQ("开心", viaStore.szMoodText);
}
