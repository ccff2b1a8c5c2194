/*
 * Packs a music player command into the data word and byte block that WM_COPYDATA carries, and
 * unpacks them again. Both directions share one layout: the flags fill the upper half of the data
 * word, bit 0 says whether a text follows, and the block opens with the 4-byte reply window. Each
 * works on a local result and writes the caller's only on success.
 */
#include "ui/sound/MusicCommand.h"

#include <cstring>

#include "base/LittleEndian.h"

std::uint32_t MusicPlayFlags(bool repeat, bool keepPlaying)
{
    return (keepPlaying ? 0u : kMusicFlagStopOthers) | (repeat ? kMusicFlagRepeat : 0u);
}

bool BuildMusicCommand(std::uint32_t replyWindow, const char* text, std::uint32_t flags, MusicCommand* out)
{
    if (out == nullptr)
        return false;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > kMaxMusicText)
        return false;
    MusicCommand command;
    // Repeat with stop-others is 0x11, which with a text gives 0x00110001. Flags above 16 bits
    // would be shifted out.
    command.data = (flags << 16) + (text != nullptr ? 1u : 0u);
    command.block.resize(4 + (text != nullptr ? length + 1 : 0));
    kel::WriteU32LE(command.block.data(), replyWindow);
    if (text != nullptr)
        std::memcpy(command.block.data() + 4, text, length + 1);
    *out = std::move(command);
    return true;
}

bool ParseMusicCommand(std::uint32_t data, const void* block, std::size_t size, MusicCommandView* out)
{
    if (out == nullptr || block == nullptr || size < 4)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    MusicCommandView view;
    view.flags = data >> 16;
    view.replyWindow = kel::ReadU32LE(bytes);
    view.hasText = (data & 1u) != 0;
    if (view.hasText) {
        const auto* text = reinterpret_cast<const char*>(bytes + 4);
        const std::size_t room = size - 4;
        // The search stays within the received bytes, so a text flag on a bare 4-byte block is
        // refused. Bytes after the first zero are ignored.
        const void* end = std::memchr(text, '\0', room);
        if (end == nullptr)
            return false;
        view.text.assign(text, static_cast<const char*>(end));
    }
    *out = std::move(view);
    return true;
}
