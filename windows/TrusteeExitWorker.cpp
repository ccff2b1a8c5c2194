/*
 * Runs one polling thread at a time, which ends when the result shows or Stop raises the flag.
 */
#include "windows/TrusteeExitWorker.h"

namespace kel {

bool TrusteeExitWorker::Start(std::function<bool(std::uint32_t ms)> waitResultShown, std::function<void()> finished)
{
    if (m_bRunning.load() || !waitResultShown)
        return false;
    // A finished thread stays joinable, and assigning over it would terminate the program.
    if (m_Thread.joinable())
        m_Thread.join();
    m_bStop = false;
    // Set before the thread starts, so a quick worker's false is not overwritten.
    m_bRunning = true;
    m_Thread = std::thread([this, wait = std::move(waitResultShown), done = std::move(finished)] {
        while (!m_bStop.load()) {
            if (wait(kPollMs)) {
                if (!m_bStop.load() && done)
                    done();
                break;
            }
        }
        m_bRunning = false;
    });
    return true;
}

void TrusteeExitWorker::Stop()
{
    m_bStop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    m_bRunning = false;
}

} // namespace kel
