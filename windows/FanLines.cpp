/*
 * Clips a scrolled page of lines so that 0 <= first <= end <= count.
 */
#include "windows/FanLines.h"

#include <algorithm>

FanLineSpan VisibleFanLines(std::int32_t count, std::int32_t first, std::int32_t maxLines)
{
    FanLineSpan s;
    count = std::max(count, 0);
    s.first = std::clamp(first, 0, count);
    s.end = s.first + std::clamp(maxLines, 0, count - s.first);
    return s;
}
