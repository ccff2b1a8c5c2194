// The numbers behind a self-drawn scroll bar: range, page, position,
// tracking position and the thumb length mode they imply.
#pragma once

#include <cstdint>

// Thumb length modes.
enum class ODThumbMode : std::int32_t
{
    kSystem = 0,  // the system's thumb width
    kPixels = 1,  // a fixed number of pixels
    kPercent = 2, // a share of the free track
};

class ODScrollState
{
public:
    // What a range change did to the bar's visibility.
    enum class RangeResult
    {
        kHidden, // max <= min: the bar is to be hidden and disabled
        kShown,  // a valid range
    };

    RangeResult SetScrollRange(std::int32_t min, std::int32_t max);
    void GetScrollRange(std::int32_t* min, std::int32_t* max) const;
    void SetPageSize(std::int32_t page);
    // Clamp into [min, maximum scroll position]; return the old value.
    std::int32_t SetScrollPos(std::int32_t pos);
    std::int32_t SetTrackPos(std::int32_t pos);
    std::int32_t GetScrollPos() const { return m_nPos < m_nMin ? m_nMin : m_nPos; }
    std::int32_t GetTrackPos() const { return m_nTrackPos; }
    std::int32_t GetScrollLimit() const;
    // The position the thumb is drawn at, as a share of the range in
    // [0, 1]; an empty or inverted range gives 0.
    double Ratio(bool useTrackPos) const;
    // The position a thumb dragged to offset (pixels past the first arrow)
    // over a free track of freeLength stands for.
    std::int32_t DragPosition(std::int32_t offset, std::int32_t freeLength) const;

    std::int32_t Min() const { return m_nMin; }
    std::int32_t MaxScrollPos() const { return m_nMaxScrollPos; }
    std::int32_t Page() const { return m_nPage; }

    ODThumbMode ThumbMode() const { return m_ThumbMode; }
    std::int32_t ThumbValue() const { return m_nThumbValue; }
    void SetThumbSizeMode(ODThumbMode mode, std::int32_t value);
    // -1 lets the page set the thumb as a share; otherwise a fixed size.
    void SetFixedSliderSize(std::int32_t size) { m_nFixedSlider = size; }
    std::int32_t FixedSliderSize() const { return m_nFixedSlider; }

private:
    std::int32_t Clamp(std::int32_t pos) const;
    void UpdateThumbMode(std::int64_t count);

    std::int32_t m_nMin = 0;
    std::int32_t m_nMaxScrollPos = 101;
    std::int32_t m_nPage = 10;
    std::int32_t m_nPos = 0;
    std::int32_t m_nTrackPos = 0;
    // What a range of 0..110 with page 10 would give.
    ODThumbMode m_ThumbMode = ODThumbMode::kPercent;
    std::int32_t m_nThumbValue = 9;
    std::int32_t m_nFixedSlider = -1;
};
