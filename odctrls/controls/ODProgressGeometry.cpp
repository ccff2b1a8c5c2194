/*
 * Turns positions, style bits and picture sizes into whole-pixel rectangles for the bar. The
 * gradient and the filled part are first measured along the bar from its start of travel, and
 * ODBarAxis::Place then maps them to coordinates, so both follow one rule for direction. The
 * marker and the grow pieces keep the picture's own size and work out their coordinates per
 * direction. ODPlaceCaption takes a filled rectangle such as ODFilledPart returns.
 */
#include "odctrls/controls/ODProgressGeometry.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;

std::int32_t Trunc(double value)
{
    return static_cast<std::int32_t>(value);
}

ODBarAxis AxisOf(std::uint32_t style)
{
    ODBarAxis axis;
    axis.vertical = (style & kODPrgVertical) != 0;
    axis.reversed = (style & kODPrgReversed) != 0;
    return axis;
}

} // namespace

kel::QVRect ODBarAxis::Place(const kel::QVRect& rect, std::int32_t from, std::int32_t to) const
{
    if (!vertical)
        return reversed ? kel::QVRect{rect.right - to, rect.top, rect.right - from, rect.bottom}
                        : kel::QVRect{rect.left + from, rect.top, rect.left + to, rect.bottom};
    return reversed ? kel::QVRect{rect.left, rect.top + from, rect.right, rect.top + to}
                    : kel::QVRect{rect.left, rect.bottom - to, rect.right, rect.bottom - from};
}

kel::QVRect ODMarkerRect(const kel::QVRect& rect, ODSize image, double f, const ODBarAxis& axis)
{
    if (!axis.vertical) {
        // The travel includes the picture, so it can slide in at one end and out at the other.
        // With a track of 100 and a picture of 20, left runs from -18, where 2 pixels still show,
        // to 102.
        const std::int32_t travel = rect.Width() + image.cx;
        const std::int32_t left = axis.reversed ? rect.left + Trunc(travel * (1.0 - f)) - image.cx - 2
                                                : rect.left + Trunc(travel * f) - image.cx + 2;
        const std::int32_t top = rect.top + (rect.Height() - image.cy) / 2;
        return kel::MakeRect(left, top, image.cx, image.cy);
    }
    const std::int32_t travel = rect.Height() + image.cy;
    const std::int32_t top = axis.reversed ? rect.top + Trunc(travel * f) - image.cy + 2
                                           : rect.top + Trunc(travel * (1.0 - f)) - image.cy - 2;
    const std::int32_t left = rect.left + (rect.Width() - image.cx) / 2;
    return kel::MakeRect(left, top, image.cx, image.cy);
}

ODGrowPieces ODGrowRects(const kel::QVRect& rect, ODSize image, double f, const ODBarAxis& axis)
{
    ODGrowPieces pieces;
    const std::int32_t cap = axis.vertical ? image.cy : image.cx;
    std::int32_t filled = Trunc((axis.Length(rect) - 2 * cap) * f);
    // A bar shorter than its two caps would give a negative middle; at zero the caps simply touch.
    if (filled < 0)
        filled = 0;
    const std::int32_t lengths[3] = {cap, filled, cap};
    if (!axis.vertical) {
        // The pieces run left to right in both directions; reversed only moves the group so that
        // it ends at the right edge. Width 100, cap 10 and filled 40 start it at 40.
        std::int32_t x = axis.reversed ? rect.right - 2 * cap - filled : rect.left;
        const std::int32_t top = rect.top + (rect.Height() - image.cy) / 2;
        for (int i = 0; i < 3; ++i) {
            pieces.piece[i] = kel::MakeRect(x, top, lengths[i], image.cy);
            x += lengths[i];
        }
        return pieces;
    }
    std::int32_t bottom = axis.reversed ? rect.top + 2 * cap + filled : rect.bottom;
    const std::int32_t left = rect.left + (rect.Width() - image.cx) / 2;
    for (int i = 0; i < 3; ++i) {
        pieces.piece[i] = kel::QVRect{left, bottom - lengths[i], left + image.cx, bottom};
        bottom -= lengths[i];
    }
    return pieces;
}

