// How the wait dialog's progress bar loops on each tick: mode 0 climbs and
// starts again at the bottom, mode 1 falls and starts again at the top, any
// other mode runs back and forth between the bounds.
#pragma once

#include <cstdint>

struct ODWaitProgressTick
{
    std::int32_t nPosition = 0; // where the bar moves before it steps
    std::int32_t nStep = 1;     // the step it then takes
};

// The step a bar starts with in this mode.
std::int32_t ODWaitProgressFirstStep(std::int32_t mode);

// One tick from (position, step) in the range lower..upper; the caller sets
// the position and the step and steps the bar once.
ODWaitProgressTick ODWaitProgressTurn(std::int32_t mode, std::int32_t lower, std::int32_t upper,
                                      std::int32_t position, std::int32_t step);
