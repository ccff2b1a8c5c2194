/*
 * Pure rectangle arithmetic for painters: it computes positions and draws nothing. Right and
 * bottom edges are exclusive, and sizes are measured inward from the sides of the given rectangle.
 */
#include "odctrls/paint/ODTileLayout.h"

std::vector<ODPoint> ODTileOrigins(const kel::QVRect& rect, std::int32_t tileWidth, std::int32_t tileHeight)
{
    std::vector<ODPoint> origins;
    if (tileWidth < 1 || tileHeight < 1)
        return origins;
    // The counters are 64-bit because the step past the last tile could overflow 32 bits when the
    // edge is near the limit.
    for (std::int64_t y = rect.top; y < rect.bottom; y += tileHeight)
        for (std::int64_t x = rect.left; x < rect.right; x += tileWidth)
            origins.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    return origins;
}

std::int32_t ODTilesToCover(std::int32_t length, std::int32_t tile)
{
    if (length < 1 || tile < 1)
        return 0;
    // A length of 100 with tiles of 30 gives 3 + 1 = 4. Adding tile - 1 before dividing could
    // overflow.
    return length / tile + (length % tile != 0 ? 1 : 0);
}

void ODFrameColorStrips(const kel::QVRect& r, const ODBorderWidths& w, kel::QVRect strips[4])
{
    // Side strips run the full height and the others the full width, so they overlap at the
    // corners.
    strips[0] = {r.left, r.top, r.left + w.left, r.bottom};
    strips[1] = {r.right - w.right, r.top, r.right, r.bottom};
    strips[2] = {r.left, r.top, r.right, r.top + w.top};
    strips[3] = {r.left, r.bottom - w.bottom, r.right, r.bottom};
}

kel::QVRect ODFrameSlotRect(ODFrameSlot slot, const kel::QVRect& r, std::int32_t w, std::int32_t h)
{
    switch (slot) {
    case ODFrameSlot::kLeft:
        return {r.left, r.top, r.left + w, r.bottom};
    case ODFrameSlot::kRight:
        return {r.right - w, r.top, r.right, r.bottom};
    case ODFrameSlot::kTop:
        return {r.left, r.top, r.right, r.top + h};
    case ODFrameSlot::kBottom:
        return {r.left, r.bottom - h, r.right, r.bottom};
    case ODFrameSlot::kTopLeft:
        return {r.left, r.top, r.left + w, r.top + h};
    case ODFrameSlot::kTopRight:
        return {r.right - w, r.top, r.right, r.top + h};
    case ODFrameSlot::kBottomLeft:
        return {r.left, r.bottom - h, r.left + w, r.bottom};
    case ODFrameSlot::kBottomRight:
        return {r.right - w, r.bottom - h, r.right, r.bottom};
    default:
        return {};
    }
}
