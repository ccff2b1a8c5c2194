/*
 * Turns a list's column widths and the order of its shown columns into one line of text and back.
 * Format writes both counts in brackets, then the widths, then the shown indexes; Parse accepts
 * that form strictly and returns either a complete state or nothing, so a caller never gets a
 * half-read one.
 */
#include "odctrls/listctrl/ODColumnState.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Reads the decimal number that starts exactly at pos and the character
// after it, which must be follow[0] (or the end of the text when follow is
// empty).
bool ReadNumber(const std::string& text, std::size_t& pos, const char* follow, std::int32_t& value)
{
    if (pos >= text.size()) {
        return false;
    }
    // strtol would skip leading spaces and accept a plus sign, so the first character is checked
    // beforehand.
    const char first = text[pos];
    if (!(first == '-' || (first >= '0' && first <= '9'))) {
        return false;
    }
    const char* begin = text.c_str() + pos;
    char* stop = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long v = std::strtol(begin, &stop, 10);
    if (stop == begin || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    const char next = *stop;
    // An empty follow set means the number must end the text.
    const bool ok = follow[0] == '\0' ? next == '\0' : (next != '\0' && next == follow[0]);
    if (!ok) {
        return false;
    }
    value = static_cast<std::int32_t>(v);
    // Moves past the follow character but stays on the terminator, so after the last number pos
    // equals the text's size.
    pos = static_cast<std::size_t>(stop - text.c_str()) + (next == '\0' ? 0 : 1);
    return true;
}

}  // namespace

// Widths 80, 120, 60 with columns 2 and 0 shown give \"(3,2) 80 120 60 2 0\".
std::string ODColumnState::Format() const
{
    std::string text = "(" + std::to_string(widths.size()) + "," + std::to_string(shown.size()) + ")";
    for (const std::int32_t w : widths) {
        text += " " + std::to_string(w);
    }
    for (const std::int32_t c : shown) {
        text += " " + std::to_string(c);
    }
    return text;
}

std::optional<ODColumnState> ODColumnState::Parse(const std::string& text, std::int32_t definedColumns)
{
    if (text.size() < 2 || text[0] != '(' || definedColumns <= 0) {
        return std::nullopt;
    }
    std::size_t pos = 1;
    std::int32_t defined = 0;
    std::int32_t shownCount = 0;
    if (!ReadNumber(text, pos, ",", defined) || !ReadNumber(text, pos, ")", shownCount)) {
        return std::nullopt;
    }
    // A state saved for a different number of columns is refused, as is one that shows no column.
    if (defined != definedColumns || shownCount <= 0 || shownCount > defined) {
        return std::nullopt;
    }
    const std::int32_t total = defined + shownCount;
    if (pos >= text.size() || text[pos] != ' ') {
        return std::nullopt;
    }
    ++pos;
    ODColumnState state;
    std::vector<bool> used(static_cast<std::size_t>(defined), false);
    // The first numbers, as many as there are defined columns, are widths; the rest are shown
    // indexes. In the example above total is 5 and i = 3 reads the first index.
    for (std::int32_t i = 0; i < total; ++i) {
        std::int32_t v = 0;
        const char* follow = i + 1 < total ? " " : "";
        if (!ReadNumber(text, pos, follow, v)) {
            return std::nullopt;
        }
        if (i < defined) {
            if (v < 0) {
                return std::nullopt;
            }
            state.widths.push_back(v);
        } else {
            // An index must name a defined column and may appear once, so \"2 2\" in place of \"2
            // 0\" is refused.
            if (v < 0 || v >= defined || used[static_cast<std::size_t>(v)]) {
                return std::nullopt;
            }
            used[static_cast<std::size_t>(v)] = true;
            state.shown.push_back(v);
        }
    }
    // Catches a text with a zero character inside it, where ReadNumber sees the end too early.
    if (pos != text.size()) {
        return std::nullopt;
    }
    return state;
}
