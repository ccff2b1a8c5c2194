#pragma once
// How a bitmap is laid into a rectangle: unscaled, tiled, in three columns
// or nine cells, or stretched. The plan is a list of blits; every
// destination pixel of the rectangle is covered at most once.

#include <cstdint>
#include <vector>

#include "base/QVRect.h"

namespace kel {

struct BlitStep {
    std::int32_t srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    std::int32_t dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    bool Stretched() const { return srcW != dstW || srcH != dstH; }
};

enum BitmapToRectMode { kRectClip = 1, kRectTile = 3, kRectColumns = 4, kRectNineCells = 5 };

// `src` is the source rectangle (sx, sy, sw, sh as left, top, width,
// height); any mode not listed stretches it onto `dst`. A source too small
// to be cut into thirds plans nothing for modes 4 and 5.
std::vector<BlitStep> PlanBitmapToRect(int mode, const QVRect& dst, const QVRect& src);

} // namespace kel
