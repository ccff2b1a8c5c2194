#include "ui/win32/QVTimedMsgBox.h"

#include <afxwin.h>

#include "platform/integration/win32/QVMessageBoxes.h"
#include "ui/win32/QVMsgBoxEntry.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT_PTR kCountdownTimer = 0x4B45;

// The box being opened on this thread and its countdown.
thread_local HHOOK t_hook = nullptr;
thread_local UINT t_countdownMs = 0;

void CALLBACK CountdownProc(HWND box, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(box, timer);
    // The default button ends the box as a press would.
    const LRESULT def = ::SendMessageA(box, DM_GETDEFID, 0, 0);
    const WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Catches the box's window as it is activated and starts its countdown.
LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && t_countdownMs > 0) {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        char cls[16] = {};
        ::GetClassNameA(wnd, cls, sizeof cls);
        if (std::strcmp(cls, "#32770") == 0) {
            ::SetTimer(wnd, kCountdownTimer, t_countdownMs, CountdownProc);
            t_countdownMs = 0;
        }
    }
    return ::CallNextHookEx(t_hook, code, wParam, lParam);
}

} // namespace

int CQVTimedMsgBox::Show(HWND owner, const char* text, const char* caption, UINT type, int seconds)
{
    const bool timed = seconds > 0 && t_hook == nullptr;
    if (timed) {
        t_countdownMs = UINT(seconds) * 1000u;
        t_hook = ::SetWindowsHookExA(WH_CBT, BoxHook, nullptr, ::GetCurrentThreadId());
    }
    const int result = ::MessageBoxA(owner, text ? text : "", caption, type & 0x7FFFFFFF);
    if (timed && t_hook != nullptr) {
        ::UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
        t_countdownMs = 0;
    }
    return result;
}

int CQVTimedMsgBox::ShowText(const char* text, UINT type, int seconds)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main != nullptr && ::IsWindowVisible(main->GetSafeHwnd()) ? main->GetSafeHwnd() : nullptr;
    return Show(owner, text, AfxGetAppName(), type, seconds);
}

int CQVTimedMsgBox::ShowResId(UINT stringId, UINT type, int seconds)
{
    char text[1024] = {};
    if (::LoadStringA(AfxGetResourceHandle(), stringId, text, sizeof text) == 0)
        std::snprintf(text, sizeof text, "(%u)", stringId);
    return ShowText(text, type, seconds);
}

void CQVTimedMsgBox::Install()
{
    kel::QVInstallMsgBoxes();
}
