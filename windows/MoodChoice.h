// The set-mood dialog's rules: which of the eight moods a set of radio
// states picks, the text kept for a typed line, and the hand-made blend
// that lays a mood icon over the dialog through the strip's grey mask.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kel {

constexpr int kMoodCount = 8;
// The mood text is kept in 63 bytes, never cut inside a character.
constexpr std::size_t kMoodTextLimit = 63;

// The index of the first checked mood; 0 when none is checked.
int FirstCheckedMood(const std::array<bool, kMoodCount>& checked);

// The text kept for what the player typed: at most 63 bytes, cut between
// characters; `emptyText` (itself cut the same way) when nothing is left.
std::string MoodTextToKeep(const std::string& typed, const std::string& emptyText);

// One colour channel of an icon pixel over the background: the mask's
// grey value is the icon's weight (255 = icon, 0 = background).
constexpr std::uint8_t BlendMoodChannel(std::uint8_t background, std::uint8_t icon, std::uint8_t mask)
{
    return static_cast<std::uint8_t>((background * (255 - mask) + icon * mask) / 256);
}

// Blends `count` 32-bit pixels (blue, green, red, unused) of `icon` into
// `background` in place, weighted by the first channel of `mask`'s pixels.
void BlendMoodPixels(std::uint8_t* background, const std::uint8_t* icon, const std::uint8_t* mask,
                     std::size_t count);

// The cell of mood `id` in a strip of `stripWidth` pixels holding the eight
// icons side by side: its left edge and width (width 0 for a strip too
// narrow or an id out of range).
struct MoodCell {
    int left = 0;
    int width = 0;
};
MoodCell MoodStripCell(int stripWidth, int id);

} // namespace kel
