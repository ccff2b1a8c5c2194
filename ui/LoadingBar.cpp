/*
 * Clamps the percentage and turns it into three fills of equal length; 50 gives 100 pixels.
 */
#include "ui/LoadingBar.h"

std::vector<LoadingBand> LoadingBarBands(int percent)
{
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    const std::int32_t length = percent * 200 / 100;
    if (length <= 0)
        return {};
    // Each band lies inside the one before, so drawing them in another order would hide the inner
    // ones.
    return {
        {6, 75, length, 5, 0x019EFFu},
        {6, 76, length, 3, 0x01DEFFu},
        {6, 77, length, 1, 0x00FFFEu},
    };
}
