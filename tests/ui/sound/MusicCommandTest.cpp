// The music player's command block: flag words, sizes, the text limit, and
// reading a block back as the player does.
#include <gtest/gtest.h>

#include <string>

#include "ui/sound/MusicCommand.h"

namespace {

TEST(MusicCommand, PlayCommandOfTheSoundQueue)
{
    // The queue plays with "keep playing" set: flags 1 with repeat, else 0.
    EXPECT_EQ(MusicPlayFlags(true, true), 0x01u);
    EXPECT_EQ(MusicPlayFlags(false, true), 0x00u);
    // Bit 0 follows the first argument; a false second argument adds 0x10, whatever the first one
    // is.
    EXPECT_EQ(MusicPlayFlags(true, false), 0x11u);
    EXPECT_EQ(MusicPlayFlags(false, false), 0x10u);

    MusicCommand repeat;
    ASSERT_TRUE(BuildMusicCommand(0x00A1B2C3, "C:\\g\\a.wav", MusicPlayFlags(true, true), &repeat));
    // The flags sit in the high word and bit 0 says that text follows: (1 << 16) | 1.
    EXPECT_EQ(repeat.data, 0x10001u);
    const std::string path = "C:\\g\\a.wav";
    // Four bytes of window value, ten characters and the terminator make 15.
    ASSERT_EQ(repeat.block.size(), 4 + path.size() + 1);
    // The window value is stored low byte first.
    EXPECT_EQ(repeat.block[0], 0xC3);
    EXPECT_EQ(repeat.block[1], 0xB2);
    EXPECT_EQ(repeat.block[2], 0xA1);
    EXPECT_EQ(repeat.block[3], 0x00);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(repeat.block.data() + 4)), path);
    EXPECT_EQ(repeat.block.back(), 0);

    MusicCommand once;
    ASSERT_TRUE(BuildMusicCommand(0, "x", MusicPlayFlags(false, true), &once));
    // Even with no flags set the text bit stays, so data is 1 and not 0.
    EXPECT_EQ(once.data, 0x00001u);
}

TEST(MusicCommand, CommandWithoutText)
{
    MusicCommand bare;
    ASSERT_TRUE(BuildMusicCommand(0x1234, nullptr, kMusicCommandBare, &bare));
    // Null text leaves bit 0 clear and the block ends after the window value; flag 8 gives 8 << 16
    // = 0x80000.
    EXPECT_EQ(bare.data, 0x80000u);
    EXPECT_EQ(bare.data & 1u, 0u);
    EXPECT_EQ(bare.block.size(), 4u);
}

TEST(MusicCommand, TextLimit)
{
    MusicCommand command;
    const std::string longest(kMaxMusicText, 'a');
    ASSERT_TRUE(BuildMusicCommand(0, longest.c_str(), kMusicCommandText2, &command));
    // The limit counts characters without the terminator, which the block adds on top.
    EXPECT_EQ(command.block.size(), 4 + kMaxMusicText + 1);
    EXPECT_EQ(command.data, 0x20001u);
    const std::string tooLong(kMaxMusicText + 1, 'a');
    // A marker value, to show that a refused build leaves the caller's data as it was.
    command.data = 77;
    EXPECT_FALSE(BuildMusicCommand(0, tooLong.c_str(), kMusicCommandText6, &command));
    EXPECT_EQ(command.data, 77u);
}

TEST(MusicCommand, PlayerReadsBlocksBack)
{
    MusicCommand command;
    ASSERT_TRUE(BuildMusicCommand(0x00ABCDEF, "song.mp3", kMusicCommandText6, &command));
    MusicCommandView view;
    ASSERT_TRUE(ParseMusicCommand(command.data, command.block.data(), command.block.size(), &view));
    EXPECT_EQ(view.flags, 6u);
    EXPECT_EQ(view.replyWindow, 0x00ABCDEFu);
    EXPECT_TRUE(view.hasText);
    EXPECT_EQ(view.text, "song.mp3");

    // Too short, and a text flag without a terminated text.
    EXPECT_FALSE(ParseMusicCommand(0x10001, command.block.data(), 3, &view));
    // Six bytes hold the window value and "so", with no terminator inside the given size; the
    // parser must not look for one beyond it.
    EXPECT_FALSE(ParseMusicCommand(0x10001, command.block.data(), 6, &view));
    EXPECT_FALSE(ParseMusicCommand(0x10001, nullptr, 10, &view));
    // The same four bytes are enough once bit 0 is clear, since no text is expected.
    ASSERT_TRUE(ParseMusicCommand(0x80000, command.block.data(), 4, &view));
    EXPECT_FALSE(view.hasText);
    EXPECT_EQ(view.flags, 8u);
}

} // namespace
