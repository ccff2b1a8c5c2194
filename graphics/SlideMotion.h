#pragma once
// Positions of a window sliding off or onto the screen. Directions: 1 left,
// 2 right, 3 up, 4 (and any other value) down.

#include <cstdint>

#include "base/QVRect.h"

namespace kel {

struct SlidePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Position at elapsed time t of a slide off the screen from `r` lasting d
// milliseconds (d below 1 counts as 1).
SlidePoint SlideOutPosition(int direction, const QVRect& r, std::int32_t screenW, std::int32_t screenH,
                            std::uint32_t t, std::int32_t d);

// Start position (just off the screen) of a slide onto `target`.
SlidePoint SlideInStart(int direction, const QVRect& target, std::int32_t screenW, std::int32_t screenH);
// Position at elapsed time t of that slide.
SlidePoint SlideInPosition(int direction, const QVRect& target, std::int32_t screenW, std::int32_t screenH,
                           std::uint32_t t, std::int32_t d);

} // namespace kel