ODGradientSpan ODGradientBar(const kel::QVRect& rect, std::uint32_t style, const ODProgressRange& range,
                             std::int32_t position, std::int32_t tail, std::int32_t shift)
{
    const ODBarAxis axis = AxisOf(style);
    const std::int32_t length = axis.Length(rect);
    const std::int32_t filled = ODProgressScale(position, range, length);
    const std::int32_t start = (style & kODPrgMarquee) ? ODProgressScale(tail, range, length) : 0;
    std::int32_t spanFrom = 0;
    std::int32_t spanTo = length;
    // With length 200, start 40 and filled 100, the whole-bar gradient covers 0..200 and paints
    // 40..100; the filled-only one covers 40..100 and paints 0..60.
    if (style & kODPrgFilledGradient) {
        spanFrom = start;
        spanTo = filled;
    }
    ODGradientSpan span;
    span.direction = axis.vertical ? (axis.reversed ? 2u : 3u) : (axis.reversed ? 1u : 0u);
    span.rect = axis.Place(rect, spanFrom, spanTo);
    span.from = start - spanFrom;
    span.to = filled - spanFrom;
    // Scales the shift from range units to pixels of the span: 25 in a range of 100 over 200
    // pixels gives 50. The product is 64-bit, and a range of no width must not reach the division.
    span.phase = range.Span() == 0 ? 0
                                   : static_cast<std::int32_t>(static_cast<std::int64_t>(spanTo - spanFrom) * shift /
                                                               range.Span());
    return span;
}

kel::QVRect ODFilledPart(const kel::QVRect& rect, std::uint32_t style, const ODProgressRange& range,
                         std::int32_t tail, double f)
{
    const ODBarAxis axis = AxisOf(style);
    const std::int32_t length = axis.Length(rect);
    const std::int32_t start = (style & kODPrgMarquee) ? ODProgressScale(tail, range, length) : 0;
    return axis.Place(rect, start, Trunc(f * length));
}

ODCaptionPlace ODPlaceCaption(const kel::QVRect& rect, const kel::QVRect& filled, std::uint32_t style,
                              ODSize extent, std::int32_t angleTenths)
{
    const double a = angleTenths * kPi / 1800.0;
    const std::int32_t dx = Trunc(extent.cy * std::sin(a));
    const std::int32_t dy = Trunc(extent.cy * std::cos(a));
    // Size of the upright box around the turned text: 100 by 20 at 900 tenths becomes 20 by 100.
    const std::int32_t w = Trunc(std::fabs(extent.cx * std::cos(a)) + std::fabs(extent.cy * std::sin(a)));
    const std::int32_t h = Trunc(std::fabs(extent.cx * std::sin(a)) + std::fabs(extent.cy * std::cos(a)));

    ODCaptionPlace place;
    const bool vertical = (style & kODPrgVertical) != 0;
    // Only the direction the bar runs in is tested; text taller than a horizontal bar still fits.
    place.fits = vertical ? h <= filled.Height() : w <= filled.Width();
    const kel::QVRect box = (style & kODPrgInsideOnly) && place.fits ? filled : rect;
    // Shifts are held at twice their size because the anchor halves them. In a box 200 wide,
    // unturned text 60 wide pressed left gets -140, so the anchor lies at 30, half the text from
    // the edge. Left wins when both side bits are set.
    std::int32_t shiftX = dx;
    if (style & kODPrgCaptionLeft)
        shiftX += box.left - box.right + w;
    else if (style & kODPrgCaptionRight)
        shiftX += box.right - box.left - w;
    std::int32_t shiftY = dy;
    if (style & kODPrgCaptionTop)
        shiftY += box.top - box.bottom + h;
    else if (style & kODPrgCaptionBottom)
        shiftY += box.bottom - box.top - h;
    place.anchor.x = box.left + (box.Width() + shiftX) / 2;
    place.anchor.y = box.top + (box.Height() + shiftY) / 2;
    return place;
}
