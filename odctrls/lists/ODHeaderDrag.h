// The arithmetic of the skinned header's fit mode and column drag: sharing
// the parent's width among columns, where a dragged column lands, the new
// display order, and the outline and place of the drop arrows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kel {

struct ODFitColumn {
    std::int32_t cx = 0;
    std::int32_t cxMin = 0;
    std::int32_t cxMax = 16384; // already resolved: never below cxMin
};

// The width the fitted columns share: the parent's client width less the
// part left of them, never less than their minimums together. -1 when the
// parent has no width (nothing is refitted).
std::int32_t ODFitTarget(std::int32_t parentWidth, std::int32_t leftPart, std::int32_t sumMin);

// New widths in the same order: proportional shares of target in integer
// arithmetic, kept within each column's limits, then walked one pixel at a
// time until they add up to target or nothing can move.
std::vector<std::int32_t> ODRefitWidths(const std::vector<ODFitColumn>& columns, std::int32_t target);

// The order position a dragged column would be dropped before, from the
// cursor over the item at hitOrder (its left and right edges); -1 when the
// drop would leave the column where it is.
std::int32_t ODDropPosition(std::int32_t hitOrder, std::int32_t cursorX, std::int32_t itemLeft,
                            std::int32_t itemRight, std::int32_t draggedOrder);

// The display order with the column at draggedOrder moved before
// dropPosition (0..count; count puts it last). The order comes back
// unchanged for a position or column outside it.
std::vector<std::int32_t> ODMoveInOrder(const std::vector<std::int32_t>& order, std::int32_t draggedOrder,
                                        std::int32_t dropPosition);

struct ODPoint32 {
    std::int32_t x;
    std::int32_t y;
};

// The drop window: 12 pixels wide, the header's height plus 20 high, the
// outline of a down arrow at its top and an up arrow at its bottom.
constexpr std::int32_t kDropWndWidth = 12;
constexpr std::int32_t ODDropWndHeight(std::int32_t headerHeight) { return headerHeight + 20; }
using ODArrowOutline = std::array<ODPoint32, 7>;
std::array<ODArrowOutline, 2> ODDropArrowOutlines(std::int32_t windowHeight);

// Where the arrows point (header client x) for a drop position: left of the
// column at that position, or the right end of the last one. rights holds
// the columns' right edges in display order; -1 for no place.
std::int32_t ODDropArrowX(const std::vector<std::int32_t>& lefts, const std::vector<std::int32_t>& rights,
                          std::int32_t dropPosition);

} // namespace kel
