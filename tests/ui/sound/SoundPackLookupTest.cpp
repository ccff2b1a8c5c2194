// Sound pack look-ups: the fallback order, the cases against packs in
// memory, the plain key of pack zero and random choices.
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

TEST(SoundPackLookup, FallbackOrder)
{
    using Plan = std::vector<SoundLookupStep>;
    // Each step is {pack, variant}, with -1 for the plain key. The wanted pack is asked once, then
    // pack 0 with the same variant, then with less specific ones.
    EXPECT_EQ(SoundLookupPlan(3, 1), Plan({{3, 1}, {0, 1}, {0, 0}, {0, -1}}));
    // Variant 5 goes straight to the plain key; the extra step through variant 0 is there for
    // variant 1.
    EXPECT_EQ(SoundLookupPlan(2, 5), Plan({{2, 5}, {0, 5}, {0, -1}}));
    EXPECT_EQ(SoundLookupPlan(2, 0), Plan({{2, 0}, {0, 0}, {0, -1}}));
    EXPECT_EQ(SoundLookupPlan(3, -1), Plan({{3, -1}, {0, -1}}));
    // Asking for pack 0 itself must not list the same step twice.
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
            m_Packs[file.pack] = std::move(ini);
        }
        for (const char* name : kExistingFiles)
            m_Files.insert(std::string("C:\\Game\\") + name);
    }
    // Logs the read before looking, so misses show up in m_Reads too. A pack without a file
    // answers with an empty string, just like a missing entry, and the lookup moves on to its next
    // step.
    std::string ReadEntry(std::uint32_t pack, const std::string& section, const std::string& key) override
    {
        m_Reads.push_back(std::to_string(pack) + ":" + section + ":" + key);
        auto found = m_Packs.find(pack);
        if (found == m_Packs.end())
            return std::string();
        char value[1024] = {};
        found->second->GetString(section.c_str(), key.c_str(), "", value, sizeof value);
        return value;
    }
    bool FileExists(const std::string& path) override { return m_Files.count(path) != 0; }
    std::uint32_t Random(std::int32_t n) override
    {
        // Recording n lets a test see both whether a choice was made and among how many names.
        m_RandomCounts.push_back(n);
        // Cuts the pick to the last index: 99 among 12 names gives 11, the twelfth name.
        return n > 0 && m_Pick >= static_cast<std::uint32_t>(n) ? static_cast<std::uint32_t>(n - 1) : m_Pick;
    }

    // Set this before the lookup; it is the index the next random choices return.
    std::uint32_t m_Pick = 0;
    std::vector<std::string> m_Reads;
    std::vector<std::int32_t> m_RandomCounts;

private:
    std::map<std::uint32_t, std::unique_ptr<CQVIniFile>> m_Packs;
    std::set<std::string> m_Files;
};

TEST(SoundPackLookup, CasesAgainstPacksInMemory)
{
    for (const LookupCase& c : kLookupCases) {
        // A fresh source for each case keeps the pick and the recorded reads of one case out of
        // the next.
        MemorySource source;
        source.m_Pick = c.pick;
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
    // The record is type 5, id 14, variant 1, pack 3. Pack 3 has no file and section 05-014 of
    // pack 0 holds just "Sound", so the first three reads miss and the fourth finds deal.wav.
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {5, 14, 1, 3, 0}, &path));
    EXPECT_EQ(source.m_Reads,
              std::vector<std::string>({"3:05-014:Sound1", "0:05-014:Sound1", "0:05-014:Sound0", "0:05-014:Sound"}));
}

TEST(SoundPackLookup, RandomChoiceOnlyAmongSeveralNames)
{
    MemorySource source;
    std::string path;
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {5, 14, -1, 0, 0}, &path));
    // A single name must be used without asking the random source.
    EXPECT_TRUE(source.m_RandomCounts.empty());
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {6, 37, -1, 0, 0}, &path));
    ASSERT_TRUE(MakeSoundPath(source, "C:\\Game", {5, 99, -1, 0, 0}, &path));
    // Section 06-037 lists two names. Section 05-099 lists fourteen, but the choice is among the
    // twelve that the list splitter keeps.
    EXPECT_EQ(source.m_RandomCounts, std::vector<std::int32_t>({2, 12}));
}

TEST(SoundPackLookup, EntryFoundOnlyWhenNonEmpty)
{
    MemorySource source;
    std::string value = "untouched";
    // The numbers are pack, type, id and variant: this reads Sound1 of section 04-001 in pack 0.
    EXPECT_TRUE(LookupSoundFile(source, 0, 4, 1, 1, &value));
    EXPECT_EQ(value, "chi_v1.wav");
    value = "untouched";
    // A single lookup does not fall back: the section has Sound and Sound1 but no Sound2, so it
    // fails even though the plain key exists. A failure leaves the value alone.
    EXPECT_FALSE(LookupSoundFile(source, 0, 4, 1, 2, &value));
    EXPECT_FALSE(LookupSoundFile(source, 3, 4, 1, -1, &value));
    EXPECT_EQ(value, "untouched");
}

} // namespace

// A seat's phrase shows the text of the seat's pack, else of pack 0.
TEST(SoundPackLookup, PhraseTextOfThePackOrPackZero)
{
    MemorySource source;
    const struct {
        std::uint32_t pack;
        std::uint32_t id;
        const char* text;
    } kCases[] = {
        {1, 10002, "稍等"},    // the pack's own
        {1, 10001, "快点吧"},  // pack 0's
        {3, 10002, "等一下"},  // a pack without a file
        {0, 10003, ""},        // none anywhere
        {0, 8, ""},            // another sound's section has no text
    };
    // A text found nowhere comes back as an empty string, so a caller cannot tell a missing text
    // from an empty one.
    for (const auto& c : kCases)
        EXPECT_EQ(LoadSoundPackText(source, c.pack, c.id), c.text) << c.pack << " " << c.id;
}
