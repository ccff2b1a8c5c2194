// Short notices that rise over the table ("换座位成功" and the like): each
// starts below the visible band, moves up one pixel per tick, shows once it
// is inside the band and goes when it passes the top limit. The frame ticks
// them on its timer, invalidates what they report and draws the visible
// ones.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/QVRect.h"

namespace Seats {

class MovingNotices {
public:
    static constexpr std::int32_t kStartY = 516;  // the band's bottom
    static constexpr std::int32_t kTopY = 239;    // a notice above this goes
    static constexpr std::int32_t kSpacing = 8;
    static constexpr std::int32_t kBandLeft = 20;
    static constexpr std::int32_t kBandRight = 608;
    static constexpr std::int32_t kDefaultLineHeight = 16;

    struct Notice {
        std::string text;
        std::int32_t y = 0;
    };
    struct Tick {
        std::vector<kel::QVRect> bands;  // areas to redraw
        bool redrawAll = false;          // a notice went
    };

    // The height of one notice line in the frame's font (at least 1).
    void SetLineHeight(std::int32_t height);
    std::int32_t LineHeight() const { return m_LineHeight; }

    // A new notice enters at the next place below the band, one line and
    // its spacing under the place before; a notice that goes gives its
    // place back.
    void Add(std::string text);
    Tick Scroll();
    // The notices inside the band, oldest first.
    std::vector<Notice> Visible() const;

    std::size_t Count() const { return m_Notices.size(); }
    std::int32_t NextY() const { return m_NextY; }

private:
    struct Entry {
        Notice notice;
        std::int32_t step;  // the place it took
    };
    std::deque<Entry> m_Notices;
    std::int32_t m_NextY = kStartY;
    std::int32_t m_LineHeight = kDefaultLineHeight;
};

} // namespace Seats
