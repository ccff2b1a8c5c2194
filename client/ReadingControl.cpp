#include "client/ReadingControl.h"

void CReadingControl::Hold()
{
    if (m_nHolds++ == 0 && m_services.disable)
        m_services.disable();
}

void CReadingControl::Release()
{
    if (m_nHolds == 0)
        return;
    if (--m_nHolds == 0 && m_services.enable)
        m_services.enable();
}

void CReadingControl::Pause(std::int32_t ms)
{
    if (ms <= 0)
        return;
    if (m_services.stopPauseTimer)
        m_services.stopPauseTimer();
    if (!m_bPauseHeld) {
        m_bPauseHeld = true;
        Hold();
    }
    if (m_services.startPauseTimer)
        m_services.startPauseTimer(std::uint32_t(ms));
}

void CReadingControl::OnPauseTimer()
{
    if (m_services.stopPauseTimer)
        m_services.stopPauseTimer();
    if (!m_bPauseHeld)
        return;
    m_bPauseHeld = false;
    Release();
}

bool CReadingControl::ReArm()
{
    if (m_nHolds != 0)
        return false;
    if (m_services.disable)
        m_services.disable();
    if (m_services.enable)
        m_services.enable();
    return true;
}
