/*
 * Turns the socket's notices into queued work and runs it on the window's thread. Create builds
 * two sets of hooks from one host: m_pHooks, whose prompt, disconnect and close only add an Item
 * to m_Queue, and m_pDirect, which keeps the host's own callbacks for ShowNow. Queue posts
 * WM_KEL_RUNNOTICES, and RunQueue then calls the real callbacks in m_Host. A trustee exit takes a
 * detour through m_Worker, which posts WM_KEL_TRUSTEEEXIT back to this window. Until Create has
 * run, OnText, OnId and ShowNow just answer 1.
 */
#include "windows/win32/SocketNoticeWnd.h"

#include "base/WindowMessages.h"
#include "platform/log/LogFile.h"

BEGIN_MESSAGE_MAP(CSocketNoticeWnd, CWnd)
    ON_MESSAGE(WM_KEL_RUNNOTICES, OnRunNotices)
    ON_MESSAGE(WM_KEL_TRUSTEEEXIT, OnTrusteeExitDone)
END_MESSAGE_MAP()

CSocketNoticeWnd::~CSocketNoticeWnd()
{
    Destroy();
}

BOOL CSocketNoticeWnd::Create(const kel::SocketNoticeHost& host, std::function<HANDLE()> resultShown)
{
    m_Host = host;
    m_ResultShown = std::move(resultShown);
    kel::SocketNoticeHost queued = host;
    // These callbacks capture this, which holds because the window object itself owns the hooks
    // that keep them. The prompt answers 1 at once, since its box has not opened yet and the
    // user's real answer never gets back to the hooks.
    queued.showPrompt = [this](const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                               std::int32_t differentIndex) {
        Queue(Item{Step::Prompt, text, mode, type, id, differentIndex});
        return 1;
    };
    queued.disconnect = [this] { Queue(Item{Step::Disconnect, {}, 0, 0, 0, 0}); };
    queued.closeFrame = [this] { Queue(Item{Step::Close, {}, 0, 0, 0, 0}); };
    queued.startTrusteeExit = [this] { StartTrusteeExit(); };
    const auto log = [](const std::string& line) { CLogFile::Log(nullptr, "%s", line.c_str()); };
    queued.log = log;
    m_pHooks = std::make_unique<kel::SocketNoticeHooks>(std::move(queued));
    kel::SocketNoticeHost direct = host;
    direct.log = log;
    m_pDirect = std::make_unique<kel::SocketNoticeHooks>(std::move(direct));
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return CreateEx(0, cls, "SocketNotice", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
}

void CSocketNoticeWnd::Destroy()
{
    // The worker is stopped first because it posts to this window's handle. Items still queued are
    // dropped, not run.
    m_Worker.Stop();
    m_Queue.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

int CSocketNoticeWnd::OnText(const char* text, std::uint32_t type, int helpId)
{
    return m_pHooks ? m_pHooks->OnText(text, type, helpId) : 1;
}

int CSocketNoticeWnd::OnId(std::uint32_t promptId, std::uint32_t type, int helpId)
{
    return m_pHooks ? m_pHooks->OnId(promptId, type, helpId) : 1;
}

int CSocketNoticeWnd::ShowNow(const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                              std::int32_t differentIndex)
{
    if (!m_pDirect)
        return 1;
    return m_pDirect->ShowPromptBox(text, mode, type, id, differentIndex);
}

void CSocketNoticeWnd::Queue(Item item)
{
    m_Queue.push_back(std::move(item));
    // While RunQueue is active no message is needed, as its loop checks the queue again after each
    // item. Without a window the item waits until RunPending.
    if (GetSafeHwnd() != nullptr && !m_bRunning)
        PostMessage(WM_KEL_RUNNOTICES);
}

void CSocketNoticeWnd::RunQueue()
{
    // A box's own loop may deliver another run request: the outer run
    // goes on with whatever has been queued meanwhile.
    if (m_bRunning)
        return;
    m_bRunning = true;
    while (!m_Queue.empty()) {
        // The item is moved out and popped before its callback runs, since that callback may pump
        // messages that queue more items or empty the queue through Destroy.
        Item item = std::move(m_Queue.front());
        m_Queue.pop_front();
        switch (item.step) {
        case Step::Disconnect:
            if (m_Host.disconnect)
                m_Host.disconnect();
            break;
        case Step::Close:
            if (m_Host.closeFrame)
                m_Host.closeFrame();
            break;
        case Step::Prompt:
            if (m_Host.showPrompt)
                m_Host.showPrompt(item.text, item.mode, item.type, item.id, item.differentIndex);
            break;
        }
    }
    m_bRunning = false;
    // m_bRunning is already false here, so HoldClose will not hold this close a second time. The
    // flag is cleared before the call so that one held close runs once.
    if (m_bCloseHeld) {
        m_bCloseHeld = false;
        if (m_Host.closeFrame)
            m_Host.closeFrame();
    }
}

void CSocketNoticeWnd::StartTrusteeExit()
{
    HANDLE event = m_ResultShown ? m_ResultShown() : nullptr;
    const HWND self = GetSafeHwnd();
    if (event == nullptr || self == nullptr) {
        CLogFile::Log(nullptr, "【CSocketNoticeWnd】no result-shown event: the trustee exit runs at once");
        if (m_pHooks)
            m_pHooks->FinishTrusteeExit();
        return;
    }
    const bool started = m_Worker.Start(
        [event](std::uint32_t ms) {
            if (::WaitForSingleObject(event, ms) != WAIT_OBJECT_0)
                return false;
            ::ResetEvent(event);
            return true;
        },
        [self] { ::PostMessage(self, WM_KEL_TRUSTEEEXIT, 0, 0); });
    if (!started)
        CLogFile::Log(nullptr, "【CSocketNoticeWnd】a trustee exit already waits");
}

LRESULT CSocketNoticeWnd::OnRunNotices(WPARAM, LPARAM)
{
    RunQueue();
    return 0;
}

LRESULT CSocketNoticeWnd::OnTrusteeExitDone(WPARAM, LPARAM)
{
    m_Worker.Stop();
    // These are the queued hooks, so a prompt, disconnect or close asked for here runs from a
    // later WM_KEL_RUNNOTICES and not inside this handler.
    if (m_pHooks)
        m_pHooks->FinishTrusteeExit();
    return 0;
}
