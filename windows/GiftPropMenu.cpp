/*
 * Places menu entries at a fixed pitch and finds the one under a point by testing those same
 * rectangles, giving -1 in the gaps between them.
 */
#include "windows/GiftPropMenu.h"

namespace kel {

QVRect GiftPropEntry(std::int32_t index)
{
    // The left margin serves as the top margin too: entry 1 spans 30 to 42.
    const std::int32_t top = kGiftPropEntryLeft + kGiftPropEntryPitch * index;
    return {kGiftPropEntryLeft, top, kGiftPropEntryLeft + kGiftPropEntryWidth, top + kGiftPropEntryHeight};
}

std::int32_t GiftPropEntryAt(std::int32_t x, std::int32_t y)
{
    for (std::int32_t i = 0; i < kGiftPropEntries; ++i) {
        if (GiftPropEntry(i).Contains(x, y))
            return i;
    }
    return -1;
}

const char* GiftPropShopPath(std::int32_t index)
{
    return index == 0 ? "/gift.html" : index == 1 ? "/props.html" : nullptr;
}

std::uint8_t AlphaOfPercent(std::int32_t percent)
{
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    return static_cast<std::uint8_t>(percent * 255 / 100);
}

} // namespace kel
