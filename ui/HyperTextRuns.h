// A link-bearing text cut into the runs a hyperlink control draws: plain
// characters (one byte, or a double-byte pair), line breaks, and links
// with their target, either tagged (<A href="...">text</a>) or bare web
// addresses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kel {

struct HyperRun {
    enum Kind { Text, NewLine, Link } kind = Text;
    std::string text;    // what is drawn
    std::string target;  // links: the address opened (at most 255 bytes)
};

std::vector<HyperRun> SplitHyperText(const std::string& text);

struct HyperSize {
    int width = 0;
    int height = 0;
};

// Where a drawn run goes: the index of its run, and its box.
struct HyperPlace {
    std::size_t run = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct HyperFlow {
    std::vector<HyperPlace> places;  // the text and link runs, in order
    int width = 0;   // the widest line
    int height = 0;  // the last line's top + line height + 2
};

// Lays the runs out line by line from (0, 0): a break starts a new line
// (line height + 2 lower); a run that would pass `width` starts a new line
// first (its own height + 2 lower) unless it opens its line. A `width` of
// 0 or less never wraps. `measure` gives a run's drawn size.
HyperFlow FlowHyperText(const std::vector<HyperRun>& runs, int width, int lineHeight,
                        const std::function<HyperSize(const std::string&)>& measure);

} // namespace kel
