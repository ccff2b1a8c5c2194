/*
 * Resolves a label's background colours, with kODNoColor marking one not given, and adds or
 * removes border widths around its content; no state is kept.
 */
#include "odctrls/controls/ODStaticLook.h"

ODBkColors ODApplyBkColors(std::uint32_t currentStart, std::uint32_t start, std::uint32_t end)
{
    ODBkColors colors;
    colors.startSet = start != kODNoColor;
    colors.start = colors.startSet ? start : currentStart;
    colors.end = end != kODNoColor ? end : start;
    return colors;
}

bool ODPaintedGradient(std::uint32_t start, std::uint32_t end, std::uint32_t* first, std::uint32_t* second)
{
    // On false the two outputs are left unwritten.
    if (start == kODNoColor && end == kODNoColor)
        return false;
    *first = start != kODNoColor ? start : end;
    *second = end != kODNoColor ? end : start;
    return true;
}

ODSize ODFitContent(ODSize content, const ODBorderWidths& frame, const ODBorderWidths& margins, ODSize current)
{
    // One zero side is enough to count as empty, and then no frame or margin is added.
    if (content.cx == 0 || content.cy == 0)
        return current;
    return ODSize{content.cx + frame.left + frame.right + margins.left + margins.right,
                  content.cy + frame.top + frame.bottom + margins.top + margins.bottom};
}

kel::QVRect ODShrink(const kel::QVRect& rect, const ODBorderWidths& edges)
{
    // Edges wider than the rectangle turn it inside out: 6 and 6 on a width of 10 put right before
    // left.
    return kel::QVRect{rect.left + edges.left, rect.top + edges.top, rect.right - edges.right,
                       rect.bottom - edges.bottom};
}
