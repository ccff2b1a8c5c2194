// The label's decisions apart from any device: what a call to set its two
// background colours stores, which colours its gradient really paints, and
// the window size that fits measured content.
#pragma once

#include <cstdint>

#include "odctrls/paint/ODColor.h"
#include "odctrls/paint/ODSize.h"
#include "odctrls/paint/ODTileLayout.h"
#include "base/QVRect.h"

struct ODBkColors
{
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool startSet = false; // whether the start colour counts as the program's
};

// The start argument kODNoColor keeps the current start colour; the end
// argument kODNoColor takes the start argument (so both kODNoColor leave no
// end colour). The end always counts as set, the start only when given.
ODBkColors ODApplyBkColors(std::uint32_t currentStart, std::uint32_t start, std::uint32_t end);

// The two colours a gradient from start to end paints: a missing colour
// takes the other one. False when both are missing: nothing is painted.
bool ODPaintedGradient(std::uint32_t start, std::uint32_t end, std::uint32_t* first, std::uint32_t* second);

// The window size around content of the given size: the content plus the
// frame widths and the margins on each side. An empty content size gives the
// current window size unchanged.
ODSize ODFitContent(ODSize content, const ODBorderWidths& frame, const ODBorderWidths& margins, ODSize current);

// A rectangle shrunk by edges on each side.
kel::QVRect ODShrink(const kel::QVRect& rect, const ODBorderWidths& edges);
