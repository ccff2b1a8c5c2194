/*
 * Pure calculations for fitting columns to a width and for dragging a column to a new place. For a
 * drag, ODDropPosition turns the cursor into a gap between columns, which ODDropArrowX turns into
 * an x coordinate and ODMoveInOrder into a new order. Gaps are numbered 0 to count in display
 * order, with the dragged column still counted.
 */
#include "odctrls/lists/ODHeaderDrag.h"

#include <algorithm>

namespace kel {

std::int32_t ODFitTarget(std::int32_t parentWidth, std::int32_t leftPart, std::int32_t sumMin)
{
    if (parentWidth <= 0)
        return -1;
    return std::max(parentWidth - std::max(leftPart, 0), sumMin);
}

std::vector<std::int32_t> ODRefitWidths(const std::vector<ODFitColumn>& columns, std::int32_t target)
{
    std::vector<std::int32_t> widths;
    widths.reserve(columns.size());
    std::int64_t sumCurrent = 0;
    for (const ODFitColumn& c : columns)
        sumCurrent += std::max(c.cx, 0);
    // Keeps the division below valid when all widths are 0 or there are no columns.
    sumCurrent = std::max<std::int64_t>(sumCurrent, 1);
    std::int64_t sum = 0;
    for (const ODFitColumn& c : columns) {
        // The product is formed in 64 bits so it cannot overflow. Three columns of 100 with target
        // 200 get 66 each, 198 in all; the loop below then gives the first two a pixel more: 67,
        // 67, 66.
        const std::int64_t share = static_cast<std::int64_t>(std::max(c.cx, 0)) * target / sumCurrent;
        const auto width = static_cast<std::int32_t>(std::clamp<std::int64_t>(share, c.cxMin, c.cxMax));
        widths.push_back(width);
        sum += width;
    }
    // A pass that changes nothing means every column is at its limit, so the loop ends even if
    // target cannot be reached.
    bool moved = true;
    while (sum != target && moved) {
        moved = false;
        for (std::size_t i = 0; i < columns.size() && sum != target; ++i) {
            if (sum < target && widths[i] < columns[i].cxMax) {
                ++widths[i];
                ++sum;
                moved = true;
            } else if (sum > target && widths[i] > columns[i].cxMin) {
                --widths[i];
                --sum;
                moved = true;
            }
        }
    }
    return widths;
}

std::int32_t ODDropPosition(std::int32_t hitOrder, std::int32_t cursorX, std::int32_t itemLeft,
                            std::int32_t itemRight, std::int32_t draggedOrder)
{
    if (hitOrder < 0)
        return -1;
    const std::int32_t middle = itemLeft + (itemRight - itemLeft) / 2;
    const std::int32_t position = hitOrder + (cursorX > middle ? 1 : 0);
    // The gaps on both sides of the dragged column leave it in place. For column 1 these are 1 and
    // 2.
    if (position == draggedOrder || position == draggedOrder + 1)
        return -1;
    return position;
}

std::vector<std::int32_t> ODMoveInOrder(const std::vector<std::int32_t>& order, std::int32_t draggedOrder,
                                        std::int32_t dropPosition)
{
    const auto count = static_cast<std::int32_t>(order.size());
    if (draggedOrder < 0 || draggedOrder >= count || dropPosition < 0 || dropPosition > count)
        return order;
    std::vector<std::int32_t> result = order;
    const std::int32_t column = result[static_cast<std::size_t>(draggedOrder)];
    result.erase(result.begin() + draggedOrder);
    // Erasing the column moves later gaps down by one. Moving 0 to gap 3 in {5,6,7,8} leaves
    // {6,7,8}, inserts at 2 and gives {6,7,5,8}.
    const std::int32_t at = dropPosition > draggedOrder ? dropPosition - 1 : dropPosition;
    result.insert(result.begin() + at, column);
    return result;
}

std::array<ODArrowOutline, 2> ODDropArrowOutlines(std::int32_t h)
{
    const ODArrowOutline down{{{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}}};
    // Measured from the bottom edge: with h 40 this tip is at y 30, while the down arrow's tip
    // stays at y 9.
    const ODArrowOutline up{{{4, h}, {4, h - 4}, {0, h - 4}, {6, h - 10}, {12, h - 4}, {8, h - 4}, {8, h}}};
    return {down, up};
}

std::int32_t ODDropArrowX(const std::vector<std::int32_t>& lefts, const std::vector<std::int32_t>& rights,
                          std::int32_t dropPosition)
{
    const auto count = static_cast<std::int32_t>(std::min(lefts.size(), rights.size()));
    if (dropPosition < 0 || count == 0 || dropPosition > count)
        return -1;
    if (dropPosition == count)
        return rights[static_cast<std::size_t>(count) - 1];
    return lefts[static_cast<std::size_t>(dropPosition)] - 1;
}

} // namespace kel
