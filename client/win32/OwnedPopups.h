// The popups a window owns do not move with it on their own: when the
// window moves, they are shifted by the same distance, so each keeps its
// place on the window.
#pragma once

#include <windows.h>

namespace kel {

// Remembers where the owner's client area lies on the screen and shifts
// every top-level window of this process that the owner owns (directly or
// through another owned window), shown or hidden, by the owner's move.
class OwnedPopups
{
public:
    // Called on each move of the owner (WM_MOVE): the first call only
    // notes the position.
    void OwnerMoved(HWND owner);

private:
    POINT m_ptLast{};
    bool m_bKnown = false;
};

// Shifts the windows `owner` owns by (dx, dy).
void ShiftOwnedPopups(HWND owner, int dx, int dy);

} // namespace kel
