/*
 * Keeps one state block per thread and uses a CBT hook to bind a CWnd to its window while that
 * window is still being created. HookWindowCreate stores the waiting object, the hook attaches the
 * handle and swaps in AfxWndProc, and UnhookWindowCreate ends the wait. The two calls must bracket
 * the window creation on the same thread.
 */
#include "ThreadState.h"

#include "HandleMap.h"

namespace kelmfc {

ThreadState& GetThreadState()
{
    static thread_local ThreadState state;
    return state;
}

namespace {

bool IsImeWindow(HWND hWnd)
{
    char name[32] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return lstrcmpiA(name, "IME") == 0 || lstrcmpiA(name, "MSCTFIME UI") == 0;
}

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& st = GetThreadState();
    if (code == HCBT_CREATEWND && st.pWndInit != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (!IsImeWindow(hWnd)) {
            CWnd* pWnd = st.pWndInit;
            // Cleared before attaching, so that further windows created during the same call are
            // not bound to this object too.
            st.pWndInit = nullptr;
            if (pWnd->Attach(hWnd)) {
                pWnd->PreSubclassWindow();
                auto* pfnOld = reinterpret_cast<WNDPROC>(
                    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
                if (pfnOld != &AfxWndProc) CWndCreateHook::SetSuper(pWnd, pfnOld);
            }
        }
    }
    return ::CallNextHookEx(st.hHookCbt, code, wParam, lParam);
}

}  // namespace

void HookWindowCreate(CWnd* pWnd)
{
    ThreadState& st = GetThreadState();
    if (st.hHookCbt == nullptr)
        st.hHookCbt = ::SetWindowsHookExA(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
    st.pWndInit = pWnd;
}

bool UnhookWindowCreate()
{
    ThreadState& st = GetThreadState();
    if (st.hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(st.hHookCbt);
        st.hHookCbt = nullptr;
    }
    const bool attached = st.pWndInit == nullptr;
    st.pWndInit = nullptr;
    return attached;
}

}  // namespace kelmfc
