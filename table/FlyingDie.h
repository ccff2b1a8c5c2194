// A thrown die on the table's timeline: it flies, bounces in the dice area
// and lands on its value after step 40.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/AnimListener.h"
#include "table/FlyingDieMotion.h"

class CAnimTimeline;

class CFlyingDie : public CAnimListener {
public:
    // Draws die cell c (0..5 the faces, 6..20 the tumbling ones) at x, y.
    using DrawCell = std::function<void(HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell)>;

    CFlyingDie() = default;
    ~CFlyingDie();
    CFlyingDie(const CFlyingDie&) = delete;
    CFlyingDie& operator=(const CFlyingDie&) = delete;

    void Attach(CAnimTimeline* timeline, DrawCell draw, std::function<std::int32_t(std::int32_t)> random)
    {
        m_pTimeline = timeline;
        m_Draw = std::move(draw);
        m_Random = std::move(random);
    }
    void SetArea(const kel::QVRect& area) { m_Area = area; }

    // Starts a flight; returns interval x loops ms (the longer flight's
    // extra 60 frames not counted).
    std::uint32_t Start(std::int32_t x, std::int32_t y, double vx, double vy, std::int32_t value, bool longer,
                        std::uint32_t interval, std::uint32_t loops);
    // Takes the die off the timeline.
    void Stop();

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

    const CFlyingDieMotion& Motion() const { return m_Motion; }
    std::uint32_t EntryId() const { return m_nEntry; }

private:
    CAnimTimeline* m_pTimeline = nullptr;
    DrawCell m_Draw;
    std::function<std::int32_t(std::int32_t)> m_Random;
    kel::QVRect m_Area;
    CFlyingDieMotion m_Motion;
    std::uint32_t m_nEntry = 0;
};
