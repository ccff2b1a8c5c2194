// The give-way banner: a sprite on the table's timeline that moves from one
// seat to another and, at the end, tells the frame which item arrived
// where. The strip has 13 frames and their 13 masks side by side.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/AnimListener.h"

class CAnimTimeline;

namespace kel {

constexpr std::int32_t kGiveWayFrames = 13;
constexpr std::uint32_t kGiveWaySteps = 13;  // one strip cell per step
constexpr std::uint32_t kGiveWayStepMs = 120;  // the entry's interval: order 64, 120 ms, removed at its end, events 40
constexpr std::uint32_t kGiveWayGroup = 77;

struct GiveWayPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// The sprite's point at step s of n (s clamped to 0..n, n below 1 counts
// as 1), truncated toward zero.
GiveWayPoint GiveWayPosition(GiveWayPoint from, GiveWayPoint to, std::uint32_t s, std::uint32_t n);
// The strip cell of step s: max(s - 1, 0), never past the last frame.
std::int32_t GiveWayFrame(std::uint32_t s);

} // namespace kel

class CGiveWayAnim : public CAnimListener {
public:
    // Draws strip frame f (its mask is frame f + 13) at x, y.
    using DrawFrame = std::function<void(HDC dc, std::int32_t x, std::int32_t y, std::int32_t frame)>;
    // The end notice: the three ids given to StartMove.
    using Arrived = std::function<void(std::uint32_t first, std::uint32_t second, std::uint32_t third)>;

    CGiveWayAnim() = default;
    ~CGiveWayAnim();
    CGiveWayAnim(const CGiveWayAnim&) = delete;
    CGiveWayAnim& operator=(const CGiveWayAnim&) = delete;

    void Attach(CAnimTimeline* timeline, DrawFrame draw, Arrived arrived)
    {
        m_pTimeline = timeline;
        m_Draw = std::move(draw);
        m_Arrived = std::move(arrived);
    }

    // Replaces any flight under way with one from `from` to `to`. The ids
    // come back in the end notice: target seat, item id, flight kind; a
    // gift flight (kind 2) with item id 0xFFFFFFFF ends without one.
    bool StartMove(std::uint32_t first, std::uint32_t second, std::uint32_t third, kel::GiveWayPoint from,
                   kel::GiveWayPoint to);
    void Stop();

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

    kel::GiveWayPoint Position() const { return {m_nX, m_nY}; }
    std::uint32_t EntryId() const { return m_nEntry; }

private:
    CAnimTimeline* m_pTimeline = nullptr;
    DrawFrame m_Draw;
    Arrived m_Arrived;
    kel::GiveWayPoint m_From;
    kel::GiveWayPoint m_To;
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    std::uint32_t m_nEntry = 0;
    std::uint32_t m_nIds[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};
