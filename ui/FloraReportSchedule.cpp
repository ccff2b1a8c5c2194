/*
 * Decides when to report and returns each decision as a Step, leaving the timer and the sending to
 * the caller.
 */
#include "ui/FloraReportSchedule.h"

namespace kel {

FloraReportSchedule::Step FloraReportSchedule::OnPageRequest()
{
    Step step;
    step.bReport = !m_bReporting;
    if (!m_bRunning) {
        m_bRunning = true;
        m_nCount = 0;
        step.bStartTimer = true;
    }
    return step;
}

FloraReportSchedule::Step FloraReportSchedule::OnTimer()
{
    Step step;
    // Ticks one to six count up, even when a report is held back; the seventh stops the timer.
    if (!m_bRunning || m_nCount >= kResends) {
        m_bRunning = false;
        step.bStopTimer = true;
        return step;
    }
    ++m_nCount;
    step.bReport = !m_bReporting;
    return step;
}

} // namespace kel
