// The theme-sound chooser's phrase table, recent list and phrase message.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "base/LittleEndian.h"
#include "windows/ThemePhrases.h"

namespace {

// Loads the phrase table through a callback, so that no theme file is needed, then checks the
// recent list and the bytes of the phrase message. The table numbers its phrases from 10001 and
// sorts them into categories by type. The recent list is kept oldest first and travels as
// comma-separated text, which is filtered when read back.
TEST(ThemePhrases, TableStopsAtTheFirstGapCapsAndGroupsByType)
{
    // Index to type. 10005 is absent, so the callback answers -1 there and loading ends before
    // 10006.
    const std::map<std::int32_t, std::int32_t> file = {{10001, 3}, {10002, 1}, {10003, 3}, {10004, 2}, {10006, 1}};
    ThemePhraseTable table;
    table.Load([&file](std::int32_t i) {
        const auto it = file.find(i);
        return it == file.end() ? -1 : it->second;
    });
    ASSERT_EQ(table.Phrases().size(), 4u);  // 10006 lies past the gap
    EXPECT_EQ(table.Category(140, {}), (std::vector<std::int32_t>{10002}));
    EXPECT_EQ(table.Category(142, {}), (std::vector<std::int32_t>{10001, 10003}));
    // 145 gives all phrases, ordered by type and then by index: type 1 is 10002, type 2 is 10004,
    // type 3 is 10001 and 10003.
    EXPECT_EQ(table.Category(145, {}), (std::vector<std::int32_t>{10002, 10004, 10001, 10003}));
    // 146 returns the list passed in, not phrases picked by type.
    EXPECT_EQ(table.Category(146, {10003}), (std::vector<std::int32_t>{10003}));
    EXPECT_TRUE(table.Category(144, {}).empty());
    EXPECT_TRUE(table.Category(147, {}).empty());
    EXPECT_FALSE(table.Has(10006));

    // This callback never answers -1, so only the cap ends the load.
    table.Load([](std::int32_t) { return 1; });
    EXPECT_EQ(table.Phrases().size(), ThemePhraseTable::kMaxPhrases);
    // Loading again replaces the old phrases, even when the very first index is missing.
    table.Load([](std::int32_t) { return -1; });
    EXPECT_TRUE(table.Phrases().empty());
    EXPECT_TRUE(table.Category(145, {}).empty());
}

TEST(ThemePhrases, RecentListMovesDropsAndRoundTripsHistory)
{
    RecentPhrases recent;
    for (std::int32_t i = 0; i < 16; ++i)
        recent.Add(10001 + i);
    ASSERT_EQ(recent.List().size(), 15u);
    EXPECT_EQ(recent.List().front(), 10002);  // the oldest went
    // 10005 is already in the list, so it moves to the back and the size stays 15.
    recent.Add(10005);
    EXPECT_EQ(recent.List().back(), 10005);
    EXPECT_EQ(recent.List().size(), 15u);

    RecentPhrases read;
    // 3 and 99999 fail the check, and x and the empty field give no phrase; the valid ones keep
    // their order.
    read.FromHistory("3,10005,99999,x,,10007", [](std::int32_t i) { return i >= 10001 && i <= 10010; });
    EXPECT_EQ(read.List(), (std::vector<std::int32_t>{10005, 10007}));
    EXPECT_EQ(read.ToHistory(), "10005,10007,");
    RecentPhrases again;
    again.FromHistory(recent.ToHistory(), [](std::int32_t) { return true; });
    EXPECT_EQ(again.List(), recent.List());
}

TEST(ThemePhrases, PhraseMessageLayout)
{
    const std::vector<std::uint8_t> body = BuildPhraseMessage(2, "a-very-long-player-name", 77, 10003);
    ASSERT_EQ(body.size(), 36u);
    EXPECT_EQ(kel::ReadU32LE(body.data()), 2u);
    // The name field is 20 bytes, 4 to 23. The 23-character name is cut to 19 so that byte 23 can
    // hold the terminator.
    EXPECT_EQ(std::memcmp(body.data() + 4, "a-very-long-player-", 19), 0);
    EXPECT_EQ(body[23], 0);
    EXPECT_EQ(kel::ReadU32LE(body.data() + 24), 77u);
    EXPECT_EQ(kel::ReadU32LE(body.data() + 28), 0u);
    EXPECT_EQ(kel::ReadU32LE(body.data() + 32), 10003u);
}

} // namespace
