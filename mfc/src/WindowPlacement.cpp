#include "kelmfc/WindowPlacement.h"

POINT kelmfc::CenteredOrigin(SIZE size, const RECT& rcCenter, const RECT& rcArea)
{
    int x = (rcCenter.left + rcCenter.right) / 2 - size.cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - size.cy / 2;
    // Keep the window inside the area where it fits.
    if (x + size.cx > rcArea.right) x = rcArea.right - size.cx;
    if (x < rcArea.left) x = rcArea.left;
    if (y + size.cy > rcArea.bottom) y = rcArea.bottom - size.cy;
    if (y < rcArea.top) y = rcArea.top;
    return POINT{x, y};
}

RECT kelmfc::CenteredOnWorkArea(SIZE size)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    const POINT at = CenteredOrigin(size, mi.rcWork, mi.rcWork);
    return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
}
