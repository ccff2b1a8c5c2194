// The installed form of the sound packs: ".\sound\soundNN.ini" read with the
// private-profile functions from the current folder, and the files beside
// it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/ui/sound/SoundPackCases.h"
#include "ui/sound/win32/SoundPackFiles.h"
#include "ui/sound/SoundPackLookup.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The real pack files with a fixed answer in place of the random one.
class FixedPickFiles : public CSoundPackFiles
{
public:
    std::uint32_t Random(std::int32_t n) override
    {
        // The answer is capped at n - 1, so a pick of 5 among 3 choices gives 2. The n > 0 test
        // must come first: a negative n cast to unsigned would be huge and defeat the comparison.
        return n > 0 && pick >= static_cast<std::uint32_t>(n) ? static_cast<std::uint32_t>(n - 1) : pick;
    }
    std::uint32_t pick = 0;
};

class SoundPackFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const PackFileText& file : kPackFiles) {
            char name[32];
            // Two digits with a leading zero, so pack 1 becomes sound\sound01.ini.
            std::snprintf(name, sizeof name, "sound\\sound%02u.ini", static_cast<unsigned>(file.pack));
            ASSERT_TRUE(m_Folder.Write(name, file.text));
        }
        for (const char* name : kExistingFiles)
            ASSERT_TRUE(m_Folder.Write(name, "RIFF"));
        // The current folder belongs to the whole process, so it is noted before the switch and
        // put back in TearDown. Windows will not remove a folder that is still a process's current
        // one, and m_Folder is destroyed after TearDown.
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof current, current);
        m_Saved = current;
        ASSERT_TRUE(SetCurrentDirectoryA(m_Folder.Path().c_str()));
    }
    void TearDown() override { SetCurrentDirectoryA(m_Saved.c_str()); }

    kel::test::ScratchFolder m_Folder{"soundpack"};
    std::string m_Saved;
};

TEST_F(SoundPackFilesTest, CasesAgainstInstalledPacks)
{
    for (const LookupCase& c : kLookupCases) {
        FixedPickFiles files;
        files.pick = c.pick;
        // If a lookup succeeds unexpectedly, the failure message prints this path, and the filler
        // shows whether it was written at all.
        std::string path = "untouched";
        const bool found = MakeSoundPath(files, m_Folder.Path(), c.record, &path);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.name << ": " << path;
        } else {
            EXPECT_TRUE(found) << c.name;
            EXPECT_EQ(path, m_Folder.Path() + "\\" + c.expected) << c.name;
        }
    }
}

TEST_F(SoundPackFilesTest, PacksAreReadFromTheCurrentFolder)
{
    FixedPickFiles files;
    std::string path;
    ASSERT_TRUE(MakeSoundPath(files, m_Folder.Path(), {5, 14, -1, 0, 0}, &path));
    // Only the current folder changes. The program folder passed below is the same and its sound
    // files still exist, so the second lookup fails because the pack entry can no longer be read.
    SetCurrentDirectoryA(m_Saved.c_str());
    EXPECT_EQ(files.ReadEntry(0, "05-014", "Sound"), "");
    EXPECT_FALSE(MakeSoundPath(files, m_Folder.Path(), {5, 14, -1, 0, 0}, &path));
}

TEST_F(SoundPackFilesTest, FoldersAreNoSoundFiles)
{
    // Writing a file beneath dir.wav makes dir.wav itself a folder, which carries a sound file's
    // name but must not count as one.
    ASSERT_TRUE(m_Folder.Write("sound\\sound00\\dir.wav\\inner", "x"));
    CSoundPackFiles files;
    EXPECT_FALSE(files.FileExists(m_Folder.Path() + "\\sound\\sound00\\dir.wav"));
    EXPECT_TRUE(files.FileExists(m_Folder.Path() + "\\sound\\sound00\\deal.wav"));
    // The real random source stays within the count.
    for (int i = 0; i < 50; ++i)
        EXPECT_LT(files.Random(2), 2u);
}

} // namespace
