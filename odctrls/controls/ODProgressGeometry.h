// Where the progress bar paints: the marker picture that slides along the
// track, the three pieces of the grow picture, the span of the gradient,
// and the anchor of the caption. Bars run left to right, or right to left
// reversed; vertical bars run bottom to top, or top to bottom reversed.
#pragma once

#include <cstdint>

#include "odctrls/controls/ODProgressState.h"
#include "odctrls/paint/ODSize.h"
#include "odctrls/paint/ODTileLayout.h"
#include "base/QVRect.h"

struct ODBarAxis
{
    bool vertical = false;
    bool reversed = false;

    std::int32_t Length(const kel::QVRect& rect) const { return vertical ? rect.Height() : rect.Width(); }
    // The part [from, to) of the bar counted from its start of travel, across
    // the whole bar.
    kel::QVRect Place(const kel::QVRect& rect, std::int32_t from, std::int32_t to) const;
};

// The marker picture of the given size at fraction f of the track.
kel::QVRect ODMarkerRect(const kel::QVRect& rect, ODSize image, double f, const ODBarAxis& axis);

struct ODGrowPieces
{
    kel::QVRect piece[3]; // start cap (state 0), middle (state 1), end cap (state 2)
};

// The grow picture at fraction f: the caps are the picture's length, the
// middle what the fraction fills between them.
ODGrowPieces ODGrowRects(const kel::QVRect& rect, ODSize image, double f, const ODBarAxis& axis);

struct ODGradientSpan
{
    kel::QVRect rect;           // where the gradient is painted
    std::uint32_t direction = 0; // the gradient's direction (first colour at 0 left, 1 right, 2 top, 3 bottom)
    std::int32_t from = 0;       // the painted part, counted from the first colour
    std::int32_t to = 0;
    std::int32_t phase = 0;
};

// The gradient bar: filled up to the position, from the marquee's tail in
// marquee style; spread over the whole bar or only over the filled part.
ODGradientSpan ODGradientBar(const kel::QVRect& rect, std::uint32_t style, const ODProgressRange& range,
                             std::int32_t position, std::int32_t tail, std::int32_t shift);

// The filled part of the bar the caption may sit in: from the marquee's
// tail (in marquee style) to the fraction f of the length.
kel::QVRect ODFilledPart(const kel::QVRect& rect, std::uint32_t style, const ODProgressRange& range,
                         std::int32_t tail, double f);

struct ODCaptionPlace
{
    ODPoint anchor;    // the bottom centre of the text
    bool fits = false; // the turned text fits in the filled part
};

// The anchor of a caption of the given extent turned by angleTenths tenths
// of a degree: centred, or pressed to the sides the style names, in the
// filled part when the style keeps it inside and it fits there, else in the
// whole bar.
ODCaptionPlace ODPlaceCaption(const kel::QVRect& rect, const kel::QVRect& filled, std::uint32_t style,
                              ODSize extent, std::int32_t angleTenths);
