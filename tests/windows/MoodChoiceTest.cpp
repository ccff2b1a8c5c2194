// The set-mood dialog's rules: the chosen mood, the text kept, the blend
// and the strip cells.
#include <gtest/gtest.h>

#include "windows/MoodChoice.h"

namespace {

TEST(MoodChoice, TheFirstCheckedMoodIsChosenAndNoneMeansTheFirst)
{
    std::array<bool, kel::kMoodCount> checked{};
    EXPECT_EQ(0, kel::FirstCheckedMood(checked));
    checked[5] = checked[7] = true;
    EXPECT_EQ(5, kel::FirstCheckedMood(checked));
}

TEST(MoodChoice, TheTextIsCutBetweenCharactersAndAnEmptyOneTakesTheDefault)
{
    const std::string def = "\xD5\xE2\xB8\xF6\xC8\xCB";  // three GBK characters
    struct Case {
        std::string typed, kept;
    } cases[] = {
        {"", def},
        {"happy", "happy"},
        {std::string(63, 'a'), std::string(63, 'a')},
        {std::string(70, 'a'), std::string(63, 'a')},
        // 62 ASCII bytes then a character: it would end at byte 64, so it goes.
        {std::string(62, 'a') + "\xD5\xE2", std::string(62, 'a')},
        {std::string(61, 'a') + "\xD5\xE2", std::string(61, 'a') + "\xD5\xE2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, kel::MoodTextToKeep(c.typed, def)) << c.typed.size();
}

TEST(MoodChoice, TheMaskWeighsTheIconOverTheBackground)
{
    EXPECT_EQ((200 * 255) / 256, kel::BlendMoodChannel(200, 100, 0));
    EXPECT_EQ((100 * 255) / 256, kel::BlendMoodChannel(200, 100, 255));
    EXPECT_EQ((200 * 127 + 100 * 128) / 256, kel::BlendMoodChannel(200, 100, 128));

    // Two pixels: the first all background, the second all icon; the
    // fourth byte is left alone.
    std::uint8_t back[8] = {200, 200, 200, 7, 200, 200, 200, 7};
    const std::uint8_t icon[8] = {10, 20, 30, 0, 10, 20, 30, 0};
    const std::uint8_t mask[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    kel::BlendMoodPixels(back, icon, mask, 2);
    EXPECT_EQ(199, back[0]);
    EXPECT_EQ(7, back[3]);
    EXPECT_EQ(9, back[4]);
    EXPECT_EQ(29, back[6]);
    EXPECT_EQ(7, back[7]);
}

TEST(MoodChoice, EachMoodHasItsEighthOfTheStrip)
{
    EXPECT_EQ(60, kel::MoodStripCell(160, 3).left);
    EXPECT_EQ(20, kel::MoodStripCell(160, 3).width);
    EXPECT_EQ(140, kel::MoodStripCell(160, 7).left);
    EXPECT_EQ(0, kel::MoodStripCell(160, 8).width);
    EXPECT_EQ(0, kel::MoodStripCell(160, -1).width);
    EXPECT_EQ(0, kel::MoodStripCell(7, 0).width) << "a strip narrower than eight pixels has no cells";
}

} // namespace
