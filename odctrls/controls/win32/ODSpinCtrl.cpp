/*
 * Lays two push buttons over a native up-down control and turns their clicks into mouse messages
 * for it. A button's BN_CLICKED reaches OnCommand, ForwardClick replays it on the native control,
 * and the resulting UDN_DELTAPOS comes back through OnChildNotify, where m_State may refuse the
 * step. Init refreshes that state, and WindowProc calls it after messages that change range,
 * position or buddy.
 */
#include "odctrls/controls/win32/ODSpinCtrl.h"

#include "base/win32/KernelHandles.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CODSpinCtrl, CSpinButtonCtrl)

namespace {

// Watches without acting: the call goes on unchanged. CallNextHookEx ignores its first argument,
// so null will do.
LRESULT CALLBACK PassOnWndProcCall(int code, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A spin whose buddy is an edit watches the window-procedure calls of its
// thread through one hook per process, set by the first such spin and kept
// until the process ends.
void WatchEditBuddyCalls()
{
    static kel::HookHandle s_hook;
    if (!s_hook)
        s_hook.Reset(::SetWindowsHookExA(WH_CALLWNDPROC, PassOnWndProcCall, nullptr, ::GetCurrentThreadId()));
}

bool IsEditWindow(HWND wnd)
{
    char name[5] = {};
    return wnd != nullptr && ::IsWindow(wnd) && ::GetClassNameA(wnd, name, sizeof name) > 0 &&
           std::strcmp(name, "Edit") == 0;
}

} // namespace

// The buttons take their first places from the client rect as it is now; later WM_SIZE messages
// move them.
void CODSpinCtrl::PreSubclassWindow()
{
    Init();
    CSpinButtonCtrl::PreSubclassWindow();
    CRect first;
    CRect second;
    ButtonRects(&first, &second);
    m_First.Create("<", WS_CHILD | WS_VISIBLE, first, this, kFirstButtonId);
    m_Second.Create(">", WS_CHILD | WS_VISIBLE, second, this, kSecondButtonId);
}

void CODSpinCtrl::Init()
{
    // Without a window there is nothing to read. EnableOwnHandling may thus be called early: the
    // flag is kept, and PreSubclassWindow runs Init again.
    const HWND self = GetSafeHwnd();
    if (self == nullptr)
        return;
    m_hBuddy = reinterpret_cast<HWND>(::SendMessageA(self, UDM_GETBUDDY, 0, 0));
    const bool wrap = (::GetWindowLongPtrA(self, GWL_STYLE) & UDS_WRAP) != 0;
    int lower = 0;
    int upper = 0;
    ::SendMessageA(self, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    BOOL failed = FALSE;
    const int pos = static_cast<int>(::SendMessageA(self, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    m_State.Init(lower, upper, pos, wrap);
    // A spin that leaves its steps to the native control keeps no copy.
    if (!m_State.OwnHandling())
        return;
    if (IsEditWindow(m_hBuddy))
        WatchEditBuddyCalls();
    ::InvalidateRect(self, nullptr, FALSE);
}

BYTE CODSpinCtrl::EnableOwnHandling(BYTE bOwn)
{
    // The flag changes first because Init tests it.
    const bool previous = m_State.SetOwnHandling(bOwn != 0);
    Init();
    return previous ? 1 : 0;
}

CODButton* CODSpinCtrl::GetButton(int nIndex)
{
    if (nIndex == 0)
        return &m_First;
    if (nIndex == 1)
        return &m_Second;
    return nullptr;
}

void CODSpinCtrl::ButtonRects(CRect* first, CRect* second) const
{
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    *first = client;
    *second = client;
    // An odd pixel goes to the second button: a width of 17 gives 0 to 8 and 8 to 17.
    if (::GetWindowLongPtrA(GetSafeHwnd(), GWL_STYLE) & UDS_HORZ) {
        first->right = client.left + client.Width() / 2;
        second->left = first->right;
    } else {
        first->bottom = client.top + client.Height() / 2;
        second->top = first->bottom;
    }
}

void CODSpinCtrl::PlaceButtons()
{
    // Size messages can arrive before both buttons have been created.
    if (m_First.GetSafeHwnd() == nullptr || m_Second.GetSafeHwnd() == nullptr)
        return;
    CRect first;
    CRect second;
    ButtonRects(&first, &second);
    m_First.MoveWindow(first);
    m_Second.MoveWindow(second);
}

void CODSpinCtrl::ForwardClick()
{
    // BN_CLICKED carries no point, so the cursor's is taken and turned into the client coordinates
    // that mouse messages use.
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(GetSafeHwnd(), &cursor);
    const LPARAM at = MAKELPARAM(cursor.x, cursor.y);
    SendMessage(WM_LBUTTONDOWN, 0, at);
    // The release must follow, or the native control would stay pressed and go on repeating the
    // step.
    SendMessage(WM_LBUTTONUP, 0, at);
}

BOOL CODSpinCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if ((id == kFirstButtonId || id == kSecondButtonId) && HIWORD(wParam) == BN_CLICKED) {
        ForwardClick();
        return TRUE;
    }
    return CSpinButtonCtrl::OnCommand(wParam, lParam);
}

BOOL CODSpinCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // MFC offers the parent's notification to the control first. TRUE ends it here, FALSE lets it
    // go on to the parent.
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != UDN_DELTAPOS)
        return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
    const auto* updown = reinterpret_cast<const NMUPDOWN*>(lParam);
    if (!m_State.OwnHandling())
        return FALSE;
    // For example +1 at position 100 of a range 0 to 100 without wrap. The result 1 tells the
    // native control to cancel the change.
    if (m_State.RefuseStep(updown->iPos, updown->iDelta)) {
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    return FALSE;
}

LRESULT CODSpinCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    // The empty BeginPaint and EndPaint pair still validates the update region; without it
    // WM_PAINT would keep coming.
    case WM_PAINT: {
        // The buttons draw themselves.
        PAINTSTRUCT ps;
        ::BeginPaint(GetSafeHwnd(), &ps);
        ::EndPaint(GetSafeHwnd(), &ps);
        return 0;
    }
    case WM_LBUTTONUP: {
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        ::UpdateWindow(GetSafeHwnd());
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    }
    case WM_MOVE:
    case WM_SIZE: {
        // The native control takes its new size first, then the buttons are fitted to the
        // resulting client rect.
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        PlaceButtons();
        return result;
    }
    default:
        break;
    }
    // Handled natively first, so that Init below reads the new values. Init sends get messages
    // only and so does not re-enter these cases.
    const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case UDM_SETRANGE:
    case UDM_SETRANGE32:
    case UDM_SETPOS:
    case UDM_SETPOS32:
        // A position set directly must not leave the own copy stale.
        Init();
        break;
    case UDM_SETBUDDY:
        // Refreshes m_hBuddy, then puts the spin directly behind its buddy in the Z order without
        // moving, sizing or activating it.
        Init();
        if (m_hBuddy != nullptr && ::IsWindow(m_hBuddy))
            ::SetWindowPos(GetSafeHwnd(), m_hBuddy, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        break;
    default:
        break;
    }
    return result;
}
