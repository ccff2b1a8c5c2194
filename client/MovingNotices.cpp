#include "client/MovingNotices.h"

#include <algorithm>

namespace Seats {

void MovingNotices::SetLineHeight(std::int32_t height)
{
    m_lineHeight = std::max<std::int32_t>(height, 1);
}

void MovingNotices::Add(std::string text)
{
    Entry e;
    e.notice.text = std::move(text);
    e.notice.y = m_nextY;
    e.step = m_lineHeight + kSpacing;
    m_nextY += e.step;
    m_notices.push_back(std::move(e));
}

MovingNotices::Tick MovingNotices::Scroll()
{
    Tick t;
    if (m_notices.empty())
        return t;
    for (Entry& e : m_notices) {
        const std::int32_t previous = e.notice.y;
        e.notice.y -= 1;
        if (e.notice.y <= kStartY - m_lineHeight)
            t.bands.push_back(kel::QVRect{kBandLeft, e.notice.y, kBandRight, previous + m_lineHeight});
    }
    if (m_notices.front().notice.y < kTopY) {
        // The same step that the notice took, so a changed line height
        // cannot make the places drift.
        m_nextY -= m_notices.front().step;
        m_notices.pop_front();
        t.redrawAll = true;
    }
    return t;
}

std::vector<MovingNotices::Notice> MovingNotices::Visible() const
{
    std::vector<Notice> shown;
    for (const Entry& e : m_notices) {
        if (e.notice.y < kStartY - m_lineHeight)
            shown.push_back(e.notice);
    }
    return shown;
}

} // namespace Seats
