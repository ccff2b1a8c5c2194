/*
 * Runs a deal's body and then its finish step on one owned thread, after stopping and joining the
 * previous run.
 */
#include "table/DealThread.h"

#include <utility>

void CDealThread::Start(std::function<void(const std::atomic<bool>&)> body, std::function<void()> finish)
{
    Join();
    // Cleared only after the join, or the old body could miss its request to stop.
    m_bStop = false;
    m_bRunning = true;
    m_Thread = std::thread([this, body = std::move(body), finish = std::move(finish)]() {
        try {
            body(m_bStop);
        } catch (...) {
            // The finish step below still releases what the deal holds.
        }
        try {
            if (finish)
                finish();
        } catch (...) {
        }
        m_bRunning = false;
    });
}

void CDealThread::Join()
{
    // This is only a request: the join lasts until the body reads the flag and returns, or ends by
    // itself.
    m_bStop = true;
    if (m_Thread.joinable())
        m_Thread.join();
}

// Leaves the stop flag alone, so the deal plays to its end.
void CDealThread::Wait()
{
    if (m_Thread.joinable())
        m_Thread.join();
}
