// The fan list of the result window and the win/fail popup: how many lines
// are shown from the scroll bar's position, and when the bar is needed.
#pragma once

#include <cstdint>

struct FanLineSpan {
    std::int32_t first = 0;
    std::int32_t end = 0;  // one past the last shown line
};

// Lines [first, first + maxLines) clipped to the list; first is clamped to
// the list too.
FanLineSpan VisibleFanLines(std::int32_t count, std::int32_t first, std::int32_t maxLines);

// The scroll bar is shown (with range page..count) only for more hits than
// a page holds.
inline bool FanListNeedsScroll(std::int32_t count, std::int32_t page)
{
    return count > page;
}

// A countdown in whole seconds ticked once a second.
class SecondsCountdown {
public:
    static constexpr std::int32_t kNone = -1;

    void Start(std::int32_t seconds) { m_nLeft = seconds; }
    // One second less; true when the countdown has run out (below 1).
    bool Tick()
    {
        if (m_nLeft == kNone)
            return false;
        --m_nLeft;
        return m_nLeft < 1;
    }
    bool Running() const { return m_nLeft != kNone; }
    std::int32_t Left() const { return m_nLeft; }
    // The two digits a countdown box shows (at most 99).
    std::int32_t Tens() const { return Clamped() / 10; }
    std::int32_t Units() const { return Clamped() % 10; }

private:
    std::int32_t Clamped() const { return m_nLeft < 0 ? 0 : (m_nLeft > 99 ? 99 : m_nLeft); }
    std::int32_t m_nLeft = kNone;
};
