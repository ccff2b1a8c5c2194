// The flower-health reports to the shop page: one at once when the page
// asks, then one every 500 ms until seven were sent. A page that asks again
// while its reports run (its own report handler asking, say) neither
// restarts the series nor gets a report inside a report.
#pragma once

namespace kel {

class FloraReportSchedule {
public:
    static constexpr int kResends = 6;
    static constexpr unsigned kIntervalMs = 500;

    struct Step {
        bool bReport = false;
        bool bStartTimer = false;
        bool bStopTimer = false;
    };

    // The page asked (window.external's CB_GetFloraHealth).
    Step OnPageRequest();
    // Timer tick of a running series.
    Step OnTimer();
    // Around every report, so a report's own request is seen.
    void BeginReport() { m_bReporting = true; }
    void EndReport() { m_bReporting = false; }

    bool IsRunning() const { return m_bRunning; }
    int Count() const { return m_nCount; }

private:
    bool m_bRunning = false;
    bool m_bReporting = false;
    int m_nCount = 0;
};

} // namespace kel
