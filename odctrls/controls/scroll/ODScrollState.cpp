/*
 * Holds a scroll bar's range as a minimum and a highest scroll position, from which the inclusive
 * range maximum is worked out when needed. Range and page changes keep the position from passing
 * the end and update the thumb size, while Ratio and DragPosition turn positions into a share of
 * the travel and back.
 */
#include "odctrls/controls/scroll/ODScrollState.h"

#include <algorithm>

ODScrollState::RangeResult ODScrollState::SetScrollRange(std::int32_t min, std::int32_t max)
{
    m_nMin = min;
    m_nMaxScrollPos = static_cast<std::int32_t>(std::int64_t{max} - m_nPage + 1);
    // The upper bound is applied first, so the minimum wins when the page is larger than the
    // range.
    if (m_nPos > m_nMaxScrollPos)
        m_nPos = m_nMaxScrollPos;
    if (m_nPos < m_nMin)
        m_nPos = m_nMin;
    if (max <= min) {
        m_nPage = 0;
        return RangeResult::kHidden;
    }
    UpdateThumbMode(std::int64_t{max} - min + 1);
    return RangeResult::kShown;
}

void ODScrollState::GetScrollRange(std::int32_t* min, std::int32_t* max) const
{
    if (min != nullptr)
        *min = m_nMin;
    if (max != nullptr)
        *max = static_cast<std::int32_t>(std::int64_t{m_nMaxScrollPos} - 1 + m_nPage);
}

void ODScrollState::SetPageSize(std::int32_t page)
{
    // Taken before m_nPage changes, since it rests on the old page. With range 0 to 110, a page
    // going from 10 to 20 moves the highest position from 101 to 91 and the share to 2000 / 111 =
    // 18.
    const std::int64_t rangeMax = std::int64_t{m_nMaxScrollPos} - 1 + m_nPage;
    m_nMaxScrollPos = static_cast<std::int32_t>(std::int64_t{m_nMaxScrollPos} + m_nPage - page);
    m_nPos = std::min(m_nPos, m_nMaxScrollPos);
    m_nPage = page;
    UpdateThumbMode(rangeMax - m_nMin + 1);
}

void ODScrollState::UpdateThumbMode(std::int64_t count)
{
    if (count <= 0)
        return;
    if (m_nFixedSlider == -1) {
        // A negative page counts as no page rather than a huge share.
        const std::uint64_t page = m_nPage > 0 ? static_cast<std::uint64_t>(m_nPage) : 0;
        const std::uint64_t share = page * 100 / static_cast<std::uint64_t>(count);
        m_ThumbMode = ODThumbMode::kPercent;
        m_nThumbValue = static_cast<std::int32_t>(std::min<std::uint64_t>(share, 100));
    } else {
        m_ThumbMode = ODThumbMode::kPixels;
        // Only the low 16 bits count, read as a signed number.
        m_nThumbValue = static_cast<std::int16_t>(m_nFixedSlider & 0xFFFF);
    }
}

std::int32_t ODScrollState::Clamp(std::int32_t pos) const
{
    if (pos < m_nMin)
        return m_nMin;
    if (pos > m_nMaxScrollPos)
        return m_nMaxScrollPos;
    return pos;
}

std::int32_t ODScrollState::SetScrollPos(std::int32_t pos)
{
    const std::int32_t old = m_nPos;
    m_nPos = Clamp(pos);
    return old;
}

std::int32_t ODScrollState::SetTrackPos(std::int32_t pos)
{
    const std::int32_t old = m_nTrackPos;
    m_nTrackPos = Clamp(pos);
    return old;
}

std::int32_t ODScrollState::GetScrollLimit() const
{
    const std::int64_t limit = std::int64_t{m_nMaxScrollPos} - m_nMin;
    return limit < 1 ? 1 : static_cast<std::int32_t>(std::min<std::int64_t>(limit, INT32_MAX));
}

double ODScrollState::Ratio(bool useTrackPos) const
{
    const double span = static_cast<double>(m_nMaxScrollPos) - m_nMin;
    if (span <= 0)
        return 0.0;
    // Range changes do not clamp the tracking position again, so the clamp below is needed.
    const std::int32_t pos = useTrackPos ? m_nTrackPos : m_nPos;
    return std::clamp((static_cast<double>(pos) - m_nMin) / span, 0.0, 1.0);
}

std::int32_t ODScrollState::DragPosition(std::int32_t offset, std::int32_t freeLength) const
{
    const double span = static_cast<double>(m_nMaxScrollPos) - m_nMin;
    if (freeLength <= 0 || span <= 0)
        return m_nMin;
    // Offset 75 of 150 over positions 0 to 101 gives 50.5, cut to 50.
    const double moved = static_cast<double>(offset) / freeLength * span;
    const double pos = static_cast<double>(m_nMin) + static_cast<double>(static_cast<std::int64_t>(moved));
    return static_cast<std::int32_t>(std::clamp(pos, static_cast<double>(m_nMin), static_cast<double>(m_nMaxScrollPos)));
}

// Holds until a page change or a valid range works the mode out again.
void ODScrollState::SetThumbSizeMode(ODThumbMode mode, std::int32_t value)
{
    m_ThumbMode = mode;
    m_nThumbValue = static_cast<std::int16_t>(value & 0xFFFF);
}
