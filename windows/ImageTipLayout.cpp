/*
 * Plain arithmetic for an image tip: a placement in screen and client coordinates, and a frame
 * index with its wait.
 */
#include "windows/ImageTipLayout.h"

namespace kel {

ImageTipPlace PlaceImageTip(QVPoint anchor, std::int32_t w, std::int32_t h)
{
    ImageTipPlace p;
    // A picture of 100 x 50 gives a window of 124 x 70. With the anchor at (200, 40) there is room
    // on the left but not above, so the window spans (76, 40) to (200, 110) and the tail runs from
    // the body's edge at y 10 to its tip at (123, 0).
    const std::int32_t width = (w > 0 ? w : 0) + 2 * kImageTipMarginX;
    const std::int32_t height = (h > 0 ? h : 0) + 2 * kImageTipMarginY;
    p.tailRight = anchor.x >= width;
    p.tailTop = anchor.y < height;
    p.window.left = p.tailRight ? anchor.x - width : anchor.x;
    p.window.top = p.tailTop ? anchor.y : anchor.y - height;
    p.window.right = p.window.left + width;
    p.window.bottom = p.window.top + height;

    // The tail takes the margin on the anchor's side; the body the rest.
    p.body = {0, p.tailTop ? kImageTipMarginY : 0, width, p.tailTop ? height : height - kImageTipMarginY};
    p.imageAt = {kImageTipMarginX, p.tailTop ? 2 * kImageTipMarginY : kImageTipMarginY};
    const std::int32_t edgeY = p.tailTop ? p.body.top : p.body.bottom;
    const std::int32_t tipY = p.tailTop ? 0 : height - 1;
    if (p.tailRight) {
        p.tail[0] = {width - 2 * kImageTipMarginX, edgeY};
        p.tail[1] = {width - kImageTipMarginX, edgeY};
        p.tail[2] = {width - 1, tipY};
    } else {
        p.tail[0] = {2 * kImageTipMarginX, edgeY};
        p.tail[1] = {kImageTipMarginX, edgeY};
        p.tail[2] = {0, tipY};
    }
    return p;
}

std::uint32_t FrameWaitMs(const std::vector<std::uint32_t>& delays, std::uint32_t frame)
{
    const std::uint32_t units = frame < delays.size() ? delays[frame] : 0;
    if (units == 0)
        return 10;
    // A product past 32 bits stops at the largest value; wrapping would turn a very long delay
    // into a short one.
    return units > 0xFFFFFFFFu / 10 ? 0xFFFFFFFFu : units * 10;
}

std::uint32_t NextFrame(std::uint32_t frame, std::uint32_t count)
{
    return count == 0 || frame + 1 >= count ? 0 : frame + 1;
}

FrameStep StepFrame(std::uint32_t drawn, std::uint32_t count, const std::vector<std::uint32_t>& delays)
{
    return {NextFrame(drawn, count), FrameWaitMs(delays, drawn)};
}

} // namespace kel
