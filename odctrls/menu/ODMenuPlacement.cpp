/*
 * Computes menu positions by plain arithmetic on screen coordinates, with no window involved.
 * ODMenuWorkArea gives the rectangle that the two placing functions take as their limit, and each
 * of them settles x and y independently.
 */
#include "odctrls/menu/ODMenuPlacement.h"

#include <algorithm>

kel::QVRect ODMenuWorkArea(std::int32_t screenWidth, std::int32_t screenHeight, bool hasTaskbar,
                           std::uint32_t edge, const kel::QVRect& taskbar)
{
    kel::QVRect area{0, 0, screenWidth, screenHeight};
    if (!hasTaskbar) return area;
    switch (edge) {
    case ODTaskbarLeft: area.left = taskbar.right; break;
    case ODTaskbarTop: area.top = taskbar.bottom; break;
    case ODTaskbarRight: area.right = taskbar.left; break;
    case ODTaskbarBottom: area.bottom = taskbar.top; break;
    default: break;
    }
    return area;
}

ODMenuPoint ODPlaceRootMenu(std::uint32_t flags, std::int32_t pointX, std::int32_t pointY,
                            std::int32_t w, std::int32_t h, const kel::QVRect& area)
{
    const bool keepInside = (flags & kODMenuKeepInside) != 0;
    std::int32_t x = pointX;
    std::int32_t y = pointY;
    if (flags & kODMenuCenterX) x -= w / 2;
    else if (flags & kODMenuRightX) x -= w;
    if (flags & kODMenuCenterY) y -= h / 2;
    else if (flags & kODMenuBottomY) y -= h;

    if (x < area.left) x = keepInside ? area.left : pointX;
    // With width 200, point 700 and right limit 800 the menu would end at 900; keeping it inside
    // gives 600, flipping it gives 500. The max stops a flipped menu from starting left of the
    // area.
    if (x + w > area.right) x = keepInside ? area.right - w : std::max(pointX - w, area.left);
    if (y < area.top) y = keepInside ? area.top : pointY;
    if (y + h > area.bottom) y = keepInside ? area.bottom - h : std::max(pointY - h, area.top);
    return {x, y};
}

ODMenuPoint ODPlaceSubMenu(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           const kel::QVRect& area, bool hasParentWindow, std::int32_t parentLeft,
                           std::int32_t rightBorder)
{
    // Adding the border overlaps the parent a little: parent left 600, width 200 and border 3 give
    // 403.
    if (x + w > area.right && hasParentWindow) x = parentLeft - w + rightBorder;
    if (y + h > area.bottom) y = area.bottom - h;
    return {x, y};
}
