/*
 * Moves a die one step per call: slow it, move it, then push it back inside the area and turn its
 * speed at any edge it crossed.
 */
#include "table/FlyingDieMotion.h"

void CFlyingDieMotion::Start(std::int32_t x, std::int32_t y, double vx, double vy, std::int32_t value)
{
    m_nX = x;
    m_nY = y;
    m_fVX = vx;
    m_fVY = vy;
    m_nValue = value;
    m_bLanded = false;
}

double CFlyingDieMotion::SpeedFactor(std::uint32_t s, std::uint32_t n)
{
    // Widened to 64 bits so that 3 * n cannot overflow. With n = 50 the factor is 1.0 up to step
    // 10, 0.8 up to 20, 0.6 up to 30, then 0.5.
    const std::uint64_t n64 = n;
    if (s <= n64 / 5)
        return 1.0;
    if (s <= 2 * n64 / 5)
        return 0.8;
    if (s <= 3 * n64 / 5)
        return 0.6;
    return 0.5;
}

bool CFlyingDieMotion::Step(std::uint32_t s, std::uint32_t n, const kel::QVRect& area)
{
    // From step 41 on, the position no longer changes.
    if (s > kLandingStep) {
        m_bLanded = true;
        return true;
    }
    const double factor = SpeedFactor(s, n);
    m_fVX *= 0.975;
    m_fVY *= 0.975;
    // The cast drops the fraction, so an axis moving less than one pixel per step stands still.
    m_nX += static_cast<std::int32_t>(m_fVX * factor);
    m_nY += static_cast<std::int32_t>(m_fVY * factor);
    const double bounce = -2.0 / 3.0;
    // With a bottom of 300 the die stops at y 261, and a downward speed of 9 becomes an upward 6.
    if (m_nY > area.bottom - kExtent) {
        m_nY = area.bottom - kExtent;
        m_fVY *= bounce;
    }
    if (m_nY < area.top) {
        m_nY = area.top;
        m_fVY *= bounce;
    }
    if (m_nX < area.left) {
        m_nX = area.left;
        m_fVX *= bounce;
    }
    if (m_nX > area.right - kExtent) {
        m_nX = area.right - kExtent;
        m_fVX *= bounce;
    }
    return false;
}
