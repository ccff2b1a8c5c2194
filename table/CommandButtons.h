// The main frame's 22 command buttons as data: each button's command id and
// the frames of its theme strip, and where each state's frames lie in the
// strip for the buttons whose look changes with the game.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

namespace kel {

constexpr std::int32_t kCommandButtonCount = 22;

struct CommandButtonInfo {
    std::uint32_t id = 0;
    std::int32_t frames = 4;
};

// Button i (0..21): ids 169..187, then 201, 202 and 205. A zero id outside.
CommandButtonInfo CommandButtonAt(std::int32_t index);
// The index of the button with a command id, or -1.
std::int32_t CommandButtonIndex(std::uint32_t id);

// The first frame and the frame count of the states normal, hover, pressed
// and disabled.
struct ButtonStateFrames {
    std::int32_t first[4] = {0, 1, 2, 3};
    std::int32_t count[4] = {1, 1, 1, 1};
};

// The state frames of a button: pass, win and listen alternate two frames
// while idle, and listen stays pressed while its discard is picked (`on`);
// the watch and sound buttons show their second set while their setting
// (`on`) is off. False for the buttons that keep the plain
// four-frame order.
bool CommandButtonStates(std::uint32_t id, bool on, ButtonStateFrames& states);

// How a button starts, so it is made that way: a hand starts with nothing
// to claim, listen to or win, and with the watch and voice buttons for
// players only; the buttons of a hand's moments start hidden.
struct CommandButtonStart {
    bool enabled = true;
    bool shown = true;
};
CommandButtonStart CommandButtonStartState(std::uint32_t id, bool player);

// A table closed to watchers hides the watch button; the sound button
// beside it takes a 66 px wide place that starts 94 px left of the right
// edge of the watch button's theme rectangle, at its height.
QVRect SideButtonPlace(const QVRect& watchPlace);

}  // namespace kel
