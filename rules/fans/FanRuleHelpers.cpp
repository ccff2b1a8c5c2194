#include "rules/fans/FanRuleHelpers.h"

namespace FanRuleHelpers {

const HandRecord& HandOrEmpty(const HandRecord* pHand)
{
    static const HandRecord kEmpty{};
    return pHand ? *pHand : kEmpty;
}

void ClearFans(std::uint8_t* countable, std::initializer_list<std::int32_t> ids)
{
    for (const std::int32_t id : ids) {
        if (id >= 0 && id < kFanCountSlots)
            countable[id] = 0;
    }
}

bool OnlyKinds(const CFanStats& stats, std::initializer_list<std::int32_t> allowed)
{
    for (std::int32_t k = 0; k < TileCode::kPlayingKinds; ++k) {
        if (stats.Kind(k) == 0)
            continue;
        bool ok = false;
        for (const std::int32_t a : allowed)
            ok = ok || a == k;
        if (!ok)
            return false;
    }
    return true;
}

bool NoFacesNorHonours(const CFanStats& stats, std::initializer_list<std::int32_t> faces)
{
    for (std::int32_t s = 0; s < CFanStats::kNumberSuits; ++s) {
        for (const std::int32_t f : faces) {
            if (stats.Kind(s, f - 1) > 0)
                return false;
        }
    }
    return stats.HonourTiles() == 0;
}

}  // namespace FanRuleHelpers
