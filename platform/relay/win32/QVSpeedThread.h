// The background test thread. It only waits: every `tick` seconds it sends
// the test message to the window and keeps the result for the next one. All
// tests run on the window's (UI) thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/win32/KernelHandles.h"

class CQVSpeedThread {
public:
    using LogFn = std::function<void(const std::string&)>;
    enum class Stopped { NotRunning, Ended, Terminated };

    CQVSpeedThread() = default;
    ~CQVSpeedThread();
    CQVSpeedThread(const CQVSpeedThread&) = delete;
    CQVSpeedThread& operator=(const CQVSpeedThread&) = delete;

    // Starts the thread unless it runs. tickSeconds < 0 ends it at once.
    bool Start(HWND target, int tickSeconds, bool onRelay, LogFn log);
    // Sets the stop event and waits up to 3 s for the thread to end,
    // answering its pending test message meanwhile; terminates it after.
    Stopped Stop();
    bool IsRunning() const { return static_cast<bool>(m_hThread); }
    bool IsStopping() const { return m_bStopping; }

private:
    struct Shared;
    static DWORD WINAPI Body(LPVOID param);

    kel::KernelHandle m_hThread;
    Shared* m_Shared = nullptr;
    bool m_bStopping = false;
};
