/*
 * Counts holds so that Hold and Release switch reading only on the first hold and the last
 * release. A pause owns at most one of them, marked by m_bPauseHeld.
 */
#include "client/ReadingControl.h"

void CReadingControl::Hold()
{
    if (m_nHolds++ == 0 && m_Services.disable)
        m_Services.disable();
}

void CReadingControl::Release()
{
    // A count below zero would keep the next Hold from disabling reading.
    if (m_nHolds == 0)
        return;
    if (--m_nHolds == 0 && m_Services.enable)
        m_Services.enable();
}

void CReadingControl::Pause(std::int32_t ms)
{
    if (ms <= 0)
        return;
    if (m_Services.stopPauseTimer)
        m_Services.stopPauseTimer();
    if (!m_bPauseHeld) {
        m_bPauseHeld = true;
        Hold();
    }
    if (m_Services.startPauseTimer)
        m_Services.startPauseTimer(std::uint32_t(ms));
}

void CReadingControl::OnPauseTimer()
{
    if (m_Services.stopPauseTimer)
        m_Services.stopPauseTimer();
    // A timer message arriving after the pause has ended must not release someone else's hold.
    if (!m_bPauseHeld)
        return;
    m_bPauseHeld = false;
    Release();
}

bool CReadingControl::ReArm()
{
    if (m_nHolds != 0)
        return false;
    if (m_Services.disable)
        m_Services.disable();
    if (m_Services.enable)
        m_Services.enable();
    return true;
}
