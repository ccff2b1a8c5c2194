// The home of the socket's message-box hooks on the UI thread: a
// message-only window that owns the hooks and the trustee-exit worker.
// A hook never opens a box or closes the connection inside the socket's
// dispatch: boxes, the disconnect and the frame's close are queued and run,
// one at a time and in order, from this window's own message once the
// dispatch has returned. A question the socket's wait asks (host.ask) is
// the exception: its answer decides the wait, so it is asked at once. The
// worker only
// waits for the result-shown event; the exit itself (prompt, disconnect,
// close) runs here, on the thread that owns the socket.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "windows/SocketNoticeHooks.h"
#include "windows/TrusteeExitWorker.h"

class CSocketNoticeWnd : public CWnd {
public:
    // host.showPrompt opens the prompt box modally; host.closeFrame posts
    // the frame's close. resultShown: the frame's manual-reset event.
    CSocketNoticeWnd() = default;
    ~CSocketNoticeWnd() override;

    BOOL Create(const kel::SocketNoticeHost& host, std::function<HANDLE()> resultShown);
    void Destroy();

    // The socket's hooks (MsgBoxStrHook and MsgBoxIdHook); both answer 1.
    int OnText(const char* text, std::uint32_t type, int helpId);
    int OnId(std::uint32_t promptId, std::uint32_t type, int helpId);

    // ShowPromptBox for the program's own notices (not the socket's): shown
    // now, modally, with the dialog's answer; a notice that ends the game
    // disconnects and closes the frame at once.
    int ShowNow(const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                std::int32_t differentIndex);

    // The frame's close while a notice is on screen waits for the notice:
    // true when it was held (the close runs once the notices are done).
    bool HoldClose()
    {
        if (!m_bRunning)
            return false;
        m_bCloseHeld = true;
        return true;
    }

    // Runs what is queued now, on this thread: start-up ends without a
    // message loop, and its notices must still show.
    void RunPending() { RunQueue(); }
    void SetStartingUp(bool startingUp)
    {
        if (m_pHooks)
            m_pHooks->SetStartingUp(startingUp);
    }

    // The prompt's OK button: the socket's notices show again.
    void ShowAgain()
    {
        if (m_pHooks)
            m_pHooks->ShowAgain();
    }

    kel::SocketNoticeHooks* Hooks() { return m_pHooks.get(); }
    bool WorkerRunning() const { return m_Worker.Running(); }
    std::size_t Pending() const { return m_Queue.size(); }

protected:
    // WM_KEL_RUNNOTICES: the queue runs on the UI thread.
    afx_msg LRESULT OnRunNotices(WPARAM wParam, LPARAM lParam);
    // WM_KEL_TRUSTEEEXIT: the worker is done, the trustee exit ends.
    afx_msg LRESULT OnTrusteeExitDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum class Step { Prompt, Disconnect, Close };
    struct Item {
        Step step = Step::Prompt;
        std::string text;
        std::int32_t mode = 0, type = 0, id = 0, differentIndex = 0;
    };

    void Queue(Item item);
    void RunQueue();
    void StartTrusteeExit();

    kel::SocketNoticeHost m_Host;
    std::function<HANDLE()> m_ResultShown;
    std::unique_ptr<kel::SocketNoticeHooks> m_pHooks;   // the socket's, queued
    std::unique_ptr<kel::SocketNoticeHooks> m_pDirect;  // the program's, at once
    kel::TrusteeExitWorker m_Worker;
    std::deque<Item> m_Queue;
    bool m_bRunning = false;
    bool m_bCloseHeld = false;
};
