/*
 * Splits a score change into digits and animates them. For sets the scale and the targets, Step is
 * then called repeatedly until it returns false, and FirstDrawn tells where the visible number
 * begins. Step takes its limit from the caller, and DigitRollLimit turns a theme value into a
 * usable one.
 */
#include "windows/ScoreDigits.h"

#include <cstdlib>

ScoreDigits ScoreDigits::For(std::int32_t change)
{
    ScoreDigits d;
    d.change = change;
    // Widened to 64 bits because the lowest 32-bit value has no positive counterpart.
    const std::int64_t v = change;
    std::int64_t magnitude = v < 0 ? -v : v;
    // The scaling keeps the magnitude within the five shown digits and drops the remainder:
    // 1,234,567 becomes scale 1 and 123, stored as 1, 2, 3 in the last three places.
    if (v > 999999999 || v < -999999999) {
        d.scale = 2;
        magnitude /= 100000000;
    } else if (v > 99999 || v < -99999) {
        d.scale = 1;
        magnitude /= 10000;
    }
    for (std::int32_t i = kDigits - 1; i >= 0; --i) {
        d.target[i] = std::int32_t(magnitude % 10);
        magnitude /= 10;
    }
    return d;
}

bool ScoreDigits::Step(std::int32_t limit)
{
    if (change > 0)
        sign = 1;
    else if (change < 0)
        sign = -1;
    for (std::int32_t i = 0; i < kDigits; ++i) {
        const std::int32_t t = target[i];
        // A zero target needs no roll, since its rolling digit already starts at 0.
        if (t < 1)
            continue;
        std::int32_t& r = rolling[i];
        // Values from 10 up are rolling cells. A target of 3 runs 10, 11, 12, 13 and then 3; with
        // limit 18 a target of 9 runs 10 to 17 and then settles, as the limit itself is never
        // kept.
        if (r == 0) {
            r = 10;
        } else if (r >= 10 && r - 10 < t) {
            ++r;
            if (r >= limit)
                r = t;
        } else {
            r = t;
        }
    }
    return Moving();
}

bool ScoreDigits::Moving() const
{
    for (std::int32_t i = 0; i < kDigits; ++i)
        if (rolling[i] != target[i])
            return true;
    return false;
}

std::int32_t ScoreDigits::FirstDrawn() const
{
    // The last place is left out of the search, so a change of 0 still draws one digit.
    for (std::int32_t i = kDigits - kShown; i < kDigits - 1; ++i)
        if (target[i] != 0)
            return i;
    return kDigits - 1;
}

std::int32_t DigitRollLimit(std::int32_t themeValue)
{
    return themeValue > 10 && themeValue <= 64 ? themeValue : ScoreDigits::kDefaultLimit;
}
