#pragma once
// Redraw levels of the animation canvas and the steps of one render: which
// cache is restored, which layers are drawn and which caches are saved.

#include <cstdint>
#include <vector>

namespace kel {

constexpr std::uint32_t kLevelBackground = 0x80000000u;
constexpr std::uint32_t kLevelMiddle = 0x40000000u;
constexpr std::uint32_t kLevelTop = 0x20000000u;

// Canvas flags (create block word 2).
constexpr std::uint32_t kCanvasBackgroundCache = 0x80000000u; // bit 31
constexpr std::uint32_t kCanvasMiddleCache = 0x40000000u;     // bit 30
constexpr std::uint32_t kCanvasTopAfterRedraw = 0x20000000u;  // bit 29

// Background wins; otherwise the larger as signed numbers (middle beats
// top beats nothing).
constexpr std::uint32_t MergeRedrawLevel(std::uint32_t a, std::uint32_t b)
{
    if (a == kLevelBackground || b == kLevelBackground) return kLevelBackground;
    return static_cast<std::int32_t>(a) > static_cast<std::int32_t>(b) ? a : b;
}

enum class RenderStep {
    kRestoreBackground, // copy the background cache into the back buffer
    kRestoreMiddle,     // copy the middle cache into the back buffer
    kDrawBackground,
    kDrawMiddle,
    kDrawEntries,
    kSaveBackground,
    kSaveMiddle,
};

// The steps of a render at `level` on a canvas with `flags`.
std::vector<RenderStep> PlanRender(std::uint32_t level, std::uint32_t flags);

} // namespace kel
