#include <gtest/gtest.h>

#include "client/KelmoraSettings.h"
#include "ui/LoadingBar.h"
#include "client/StartRole.h"

#include <map>
#include <string>

TEST(StartRole, SeatTable)
{
    struct Case
    {
        std::uint32_t seat, last;
        bool ok;
        int watcher, noPlay, player;
        std::uint32_t own;
    } cases[] = {
        {0, 0, true, 0, 0, 1, 0}, {3, 0, true, 0, 0, 1, 3}, {4, 0, true, 1, 0, 0, 0},
        {7, 0, true, 1, 0, 0, 3}, {8, 0, false, 0, 0, 0, 0}, {2, 1, true, 0, 1, 0, 2},
        {0xFFFFFFFF, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const StartRole r = DecideStartRole(c.seat, c.last);
        EXPECT_EQ(c.ok, r.ok) << c.seat;
        if (!c.ok)
            continue;
        EXPECT_EQ(c.watcher, r.bWatcher) << c.seat;
        EXPECT_EQ(c.noPlay, r.bNoPlayRole) << c.seat;
        EXPECT_EQ(c.player, r.bPlayer) << c.seat;
        EXPECT_EQ(c.own, r.ownSeat) << c.seat;
    }
}

TEST(StartRole, PlatformVersion)
{
    EXPECT_EQ(0x0206000Du, ParseDottedVersion("2.6.0.13"));
    EXPECT_GE(ParseDottedVersion("2.6.0.13"), kSoundObjectMinVersion);
    EXPECT_LT(ParseDottedVersion("2.6.0.12"), kSoundObjectMinVersion);
    EXPECT_EQ(0x02060000u, ParseDottedVersion("2.6"));
    EXPECT_EQ(0u, ParseDottedVersion(nullptr));
    EXPECT_EQ(0u, ParseDottedVersion(""));
}

namespace {

class MapStore : public IProfileStore
{
public:
    std::map<std::string, std::string> values;
    static std::string K(const char* s, const char* k) { return std::string(s) + "/" + k; }
    int GetInt(const char* s, const char* k, int d) override
    {
        auto it = values.find(K(s, k));
        return it == values.end() ? d : std::stoi(it->second);
    }
    std::string GetString(const char* s, const char* k, const char* d) override
    {
        auto it = values.find(K(s, k));
        return it == values.end() ? std::string(d) : it->second;
    }
    void WriteInt(const char* s, const char* k, int v) override { values[K(s, k)] = std::to_string(v); }
    void WriteString(const char* s, const char* k, const char* v) override { values[K(s, k)] = v; }
};

} // namespace

TEST(Settings, DefaultsRoundTripAndPerUserValues)
{
    MapStore store;
    KelmoraSettings s;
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
    s.nWildTipsLeft = 0;
    SaveSettings(store, "alice", s);
    EXPECT_EQ("7", store.values["alice/MoodID"]);
    EXPECT_EQ("1", store.values["Settings/Watchable"]);

    KelmoraSettings bob;
    LoadSettings(store, "C:\\Game", "bob", bob);
    EXPECT_EQ(1, bob.nWatchable); // shared
    EXPECT_EQ(2, bob.nMoodId);    // per user
    EXPECT_EQ(3, bob.nWildTipsLeft);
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
    store.values["u/MoodDesp"] = std::string(61, 'a') + "中";
    LoadSettings(store, "C:", "u", s);
    EXPECT_EQ(std::string(61, 'a') + "中", s.szMoodText);
}

TEST(LoadingBar, Bands)
{
    EXPECT_TRUE(LoadingBarBands(0).empty());
    const auto full = LoadingBarBands(100);
    ASSERT_EQ(3u, full.size());
    EXPECT_EQ(6, full[0].x);
    EXPECT_EQ(200, full[0].width); // x 6..206
    EXPECT_EQ(75, full[0].y);
    EXPECT_EQ(5, full[0].height);
    EXPECT_EQ(0x019EFFu, full[0].colour);
    EXPECT_EQ(76, full[1].y);
    EXPECT_EQ(0x01DEFFu, full[1].colour);
    EXPECT_EQ(77, full[2].y);
    EXPECT_EQ(1, full[2].height);
    EXPECT_EQ(0x00FFFEu, full[2].colour);
    EXPECT_EQ(10, LoadingBarBands(5)[0].width);
    EXPECT_EQ(200, LoadingBarBands(150)[0].width);
}
