// Per-thread state of the library: the message being handled, the window
// object waiting for its handle during creation, and the thread object.
#pragma once
#include <afxwin.h>

namespace kelmfc {

struct ThreadState {
    MSG lastSentMsg{};
    CWnd* pWndInit = nullptr;
    HHOOK hHookCbt = nullptr;
    CWinThread* pCurrentThread = nullptr;
    HMENU hTrackingMenu = nullptr;  // the popup last opened (owner-drawn items)
    // Tooltips of EnableToolTips: the thread's control and its current tool.
    CToolTipCtrl* pToolTip = nullptr;
    INT_PTR nLastToolHit = -1;
    HWND hWndLastTool = nullptr;
    UINT_PTR uLastToolId = 0;
};

ThreadState& GetThreadState();

// Catches the next window created on this thread for pWnd.
void HookWindowCreate(CWnd* pWnd);
// TRUE when the hooked window was created (and attached).
bool UnhookWindowCreate();

// Runs one message through a window object, with the bookkeeping the
// framework does around it.
LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

void DeleteTempMaps();

}  // namespace kelmfc

// Library-internal access to CWnd's private parts.
class CWndCreateHook {
public:
    static void SetSuper(CWnd* pWnd, WNDPROC pfnSuper) { pWnd->m_pfnSuper = pfnSuper; }
    static void FinishNcDestroy(CWnd* pWnd) { pWnd->FinishNcDestroy(); }
};
