// Who holds socket reading off. Holds are counted: an animation's pause, a
// deal's suspend and any other hold each end only their own, and reading
// comes back when the last one ends. A pause is one hold that its timer
// releases; a new pause while one runs restarts the timer.
#pragma once

#include <cstdint>
#include <functional>

class CReadingControl
{
public:
    struct Services
    {
        std::function<void()> disable;
        std::function<void()> enable;
        std::function<void(std::uint32_t ms)> startPauseTimer;
        std::function<void()> stopPauseTimer;
    };

    explicit CReadingControl(Services services) : m_Services(std::move(services)) {}

    void Hold();
    void Release();
    // Message 0x7E8: 0 holds, anything else releases one hold.
    void OnSetReading(std::uintptr_t flag) { flag ? Release() : Hold(); }
    void Pause(std::int32_t ms);
    void OnPauseTimer();
    // The watchdog: re-selects notifications when nobody holds reading.
    // Returns whether it did.
    bool ReArm();

    int Holds() const { return m_nHolds; }
    bool IsPaused() const { return m_bPauseHeld; }
    bool IsReading() const { return m_nHolds == 0; }

private:
    Services m_Services;
    int m_nHolds = 0;
    bool m_bPauseHeld = false;
};
