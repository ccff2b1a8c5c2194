/*
 * Computes the progress bar's figures from the arguments alone, keeping nothing between calls.
 * Differences of range values are taken in 64 bits, so bounds far apart do not overflow. The
 * displayed text is built on the display value, which takes its percentage from
 * ODProgressFraction.
 */
#include "odctrls/controls/ODProgressState.h"

#include <cstdio>
#include <cstdlib>

ODProgressRange ODProgressRange::Ordered(std::int32_t a, std::int32_t b)
{
    ODProgressRange range;
    range.lower = a < b ? a : b;
    range.upper = a < b ? b : a;
    return range;
}

std::int32_t ODProgressRange::Clamp(std::int32_t position) const
{
    return position < lower ? lower : position > upper ? upper : position;
}

double ODProgressFraction(std::int32_t position, const ODProgressRange& range)
{
    if (range.Span() == 0)
        return 0.0;
    return static_cast<double>(static_cast<std::int64_t>(position) - range.lower) / static_cast<double>(range.Span());
}

std::int32_t ODProgressScale(std::int32_t value, const ODProgressRange& range, std::int32_t length)
{
    if (range.Span() == 0)
        return 0;
    // Multiplying before dividing keeps the precision: 50 of 100 over length 7 gives 3. The value
    // is not clamped, so one outside the range lands outside the length.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(value) - range.lower) * length / range.Span());
}

ODMarqueeMove ODMarqueeStep(std::int32_t position, std::int32_t tail, const ODProgressRange& range,
                            std::int32_t length, std::int32_t value, bool relative)
{
    std::int64_t next = value;
    if (relative) {
        std::int64_t from = position;
        // The position stops at upper while the segment slides out, so its true front is tail plus
        // length. In 0..100 with length 30, position 100 and tail 85, a step of 10 counts from 115
        // and moves the tail to 95.
        if (position == range.upper && static_cast<std::int64_t>(position) - tail < length)
            from = static_cast<std::int64_t>(tail) + length;
        next = from + std::llabs(static_cast<long long>(value));
    }
    ODMarqueeMove move;
    const std::int64_t end = static_cast<std::int64_t>(range.upper) + length;
    if (next > end) {
        // The overshoot carries on from lower: 135 against an end of 130 becomes 5. A step longer
        // than the whole run is held at the end.
        next += static_cast<std::int64_t>(range.lower) - length - range.upper;
        if (next > end)
            next = end;
        move.reverse = true;
    }
    const std::int64_t start = next - length;
    move.tail = static_cast<std::int32_t>(start < range.lower ? range.lower : start);
    move.position = static_cast<std::int32_t>(next < range.lower ? range.lower : next > range.upper ? range.upper : next);
    return move;
}

double ODProgressDisplayValue(std::uint32_t mode, std::int32_t position, const ODProgressRange& range)
{
    switch (mode & kODPrgNumberMask) {
    case kODPrgPercent:
        return ODProgressFraction(position, range) * 100.0;
    case kODPrgValue:
        return position;
    default:
        return 0.0;
    }
}

std::string ODProgressDisplayText(const std::string& prefix, std::uint32_t mode, std::int32_t position,
                                  const ODProgressRange& range)
{
    std::string text = prefix;
    const std::uint32_t number = mode & kODPrgNumberMask;
    // Cut to a whole number, so 1 in a range of 200 is 0 per cent and leaves the prefix alone.
    const int figure = static_cast<int>(ODProgressDisplayValue(mode, position, range));
    if (figure <= 0 || (number != kODPrgPercent && number != kODPrgValue))
        return text;
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), number == kODPrgPercent ? "%d%%" : "%d", figure);
    if (!text.empty())
        text += " : ";
    return text + buffer;
}
