/*
 * Shows the system message box and lets it close itself. Show leaves the countdown and the
 * top-most wish in thread-local variables and installs a CBT hook for its own thread; the hook
 * meets the box as it is activated and starts the timer, whose procedure posts the default
 * button's command. ShowText chooses the owner, ShowResId loads the string, and both end in Show.
 * The hook is removed once MessageBoxA returns.
 */
#include "ui/win32/QVTimedMsgBox.h"

#include <afxwin.h>

#include "platform/integration/win32/QVMessageBoxes.h"
#include "ui/win32/QVMsgBoxEntry.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT_PTR kCountdownTimer = 0x4B45;

// The box being opened on this thread: its countdown, and whether it goes
// to the top-most band.
thread_local HHOOK t_hook = nullptr;
thread_local UINT t_countdownMs = 0;
thread_local bool t_topMost = false;

void CALLBACK CountdownProc(HWND box, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(box, timer);
    // The default button ends the box as a press would.
    const LRESULT def = ::SendMessageA(box, DM_GETDEFID, 0, 0);
    // A dialog without a default button answers without DC_HASDEFID in the high word; IDOK is
    // posted then.
    const WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Catches the box's window as it is activated: starts its countdown and
// puts it in the top-most band (not every system does that for
// MB_TOPMOST).
LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && (t_countdownMs > 0 || t_topMost)) {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        char cls[16] = {};
        ::GetClassNameA(wnd, cls, sizeof cls);
        if (std::strcmp(cls, "#32770") == 0) {
            if (t_countdownMs > 0)
                ::SetTimer(wnd, kCountdownTimer, t_countdownMs, CountdownProc);
            if (t_topMost)
                ::SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // Used up by the first dialog activated, so a later activation does not start the
            // countdown again.
            t_countdownMs = 0;
            t_topMost = false;
        }
    }
    return ::CallNextHookEx(t_hook, code, wParam, lParam);
}

} // namespace

int CQVTimedMsgBox::Show(HWND owner, const char* text, const char* caption, UINT type, int seconds)
{
    // While a hook is already set on this thread, a nested box installs none, and leaves the outer
    // box's hook and values to the outer call.
    const bool hooked = (seconds > 0 || (type & MB_TOPMOST) != 0) && t_hook == nullptr;
    if (hooked) {
        t_countdownMs = seconds > 0 ? UINT(seconds) * 1000u : 0;
        t_topMost = (type & MB_TOPMOST) != 0;
        t_hook = ::SetWindowsHookExA(WH_CBT, BoxHook, nullptr, ::GetCurrentThreadId());
    }
    const int result = ::MessageBoxA(owner, text ? text : "", caption, type & 0x7FFFFFFF);
    if (hooked && t_hook != nullptr) {
        ::UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
        t_countdownMs = 0;
        t_topMost = false;
    }
    return result;
}

int CQVTimedMsgBox::ShowText(const char* text, UINT type, int seconds)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main != nullptr && ::IsWindowVisible(main->GetSafeHwnd()) ? main->GetSafeHwnd() : nullptr;
    if (owner == nullptr)
        type |= MB_TOPMOST;
    return Show(owner, text, AfxGetAppName(), type, seconds);
}

int CQVTimedMsgBox::ShowResId(UINT stringId, UINT type, int seconds)
{
    // When the string cannot be loaded the box still opens and shows the id, for example "(1234)".
    char text[1024] = {};
    if (::LoadStringA(AfxGetResourceHandle(), stringId, text, sizeof text) == 0)
        std::snprintf(text, sizeof text, "(%u)", stringId);
    return ShowText(text, type, seconds);
}

void CQVTimedMsgBox::Install()
{
    kel::QVInstallMsgBoxes();
}
