/*
 * Answers from fixed tables in code how the command buttons are numbered, drawn and started, and
 * keeps no state. CommandButtonAt maps an index to an id and strip length, and CommandButtonIndex
 * searches that same mapping, so the two directions cannot disagree. The state and start lookups
 * go by command id and do not depend on the button order.
 */
#include "table/CommandButtons.h"

namespace kel {

CommandButtonInfo CommandButtonAt(std::int32_t index)
{
    CommandButtonInfo button;
    if (index < 0 || index >= kCommandButtonCount) {
        // The default is 4 frames, so it has to be cleared along with the zero id.
        button.frames = 0;
        return button;
    }
    switch (index) {
    case 19: button.id = 201; break;
    case 20: button.id = 202; break;
    case 21: button.id = 205; break;
    // Index 0 gives 169 and index 18 gives 187; the last three ids do not follow the run.
    default: button.id = 169u + static_cast<std::uint32_t>(index); break;
    }
    switch (index) {
    case 1:
    case 2: button.frames = 5; break;
    case 8:
    case 9:
    case 14: button.frames = 8; break;
    case 10: button.frames = 10; break;
    default: button.frames = 4; break;
    }
    return button;
}

std::int32_t CommandButtonIndex(std::uint32_t id)
{
    for (std::int32_t i = 0; i < kCommandButtonCount; ++i) {
        if (CommandButtonAt(i).id == id)
            return i;
    }
    return -1;
}

bool CommandButtonStates(std::uint32_t id, bool on, ButtonStateFrames& states)
{
    // Reset first, so the plain order also stands when the answer is false.
    states = ButtonStateFrames{};
    switch (id) {
    case 179:
        // While the player picks the discard of a ready hand (the own
        // hand's ready discards marked) the button stays pressed.
        if (on) {
            states = ButtonStateFrames{{3, 3, 3, 4}, {1, 1, 1, 1}};
            return true;
        }
        [[fallthrough]];
    case 170:
    case 171:
        // Idle takes frames 0 and 1, which moves hover, pressed and disabled up to 2, 3 and 4.
        states = ButtonStateFrames{{0, 2, 3, 4}, {2, 1, 1, 1}};
        return true;
    case 177:
    case 178:
        // Here the second set belongs to off, while for 183 below it belongs to on. True is
        // returned either way, with the plain order for the other setting.
        if (!on)
            states = ButtonStateFrames{{4, 5, 6, 7}, {1, 1, 1, 1}};
        return true;
    case 183:
        // The second set of four while the own seat is in trustee.
        if (on)
            states = ButtonStateFrames{{4, 5, 6, 7}, {1, 1, 1, 1}};
        return true;
    default:
        return false;
    }
}

CommandButtonStart CommandButtonStartState(std::uint32_t id, bool player)
{
    CommandButtonStart start;
    switch (id) {
    case 170:
    case 171:
    case 179:
    case 180:
    case 183:
        start.enabled = false;
        break;
    case 177:
    case 182:
    case 186:
        start.enabled = player;
        break;
    default:
        break;
    }
    // A separate switch, because some ids need both: 170 starts disabled and hidden, while 177
    // starts shown whoever watches.
    switch (id) {
    case 169:
    case 170:
    case 171:
    case 178:
    case 179:
    case 186:
    case 187:
        start.shown = false;
        break;
    default:
        break;
    }
    return start;
}

QVRect SideButtonPlace(const QVRect& watchPlace)
{
    constexpr std::int32_t kFromRight = 94;
    constexpr std::int32_t kWidth = 66;
    // A right edge of 500 gives a place from 406 to 472.
    const std::int32_t left = watchPlace.right - kFromRight;
    return QVRect{left, watchPlace.top, left + kWidth, watchPlace.bottom};
}

}  // namespace kel
