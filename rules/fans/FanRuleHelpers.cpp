/*
 * Zeroes the countable byte of each listed fan and skips ids outside the array.
 */
#include "rules/fans/FanRuleHelpers.h"

namespace FanRuleHelpers {

void ClearFans(std::uint8_t* countable, std::initializer_list<std::int32_t> ids)
{
    for (const std::int32_t id : ids) {
        if (id >= 0 && id < kFanCountSlots)
            countable[id] = 0;
    }
}

}  // namespace FanRuleHelpers
