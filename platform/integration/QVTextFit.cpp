/*
 * Shortens text to a pixel width and searches text backwards. Fitting tries ever shorter prefixes
 * with the caller's measuring function. Cuts inside a double-byte character are skipped.
 */
#include "platform/integration/QVTextFit.h"

#include <algorithm>
#include <cstring>

#include "base/GbkText.h"

namespace {

constexpr std::size_t kMaxFitText = 255;

} // namespace

std::string QVFitTextWith(const char* text, int width, int margin, const QVTextWidthFn& measure)
{
    if (text == nullptr)
        return std::string();
    std::string full(text, std::min(std::strlen(text), kMaxFitText));
    if (!kel::GbkHighRunIsEven(full.c_str(), full.size()))
        full.pop_back();
    if (measure(full.c_str(), full.size()) + margin <= width)
        return full;
    const int dots = measure("...", 3);
    // The test comes before the decrement, so n runs from size - 1 down to 1 and an empty text
    // skips the loop.
    for (std::size_t n = full.size(); n-- > 1;) {
        if (!kel::GbkHighRunIsEven(full.c_str(), n))
            continue;
        if (measure(full.c_str(), n) + margin + dots <= width)
            return full.substr(0, n) + "...";
    }
    if (full.empty())
        return "...";
    return full.substr(0, kel::GbkCharBytes(full.c_str(), 0, full.size())) + "...";
}

int QVFindLast(const char* text, const char* pattern, int start)
{
    if (text == nullptr || pattern == nullptr || *text == '\0' || *pattern == '\0')
        return -1;
    const int length = static_cast<int>(std::strlen(text));
    const int plen = static_cast<int>(std::strlen(pattern));
    // A start too near the end moves back so that memcmp stays inside the text. A pattern longer
    // than the text makes pos negative, and the loop does not run.
    int pos = (start < 0 || start > length - plen) ? length - plen : start;
    for (; pos >= 0; --pos) {
        if (std::memcmp(text + pos, pattern, plen) == 0)
            return pos;
    }
    return -1;
}
