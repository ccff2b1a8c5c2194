/*
 * Works out which pieces of a bitmap go where in a rectangle, without touching pixels.
 * PlanBitmapToRect picks the layout and hands horizontal strips to PlanBand for the column and
 * nine-cell modes. Pieces built through Add are unscaled; the fallback mode alone emits a step
 * whose two sizes may differ.
 */
#include "graphics/BlitPlan.h"

#include <algorithm>

namespace kel {

namespace {

void Add(std::vector<BlitStep>* plan, std::int32_t sx, std::int32_t sy, std::int32_t dx, std::int32_t dy,
         std::int32_t w, std::int32_t h)
{
    if (w > 0 && h > 0) plan->push_back(BlitStep{sx, sy, w, h, dx, dy, w, h});
}

// One band of three columns: the left cell, tiled middle pieces, and the
// right piece, which shows the right-hand end of the right third when the
// destination is narrower than two cells.
void PlanBand(std::vector<BlitStep>* plan, const QVRect& dst, std::int32_t sx, std::int32_t cw,
              std::int32_t srcRow, std::int32_t y, std::int32_t h)
{
    Add(plan, sx, srcRow, dst.left, y, std::min(cw, dst.Width()), h);
    std::int32_t x = dst.left + cw;
    // With cw 10 and a destination from 0 to 35, the middle pieces cover 10 to 20 and 20 to 25,
    // leaving 25 to 35 for the right cell.
    while (x < dst.right - cw) {
        const std::int32_t w = std::min(cw, dst.right - x - cw);
        Add(plan, sx + cw, srcRow, x, y, w, h);
        x += w;
    }
    // At width 15 the right piece is 5 wide and starts 5 pixels into the right third.
    if (dst.Width() > cw)
        Add(plan, sx + 2 * cw + std::max(0, dst.left + 2 * cw - dst.right), srcRow, x, y, dst.right - x, h);
}

} // namespace

std::vector<BlitStep> PlanBitmapToRect(int mode, const QVRect& dst, const QVRect& src)
{
    std::vector<BlitStep> plan;
    if (dst.IsEmpty() || src.IsEmpty()) return plan;
    const std::int32_t sx = src.left, sy = src.top, sw = src.Width(), sh = src.Height();
    switch (mode) {
    case kRectNineCells: {
        const std::int32_t cw = sw / 3, ch = sh / 3;
        // A zero cell size would stop the loops below from ever moving forward.
        if (cw <= 0 || ch <= 0) break;
        bool first = true;
        // With ch 10 and height 25, the strips are the top row, the middle row, then the last 5
        // lines of the bottom row.
        for (std::int32_t y = dst.top; y < dst.bottom;) {
            const std::int32_t h = std::min(ch, dst.bottom - y);
            std::int32_t row;
            if (first) row = sy;
            else if (h < ch) row = sy + 3 * ch - h;
            else if (y < dst.bottom - ch) row = sy + ch;
            else row = sy + 2 * ch;
            PlanBand(&plan, dst, sx, cw, row, y, h);
            first = false;
            y += h;
        }
        break;
    }
    case kRectColumns: {
        const std::int32_t cw = sw / 3;
        if (cw <= 0) break;
        for (std::int32_t y = dst.top; y < dst.bottom; y += sh)
            PlanBand(&plan, dst, sx, cw, sy, y, std::min(sh, dst.bottom - y));
        break;
    }
    case kRectTile:
        for (std::int32_t y = dst.top; y < dst.bottom; y += sh)
            for (std::int32_t x = dst.left; x < dst.right; x += sw)
                Add(&plan, sx, sy, x, y, std::min(sw, dst.right - x), std::min(sh, dst.bottom - y));
        break;
    case kRectClip:
        Add(&plan, sx, sy, dst.left, dst.top, dst.Width(), dst.Height());
        break;
    default:
        plan.push_back(BlitStep{sx, sy, sw, sh, dst.left, dst.top, dst.Width(), dst.Height()});
        break;
    }
    return plan;
}

} // namespace kel
