/*
 * Moves a window's owned popups by the distance the window itself has moved. OwnerMoved derives
 * that distance from the owner's client origin, and ShiftOwnedPopups gathers the windows in one
 * enumeration and repositions them in a second pass, so nothing moves while the list is being
 * built.
 */
#include "client/win32/OwnedPopups.h"

#include <vector>

namespace kel {

namespace {

struct OwnedSearch
{
    HWND owner;
    DWORD process;
    std::vector<HWND> found;
};

bool OwnedBy(HWND wnd, HWND owner)
{
    for (HWND up = ::GetWindow(wnd, GW_OWNER); up != nullptr; up = ::GetWindow(up, GW_OWNER)) {
        if (up == owner)
            return true;
    }
    return false;
}

BOOL CALLBACK CollectOwned(HWND wnd, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == search->process && OwnedBy(wnd, search->owner))
        search->found.push_back(wnd);
    // TRUE keeps the enumeration going after a match, since an owner can have several popups.
    return TRUE;
}

}  // namespace

void ShiftOwnedPopups(HWND owner, int dx, int dy)
{
    if (owner == nullptr || (dx == 0 && dy == 0))
        return;
    OwnedSearch search{owner, ::GetCurrentProcessId(), {}};
    ::EnumWindows(CollectOwned, reinterpret_cast<LPARAM>(&search));
    for (HWND wnd : search.found) {
        RECT r;
        if (!::GetWindowRect(wnd, &r))
            continue;
        ::SetWindowPos(wnd, nullptr, r.left + dx, r.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void OwnedPopups::OwnerMoved(HWND owner)
{
    POINT now{0, 0};
    if (owner == nullptr || !::ClientToScreen(owner, &now))
        return;
    // With the last origin at (100, 50) and the new one at (130, 40), the popups shift by (30,
    // -10).
    if (m_bKnown)
        ShiftOwnedPopups(owner, now.x - m_ptLast.x, now.y - m_ptLast.y);
    m_ptLast = now;
    m_bKnown = true;
}

}  // namespace kel
