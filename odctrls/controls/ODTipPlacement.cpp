/*
 * Treats the direction as two bits, bit 0 for right and bit 1 for down, so each axis is placed,
 * tested and flipped without disturbing the other. A flipped placement is kept without a second
 * test. The shadow offset comes last and moves both edges of an axis alike, which keeps the size.
 */
#include "odctrls/controls/ODTipPlacement.h"

#include <algorithm>

namespace {

bool Above(std::uint32_t d) { return d == 0 || d == 1; }
bool ToTheLeft(std::uint32_t d) { return d == 0 || d == 2; }

void PlaceHorizontally(const ODTipPlaceInput& in, ODTipPlacement& p)
{
    if (ToTheLeft(p.direction)) {
        p.rect.right = std::min(in.x + in.tailOffset, in.screenWidth);
        p.rect.left = p.rect.right - in.width;
    } else {
        p.rect.left = in.x >= in.tailOffset ? in.x - in.tailOffset : 0;
        p.rect.right = p.rect.left + in.width;
    }
}

void PlaceVertically(const ODTipPlaceInput& in, ODTipPlacement& p)
{
    if (Above(p.direction)) {
        p.rect.bottom = std::min(in.y, in.screenHeight);
        p.rect.top = p.rect.bottom - in.height;
    } else {
        p.rect.top = std::max(in.y, 0);
        p.rect.bottom = p.rect.top + in.height;
    }
}

} // namespace

ODTipPlacement ODPlaceTip(const ODTipPlaceInput& in)
{
    ODTipPlacement p;
    p.direction = in.direction & 3;
    PlaceHorizontally(in, p);
    // With x 50, tail offset 20 and width 200, direction 0 gives left -130; the flip to 1 gives 30
    // to 230.
    if (p.rect.left < 0 || p.rect.right > in.screenWidth) {
        p.direction ^= 1;
        PlaceHorizontally(in, p);
    }
    PlaceVertically(in, p);
    if (p.rect.top < 0 || p.rect.bottom > in.screenHeight) {
        p.direction ^= 2;
        PlaceVertically(in, p);
    }
    if (in.shadow && ToTheLeft(p.direction)) {
        p.rect.left += in.shadowX;
        p.rect.right += in.shadowX;
        p.rect.top += in.shadowY;
        p.rect.bottom += in.shadowY;
    }
    return p;
}
