// Where the painters put their pieces: tile origins over a rectangle, the
// colour strips and the eight images of a frame skin.
#pragma once

#include <cstdint>
#include <vector>

#include "base/QVRect.h"

struct ODPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ODPoint& a, const ODPoint& b) { return a.x == b.x && a.y == b.y; }
};

// Tile origins row by row from the rectangle's top-left corner, stepping by
// the tile size while inside it. A tile size below 1 gives none.
std::vector<ODPoint> ODTileOrigins(const kel::QVRect& rect, std::int32_t tileWidth, std::int32_t tileHeight);

// How many tiles of the given size cover a length (at least one for a
// positive length; 0 when either is below 1).
std::int32_t ODTilesToCover(std::int32_t length, std::int32_t tile);

// The eight image slots of a frame skin, in their storage order.
enum class ODFrameSlot : int
{
    kLeft = 0,
    kRight,
    kTop,
    kBottom,
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kCount
};

// Border widths of a frame skin: left, top, right, bottom.
struct ODBorderWidths
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// The four colour strips along the inside of rect: left, right, top, bottom.
void ODFrameColorStrips(const kel::QVRect& rect, const ODBorderWidths& widths, kel::QVRect strips[4]);

// The rectangle the image of a slot covers in rect, given that image's
// frame size: edges span the whole side, corners sit at their corner.
kel::QVRect ODFrameSlotRect(ODFrameSlot slot, const kel::QVRect& rect, std::int32_t imageWidth,
                            std::int32_t imageHeight);
