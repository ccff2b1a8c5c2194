// The frame's command-button table: ids, strip frames and state frames.
#include <gtest/gtest.h>

#include <vector>

#include "table/CommandButtons.h"

namespace {

// Up to index 18 the ids checked are 169 plus the index (14 gives 183), but 19, 20 and 21 give
// 201, 202 and 205, so the id cannot be computed from the index throughout.
TEST(CommandButtons, IdsAndFramesByIndex)
{
    const struct {
        std::int32_t index;
        std::uint32_t id;
        std::int32_t frames;
    } kCases[] = {{0, 169, 4},  {1, 170, 5},  {2, 171, 5},  {8, 177, 8},  {9, 178, 8},  {10, 179, 10},
                  {14, 183, 8}, {18, 187, 4}, {19, 201, 4}, {20, 202, 4}, {21, 205, 4}, {22, 0, 0}, {-1, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.index);
        const kel::CommandButtonInfo button = kel::CommandButtonAt(c.index);
        EXPECT_EQ(c.id, button.id);
        EXPECT_EQ(c.frames, button.frames);
        // An id of 0 marks an index outside the table, here 22 and -1, so there is no way back
        // from it to check.
        if (c.id != 0) {
            EXPECT_EQ(c.index, kel::CommandButtonIndex(c.id));
        }
    }
    // 188 would follow 187 but lies in the gap before 201, so it must not be taken for index 19.
    EXPECT_EQ(-1, kel::CommandButtonIndex(188));
    EXPECT_EQ(-1, kel::CommandButtonIndex(0));
}

// Enabled and shown are separate answers: for a player 169 starts enabled but hidden, and 180
// shown but disabled. The role can change one of them alone, as with 177, which is shown to both
// but enabled only for the player.
TEST(CommandButtons, StartStateOfEachButton)
{
    const struct {
        std::uint32_t id;
        bool player;
        bool enabled;
        bool shown;
    } kCases[] = {{169, true, true, false},  {170, true, false, false}, {171, true, false, false},
                  {172, true, true, true},   {177, true, true, true},   {177, false, false, true},
                  {178, true, true, false},  {179, true, false, false}, {180, true, false, true},
                  {181, false, true, true},  {182, false, false, true}, {183, true, false, true},
                  {186, true, true, false},  {186, false, false, false}, {187, true, true, false},
                  {205, false, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.player ? " player" : " watcher"));
        const kel::CommandButtonStart start = kel::CommandButtonStartState(c.id, c.player);
        EXPECT_EQ(c.enabled, start.enabled);
        EXPECT_EQ(c.shown, start.shown);
    }
}

// Each of the four states has a first frame and a count: 179 with false gives state 0 two frames
// from 0, and the others one frame each at 2, 3 and 4. The same struct serves every call, so a
// call must overwrite what the one before left there.
TEST(CommandButtons, StateFramesFollowTheButtonAndTheWatchSetting)
{
    kel::ButtonStateFrames s;
    ASSERT_TRUE(kel::CommandButtonStates(179, false, s));
    EXPECT_EQ((std::vector<int>{0, 2, 3, 4}), std::vector<int>(s.first, s.first + 4));
    EXPECT_EQ((std::vector<int>{2, 1, 1, 1}), std::vector<int>(s.count, s.count + 4));
    // Listen while its discard is picked: pressed, whatever the pointer does.
    ASSERT_TRUE(kel::CommandButtonStates(179, true, s));
    EXPECT_EQ((std::vector<int>{3, 3, 3, 4}), std::vector<int>(s.first, s.first + 4));
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), std::vector<int>(s.count, s.count + 4));
    // The flag selects opposite halves for different buttons: true gives 177 the frames 0 to 3,
    // but gives 183 the frames 4 to 7.
    ASSERT_TRUE(kel::CommandButtonStates(177, true, s));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), std::vector<int>(s.first, s.first + 4));
    ASSERT_TRUE(kel::CommandButtonStates(177, false, s));
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), std::vector<int>(s.first, s.first + 4));
    ASSERT_TRUE(kel::CommandButtonStates(178, false, s));
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), std::vector<int>(s.first, s.first + 4));
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), std::vector<int>(s.count, s.count + 4));
    // The trustee button: its second set of four while in trustee.
    ASSERT_TRUE(kel::CommandButtonStates(183, true, s));
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), std::vector<int>(s.first, s.first + 4));
    ASSERT_TRUE(kel::CommandButtonStates(183, false, s));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), std::vector<int>(s.first, s.first + 4));
    EXPECT_FALSE(kel::CommandButtonStates(172, false, s));
}

}  // namespace
