/*
 * Turns the set-mood dialog's radio states, typed line and icon strip into the choice, text and
 * pixels it uses, with no state held between calls.
 */
#include "windows/MoodChoice.h"

#include "base/GbkText.h"

namespace kel {

int FirstCheckedMood(const std::array<bool, kMoodCount>& checked)
{
    for (int i = 0; i < kMoodCount; ++i)
        if (checked[std::size_t(i)])
            return i;
    return 0;
}

namespace {

std::string CutMoodText(const std::string& text)
{
    return text.substr(0, GbkWholePrefix(text.data(), text.size(), kMoodTextLimit));
}

} // namespace

std::string MoodTextToKeep(const std::string& typed, const std::string& emptyText)
{
    std::string kept = CutMoodText(typed);
    return kept.empty() ? CutMoodText(emptyText) : kept;
}

void BlendMoodPixels(std::uint8_t* background, const std::uint8_t* icon, const std::uint8_t* mask,
                     std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // The blend divides by 256, so even at full weight 255 an icon channel of 255 comes out as
        // 65025 / 256 = 254.
        const std::uint8_t weight = mask[i * 4];
        for (std::size_t c = 0; c < 3; ++c)
            background[i * 4 + c] = BlendMoodChannel(background[i * 4 + c], icon[i * 4 + c], weight);
    }
}

MoodCell MoodStripCell(int stripWidth, int id)
{
    // Leftover pixels are dropped: 130 / 8 gives 16-pixel cells, so mood 7 starts at 112.
    const int width = stripWidth / kMoodCount;
    if (width <= 0 || id < 0 || id >= kMoodCount)
        return MoodCell{};
    return MoodCell{id * width, width};
}

} // namespace kel
