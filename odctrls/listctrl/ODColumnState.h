// The column layout as kept in the application profile:
// "(defined,shown)" then " width" per defined column, then " column" per
// shown column in display order, e.g. "(3,2) 120 80 60 2 0".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ODColumnState {
    std::vector<std::int32_t> widths;  // per defined column, column order
    std::vector<std::int32_t> shown;   // column index per display position

    std::string Format() const;
    // Reads a stored layout for a list with definedColumns columns. Refuses
    // (nullopt) a string whose counts do not match, that shows no column,
    // that is cut short or carries anything else, whose widths are
    // negative, or whose shown columns are out of range or repeated.
    static std::optional<ODColumnState> Parse(const std::string& text, std::int32_t definedColumns);
};
