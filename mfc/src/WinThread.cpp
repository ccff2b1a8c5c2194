/*
 * Runs threads and their message loops. CreateThread starts ThreadEntry, which records the object
 * in the thread state and either calls the given procedure or goes through InitInstance and Run.
 * Run alternates idle work with PumpMessage until the loop ends, and EndThreadCleanup then drops
 * the temporary wrappers and may delete the thread object.
 */
#include <afxwin.h>

#include <afxcmn.h>
#include <process.h>

#include "ThreadState.h"

namespace kelmfc {
void EndThreadCleanup(BOOL bDelete);
}

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr) ::CloseHandle(m_hThread);
}

unsigned __stdcall CWinThread::ThreadEntry(void* pThis)
{
    auto* pThread = static_cast<CWinThread*>(pThis);
    kelmfc::GetThreadState().pCurrentThread = pThread;
    UINT nResult = 0;
    // A thread with a procedure just runs it; one without has a message loop of its own if
    // InitInstance succeeds.
    if (pThread->m_pfnThreadProc != nullptr) {
        nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    } else if (pThread->InitInstance()) {
        nResult = static_cast<UINT>(pThread->Run());
    } else {
        nResult = static_cast<UINT>(pThread->ExitInstance());
    }
    // The object may be deleted in this call, so nothing after it may use pThread; the result is
    // already in a local variable.
    kelmfc::EndThreadCleanup(TRUE);
    return nResult;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    unsigned threadId = 0;
    // Always started suspended, so that the handle and id are stored before the thread runs.
    // Otherwise a short thread could delete this object while the members are still being written.
    const uintptr_t h = ::_beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this,
                                         dwCreateFlags | CREATE_SUSPENDED, &threadId);
    if (h == 0) return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_nThreadID = threadId;
    // From here on the object may be gone, so no member is touched after the resume.
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0) ::ResumeThread(m_hThread);
    return TRUE;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr) return m_pActiveWnd;
    if (m_pMainWnd != nullptr) return m_pMainWnd;
    // A thread without windows of its own works for the application's.
    CWinApp* app = AfxGetApp();
    // The application object has already looked at its own main window above and does not ask
    // itself again.
    return app != nullptr && app != this ? app->m_pMainWnd : nullptr;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_MsgCur.wParam); }

void CWinThread::Delete()
{
    if (m_bAutoDelete) delete this;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Repeated mouse moves to the same place and the caret blink do not
    // restart idle processing.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // The position alone does not decide: a client and a non-client move at the same point are
        // different messages.
        if (m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // WM_SYSTIMER
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Idle work takes two steps: call 0 asks for another, and call 1 frees the temporary wrappers
    // and ends the round. Pointers from FromHandle to such wrappers must not be kept beyond that.
    if (lCount >= 1) {
        kelmfc::DeleteTempMaps();
        return FALSE;
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(kelmfc::SafeHwnd(pMainWnd), pMsg)) return TRUE;
    // Messages of other top-level windows (modeless dialogs) still pass the
    // main window, for its accelerators.
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr &&
        ::GetAncestor(pMsg->hwnd, GA_ROOT) != pMainWnd->m_hWnd)
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    const BOOL got = ::GetMessage(&m_MsgCur, nullptr, 0, 0);
    // WM_QUIT gives 0 and an error gives -1, and both end the loop. After WM_QUIT, m_MsgCur holds
    // its exit code for ExitInstance.
    if (got == 0 || got == -1) return FALSE;
    if (!PreTranslateMessage(&m_MsgCur)) {
        ::TranslateMessage(&m_MsgCur);
        ::DispatchMessage(&m_MsgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        // Looks without removing, so idle work stops as soon as a message waits and PumpMessage
        // still finds it.
        while (bIdle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) bIdle = FALSE;
        }
        do {
            // When the queue is empty and idle work is done, this call blocks until a message
            // comes.
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_MsgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

namespace kelmfc {

void EndThreadCleanup(BOOL bDelete)
{
    ThreadState& st = GetThreadState();
    CWinThread* pThread = st.pCurrentThread;
    DeleteTempMaps();
    st.pCurrentThread = nullptr;
    // The thread state was cleared first, so it does not point to a deleted object. The
    // application object is left alone.
    if (bDelete && pThread != nullptr && pThread != AfxGetApp()) pThread->Delete();
}

void DeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}

}  // namespace kelmfc
