// Sound pack names: files, sections and keys, comma lists, file paths and
// music files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/sound/SoundPackNames.h"

namespace {

TEST(SoundPackNames, FilesSectionsAndKeys)
{
    // The pack number is padded to two digits.
    EXPECT_EQ(SoundPackIniPath(1), ".\\sound\\sound01.ini");
    EXPECT_EQ(SoundPackIniPath(12), ".\\sound\\sound12.ini");
    // For type 2 the low four bits of the id are cleared and the rest is written in hex: 0x12F
    // becomes 0x120 and then "120". Other types write the id in decimal with at least three
    // digits, so 14 gives "014" and 1234 stays whole.
    struct Case { std::uint32_t type, id; const char* section; };
    const Case cases[] = {
        {2, 0x123, "02-120"}, {2, 0x12F, "02-120"}, {2, 0x342, "02-340"}, {2, 0x08A, "02-080"},
        {5, 14, "05-014"},    {6, 37, "06-037"},    {4, 64, "04-064"},    {1, 1234, "01-1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundSectionName(c.type, c.id), c.section) << c.type << "," << c.id;
    EXPECT_EQ(SoundKeyName(-1), "Sound");
    EXPECT_EQ(SoundKeyName(0), "Sound0");
    EXPECT_EQ(SoundKeyName(3), "Sound3");
}

// Runs the splitter on a private, terminated copy, because it cuts the text in place and returns
// pointers into it. The names are copied to strings before that buffer goes away.
std::vector<std::string> Split(const std::string& text, int maxNames = kMaxSoundNames)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    std::vector<char*> names(static_cast<std::size_t>(maxNames) + 1, nullptr);
    const int n = SplitSoundList(buffer.data(), names.data(), maxNames);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        // Every name points into the caller's text.
        EXPECT_GE(names[i], buffer.data());
        EXPECT_LT(names[i], buffer.data() + buffer.size());
        out.emplace_back(names[i]);
    }
    return out;
}

TEST(SoundPackNames, SplitsCommaListsInPlace)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a.wav"), V({"a.wav"}));
    EXPECT_EQ(Split("a.wav, b.wav"), V({"a.wav", "b.wav"}));
    // Spaces and tabs are cut at both ends of a name; the space inside "a b.wav" stays.
    EXPECT_EQ(Split("  a b.wav ,\tc.wav  "), V({"a b.wav", "c.wav"}));
    // Empty pieces are dropped and do not count as names.
    EXPECT_EQ(Split("a,,b,"), V({"a", "b"}));
    EXPECT_EQ(Split(""), V());
    EXPECT_EQ(Split(" , ,"), V());
    EXPECT_EQ(Split("a,b,c", 2), V({"a", "b"}));
    std::string many;
    // Fourteen numbers against the default limit: "13" and "14" must be left out.
    for (int i = 1; i <= 14; ++i)
        many += (i > 1 ? "," : "") + std::to_string(i);
    const V twelve = Split(many);
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(twelve.back(), "12");
    // Null text counts as an empty list.
    EXPECT_EQ(SplitSoundList(nullptr, nullptr, 12), 0);
}

TEST(SoundPackNames, BuildsFilePaths)
{
    std::string path = "untouched";
    ASSERT_TRUE(BuildSoundPath("C:\\Game", 1, "deal.wav", &path));
    EXPECT_EQ(path, "C:\\Game\\sound\\sound01\\deal.wav");
    EXPECT_FALSE(BuildSoundPath("C:\\Game", 1, "", &path));
    EXPECT_FALSE(BuildSoundPath("", 1, "deal.wav", &path));
    // The path with its terminator must fit 260 bytes.
    const std::string folder = "C:\\" + std::string(240, 'f');
    // The folder has 243 characters and "\\sound\\sound00\\" has 15, so one 'n' remains: 243 + 15
    // + 1 = 259, or 260 with the terminator.
    const std::string fits(259 - folder.size() - 15, 'n');
    EXPECT_TRUE(BuildSoundPath(folder, 0, fits, &path));
    EXPECT_EQ(path.size(), 259u);
    EXPECT_FALSE(BuildSoundPath(folder, 0, fits + "x", &path));
    // The refused path is one longer; the length shows that the earlier result was kept.
    EXPECT_EQ(path.size(), 259u);
}

TEST(SoundPackNames, MusicFilesByTheirEnding)
{
    EXPECT_TRUE(IsMusicFileName("C:\\a\\song.mp3"));
    EXPECT_TRUE(IsMusicFileName("SONG.MP3"));
    // The last three letters decide, in either case and without a dot; "p3" is too short to match.
    EXPECT_TRUE(IsMusicFileName("mp3"));
    EXPECT_FALSE(IsMusicFileName("song.wav"));
    EXPECT_FALSE(IsMusicFileName("p3"));
    EXPECT_FALSE(IsMusicFileName("song.mp3.wav"));
}

} // namespace
