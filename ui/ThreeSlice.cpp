/*
 * Plans how a strip fills a wider one: the outer thirds are copied once and the middle third is
 * repeated between them.
 */
#include "ui/ThreeSlice.h"

#include <algorithm>

namespace kel {

std::vector<SliceCopy> ThreeSliceCopies(std::int32_t srcWidth, std::int32_t dstWidth)
{
    std::vector<SliceCopy> out;
    if (srcWidth <= 0 || dstWidth <= 0)
        return out;
    const std::int32_t third = srcWidth / 3;
    if (dstWidth <= srcWidth || third == 0) {
        out.push_back(SliceCopy{0, std::min(srcWidth, dstWidth), 0});
        return out;
    }
    const std::int32_t lastWidth = srcWidth - 2 * third;  // the last third keeps the remainder
    const std::int32_t middleEnd = dstWidth - lastWidth;
    out.push_back(SliceCopy{0, third, 0});
    // The last middle copy is cut to fit: from 10 to 20 wide, copies of 3 start at 3, 6, 9 and 12,
    // then one of 1 at 15.
    for (std::int32_t x = third; x < middleEnd; x += third)
        out.push_back(SliceCopy{third, std::min(third, middleEnd - x), x});
    out.push_back(SliceCopy{2 * third, lastWidth, middleEnd});
    return out;
}

} // namespace kel
