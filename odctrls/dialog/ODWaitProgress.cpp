/*
 * Keeps no state of its own: modes 0 and 1 move the position and leave the step, while the other
 * modes turn the step and leave the position.
 */
#include "odctrls/dialog/ODWaitProgress.h"

std::int32_t ODWaitProgressFirstStep(std::int32_t mode) { return mode == 1 ? -1 : 1; }

ODWaitProgressTick ODWaitProgressTurn(std::int32_t mode, std::int32_t lower, std::int32_t upper,
                                      std::int32_t position, std::int32_t step)
{
    ODWaitProgressTick tick{position, step};
    if (mode == 0) {
        // In 0..100, a position of 100 comes back as 0.
        if (position >= upper) tick.nPosition = lower;
    } else if (mode == 1) {
        if (position <= lower) tick.nPosition = upper;
    } else if (position >= upper) {
        tick.nStep = -1;
    } else if (position <= lower) {
        tick.nStep = 1;
    }
    return tick;
}
