// The progress bar's numbers apart from any device: its style bits, the
// range and the position kept inside it, the marquee that moves a segment
// to the end and back, and the figure and text it shows.
#pragma once

#include <cstdint>
#include <string>

// Progress style bits.
enum : std::uint32_t
{
    kODPrgVertical = 0x4,
    kODPrgCaptionLeft = 0x10,
    kODPrgCaptionRight = 0x20,
    kODPrgCaptionTop = 0x40,
    kODPrgCaptionBottom = 0x80,
    kODPrgPercent = 0x100,
    kODPrgValue = 0x200,
    kODPrgNumberMask = 0x300,
    kODPrgInsideOnly = 0x1000,    // the caption only inside the filled part, when it fits
    kODPrgFilledGradient = 0x2000, // the gradient spans the filled part only
    kODPrgReversed = 0x4000,       // fills from the right, or from the top
    kODPrgMarquee = 0x8000
};

struct ODProgressRange
{
    std::int32_t lower = 0;
    std::int32_t upper = 100;

    // The bounds in order, the smaller one lower.
    static ODProgressRange Ordered(std::int32_t a, std::int32_t b);
    std::int32_t Clamp(std::int32_t position) const;
    // upper - lower, wide enough for any two bounds.
    std::int64_t Span() const { return static_cast<std::int64_t>(upper) - lower; }
};

// Where the position lies in the range, 0.0 to 1.0; 0.0 for a range of no
// width.
double ODProgressFraction(std::int32_t position, const ODProgressRange& range);

// A value of the range scaled to a length: (value - lower) x length / span,
// truncated; 0 for a range of no width.
std::int32_t ODProgressScale(std::int32_t value, const ODProgressRange& range, std::int32_t length);

struct ODMarqueeMove
{
    std::int32_t position = 0; // kept inside the range
    std::int32_t tail = 0;
    bool reverse = false; // the bar turns round: the reversed bit flips
};

// One marquee move: relative moves go forward by the magnitude of the
// delta (a segment pressed against the end first grows back to its full
// length), absolute moves go to the value; past the end plus the length the
// segment starts again from the beginning and the bar turns round.
ODMarqueeMove ODMarqueeStep(std::int32_t position, std::int32_t tail, const ODProgressRange& range,
                            std::int32_t length, std::int32_t value, bool relative);

// The figure of a number mode (kODPrgPercent: per cent of the range,
// kODPrgValue: the position; both or neither: 0).
double ODProgressDisplayValue(std::uint32_t mode, std::int32_t position, const ODProgressRange& range);

// The prefix, then the figure as "%d%%" or "%d" when it is above 0, with
// " : " between a prefix and a figure.
std::string ODProgressDisplayText(const std::string& prefix, std::uint32_t mode, std::int32_t position,
                                  const ODProgressRange& range);
