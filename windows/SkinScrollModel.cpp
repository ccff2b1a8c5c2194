/*
 * Computes where the parts of a scroll bar lie and how clicks and drags change its position, for
 * both orientations. Size and range feed Layout, which sizes the thumb and then has PlaceThumb
 * derive its offset from the position, and SetPos repeats only the second step. PartRect and
 * PartAt read the stored thumb, so anything that alters size, range or position has to go through
 * these methods. A drag begins with BeginDrag, and DragPosition then only proposes a position that
 * the caller has to apply.
 */
#include "windows/SkinScrollModel.h"

#include <algorithm>

void SkinScrollModel::SetSize(std::int32_t width, std::int32_t height)
{
    m_nWidth = std::max(width, 0);
    m_nHeight = std::max(height, 0);
    Layout();
}

bool SkinScrollModel::SetRange(std::int32_t page, std::int32_t range)
{
    // A refused call leaves the former page, range and position in force.
    if (page <= 0 || range <= 0)
        return false;
    m_nPage = page;
    m_nRange = range;
    Layout();
    SetPos(0);
    return true;
}

void SkinScrollModel::Layout()
{
    const std::int32_t track = Length() - 2 * Thickness();
    // A thumb of 0 stands for "no thumb": the content fits the page or the arrows leave no track.
    if (track <= 0 || m_nPage <= 0 || m_nRange <= 0 || m_nPage >= m_nRange) {
        m_nThumb = 0;
    } else {
        // A bar 200 long and 16 thick has a track of 168; page 10 of range 40 gives a thumb of 42.
        // The product is 64-bit so that large ranges don't overflow, and the minimum of 2 keeps
        // the thumb visible.
        m_nThumb = std::max<std::int32_t>(std::int32_t(std::int64_t(track) * m_nPage / m_nRange), 2);
        m_nThumb = std::min(m_nThumb, track);
    }
    PlaceThumb();
}

void SkinScrollModel::PlaceThumb()
{
    const std::int32_t span = m_nRange - m_nPage;
    if (m_nThumb == 0 || span <= 0) {
        m_nThumbOffset = 0;
        return;
    }
    const std::int32_t free = Length() - 2 * Thickness() - m_nThumb;
    // In that example 126 is left to travel over 30 positions, so position 15 puts the thumb at 63
    // and position 30 at the very end of the track.
    m_nThumbOffset = std::int32_t(std::int64_t(free) * m_nPos / span);
}

void SkinScrollModel::SetPos(std::int32_t pos)
{
    m_nPos = std::clamp(pos, 0, MaxPos());
    PlaceThumb();
}

bool SkinScrollModel::ScrollBy(std::int32_t delta, std::int32_t low, std::int32_t high, bool* notify)
{
    if (notify)
        *notify = false;
    // A bound of 0 means not set, so the two are compared only when both are given.
    if (low < 0 || (low != 0 && high != 0 && low > high))
        return false;
    std::int32_t pos = m_nPos + delta;
    if (low != 0)
        pos = std::max(pos, low);
    if (high != 0)
        pos = std::min(pos, high);
    pos = std::clamp(pos, 0, MaxPos());
    // Tells that a move was asked for, not that one happened: a step at the end of the range still
    // sets it.
    if (notify)
        *notify = delta != 0;
    SetPos(pos);
    return true;
}

kel::QVRect SkinScrollModel::PartRect(std::int32_t part) const
{
    const std::int32_t a = Thickness();
    const std::int32_t len = Length();
    std::int32_t from = 0, to = 0;
    const std::int32_t thumbFrom = a + m_nThumbOffset;
    const std::int32_t thumbTo = thumbFrom + m_nThumb;
    switch (part) {
    case kFirstArrow: from = 0; to = a; break;
    case kTrackBefore: from = a; to = m_nThumb ? thumbFrom : a; break;
    case kThumb: from = m_nThumb ? thumbFrom : 0; to = m_nThumb ? thumbTo : 0; break;
    // Without a thumb the whole track belongs to this part and the one before the thumb is empty.
    case kTrackAfter: from = m_nThumb ? thumbTo : a; to = len - a; break;
    case kLastArrow: from = len - a; to = len; break;
    default: break;
    }
    // A bar shorter than its two arrows would give a reversed track; it becomes empty instead.
    if (to < from)
        to = from;
    return m_bVertical ? kel::QVRect{0, from, m_nWidth, to} : kel::QVRect{from, 0, to, m_nHeight};
}

std::int32_t SkinScrollModel::PartAt(std::int32_t x, std::int32_t y) const
{
    for (std::int32_t part = kFirstArrow; part <= kLastArrow; ++part)
        if (PartRect(part).Contains(x, y))
            return part;
    return kNone;
}

std::int32_t SkinScrollModel::ClickDelta(std::int32_t part)
{
    switch (part) {
    case kFirstArrow: return -1;
    case kTrackBefore: return -3;
    case kTrackAfter: return 3;
    case kLastArrow: return 1;
    default: return 0;
    }
}

void SkinScrollModel::BeginDrag(std::int32_t along)
{
    // Remembers how far into the thumb the press was, so the thumb doesn't jump to the pointer. A
    // press at 89 on a thumb with offset 63 and arrow 16 stores 10.
    m_nDragOffset = along - m_nThumbOffset - Thickness();
}

bool SkinScrollModel::DragPosition(std::int32_t along, std::int32_t* pos) const
{
    const std::int32_t firstEnd = Thickness();
    const std::int32_t lastStart = Length() - Thickness();
    const std::int32_t travel = lastStart - m_nThumb - firstEnd;
    if (travel <= 0 || m_nThumb == 0)
        return false;
    // The inverse of PlaceThumb: with the grip of 10 above, a pointer at 110 gives 84 * 30 / 126 =
    // 20.
    const std::int32_t p = std::int32_t(std::int64_t(along - m_nDragOffset - firstEnd) * (m_nRange - m_nPage) / travel);
    // A pointer beyond the ends is refused rather than clamped, so the last accepted position
    // stays.
    if (p == m_nPos || p < 0 || p > MaxPos())
        return false;
    if (pos)
        *pos = p;
    return true;
}
