#include "odctrls/controls/ODTipPlacement.h"

#include <algorithm>

namespace {

bool Above(std::uint32_t d) { return d == 0 || d == 1; }
bool ToTheLeft(std::uint32_t d) { return d == 0 || d == 2; }

void PlaceHorizontally(const ODTipPlaceInput& in, ODTipPlacement& p)
{
    if (ToTheLeft(p.direction)) {
        p.right = std::min(in.x + in.tailOffset, in.screenWidth);
        p.left = p.right - in.width;
    } else {
        p.left = in.x >= in.tailOffset ? in.x - in.tailOffset : 0;
        p.right = p.left + in.width;
    }
}

void PlaceVertically(const ODTipPlaceInput& in, ODTipPlacement& p)
{
    if (Above(p.direction)) {
        p.bottom = std::min(in.y, in.screenHeight);
        p.top = p.bottom - in.height;
    } else {
        p.top = std::max(in.y, 0);
        p.bottom = p.top + in.height;
    }
}

} // namespace

ODTipPlacement ODPlaceTip(const ODTipPlaceInput& in)
{
    ODTipPlacement p;
    p.direction = in.direction & 3;
    PlaceHorizontally(in, p);
    if (p.left < 0 || p.right > in.screenWidth) {
        p.direction ^= 1;
        PlaceHorizontally(in, p);
    }
    PlaceVertically(in, p);
    if (p.top < 0 || p.bottom > in.screenHeight) {
        p.direction ^= 2;
        PlaceVertically(in, p);
    }
    if (in.shadow && ToTheLeft(p.direction)) {
        p.left += in.shadowX;
        p.right += in.shadowX;
        p.top += in.shadowY;
        p.bottom += in.shadowY;
    }
    return p;
}
