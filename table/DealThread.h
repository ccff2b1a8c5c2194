// The short-lived thread that plays a deal. It owns its std::thread: a new
// deal or the owner's destruction asks the running one to stop and joins
// it, so the game object it works on always outlives it.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class CDealThread {
public:
    CDealThread() = default;
    ~CDealThread() { Join(); }
    CDealThread(const CDealThread&) = delete;
    CDealThread& operator=(const CDealThread&) = delete;

    // Joins any previous run, then runs body(stopFlag) on a new thread.
    // finish runs afterwards on the same thread whatever body did, thrown
    // exceptions included.
    void Start(std::function<void(const std::atomic<bool>&)> body, std::function<void()> finish);
    // Asks the body to stop and waits for the thread.
    void Join();
    // Waits for the thread to finish its run.
    void Wait();
    bool IsRunning() const { return m_bRunning.load(); }

private:
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{false};
};
