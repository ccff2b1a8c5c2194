/*
 * Computes where a window of a given size goes so that it is centred on another window or on the
 * work area, yet stays inside the permitted area. CenteredWindowRect picks the two rectangles,
 * CenteredOrigin does the arithmetic, and SizeAndCenter applies the result.
 */
#include "kelmfc/WindowPlacement.h"

POINT kelmfc::CenteredOrigin(SIZE size, const RECT& rcCenter, const RECT& rcArea)
{
    // A span from 0 to 1000 and a width of 300 give 500 - 150 = 350.
    int x = (rcCenter.left + rcCenter.right) / 2 - size.cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - size.cy / 2;
    // Keep the window inside the area where it fits.
    if (x + size.cx > rcArea.right) x = rcArea.right - size.cx;
    // The left edge is checked last and wins: a width of 1000 in an area from 0 to 800 gives -200
    // and then 0.
    if (x < rcArea.left) x = rcArea.left;
    if (y + size.cy > rcArea.bottom) y = rcArea.bottom - size.cy;
    if (y < rcArea.top) y = rcArea.top;
    return POINT{x, y};
}

RECT kelmfc::CenteredWindowRect(HWND wnd, SIZE size, HWND alternateOwner)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(wnd, GWL_STYLE));
    HWND center = alternateOwner;
    if (center == nullptr)
        center = (style & WS_CHILD) ? ::GetParent(wnd) : ::GetWindow(wnd, GW_OWNER);
    RECT area{};
    RECT around{};
    // A child is placed in client coordinates of its parent, so the rectangle to centre on is
    // mapped into them.
    if (style & WS_CHILD) {
        HWND parent = ::GetParent(wnd);
        ::GetClientRect(parent, &area);
        ::GetClientRect(center != nullptr ? center : parent, &around);
        ::MapWindowPoints(center != nullptr ? center : parent, parent, reinterpret_cast<LPPOINT>(&around), 2);
    } else {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        ::GetMonitorInfo(::MonitorFromWindow(center != nullptr ? center : wnd, MONITOR_DEFAULTTONEAREST), &mi);
        area = mi.rcWork;
        // A hidden or minimized window has no useful position on screen, so the work area is used
        // instead.
        if (center != nullptr && ::IsWindowVisible(center) && !::IsIconic(center))
            ::GetWindowRect(center, &around);
        else
            around = area;
    }
    const POINT at = CenteredOrigin(size, around, area);
    return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
}

void kelmfc::SizeAndCenter(HWND wnd, SIZE size, HWND alternateOwner)
{
    const RECT at = CenteredWindowRect(wnd, size, alternateOwner);
    ::SetWindowPos(wnd, nullptr, at.left, at.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT kelmfc::CenteredOnWorkArea(SIZE size)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    const POINT at = CenteredOrigin(size, mi.rcWork, mi.rcWork);
    return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
}
