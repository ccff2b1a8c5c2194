// A link-bearing text cut into the runs a hyperlink control draws: plain
// characters (one byte, or a double-byte pair), line breaks, and links
// with their target, either tagged (<A href="...">text</a>) or bare web
// addresses.
#pragma once

#include <string>
#include <vector>

namespace kel {

struct HyperRun {
    enum Kind { Text, NewLine, Link } kind = Text;
    std::string text;    // what is drawn
    std::string target;  // links: the address opened (at most 255 bytes)
};

std::vector<HyperRun> SplitHyperText(const std::string& text);

} // namespace kel
