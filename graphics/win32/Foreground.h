// Who has the user's attention: the foreground test of the table, its
// sounds and its flashes, and the frame's way back to being active once a
// window of ours that held the activation has gone.
#pragma once

#include <windows.h>

namespace kel {

// True while the foreground window belongs to this process.
inline bool IsForegroundProcess()
{
    DWORD pid = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &pid);
    return pid == GetCurrentProcessId();
}

// True while the window is the active window of the thread that owns it.
inline bool IsActiveInItsThread(HWND wnd)
{
    if (!wnd)
        return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info) && info.hwndActive == wnd;
}

// Gives the activation back to a shown window when nothing else holds it:
// no foreground window at all (a display without a window manager leaves
// none when the active popup goes), or a window of this process that is no
// longer shown. Another program in front keeps its place.
inline void ReturnActivationTo(HWND wnd)
{
    if (!wnd || !IsWindowVisible(wnd) || !IsWindowEnabled(wnd))
        return;
    HWND front = GetForegroundWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(front, &pid);
    const bool vacant = front == nullptr || (pid == GetCurrentProcessId() && !IsWindowVisible(front));
    if (vacant && front != wnd)
        SetForegroundWindow(wnd);
}

} // namespace kel
