// The geometry and the position rules of the skinned scroll bar: arrows
// the bar's thickness square at both ends, a thumb sized by page / range,
// scrolling clamped to 0..range - page, and dragging the thumb.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

class SkinScrollModel {
public:
    enum Part : std::int32_t { kNone = 0, kFirstArrow = 1, kTrackBefore = 2, kThumb = 3, kTrackAfter = 4, kLastArrow = 5 };

    explicit SkinScrollModel(bool vertical) : m_bVertical(vertical) {}

    void SetSize(std::int32_t width, std::int32_t height);
    // Only when both are positive: stores them, lays out, position 0.
    bool SetRange(std::int32_t page, std::int32_t range);
    // Clamps to 0..max(0, range - page).
    void SetPos(std::int32_t pos);
    // The position moved by delta and clamped (a non-zero low or high
    // bounds it first); false when low or high cancel the call. *notify is
    // set when the owner must be told (delta non-zero).
    bool ScrollBy(std::int32_t delta, std::int32_t low, std::int32_t high, bool* notify);

    std::int32_t Pos() const { return m_nPos; }
    std::int32_t Page() const { return m_nPage; }
    std::int32_t Range() const { return m_nRange; }
    std::int32_t MaxPos() const { return m_nRange > m_nPage ? m_nRange - m_nPage : 0; }
    bool HasThumb() const { return m_nThumb > 0; }
    std::int32_t ThumbLength() const { return m_nThumb; }
    std::int32_t ThumbOffset() const { return m_nThumbOffset; }
    std::int32_t ArrowLength() const { return Thickness(); }
    bool IsVertical() const { return m_bVertical; }

    kel::QVRect PartRect(std::int32_t part) const;
    // The part under a client point, tried in the order 1..5.
    std::int32_t PartAt(std::int32_t x, std::int32_t y) const;
    // The scroll step of a click on a part (0 for the thumb).
    static std::int32_t ClickDelta(std::int32_t part);

    // A press on the thumb at `along` (the coordinate along the bar).
    void BeginDrag(std::int32_t along);
    // The position for the pointer at `along` while dragging; false when it
    // equals the current one or lies outside 0..range - page.
    bool DragPosition(std::int32_t along, std::int32_t* pos) const;

private:
    std::int32_t Length() const { return m_bVertical ? m_nHeight : m_nWidth; }
    std::int32_t Thickness() const { return m_bVertical ? m_nWidth : m_nHeight; }
    void Layout();
    void PlaceThumb();

    bool m_bVertical;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nPage = 0;
    std::int32_t m_nRange = 0;
    std::int32_t m_nPos = 0;
    std::int32_t m_nThumb = 0;
    std::int32_t m_nThumbOffset = 0;
    std::int32_t m_nDragOffset = 0;
};
