// The client's settings: defaults, the round trip, per-user values and the
// mood text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "client/KelmoraSettings.h"

namespace {

// An in-memory profile store that keeps every value as text in one map, so a test can seed or
// inspect entries directly. All four methods build their key with K, for example "alice/MoodID",
// so a value is found only under the same section and key it was written with.
class MapStore : public IProfileStore
{
public:
    std::map<std::string, std::string> values;
    static std::string K(const char* s, const char* k) { return std::string(s) + "/" + k; }
    int GetInt(const char* s, const char* k, int d) override
    {
        auto it = values.find(K(s, k));
        // std::stoi throws on text that is not a number, so an entry seeded by hand and read
        // through here must be numeric. WriteInt keeps to that by storing std::to_string.
        return it == values.end() ? d : std::stoi(it->second);
    }
    std::string GetString(const char* s, const char* k, const char* d) override
    {
        auto it = values.find(K(s, k));
        // On a miss a std::string is built from d, so the default must not be null.
        return it == values.end() ? std::string(d) : it->second;
    }
    void WriteInt(const char* s, const char* k, int v) override { values[K(s, k)] = std::to_string(v); }
    void WriteString(const char* s, const char* k, const char* v) override { values[K(s, k)] = v; }
};

TEST(Settings, DefaultsRoundTripAndPerUserValues)
{
    MapStore store;
    KelmoraSettings s;
    // The store is still empty, so what the checks below see comes from the defaults and the
    // folder argument, not from saved values.
    LoadSettings(store, "C:\\Game", "alice", s);
    EXPECT_EQ(0, s.nWatchable);
    EXPECT_EQ(1, s.nSoundOn);
    EXPECT_EQ(30, s.nNoviceTipsLeft);
    EXPECT_EQ(2, s.nMoodId);
    EXPECT_EQ(3, s.nWildTipsLeft);
    EXPECT_STREQ(kDefaultMoodText, s.szMoodText);
    EXPECT_STREQ("C:\\Game\\snapshot", s.szSnapshotPath);
    EXPECT_STREQ("C:\\Game\\Video", s.szRecordPath);

    s.nWatchable = 1;
    s.nMoodId = 7;
    // Zero differs from the default of 3, so the reload further down tells a stored 0 apart from a
    // missing key.
    s.nWildTipsLeft = 0;
    SaveSettings(store, "alice", s);
    EXPECT_EQ("7", store.values["alice/MoodID"]);
    EXPECT_EQ("1", store.values["Settings/Watchable"]);

    KelmoraSettings bob;
    LoadSettings(store, "C:\\Game", "bob", bob);
    EXPECT_EQ(1, bob.nWatchable); // shared
    EXPECT_EQ(2, bob.nMoodId);    // per user
    EXPECT_EQ(3, bob.nWildTipsLeft);
    // A fresh object is used so that the 7 and the 0 can only have come from the store and not
    // from s.
    KelmoraSettings again;
    LoadSettings(store, "C:\\Game", "alice", again);
    EXPECT_EQ(7, again.nMoodId);
    EXPECT_EQ(0, again.nWildTipsLeft);
}

TEST(Settings, MoodTextIsCutAtSixtyThreeBytesOnACharacterBoundary)
{
    MapStore store;
    KelmoraSettings s;
    store.values["u/MoodDesp"] = std::string(70, 'a');
    LoadSettings(store, "C:", "u", s);
    EXPECT_EQ(63u, std::string(s.szMoodText).size());
    // 62 single bytes then a two-byte character: it does not fit whole.
    store.values["u/MoodDesp"] = std::string(62, 'a') + "中";
    LoadSettings(store, "C:", "u", s);
    EXPECT_EQ(std::string(62, 'a'), s.szMoodText);
    // 61 single bytes and the two-byte character make exactly 63, so nothing is cut.
    store.values["u/MoodDesp"] = std::string(61, 'a') + "中";
    LoadSettings(store, "C:", "u", s);
    EXPECT_EQ(std::string(61, 'a') + "中", s.szMoodText);
}

} // namespace
