#pragma once
// Percent blending of 32-bit pixels (blue, green, red, top byte), as the
// percent-alpha drawing does it on its two DIB sections.

#include <cstddef>
#include <cstdint>

namespace kel {

// Weight out of 256; the percent is clamped to 0..100 first, so 100 gives
// exactly 256 and 0 gives 0.
std::int32_t PercentWeight(std::int32_t percent);

// Every byte of dst becomes (src × a + dst × (256 − a)) >> 8. With `keyed`,
// a source pixel whose 32-bit value equals `key` leaves its destination
// pixel alone. `pixels` counts 32-bit pixels.
void BlendPercentPixels(std::uint8_t* dst, const std::uint8_t* src, std::size_t pixels, std::int32_t weight,
                        bool keyed, std::uint32_t key);

} // namespace kel
