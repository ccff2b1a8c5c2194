/*
 * Builds the tip window's caption and limits its size, without any state.
 */
#include "ui/TipPageRules.h"

#include <algorithm>

namespace kel {

std::string TipCaption(const std::string& current, const std::string& title)
{
    if (title.empty())
        return current;
    return std::string(kTipCaption) + " - " + title;
}

int ClampTipExtent(long requested, int fallback, int screen)
{
    constexpr int kSmallest = 120;
    if (requested <= 0)
        requested = fallback;
    // std::clamp needs an upper limit no lower than kSmallest, so a screen of 100 still yields
    // 120.
    const long largest = std::max(kSmallest, screen);
    return static_cast<int>(std::clamp<long>(requested, kSmallest, largest));
}

} // namespace kel
