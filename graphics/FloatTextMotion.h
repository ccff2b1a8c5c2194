#pragma once
// The motion of the rising text: how many 100 ms frames it lasts, how far
// it rises and how fast it fades, and when the next text may start.

#include <cstdint>

#include "base/QVRect.h"

namespace kel {

struct FloatTextMotion {
    std::int32_t topPercent = 20;
    std::int32_t startPercent = 70;
    std::int32_t durationMs = 3000;
    std::int32_t frames = 31;
    double riseStep = 0;  // pixels per frame
    double alphaStep = 0; // constant alpha lost per frame

    // Zero arguments take their defaults (top 20 %, start 70 %, 3000 ms).
    // A duration below 1 ms still gives one frame.
    static FloatTextMotion Make(std::int32_t clientHeight, std::int32_t topPercent, std::int32_t startPercent,
                                std::int32_t durationMs);

    std::int32_t StartTop(std::int32_t clientHeight) const { return clientHeight * startPercent / 100; }
    // The box of frame `frame`, risen from the start box.
    QVRect AtFrame(const QVRect& start, std::int32_t frame) const;
    // Constant alpha of the box at `frame`: 128 falling toward 0.
    std::uint8_t AlphaAt(std::int32_t frame) const;
};

// True once a text of the start box's height has risen more than
// h + (h + 5) / 5 pixels above its start.
bool IsClearOfStart(const QVRect& start, const QVRect& current);

} // namespace kel
