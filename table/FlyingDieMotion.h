// The flight of a thrown die: friction, a speed factor that drops in steps,
// bounces off the dice area's edges, and the landing after step 40.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

class CFlyingDieMotion {
public:
    static constexpr std::int32_t kSize = 33;
    static constexpr std::int32_t kExtent = 39;
    static constexpr std::uint32_t kLandingStep = 40;

    void Start(std::int32_t x, std::int32_t y, double vx, double vy, std::int32_t value);
    // Step s of n frames; returns true once the die shows its face.
    bool Step(std::uint32_t s, std::uint32_t n, const kel::QVRect& area);
    static double SpeedFactor(std::uint32_t s, std::uint32_t n);

    std::int32_t X() const { return m_nX; }
    std::int32_t Y() const { return m_nY; }
    double VX() const { return m_fVX; }
    double VY() const { return m_fVY; }
    std::int32_t Value() const { return m_nValue; }
    bool Landed() const { return m_bLanded; }

private:
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    double m_fVX = 0;
    double m_fVY = 0;
    std::int32_t m_nValue = -1;
    bool m_bLanded = false;
};
