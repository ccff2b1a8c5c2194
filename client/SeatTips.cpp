/*
 * Finds which mark of a seat lies under a point, words its tip, places bubbles and decodes the
 * mood and flora notices. FindSeatTip yields a kind and a seat index; SeatTipText words that kind
 * from the seat's data, and SeatTipTracker compares it with the kind seen last to choose between
 * hiding, keeping and showing. The tracker's last kind is the only state held between calls; the
 * tip counter belongs to the caller.
 */
#include "client/SeatTips.h"

#include <algorithm>
#include <cstdio>

#include "base/GbkText.h"
#include "base/QVBodyReader.h"

namespace {

const char* const kPropNames[33] = {
    "无",      "种子1级", "花朵1级", "蝴蝶1级", "仙子1级", "种子2级", "花朵2级", "蝴蝶2级", "仙子2级",
    "种子3级", "花朵3级", "蝴蝶3级", "仙子3级", "种子4级", "花朵4级", "蝴蝶4级", "仙子4级", "种子5级",
    "花朵5级", "蝴蝶5级", "仙子5级", "种子6级", "花朵6级", "蝴蝶6级", "仙子6级", "种子7级", "花朵7级",
    "蝴蝶7级", "仙子7级", "种子8级", "花朵8级", "蝴蝶8级", "仙子8级",
};

} // namespace

const char* GetPropName(std::int32_t index)
{
    // The bounds match the 33 entries, so -5 gives the first name and 40 the last.
    return kPropNames[std::clamp<std::int32_t>(index, 0, 32)];
}

namespace kel {

namespace {

bool InView(const QVRect (&rects)[4], std::int32_t view, std::int32_t x, std::int32_t y)
{
    // The range test must come first because view indexes the array; -1 or 4 would read outside
    // it.
    return view >= 0 && view < 4 && rects[view].Contains(x, y);
}

} // namespace

SeatTipHit FindSeatTip(const std::array<SeatTipSeat, 4>& seats, const ThemeLayout& layout, std::int32_t x,
                       std::int32_t y, bool overOwnGroup)
{
    for (std::int32_t s = 0; s < 4; ++s) {
        const SeatTipSeat& seat = seats[s];
        if (seat.view < 0 || (seat.own && overOwnGroup))
            continue;
        SeatTipKind kind = SeatTipKind::None;
        if (seat.floraLevel != 0 && InView(layout.rcFlora, seat.view, x, y))
            kind = SeatTipKind::Flora;
        else if (seat.moodId >= 0 && InView(layout.rcMood, seat.view, x, y))
            kind = SeatTipKind::Mood;
        else if (seat.birthday && InView(layout.rcBirthday, seat.view, x, y))
            kind = SeatTipKind::Birthday;
        if (kind != SeatTipKind::None)
            return SeatTipHit{kind, s};
    }
    return SeatTipHit{};
}

std::string SeatTipText(SeatTipKind kind, const SeatTipSeat& seat)
{
    // A kind without a text leaves this buffer zeroed, so the result is an empty string. The mood
    // text bypasses it and is returned whole.
    char text[512] = {};
    switch (kind) {
    case SeatTipKind::Flora:
        std::snprintf(text, sizeof text, "用户名:%s\n昵  称:%s\n级  别:%d\n生命值:%d / %d", seat.userName.c_str(),
                      seat.nickName.c_str(), seat.floraLevel, seat.floraHealth, seat.floraMax);
        break;
    case SeatTipKind::Mood:
        return seat.moodText;
    case SeatTipKind::Birthday:
        std::snprintf(text, sizeof text, "今天是%s[%s]的生日，生日快乐！", seat.nickName.c_str(),
                      seat.userName.c_str());
        break;
    default:
        break;
    }
    return text;
}

std::int32_t SeatTipMode(std::int32_t view)
{
    switch (view) {
    case 2:
        return 3;
    case 1:
        return 0;
    default:
        return 2;
    }
}

SeatTipTracker::Action SeatTipTracker::Update(SeatTipKind kind, bool bubbleVisible)
{
    if (kind == SeatTipKind::None) {
        // Forgetting the kind here makes a return to the same mark a Show, even if the bubble is
        // still visible.
        m_LastKind = kind;
        return Action::Hide;
    }
    if (bubbleVisible && kind == m_LastKind)
        return Action::Keep;
    m_LastKind = kind;
    return Action::Show;
}

BubblePlace MoodBubblePlace(std::int32_t view, const QVRect& rc)
{
    const std::int32_t middle = (rc.top + rc.bottom) / 2;
    const std::int32_t centre = (rc.left + rc.right) / 2;
    // For a mark with left 100, top 200, right 120 and bottom 220, view 2 gives anchor (80, 180),
    // tip (100, 210) and mode 1, while view 0 gives anchor (140, 180), tip (120, 210) and mode 0.
    switch (view) {
    case 2:
        return {rc.left - 20, rc.top - 20, rc.left, middle, 1};
    case 1:
        return {centre + 50, rc.bottom + 15, centre, rc.bottom, 1};
    default:
        return {rc.right + 20, rc.top - 20, rc.right, middle, 0};
    }
}

BubblePlace NoviceTipPlace(const QVRect& rc)
{
    const std::int32_t centre = (rc.left + rc.right) / 2;
    // These are the offsets MoodBubblePlace uses for view 1, so a change to one may be wanted in
    // both.
    return {centre + 50, rc.bottom + 15, centre, rc.bottom, 1};
}

BubblePlace PointTipPlace(std::int32_t x, std::int32_t y, std::int32_t mode)
{
    return {x, y - 10, x, y - 10, mode};
}

bool TakeTipCount(std::int32_t& left)
{
    if (left <= 0)
        return false;
    --left;
    return true;
}

namespace {

// A text field of `size` bytes: at most size - 1 bytes and its terminator;
// a full field without one is cut on a character boundary.
std::string FieldText(const QVBodyReader& r, std::size_t offset, std::size_t size)
{
    std::string text = r.TextAt(offset, size);
    text.resize(GbkPrefix(text.data(), text.size(), size - 1));
    return text;
}

} // namespace

bool ReadMoodNotice(const std::uint8_t* body, std::size_t size, MoodNotice& out)
{
    QVBodyReader r(body, size);
    // The whole record is checked before any field is read, so a failure leaves out untouched. The
    // 76 bytes are three words and 64 bytes of text.
    if (!r.Has(0, kMoodNoticeSize))
        return false;
    out.seat = r.U32(0);
    out.show = r.U32(4);
    out.moodId = r.I32(8);
    out.text = FieldText(r, 12, 64);
    return true;
}

bool ReadFloraNotice(const std::uint8_t* body, std::size_t size, FloraNotice& out)
{
    QVBodyReader r(body, size);
    if (!r.Has(0, kFloraNoticeSize))
        return false;
    out.seat = r.U32(0);
    out.level = r.I32(4);
    out.health = r.I32(8);
    out.maximum = r.I32(12);
    out.text = FieldText(r, 16, 20);
    out.animate = r.U32(36);
    return true;
}

} // namespace kel
