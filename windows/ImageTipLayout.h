// Where the image tip goes and how an animated picture is timed: the tip
// sits beside its anchor with a pointed tail to it, and each picture
// frame waits for its own delay.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/ThemeIni.h"
#include "base/QVRect.h"

namespace kel {

constexpr std::int32_t kImageTipMarginX = 12;
constexpr std::int32_t kImageTipMarginY = 10;

struct ImageTipPlace {
    QVRect window;        // screen rectangle
    QVRect body;          // client rectangle of the rounded body
    QVPoint imageAt;      // client point of the picture
    QVPoint tail[3];      // client points of the tail, the last at the anchor
    bool tailRight = false;  // the anchor is right of the window
    bool tailTop = false;    // the anchor is above the window
};
// The tip for a picture of w x h pointing at the screen anchor: left of it
// when there is room, else right; above it when there is room, else below.
ImageTipPlace PlaceImageTip(QVPoint anchor, std::int32_t w, std::int32_t h);

// Milliseconds frame `frame` stays up: its delay in 10 ms units. A delay
// of 0 (or a frame without one) still waits 10 ms, so an animation of
// zero delays never spins.
std::uint32_t FrameWaitMs(const std::vector<std::uint32_t>& delays, std::uint32_t frame);
// The frame after `frame`, wrapping to 0 after the last.
std::uint32_t NextFrame(std::uint32_t frame, std::uint32_t count);

// One step of an animation: the frame just drawn stays up for its own delay,
// then the next one is drawn.
struct FrameStep {
    std::uint32_t next = 0;
    std::uint32_t waitMs = 0;
};
FrameStep StepFrame(std::uint32_t drawn, std::uint32_t count, const std::vector<std::uint32_t>& delays);

} // namespace kel
