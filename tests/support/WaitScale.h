// How much longer than on an idle machine the tests' waits give what they
// wait for: the suite runs many Wine programs at once, on machines busy
// with other work and on two cores, where start-ups, timers and painting
// lag several times behind. A wait that holds ends at once, so the room
// costs nothing then. KEL_WAIT_SCALE (a whole number, 1 without it)
// multiplies every wait; scripts/test sets it for a loaded or narrowed run.
#pragma once

#include <cstdlib>

namespace kel::test {

inline int WaitScale()
{
    const char* value = std::getenv("KEL_WAIT_SCALE");
    const int scale = value != nullptr ? std::atoi(value) : 0;
    return scale > 0 ? scale : 1;
}

} // namespace kel::test
