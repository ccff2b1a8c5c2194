/*
 * Computes where a sliding window stands from the elapsed time alone, keeping no state between
 * calls. SlideInStart gives the off-screen position that SlideInPosition has at t = 0.
 */
#include "graphics/SlideMotion.h"

namespace kel {

namespace {

std::int32_t Part(std::uint32_t t, std::int32_t distance, std::int32_t d)
{
    // The 64-bit product cannot overflow before the division; 250 of 1000 ms over 400 pixels gives
    // 100.
    return static_cast<std::int32_t>(std::int64_t{t} * distance / d);
}

} // namespace

SlidePoint SlideOutPosition(int direction, const QVRect& r, std::int32_t screenW, std::int32_t screenH,
                            std::uint32_t t, std::int32_t d)
{
    if (d < 1) d = 1;
    switch (direction) {
    // Leaving to the left takes r.right pixels, which puts the window's right edge at x 0 when t
    // reaches d.
    case 1: return SlidePoint{r.left - Part(t, r.right, d), r.top};
    case 2: return SlidePoint{r.left + Part(t, screenW - r.left, d), r.top};
    case 3: return SlidePoint{r.left, r.top - Part(t, r.bottom, d)};
    default: return SlidePoint{r.left, r.top + Part(t, screenH - r.top, d)};
    }
}

SlidePoint SlideInStart(int direction, const QVRect& target, std::int32_t screenW, std::int32_t screenH)
{
    switch (direction) {
    case 1: return SlidePoint{-target.Width(), target.top};
    case 2: return SlidePoint{screenW, target.top};
    case 3: return SlidePoint{target.left, -target.Height()};
    default: return SlidePoint{target.left, screenH};
    }
}

SlidePoint SlideInPosition(int direction, const QVRect& target, std::int32_t screenW, std::int32_t screenH,
                           std::uint32_t t, std::int32_t d)
{
    if (d < 1) d = 1;
    const std::int32_t w = target.Width(), h = target.Height();
    switch (direction) {
    // The travel is the window's own size, so at t = d it stands flush with the edge it came from.
    case 1: return SlidePoint{Part(t, w, d) - w, target.top};
    case 2: return SlidePoint{screenW - Part(t, w, d), target.top};
    case 3: return SlidePoint{target.left, Part(t, h, d) - h};
    default: return SlidePoint{target.left, screenH - Part(t, h, d)};
    }
}

} // namespace kel
