/*
 * Turns a client height, two percentages and a duration into per-frame steps for a text that rises
 * and fades. Box and alpha are computed from the frame number alone, so frames can be asked for in
 * any order.
 */
#include "graphics/FloatTextMotion.h"

namespace kel {

FloatTextMotion FloatTextMotion::Make(std::int32_t clientHeight, std::int32_t topPercent, std::int32_t startPercent,
                                      std::int32_t durationMs)
{
    FloatTextMotion m;
    m.topPercent = topPercent ? topPercent : 20;
    m.startPercent = startPercent ? startPercent : 70;
    m.durationMs = durationMs ? durationMs : 3000;
    // The default 3000 ms gives 31 frames.
    m.frames = (m.durationMs + 100) / 100;
    if (m.frames < 1) m.frames = 1;
    m.riseStep = (clientHeight * static_cast<double>(m.startPercent - m.topPercent)) * 0.01 / m.frames;
    m.alphaStep = 128.0 / m.frames;
    return m;
}

QVRect FloatTextMotion::AtFrame(const QVRect& start, std::int32_t frame) const
{
    const std::int32_t up = static_cast<std::int32_t>(frame * riseStep);
    return QVRect{start.left, start.top - up, start.right, start.bottom - up};
}

std::uint8_t FloatTextMotion::AlphaAt(std::int32_t frame) const
{
    std::int32_t a = 128 - static_cast<std::int32_t>(frame * alphaStep);
    // Frames past the end would otherwise go negative and wrap in the 8-bit result.
    if (a < 0) a = 0;
    return static_cast<std::uint8_t>(a);
}

bool IsClearOfStart(const QVRect& start, const QVRect& current)
{
    const std::int32_t h = start.Height();
    // For a height of 20 the limit is 25, so 26 pixels are needed.
    return start.top - current.top > h + (h + 5) / 5;
}

} // namespace kel
