#pragma once
// What the theme store derives from the machine: the system's name, the
// Windows 9x flag and the quality flag, and the pure pixel rules of its
// blends and window regions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/QVRect.h"

namespace kel {

constexpr std::uint32_t kPlatformWin9x = 1; // VER_PLATFORM_WIN32_WINDOWS
constexpr std::uint32_t kPlatformNT = 2;    // VER_PLATFORM_WIN32_NT

struct OsNaming {
    std::string name;
    bool win9x = false;
};
OsNaming NameOperatingSystem(std::uint32_t platform, std::uint32_t major, std::uint32_t minor);

// At least 256000 KB of memory and a 700 MHz processor.
bool IsQualityMachine(std::uint32_t ramKb, std::uint32_t cpuMhz);

// Per colour byte: (target × (255 − a) + colour × a) >> 8.
std::uint8_t BlendByMaskByte(std::uint8_t target, std::uint8_t colour, std::uint8_t alpha);
// Mask bytes below 250 scale a non-zero target byte by m / 256.
std::uint8_t DarkenByMaskByte(std::uint8_t target, std::uint8_t mask);

// The corner pixels that the window-region cut tests: columns 0..band and
// width−band..width−1 crossed with rows 0..band and height−band..height−1,
// each pixel once even where the strips overlap.
std::vector<std::pair<std::int32_t, std::int32_t>> CornerBandPixels(std::int32_t width, std::int32_t height,
                                                                    std::int32_t band);

// The centre logo's top-left: one half (W / 2 wide) centred on `sandglass`.
void LogoOrigin(const QVRect& sandglass, std::int32_t logoW, std::int32_t logoH, std::int32_t* x, std::int32_t* y);

} // namespace kel
