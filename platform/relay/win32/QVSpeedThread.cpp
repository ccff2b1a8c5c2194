#include "platform/relay/win32/QVSpeedThread.h"

#include "platform/relay/win32/QVProxyWnd.h"

struct CQVSpeedThread::Shared {
    kel::KernelHandle stopEvent;
    HWND target = nullptr;
    int tickSeconds = 0;
    bool onRelay = false;
    LogFn log;
};

CQVSpeedThread::~CQVSpeedThread()
{
    Stop();
}

DWORD WINAPI CQVSpeedThread::Body(LPVOID param)
{
    Shared* s = static_cast<Shared*>(param);
    if (s->tickSeconds < 0) {
        s->log("[线程]后台测速参数不正确，线程退出 m_nGSTestTick<0");
        return 0;
    }
    const DWORD period = static_cast<DWORD>(s->tickSeconds) * 1000;
    DWORD last = GetTickCount();
    LRESULT result = 0;
    while (WaitForSingleObject(s->stopEvent.Get(), 10) == WAIT_TIMEOUT) {
        if (GetTickCount() - last < period)
            continue;
        result = SendMessageA(s->target, WM_KEL_PROXYTEST, static_cast<WPARAM>(result), s->onRelay ? 1 : 0);
        last = GetTickCount();
    }
    s->log("[线程]后台测速线程退出");
    return 0;
}

bool CQVSpeedThread::Start(HWND target, int tickSeconds, bool onRelay, LogFn log)
{
    if (m_hThread)
        return true;
    auto* s = new Shared;
    s->target = target;
    s->tickSeconds = tickSeconds;
    s->onRelay = onRelay;
    s->log = std::move(log);
    s->stopEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!s->stopEvent) {
        delete s;
        return false;
    }
    m_hThread.Reset(CreateThread(nullptr, 0, &CQVSpeedThread::Body, s, CREATE_SUSPENDED, nullptr));
    if (!m_hThread) {
        delete s;
        return false;
    }
    m_Shared = s;
    SetThreadPriority(m_hThread.Get(), THREAD_PRIORITY_NORMAL);
    ResumeThread(m_hThread.Get());
    return true;
}

CQVSpeedThread::Stopped CQVSpeedThread::Stop()
{
    if (!m_hThread)
        return Stopped::NotRunning;
    m_bStopping = true;
    SetEvent(m_Shared->stopEvent.Get());
    HANDLE thread = m_hThread.Get();
    // The thread may be inside SendMessage to this very thread: answer sent
    // messages while waiting (the window refuses to test while stopping), so
    // it sees the event at once instead of after the whole wait.
    const DWORD start = GetTickCount();
    bool ended = false;
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= 3000)
            break;
        const DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, 3000 - elapsed, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (r != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    if (!ended)
        TerminateThread(thread, 0);
    m_hThread.Reset();
    m_Shared->stopEvent.Reset();
    // A terminated thread may have died holding its log function's lock or
    // in the middle of a call; its record is left behind rather than freed.
    if (ended)
        delete m_Shared;
    m_Shared = nullptr;
    m_bStopping = false;
    return ended ? Stopped::Ended : Stopped::Terminated;
}
