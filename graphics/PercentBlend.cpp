/*
 * Mixes source pixels into a destination buffer by a weight out of 256.
 */
#include "graphics/PercentBlend.h"

#include <algorithm>

#include "base/LittleEndian.h"

namespace kel {

std::int32_t PercentWeight(std::int32_t percent)
{
    percent = std::clamp(percent, 0, 100);
    // Adding 50 rounds to nearest: 1 percent is 306 / 100 = 3.
    return (percent * 256 + 50) / 100;
}

void BlendPercentPixels(std::uint8_t* dst, const std::uint8_t* src, std::size_t pixels, std::int32_t weight,
                        bool keyed, std::uint32_t key)
{
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(weight, 0, 256));
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* s = src + i * 4;
        std::uint8_t* d = dst + i * 4;
        if (keyed) {
            // All four bytes must match, the top one included.
            if (ReadU32LE(s) == key) continue;
        }
        // The weights add up to 256, so 256 copies the source exactly and 0 keeps the destination.
        for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (256 - a)) >> 8);
    }
}

} // namespace kel
