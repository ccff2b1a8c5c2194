// The arithmetic of a window that scrolls a surface larger than itself:
// default page and line sizes, which bars are needed, where a scroll code
// leads, and how far a wheel notch goes. All sizes are device pixels.
#pragma once

#include <cstdint>

#include "odctrls/paint/ODSize.h"

// A zero page is a tenth of the total, a zero line a tenth of the page.
void ODDefaultScrollSizes(const ODSize& total, ODSize* page, ODSize* line);

struct ODBarState
{
    bool needHorz = false;
    bool needVert = false;
    ODSize range;  // total less client, with bar room when bars are inside
    ODSize moveTo; // the position to scroll to so the view stays in range
};

// Which bars a total needs in a client area: a bar inside the client takes
// room from the other axis and may make the other bar needed too.
ODBarState ODGetScrollBarState(const ODSize& total, const ODSize& client, const ODSize& barSize,
                               const ODSize& position, bool barsInside);

// Scroll codes as the bars send them.
namespace ODScrollCode {
constexpr std::uint32_t kLineUp = 0;
constexpr std::uint32_t kLineDown = 1;
constexpr std::uint32_t kPageUp = 2;
constexpr std::uint32_t kPageDown = 3;
constexpr std::uint32_t kThumbPosition = 4;
constexpr std::uint32_t kThumbTrack = 5;
constexpr std::uint32_t kTop = 6;
constexpr std::uint32_t kBottom = 7;
constexpr std::uint32_t kNone = 0xFF;
} // namespace ODScrollCode

// Where one axis goes from position p for a scroll code.
std::int32_t ODScrollTarget(std::uint32_t code, std::int32_t p, std::int32_t line, std::int32_t page,
                            std::int32_t thumbPos);

// p clamped into [0, limit]; a negative limit counts as 0.
std::int32_t ODClampScroll(std::int32_t p, std::int32_t limit);

// Pixels one wheel message scrolls along an axis: lines per notch of -1
// means a page per notch; otherwise the notch's lines (rounded) times the
// line size, never more than a page downward. Positive scrolls down or right.
std::int32_t ODWheelScrollAmount(std::int32_t delta, std::int32_t linesPerNotch, std::int32_t line,
                                 std::int32_t page);
