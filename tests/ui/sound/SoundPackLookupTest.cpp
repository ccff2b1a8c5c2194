// The sound-pack rules: names of files, sections and keys, the comma list,
// the order of fallbacks and the choice of a file, against packs held in
// memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/util/QVIniFile.h"
#include "tests/ui/sound/SoundPackCases.h"
#include "ui/sound/SoundPackLookup.h"
#include "ui/sound/SoundPackNames.h"

namespace {

TEST(SoundPackNames, FilesSectionsAndKeys)
{
    EXPECT_EQ(SoundPackIniPath(1), ".\\sound\\sound01.ini");
    EXPECT_EQ(SoundPackIniPath(12), ".\\sound\\sound12.ini");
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
    EXPECT_EQ(Split("  a b.wav ,\tc.wav  "), V({"a b.wav", "c.wav"}));
    EXPECT_EQ(Split("a,,b,"), V({"a", "b"}));
    EXPECT_EQ(Split(""), V());
    EXPECT_EQ(Split(" , ,"), V());
    EXPECT_EQ(Split("a,b,c", 2), V({"a", "b"}));
    std::string many;
    for (int i = 1; i <= 14; ++i)
        many += (i > 1 ? "," : "") + std::to_string(i);
    const V twelve = Split(many);
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(twelve.back(), "12");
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
    const std::string fits(259 - folder.size() - 15, 'n');
    EXPECT_TRUE(BuildSoundPath(folder, 0, fits, &path));
    EXPECT_EQ(path.size(), 259u);
    EXPECT_FALSE(BuildSoundPath(folder, 0, fits + "x", &path));
    EXPECT_EQ(path.size(), 259u);
}

TEST(SoundPackNames, MusicFilesByTheirEnding)
{
    EXPECT_TRUE(IsMusicFileName("C:\\a\\song.mp3"));
    EXPECT_TRUE(IsMusicFileName("SONG.MP3"));
    EXPECT_TRUE(IsMusicFileName("mp3"));
    EXPECT_FALSE(IsMusicFileName("song.wav"));
    EXPECT_FALSE(IsMusicFileName("p3"));
    EXPECT_FALSE(IsMusicFileName("song.mp3.wav"));
}

TEST(SoundPackLookup, FallbackOrder)
{
    using Plan = std::vector<SoundLookupStep>;
    EXPECT_EQ(SoundLookupPlan(3, 1), Plan({{3, 1}, {0, 1}, {0, 0}, {0, -1}}));
    EXPECT_EQ(SoundLookupPlan(2, 5), Plan({{2, 5}, {0, 5}, {0, -1}}));
    EXPECT_EQ(SoundLookupPlan(2, 0), Plan({{2, 0}, {0, 0}, {0, -1}}));
    EXPECT_EQ(SoundLookupPlan(3, -1), Plan({{3, -1}, {0, -1}}));
    EXPECT_EQ(SoundLookupPlan(0, -1), Plan({{0, -1}}));
    EXPECT_EQ(SoundLookupPlan(0, 1), Plan({{0, 1}, {0, 0}, {0, -1}}));
}

// Packs parsed from their ini text; files from the fixture's list.
class MemorySource : public ISoundPackSource
{
public:
    MemorySource()
    {
        for (const PackFileText& file : kPackFiles) {
            auto ini = std::make_unique<CQVIniFile>();
            const std::string text = file.text;
            EXPECT_TRUE(ini->LoadBuffer(text.data(), static_cast<std::int32_t>(text.size()), 0, nullptr));
            m_packs[file.pack] = std::move(ini);
        }
        for (const char* name : kExistingFiles)
            m_files.insert(std::string("C:\\Game\\") + name);
    }
    std::string ReadEntry(std::uint32_t pack, const std::string& section, const std::string& key) override
    {
        m_reads.push_back(std::to_string(pack) + ":" + section + ":" + key);
        auto found = m_packs.find(pack);
        if (found == m_packs.end())
            return std::string();
        char value[1024] = {};
        found->second->GetString(section.c_str(), key.c_str(), "", value, sizeof value);
        return value;
    }
    bool FileExists(const std::string& path) override { return m_files.count(path) != 0; }
    std::uint32_t Random(std::int32_t n) override
    {
        m_randomCounts.push_back(n);
        return n > 0 && m_pick >= static_cast<std::uint32_t>(n) ? static_cast<std::uint32_t>(n - 1) : m_pick;
    }

    std::uint32_t m_pick = 0;
    std::vector<std::string> m_reads;
    std::vector<std::int32_t> m_randomCounts;

private:
    std::map<std::uint32_t, std::unique_ptr<CQVIniFile>> m_packs;
    std::set<std::string> m_files;
};

TEST(SoundPackLookup, CasesAgainstPacksInMemory)
{
    for (const LookupCase& c : kLookupCases) {
        MemorySource source;
        source.m_pick = c.pick;
        std::string path = "untouched";
        const bool found = MakeSoundPath(source, "C:\\Game", c.record, &path);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.name << ": " << path;
        } else {
            EXPECT_TRUE(found) << c.name;
            EXPECT_EQ(path, std::string("C:\\Game\\") + c.expected) << c.name;
        }
    }
}

TEST(SoundPackLookup, PlainKeyOfPackZeroIsTheFourthLookup)
{
    MemorySource source;
    std::string path;
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {5, 14, 1, 3, 0}, &path));
    EXPECT_EQ(source.m_reads,
              std::vector<std::string>({"3:05-014:Sound1", "0:05-014:Sound1", "0:05-014:Sound0", "0:05-014:Sound"}));
}

TEST(SoundPackLookup, RandomChoiceOnlyAmongSeveralNames)
{
    MemorySource source;
    std::string path;
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {5, 14, -1, 0, 0}, &path));
    EXPECT_TRUE(source.m_randomCounts.empty());
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {6, 37, -1, 0, 0}, &path));
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {5, 99, -1, 0, 0}, &path));
    EXPECT_EQ(source.m_randomCounts, std::vector<std::int32_t>({2, 12}));
}

TEST(SoundPackLookup, EntryFoundOnlyWhenNonEmpty)
{
    MemorySource source;
    std::string value = "untouched";
    EXPECT_TRUE(LookupSoundFile(source, 0, 4, 1, 1, &value));
    EXPECT_EQ(value, "chi_v1.wav");
    value = "untouched";
    EXPECT_FALSE(LookupSoundFile(source, 0, 4, 1, 2, &value));
    EXPECT_FALSE(LookupSoundFile(source, 3, 4, 1, -1, &value));
    EXPECT_EQ(value, "untouched");
}

} // namespace
