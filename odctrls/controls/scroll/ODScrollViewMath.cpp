/*
 * Scroll arithmetic with no window calls and no kept state: every result comes from the arguments.
 * A view settles its page and line sizes and its bars first, then turns a scroll code or wheel
 * delta into a new position or a distance. ODScrollTarget does not know the scroll range, so its
 * result needs ODClampScroll before use.
 */
#include "odctrls/controls/scroll/ODScrollViewMath.h"

#include <algorithm>

void ODDefaultScrollSizes(const ODSize& total, ODSize* page, ODSize* line)
{
    if (page == nullptr || line == nullptr)
        return;
    if (page->cx == 0)
        page->cx = total.cx / 10;
    if (page->cy == 0)
        page->cy = total.cy / 10;
    if (line->cx == 0)
        line->cx = page->cx / 10;
    if (line->cy == 0)
        line->cy = page->cy / 10;
}

ODBarState ODGetScrollBarState(const ODSize& total, const ODSize& client, const ODSize& barSize,
                               const ODSize& position, bool barsInside)
{
    ODBarState s;
    s.range = {total.cx - client.cx, total.cy - client.cy};
    s.moveTo = position;
    s.needHorz = s.range.cx > 0;
    if (!s.needHorz)
        s.moveTo.cx = 0;
    else if (barsInside)
        s.range.cy += barSize.cy;
    s.needVert = s.range.cy > 0;
    if (!s.needVert) {
        s.moveTo.cy = 0;
    } else if (barsInside) {
        s.range.cx += barSize.cx;
        // The vertical bar has just narrowed the client. Total 95x110 in 100x100 with bars of 10
        // starts at range -5, 10; cx becomes 5, so the horizontal bar is needed after all and cy
        // grows to 20.
        if (!s.needHorz && s.range.cx >= 1) {
            s.needHorz = true;
            s.range.cy += barSize.cy;
        }
    }
    if (s.range.cx >= 1)
        s.moveTo.cx = std::min(s.moveTo.cx, s.range.cx);
    if (s.range.cy >= 1)
        s.moveTo.cy = std::min(s.moveTo.cy, s.range.cy);
    return s;
}

std::int32_t ODScrollTarget(std::uint32_t code, std::int32_t p, std::int32_t line, std::int32_t page,
                            std::int32_t thumbPos)
{
    // 64 bits keep pos + page from overflowing before the final clamp.
    const std::int64_t pos = p;
    std::int64_t to = pos;
    switch (code) {
    case ODScrollCode::kLineUp: to = pos - line; break;
    case ODScrollCode::kLineDown: to = pos + line; break;
    case ODScrollCode::kPageUp: to = pos - page; break;
    case ODScrollCode::kPageDown: to = pos + page; break;
    case ODScrollCode::kThumbTrack: to = thumbPos; break;
    case ODScrollCode::kTop: to = 0; break;
    case ODScrollCode::kBottom: to = 0x7FFFFFFF; break;
    default: break;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(to, INT32_MIN, INT32_MAX));
}

std::int32_t ODClampScroll(std::int32_t p, std::int32_t limit)
{
    return std::clamp(p, 0, std::max(0, limit));
}

std::int32_t ODWheelScrollAmount(std::int32_t delta, std::int32_t linesPerNotch, std::int32_t line,
                                 std::int32_t page)
{
    if (delta == 0)
        return 0;
    if (linesPerNotch == -1)
        return delta > 0 ? -page : page;
    // Lines to scroll, rounded half away from zero.
    const std::int64_t scaled = -static_cast<std::int64_t>(delta) * linesPerNotch;
    // A delta of 120 at 3 lines gives scaled -360 and -3 lines, so up is negative.
    const std::int64_t lines = scaled >= 0 ? (scaled + 60) / 120 : -((-scaled + 60) / 120);
    std::int64_t amount = lines * line;
    amount = std::min<std::int64_t>(amount, std::max(0, page));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX));
}
