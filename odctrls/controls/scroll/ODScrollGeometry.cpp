/*
 * Works out scroll bar geometry as plain rectangles, without drawing. ODLayoutScrollBar splits the
 * client area into arrows, track and thumb, and ODScrollHitTest looks a point up in that result,
 * so both need the same orientation. ODBuildScrollSkinTables gives the matching source pieces in a
 * skin image; ODSkinBand supplies the band index into them, and ODSliceThumb cuts the thumb into
 * parts for its three pictures.
 */
#include "odctrls/controls/scroll/ODScrollGeometry.h"

#include <algorithm>

namespace {

// Length-axis accessors, so one body of code serves both orientations.
std::int32_t& Near(kel::QVRect& r, bool horizontal) { return horizontal ? r.left : r.top; }
std::int32_t& Far(kel::QVRect& r, bool horizontal) { return horizontal ? r.right : r.bottom; }

} // namespace

ODScrollLayout ODLayoutScrollBar(const kel::QVRect& client, const ODScrollMetrics& m, double ratio)
{
    const bool h = m.horizontal;
    const std::int32_t a = m.arrowSize;
    kel::QVRect c = client;
    const std::int32_t nearEdge = Near(c, h);
    const std::int32_t farEdge = Far(c, h);
    const std::int32_t length = farEdge - nearEdge;

    ODScrollLayout out;
    out.firstArrow = client;
    Far(out.firstArrow, h) = nearEdge + a;
    out.secondArrow = client;
    Near(out.secondArrow, h) = farEdge - a;
    out.track = client;
    Near(out.track, h) = nearEdge + a;
    Far(out.track, h) = farEdge - a;

    // Length 200 with arrows of 18 leaves a track of 164; 9 percent of it is 14.76, cut to 14,
    // which leaves 150 free. A ratio of 0.5 then starts the thumb 18 + 75 = 93 past the near edge.
    const std::int32_t trackLength = length - 2 * a;
    std::int32_t thumb = 0;
    if (m.thumbMode == 1)
        thumb = m.thumbValue;
    else if (m.thumbMode == 2)
        thumb = static_cast<std::int32_t>(trackLength * m.thumbValue * 0.01);
    else
        thumb = m.systemThumb;
    // The minimum applies in each mode and may exceed the track; the free length is then 0 and the
    // thumb stays at the track's start.
    thumb = std::max(thumb, m.minThumb);
    out.thumbLength = thumb;
    out.freeLength = std::max(0, trackLength - thumb);

    const double share = std::clamp(ratio, 0.0, 1.0);
    const std::int32_t start = nearEdge + a + static_cast<std::int32_t>(out.freeLength * share);
    out.thumb = client;
    Near(out.thumb, h) = start;
    Far(out.thumb, h) = start + thumb;

    out.trackBefore = out.track;
    Far(out.trackBefore, h) = Near(out.thumb, h);
    out.trackAfter = out.track;
    Near(out.trackAfter, h) = Far(out.thumb, h);
    return out;
}

std::int32_t ODScrollHitTest(const ODScrollLayout& layout, bool horizontal, std::int32_t x, std::int32_t y)
{
    if (layout.firstArrow.Contains(x, y))
        return horizontal ? ODSBHit::kLeftArrow : ODSBHit::kUpArrow;
    if (layout.secondArrow.Contains(x, y))
        return horizontal ? ODSBHit::kRightArrow : ODSBHit::kDownArrow;
    // Tested before the track, whose rectangle also covers the thumb; a later hit on the track is
    // therefore before or after it.
    if (layout.thumb.Contains(x, y))
        return ODSBHit::kThumb;
    if (layout.track.Contains(x, y)) {
        const std::int32_t along = horizontal ? x : y;
        const std::int32_t thumbNear = horizontal ? layout.thumb.left : layout.thumb.top;
        if (along >= thumbNear)
            return horizontal ? ODSBHit::kTrackRight : ODSBHit::kTrackBelow;
        return horizontal ? ODSBHit::kTrackLeft : ODSBHit::kTrackAbove;
    }
    return ODSBHit::kNone;
}

// Vertical pieces fill four columns of width c from x 0; horizontal ones fill four columns of
// width a from 4 * c. The three state bands lie below each other, d or b apart.
ODScrollSkinTables ODBuildScrollSkinTables(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    ODScrollSkinTables t;
    const std::int32_t h = a / 2;
    const std::int32_t v = d / 2;
    for (std::int32_t band = 0; band < 3; ++band) {
        auto& vert = t.pieces[0][band];
        const std::int32_t vy = band * d;
        vert[0] = {0, vy, c, d};
        vert[1] = {c, vy, c, d};
        vert[2] = {3 * c, vy, c, 1};
        vert[3] = vert[2];
        vert[4] = {};
        // The body and the tail begin at the same row: with d 17, v is 8, the head is rows 0 to 7,
        // the body row 8 and the tail rows 8 to 15.
        vert[5] = {2 * c, vy, c, v};
        vert[6] = {2 * c, vy + v, c, 1};
        vert[7] = {2 * c, vy + v, c, v};

        auto& horz = t.pieces[1][band];
        const std::int32_t hy = band * b;
        const std::int32_t hx = 4 * c;
        horz[0] = {hx, hy, a, b};
        horz[1] = {hx + a, hy, a, b};
        horz[2] = {hx + 3 * a, hy, 1, b};
        horz[3] = horz[2];
        horz[4] = {};
        horz[5] = {hx + 2 * a, hy, h, b};
        horz[6] = {hx + 2 * a + h, hy, 1, b};
        horz[7] = {hx + 2 * a + h, hy, h, b};
    }
    t.grip = {4 * c + 4 * a, 0, c, b};
    t.gripRight = {4 * c + 4 * a, b, c, b};
    t.halfA = (a + 1) / 2;
    t.halfC = (c + 1) / 2;
    t.halfB = (b + 1) / 2;
    t.halfD = (d + 1) / 2;
    return t;
}

std::int32_t ODSkinBand(std::uint32_t state)
{
    if (state & 1u)
        return 2;
    if (state & 2u)
        return 1;
    return 0;
}

ODThumbSlices ODSliceThumb(const kel::QVRect& thumb, bool horizontal, std::int32_t capLength)
{
    kel::QVRect t = thumb;
    const std::int32_t nearEdge = Near(t, horizontal);
    const std::int32_t farEdge = Far(t, horizontal);
    const std::int32_t length = std::max(0, farEdge - nearEdge);
    // A thumb shorter than its two caps gives each cap half of it.
    const std::int32_t cap = std::clamp(capLength, 0, length / 2 + length % 2);
    ODThumbSlices s{thumb, thumb, thumb};
    Far(s.head, horizontal) = nearEdge + cap;
    // The max keeps the tail from overlapping the head: length 7 with capLength 8 gives a cap of
    // 4, so the head takes 4, the tail 3 and the body 0.
    Near(s.tail, horizontal) = std::max(nearEdge + cap, farEdge - cap);
    Near(s.body, horizontal) = nearEdge + cap;
    Far(s.body, horizontal) = Near(s.tail, horizontal);
    return s;
}
