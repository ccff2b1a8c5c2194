// Where a tooltip goes on the screen: its direction says on which side of
// the point it opens; a tip that does not fit flips once sideways and once
// vertically.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

struct ODTipPlaceInput
{
    std::int32_t x = 0, y = 0;           // the show point on the screen
    std::int32_t width = 0, height = 0;  // the tip's size
    std::int32_t tailOffset = 0;         // the tail's distance from the tip's side
    std::int32_t screenWidth = 0, screenHeight = 0;
    std::uint32_t direction = 3;         // 0 up-left, 1 up-right, 2 down-left, 3 down-right
    bool shadow = false;
    std::int32_t shadowX = 0, shadowY = 0;
};

struct ODTipPlacement
{
    kel::QVRect rect;  // on the screen
    std::uint32_t direction = 3;
};

ODTipPlacement ODPlaceTip(const ODTipPlaceInput& in);
