/*
 * Pairs menu positions with existing records in one pass over the items, then lists the records
 * left over.
 */
#include "odctrls/menu/BCMenuSync.h"

BCMenuSyncPlan BCPlanSynchronize(const std::vector<std::uintptr_t>& recordIds,
                                 const std::vector<std::uintptr_t>& itemIds)
{
    BCMenuSyncPlan plan;
    // Separators share the id 0, so a record must be marked once taken. Records {5, 0, 0} against
    // items {0, 5, 0, 7} give nTaken {1, 0, 2, -1} and free nothing.
    std::vector<bool> used(recordIds.size(), false);
    for (const std::uintptr_t id : itemIds) {
        int taken = -1;
        for (std::size_t r = 0; r < recordIds.size(); ++r) {
            if (!used[r] && recordIds[r] == id) {
                used[r] = true;
                taken = static_cast<int>(r);
                break;
            }
        }
        plan.nTaken.push_back(taken);
    }
    for (std::size_t r = 0; r < recordIds.size(); ++r)
        if (!used[r]) plan.nFreed.push_back(static_cast<int>(r));
    return plan;
}
