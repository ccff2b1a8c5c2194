#include "tests/support/win32/ControlOwner.h"

#include "tests/support/win32/RealInput.h"

namespace kel::test {

BOOL CControlOwner::Open(const RECT& rect, POINT park)
{
    MoveTo(park.x, park.y);
    if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr), "owner",
                  WS_POPUP, rect, nullptr, 0))
        return FALSE;
    // Shown first and brought to the front after: Wine hands a window that
    // is activated as it shows to the window manager, and on a display with
    // none, hiding or destroying it later waits two seconds for a map that
    // never comes.
    ShowWindow(SW_SHOWNA);
    ::SetForegroundWindow(GetSafeHwnd());
    return TRUE;
}

LRESULT CControlOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && m_nCommandId != 0 && LOWORD(wParam) == m_nCommandId)
        codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace kel::test
