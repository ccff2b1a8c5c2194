// What a long session costs the process, logged after each hand: its working
// set and the GDI objects the program's own owners hold (Wine's
// GetGuiResources answers 0, so the owning handle types keep the count).
#pragma once

#include <cstdint>

namespace kel {

struct SessionFootprint {
    std::uint64_t workingSetKb = 0;  // 0 when the process could not be asked
    std::uint64_t heapInUseKb = 0;   // busy blocks of every heap of the process
    long windows = 0;                // windows of the process, children included
    long liveGdiObjects = 0;
};

SessionFootprint MeasureSessionFootprint();

// "hand N over: working set K KB, live GDI objects G, heap in use H KB,
// windows W" in the program log.
void LogHandFootprint(std::uint32_t handsOver);

} // namespace kel
