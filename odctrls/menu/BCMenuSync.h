// How the icon menu's records follow the Windows menu's current items:
// each position takes the first record with its id (a popup's handle, 0
// for a separator, else the command id) that no earlier position took, or
// a new record; the records nobody took are freed.
#pragma once

#include <cstdint>
#include <vector>

struct BCMenuSyncPlan
{
    // Per position: the record it keeps, or -1 for a new one.
    std::vector<int> nTaken;
    // Records no position took.
    std::vector<int> nFreed;
};

BCMenuSyncPlan BCPlanSynchronize(const std::vector<std::uintptr_t>& recordIds,
                                 const std::vector<std::uintptr_t>& itemIds);
