/*
 * Queues lines of text that climb one pixel per tick. Add hands out entry places from m_NextY,
 * Scroll moves the lines and drops the oldest, and Visible filters what may be drawn.
 */
#include "client/MovingNotices.h"

#include <algorithm>

namespace Seats {

void MovingNotices::SetLineHeight(std::int32_t height)
{
    m_LineHeight = std::max<std::int32_t>(height, 1);
}

void MovingNotices::Add(std::string text)
{
    Entry e;
    e.notice.text = std::move(text);
    e.notice.y = m_NextY;
    e.step = m_LineHeight + kSpacing;
    // The entry place does not scroll along: with line height 16, three notices added to an empty
    // list start at 516, 540 and 564.
    m_NextY += e.step;
    m_Notices.push_back(std::move(e));
}

MovingNotices::Tick MovingNotices::Scroll()
{
    Tick t;
    if (m_Notices.empty())
        return t;
    for (Entry& e : m_Notices) {
        const std::int32_t previous = e.notice.y;
        e.notice.y -= 1;
        // Each area covers the line's old and new place. With height 16 it begins at y 500, one
        // tick before Visible first returns the notice at 499.
        if (e.notice.y <= kStartY - m_LineHeight)
            t.bands.push_back(kel::QVRect{kBandLeft, e.notice.y, kBandRight, previous + m_LineHeight});
    }
    if (m_Notices.front().notice.y < kTopY) {
        // The same step that the notice took, so a changed line height
        // cannot make the places drift.
        m_NextY -= m_Notices.front().step;
        m_Notices.pop_front();
        t.redrawAll = true;
    }
    return t;
}

std::vector<MovingNotices::Notice> MovingNotices::Visible() const
{
    std::vector<Notice> shown;
    for (const Entry& e : m_Notices) {
        if (e.notice.y < kStartY - m_LineHeight)
            shown.push_back(e.notice);
    }
    return shown;
}

} // namespace Seats
