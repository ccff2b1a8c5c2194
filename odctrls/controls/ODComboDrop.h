// The combo box's drop-down as the parent hears of it: where the list
// opens on the screen, and which CBN_ notices each way of opening,
// choosing, stepping through and closing the list sends, in order. Each
// close sends exactly one of SELENDOK and SELENDCANCEL, then CLOSEUP; the
// combo (its field, its button and itself) counts as one focus, so moving
// the focus between its parts tells the parent nothing.
#pragma once

#include <vector>

#include "base/QVRect.h"

namespace kel {

enum ODComboNotice : int
{
    kCbnSelChange = 1,
    kCbnSetFocus = 3,
    kCbnKillFocus = 4,
    kCbnEditChange = 5,
    kCbnDropDown = 7,
    kCbnCloseUp = 8,
    kCbnSelEndOk = 9,
    kCbnSelEndCancel = 10,
};

// The drop list's screen rectangle for a combo at `combo` (its window
// rectangle): below it, or above when it would pass the screen's bottom;
// from its left edge, or ending at its right edge when it would pass the
// screen's right.
QVRect ODComboDropRect(const QVRect& combo, int dropWidth, int dropHeight, int screenWidth, int screenHeight);

class ODComboDropState
{
public:
    using Notices = std::vector<int>;

    bool IsDropped() const { return m_bDropped; }

    // The drop button: opens (DROPDOWN) or closes.
    Notices Toggle(bool cancel);
    // Shows the list without a notice (also when shown again at a new size).
    void Open() { m_bDropped = true; }
    // Nothing when already closed.
    Notices Close(bool cancel);
    // A click on an item, a double click or Enter in the open list.
    Notices Choose();
    // Up or Down in the open list: the field follows, the list stays.
    Notices Step() { return {kCbnSelChange}; }
    Notices Escape() { return Close(true); }
    // The program selects an item: one notice when its text is not empty.
    Notices SetCurSel(bool textEmpty);

private:
    bool m_bDropped = false;
};

} // namespace kel
