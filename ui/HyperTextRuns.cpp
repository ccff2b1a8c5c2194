/*
 * Cuts a text into runs in one pass from left to right, then gives each drawn run a box.
 * SplitHyperText tries its cases in a fixed order and moves past at least one byte each time, so
 * it ends on malformed tags too. FlowHyperText refers back to the runs by index, so the run list
 * must stay unchanged while its places are in use.
 */
#include "ui/HyperTextRuns.h"

#include <algorithm>
#include <cctype>

#include "base/GbkText.h"

namespace kel {

namespace {

constexpr std::size_t kMaxTarget = 255;

// False when the text ends before the prefix does, so callers need no length check.
bool StartsWithNoCase(const std::string& s, std::size_t at, const char* prefix)
{
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (at + i >= s.size())
            return false;
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool EndsAddress(char c)
{
    return c == '"' || c == ' ' || c == ',' || c == ')' || static_cast<unsigned char>(c) >= 0x80;
}

std::size_t AddressEnd(const std::string& s, std::size_t at)
{
    while (at < s.size() && !EndsAddress(s[at]))
        ++at;
    return at;
}

std::size_t FindNoCase(const std::string& s, std::size_t from, const char* what)
{
    for (std::size_t i = from; i < s.size(); ++i)
        if (StartsWithNoCase(s, i, what))
            return i;
    return std::string::npos;
}

} // namespace

std::vector<HyperRun> SplitHyperText(const std::string& s)
{
    std::vector<HyperRun> runs;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\r' || c == '\n') {
            const char pair = c == '\r' ? '\n' : '\r';
            // "\r\n" and "\n\r" make one break, while "\n\n" makes two.
            i += i + 1 < s.size() && s[i + 1] == pair ? 2 : 1;
            runs.push_back({HyperRun::NewLine, {}, {}});
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            i += 2;
            runs.push_back({HyperRun::NewLine, {}, {}});
        } else if (kel::GbkCharBytes(s.data(), i, s.size()) == 2) {
            // Both bytes are taken together, because the second byte of a GBK pair can be a
            // backslash or a letter and must not be read as the start of a break or tag.
            runs.push_back({HyperRun::Text, s.substr(i, 2), {}});
            i += 2;
        } else if (StartsWithNoCase(s, i, "</a>")) {
            // Draws nothing. It consumes the end tag at which the link case below stops, and drops
            // a stray one.
            i += 4;
        } else if (StartsWithNoCase(s, i, "<A href=\"www.") || StartsWithNoCase(s, i, "<A href=\"http://")) {
            // Nine is the length of the tag up to and including the opening quote. With a
            // seven-byte address and the text "go", start is 9, end 16, textStart 18 and close 20.
            const std::size_t start = i + 9;
            const std::size_t end = AddressEnd(s, start);
            HyperRun link{HyperRun::Link, {}, s.substr(start, std::min(end - start, kMaxTarget))};
            // The link text follows the tag's ">"; an address cut short by a
            // blank or comma inside the quotes must not leave the rest of the
            // tag on show.
            const std::size_t gt = s.find('>', end);
            // With no ">" the text starts two bytes past the address, held to the end of the
            // string because substr throws beyond it.
            const std::size_t textStart = gt == std::string::npos ? std::min(end + 2, s.size()) : gt + 1;
            std::size_t close = FindNoCase(s, textStart, "</a>");
            // A link that is never closed takes the rest of the text.
            if (close == std::string::npos)
                close = s.size();
            // Taken unparsed, so line breaks inside a link stay in its one run.
            link.text = s.substr(textStart, close - textStart);
            runs.push_back(link);
            i = close;
        } else if (StartsWithNoCase(s, i, "www.") || StartsWithNoCase(s, i, "http://")) {
            std::size_t stop = i;
            while (stop < s.size() && s[stop] != ' ' && s[stop] != ',' && s[stop] != ')' &&
                   static_cast<unsigned char>(s[stop]) < 0x80)
                ++stop;
            // The cap applies to the target alone; the whole address is still drawn.
            HyperRun link{HyperRun::Link, s.substr(i, stop - i), s.substr(i, std::min(stop - i, kMaxTarget))};
            runs.push_back(link);
            i = stop;
        } else {
            runs.push_back({HyperRun::Text, std::string(1, c), {}});
            ++i;
        }
    }
    return runs;
}

HyperFlow FlowHyperText(const std::vector<HyperRun>& runs, int width, int lineHeight,
                        const std::function<HyperSize(const std::string&)>& measure)
{
    HyperFlow flow;
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].kind == HyperRun::NewLine) {
            x = 0;
            y += lineHeight + 2;
            // Breaks get no place, so positions in `places` and `runs` differ and each place
            // stores its run's index.
            continue;
        }
        const HyperSize size = measure(runs[i].text);
        // With width 50 and runs of 20 x 12, the third would end at 60 and goes to x 0, y 14. The
        // x > 0 test keeps an overwide run from leaving an empty line above it.
        if (width > 0 && x > 0 && x + size.width > width) {
            x = 0;
            y += size.height + 2;
        }
        flow.places.push_back({i, x, y, size.width, size.height});
        x += size.width;
        flow.width = std::max(flow.width, x);
    }
    flow.height = y + lineHeight + 2;
    return flow;
}

} // namespace kel
