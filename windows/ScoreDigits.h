// A seat's score change as the result window shows it: a scale (units,
// ten-thousands or hundred-millions), a sign and eight digits that roll up
// through the strip's blur cells before they settle on their targets.
#pragma once

#include <cstdint>

struct ScoreDigits {
    static constexpr std::int32_t kDigits = 8;
    static constexpr std::int32_t kShown = 5;       // the last five are drawn
    static constexpr std::int32_t kDefaultLimit = 18;

    std::int32_t change = 0;
    std::int32_t scale = 0;   // 0, 1 (x 10,000) or 2 (x 100,000,000)
    std::int32_t sign = 0;    // set while rolling: +1, -1, or 0 for no change
    std::int32_t target[kDigits] = {};
    std::int32_t rolling[kDigits] = {};

    // Splits the change; the rolling digits start at 0 and the sign at 0.
    static ScoreDigits For(std::int32_t change);
    // One roll step with the strip's cell count as the limit; true while a
    // digit is still moving afterwards.
    bool Step(std::int32_t limit);
    bool Moving() const;
    // The first of the shown digits that is drawn: the change's leading
    // zeros in its unit stay blank, so 8 reads "8" and 0 reads "0".
    std::int32_t FirstDrawn() const;
};

// The strip's cell count from the theme: values that leave no room for the
// ten digits and a blur cell fall back to the default.
std::int32_t DigitRollLimit(std::int32_t themeValue);
