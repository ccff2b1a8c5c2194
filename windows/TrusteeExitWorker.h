// The trustee-exit worker: a player the server removes while in trustee
// mode leaves only once the hand's result is on screen. The worker thread
// only waits; when the result shows, `finished` runs on it and hands the
// exit (prompt, disconnect, close) over to the UI thread, which owns the
// socket and the windows. The wait polls a stop flag, so closing the table
// before any result comes ends the worker instead of leaving it blocked.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace kel {

class TrusteeExitWorker
{
public:
    static constexpr std::uint32_t kPollMs = 100;

    // waitResultShown(ms): true once the result-shown event is set (the
    // callee resets it). False when a worker already runs.
    bool Start(std::function<bool(std::uint32_t ms)> waitResultShown, std::function<void()> finished);
    // Ends the wait without finishing and joins the thread.
    void Stop();
    bool Running() const { return m_bRunning.load(); }

    TrusteeExitWorker() = default;
    TrusteeExitWorker(const TrusteeExitWorker&) = delete;
    TrusteeExitWorker& operator=(const TrusteeExitWorker&) = delete;
    ~TrusteeExitWorker() { Stop(); }

private:
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{false};
};

} // namespace kel
