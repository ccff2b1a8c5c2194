// The frame's seat tips and the bubbles it shows over the seats: which
// mark (flora, mood, birthday) is under the mouse and its text, where mood
// and tip bubbles sit, the counted-down novice and wild-tile tips, and the
// mood message read from the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/ThemeLayout.h"

// The flora level's name, index clamped to 0..32.
const char* GetPropName(std::int32_t index);

namespace kel {

enum class SeatTipKind : std::int32_t { None = 0, Flora = 1, Mood = 2, Birthday = 3 };

// What the tips need of one seat.
struct SeatTipSeat {
    std::int32_t view = -1; // -1: no player
    bool own = false;
    std::int32_t floraLevel = 0, floraHealth = 0, floraMax = 0;
    bool birthday = false;
    std::int32_t moodId = -1;
    std::string userName, nickName, moodText;
};

struct SeatTipHit {
    SeatTipKind kind = SeatTipKind::None;
    std::int32_t seat = -1;
};

// The first mark under (x, y): seats 0..3 in order, each flora, mood, then
// birthday. The own seat's marks count only when `overOwnGroup` is false.
SeatTipHit FindSeatTip(const std::array<SeatTipSeat, 4>& seats, const ThemeLayout& layout, std::int32_t x,
                       std::int32_t y, bool overOwnGroup);
std::string SeatTipText(SeatTipKind kind, const SeatTipSeat& seat);
// The bubble's anchor mode for a seat's view: 0 and 3 → 2, 2 → 3, 1 → 0.
std::int32_t SeatTipMode(std::int32_t view);

// Shows a tip only when the kind under the mouse changed or the bubble
// went away meanwhile.
class SeatTipTracker {
public:
    enum class Action { Hide, Keep, Show };
    Action Update(SeatTipKind kind, bool bubbleVisible);

private:
    SeatTipKind m_LastKind = SeatTipKind::None;
};

// Anchor, tip point and anchor mode of a bubble.
struct BubblePlace {
    std::int32_t anchorX = 0, anchorY = 0, tipX = 0, tipY = 0, mode = 0;
};
// A seat's mood line next to its mood mark on view `view`.
BubblePlace MoodBubblePlace(std::int32_t view, const QVRect& rcMood);
// The novice tip below the centre of its rectangle.
BubblePlace NoviceTipPlace(const QVRect& rc);
// A tip 10 pixels above the mouse.
BubblePlace PointTipPlace(std::int32_t x, std::int32_t y, std::int32_t mode);

// Counted tips: true, and one fewer left, while any are left. A count at
// or below 0 shows nothing and stays where it is.
bool TakeTipCount(std::int32_t& left);

// 0x3511F: seat, show flag, mood id, mood text in 64 bytes.
struct MoodNotice {
    std::uint32_t seat = 0;
    std::uint32_t show = 0;
    std::int32_t moodId = -1;
    std::string text;
};
constexpr std::size_t kMoodNoticeSize = 76;
// False for a body shorter than the record.
bool ReadMoodNotice(const std::uint8_t* body, std::size_t size, MoodNotice& out);

// 0x35167: seat, flora level, health and maximum, a 20-byte text for the
// shop page, the animate flag.
struct FloraNotice {
    std::uint32_t seat = 0;
    std::int32_t level = 0, health = 0, maximum = 0;
    std::string text;
    std::uint32_t animate = 0;
};
constexpr std::size_t kFloraNoticeSize = 40;
// False for a body shorter than the record.
bool ReadFloraNotice(const std::uint8_t* body, std::size_t size, FloraNotice& out);

} // namespace kel
