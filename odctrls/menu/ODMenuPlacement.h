// Where a popup menu of a given size opens on the screen: the work area is
// the screen less the taskbar's edge; a root menu is aligned to the point by
// its flags and either kept inside the work area or flipped around the
// point; a submenu opens on its parent's left when it does not fit on the
// right.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

// The taskbar's edge, as the shell reports it.
enum ODTaskbarEdge : std::uint32_t
{
    ODTaskbarLeft = 0,
    ODTaskbarTop = 1,
    ODTaskbarRight = 2,
    ODTaskbarBottom = 3,
};

// The screen cut by the taskbar; without a taskbar (hasTaskbar false) the
// whole screen.
kel::QVRect ODMenuWorkArea(std::int32_t screenWidth, std::int32_t screenHeight, bool hasTaskbar,
                           std::uint32_t edge, const kel::QVRect& taskbar);

// Alignment and clamping flags of TrackPopup.
constexpr std::uint32_t kODMenuCenterX = 0x4;
constexpr std::uint32_t kODMenuRightX = 0x8;
constexpr std::uint32_t kODMenuCenterY = 0x10;
constexpr std::uint32_t kODMenuBottomY = 0x20;
constexpr std::uint32_t kODMenuKeepInside = 0xC000;

struct ODMenuPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

ODMenuPoint ODPlaceRootMenu(std::uint32_t flags, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, const kel::QVRect& workArea);

// parentLeft is the parent menu window's left edge, or absent
// (hasParentWindow false); rightBorder is the submenu's own right border.
ODMenuPoint ODPlaceSubMenu(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           const kel::QVRect& workArea, bool hasParentWindow, std::int32_t parentLeft,
                           std::int32_t rightBorder);
