// The command block the music player receives in WM_COPYDATA: the reply
// window as a little-endian u32, then optionally a zero-terminated text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Command flag words.
constexpr std::uint32_t kMusicFlagRepeat = 0x01;
constexpr std::uint32_t kMusicFlagStopOthers = 0x10;  // set unless the others keep playing
constexpr std::uint32_t kMusicCommandText2 = 2;
constexpr std::uint32_t kMusicCommandText6 = 6;
constexpr std::uint32_t kMusicCommandBare = 8;
// The longest text a command carries, terminator not counted.
constexpr std::size_t kMaxMusicText = 255;

struct MusicCommand
{
    std::uint32_t data = 0;           // COPYDATASTRUCT::dwData
    std::vector<std::uint8_t> block;  // lpData, cbData = block.size()
};

// The flags of a play command.
std::uint32_t MusicPlayFlags(bool repeat, bool keepPlaying);

// Builds a command; text null for a command without text. False when the
// text is longer than kMaxMusicText (it is not cut: a cut path names
// another file).
bool BuildMusicCommand(std::uint32_t replyWindow, const char* text, std::uint32_t flags, MusicCommand* out);

// Reads a received command back; false when the block is malformed
// (shorter than 4 bytes, or a text flag without a terminated text).
struct MusicCommandView
{
    std::uint32_t flags = 0;
    std::uint32_t replyWindow = 0;
    bool hasText = false;
    std::string text;
};
bool ParseMusicCommand(std::uint32_t data, const void* block, std::size_t size, MusicCommandView* out);
