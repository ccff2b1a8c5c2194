/*
 * Turns table slots into screen orientations, then orientation plus table layout into pixel
 * positions for tiles, melds, discards, flowers and wall stacks. The orientation picks both the
 * layout anchor and the tile image whose width, height and step set the spacing, so each position
 * method switches over the same four cases. The position methods return false for an index they
 * reject. The free functions hold related table rules: drawing order, state icon, suggested
 * discard and the wall's push and shuffle frames.
 */
#include "table/SeatGeometry.h"

#include <algorithm>

#include "rules/TileCode.h"

std::int32_t SeatOrientation(std::int32_t playerCount, std::int32_t slot, std::int32_t ownSlot)
{
    if (slot == ownSlot)
        return 3;
    switch (playerCount) {
    case 2:
        return 1;
    case 3:
        // With three players the top stays empty: the slot after the own one sits right (2), the
        // one after that left (0).
        return (((slot - ownSlot + 2) % 3) + 3) % 3 == 1 ? 0 : 2;
    default:
        // Own slot 0 puts slot 1 right (2), slot 2 at the top (1) and slot 3 left (0). Adding 4
        // before the second modulo keeps a negative remainder in range.
        return (((ownSlot - slot + 3) % 4) + 4) % 4;
    }
}

// The layout is kept by reference and must outlive this object. Masking with 3 keeps the
// orientation a valid index into the layout's four-entry groups.
CSeatGeometry::CSeatGeometry(const TableLayout& layout, std::int32_t orientation, std::int32_t largestHand)
    : m_Layout(layout), m_nOrient(orientation & 3), m_nLargest(largestHand)
{
}

bool CSeatGeometry::GetTileRect(std::int32_t slot, std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
    if (slot < 0 || slot >= m_nLargest)
        return false;
    const TablePoint p = m_Layout.handFirst[m_nOrient];
    const TileImageEntry& e = m_Layout.images[StandingImage()];
    // Counts places from the anchor, where the highest slot lies. With 14 slots, slot 13 sits on
    // the anchor and slot 0 is 13 places away.
    const std::int32_t along = m_nLargest - slot - 1;
    switch (m_nOrient) {
    case 0: x = p.x; y = p.y + along * e.step; break;
    case 1: x = p.x - along * e.width; y = p.y; break;
    case 2: x = p.x; y = p.y - along * e.step; break;
    default: x = p.x + along * e.width; y = p.y; break;
    }
    // Slot 0 stands 5 px further along the row, which sets the drawn tile apart from the others.
    if (slot == 0) {
        switch (m_nOrient) {
        case 0: y += 5; break;
        case 1: x -= 5; break;
        case 2: y -= 5; break;
        default: x += 5; break;
        }
    }
    return true;
}

bool CSeatGeometry::GetMeldRect(std::int32_t j, std::int32_t meld, std::int32_t& x, std::int32_t& y) const
{
    const TablePoint p = m_Layout.showFirst[m_nOrient];
    x = p.x;
    y = p.y;
    // On failure x and y keep the anchor of the first meld, not (0, 0).
    if (j < 0 || j > 3 || meld < 0)
        return false;
    const TileImageEntry& e = m_Layout.images[FaceUpImage()];
    const std::int32_t w = e.width;
    const std::int32_t h = e.height;
    const std::int32_t d = e.step;
    // Length of one meld in a side column: three tiles overlapping by d take 3h - 2d, plus a 3 px
    // gap. Across the top and bottom, three widths and 5 px do the same.
    const std::int32_t a = (3 * h + 3 - 2 * d) * meld;
    const std::int32_t along = (3 * w + 5) * meld;
    switch (m_nOrient) {
    case 0:
        // The fourth tile lies on the middle one: the middle offset h - d, lifted by another d,
        // gives h - 2d.
        y = j == 3 ? p.y + a - 2 * d + h : p.y + a + (h - d) * j;
        break;
    case 1:
        if (j == 3) {
            x = p.x - along + w;
            y = p.y - d;
        } else {
            // The top seat's tiles run from right to left, so j is mirrored within the meld; the
            // right seat mirrors it vertically.
            x = p.x - along + (2 - j) * w;
        }
        break;
    case 2:
        y = j == 3 ? p.y - a - 2 * d + h : p.y - a + (h - d) * (2 - j);
        break;
    default:
        if (j == 3) {
            x = p.x + along + w;
            y = p.y - d;
        } else {
            x = p.x + along + j * w;
        }
        break;
    }
    return true;
}

bool CSeatGeometry::GetDiscardRect(std::int32_t k, std::int32_t& x, std::int32_t& y, std::int32_t rowLength,
                                   std::int32_t rowsPerLayer) const
{
    x = 0;
    y = 0;
    if (k < 0 || rowLength <= 0 || rowsPerLayer <= 0)
        return false;
    const kel::QVRect& r = m_Layout.discardArea[m_nOrient];
    const TileImageEntry& e = m_Layout.images[DiscardImage()];
    const std::int32_t p = k % rowLength;
    std::int32_t q = k / rowLength;
    // The layer must be taken before q is reduced to a row within it. With 9 places and 3 rows,
    // discard 30 has p 3 and q 3, so layer 1, row 0: right on top of discard 3.
    const std::int32_t layer = q / rowsPerLayer;
    if (q >= rowsPerLayer)
        q %= rowsPerLayer;
    switch (m_nOrient) {
    case 0: x = r.left + e.width * q; y = r.top + (e.height - e.step) * p; break;
    case 1: x = r.right - (p + 1) * e.width; y = r.top + (e.height - e.step) * q; break;
    case 2: x = r.right - (q + 1) * e.width; y = r.bottom - (e.height - e.step) * (p + 1); break;
    default: x = r.left + e.width * p; y = r.bottom - (e.height - e.step) * (q + 1); break;
    }
    // Each layer is raised by one tile depth, whatever the orientation.
    y -= e.step * layer;
    return true;
}

bool CSeatGeometry::GetFlowerPos(std::int32_t k, std::int32_t shift, std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
    if (k < 0 || k >= 8)
        return false;
    kel::QVRect r = m_Layout.flowerArea[m_nOrient];
    // The shift runs against the direction the flowers are laid in, moving the whole row back from
    // its start.
    switch (m_nOrient) {
    case 0: r.top -= shift; break;
    case 1: r.left += shift; break;
    case 2: r.top += shift; break;
    default: r.left -= shift; break;
    }
    const TileImageEntry& e = m_Layout.images[DiscardImage()];
    switch (m_nOrient) {
    case 0: x = r.left; y = r.top + (e.height - e.step) * k; break;
    case 1: x = r.left - e.width * k; y = r.top; break;
    case 2: x = r.left; y = r.top - (e.height - e.step) * k; break;
    default: x = r.left + e.width * k; y = r.top; break;
    }
    return true;
}

std::int32_t CSeatGeometry::FlowerShift(bool multipleMode, std::int32_t multiple) const
{
    if (multipleMode)
        return MultipleLabelShift(multiple);
    const kel::QVRect& label = m_Layout.labelRect[m_nOrient];
    return m_nOrient == 0 || m_nOrient == 2 ? label.Height() : label.Width();
}

bool CSeatGeometry::GetWallStackPos(std::int32_t j, std::int32_t& x, std::int32_t& y) const
{
    const kel::QVRect& r = m_Layout.tileWall[m_nOrient];
    const TileImageEntry& e = m_Layout.images[WallImage()];
    x = r.left;
    y = r.top;
    if (j < 0 || j >= 36)
        return false;
    // Stacks run clockwise round the table, in the order the wall is dealt.
    switch (m_nOrient) {
    case 0: y = r.bottom - (j + 1) * (e.height - e.step); break;
    case 1: x = r.left + j * e.width; break;
    case 2: y = r.top + j * (e.height - e.step); break;
    default: x = r.right - (j + 1) * e.width; break;
    }
    return true;
}

bool CSeatGeometry::InHandBand(std::int32_t x, std::int32_t y) const
{
    const TablePoint p = m_Layout.handFirst[m_nOrient];
    const TileImageEntry& e = m_Layout.images[StandingImage()];
    // Measured rightward from the anchor, as the bottom hand is laid out. The extra 5 px covers
    // the gap before slot 0, and the band reaches 16 px above the tiles.
    return x >= p.x && x <= p.x + m_nLargest * e.width + 5 && y >= p.y - 16 && y <= p.y + e.height;
}

std::int32_t MultipleLabelShift(std::int32_t multiple)
{
    if (multiple < 10)
        return 48;
    if (multiple < 100)
        return 32;
    if (multiple < 1000)
        return 16;
    return 8;
}

std::vector<std::int32_t> DiscardDrawOrder(std::int32_t orientation, std::int32_t count, std::int32_t rowLength,
                                           std::int32_t rowsPerLayer)
{
    std::vector<std::int32_t> order;
    if (count > 48)
        count = 48;
    if (count <= 0 || rowLength <= 0 || rowsPerLayer <= 0)
        return order;
    const std::int32_t perLayer = rowLength * rowsPerLayer;
    // Rounds up, so a partly filled layer is still visited.
    const std::int32_t layers = (count + perLayer - 1) / perLayer;
    // Own-seat rows climb the screen, so the farthest row goes first and nearer rows overlap it.
    // The right seat's places climb instead, so those are reversed.
    const bool rowsBackward = orientation == 0 || orientation == 3;
    const bool placesBackward = orientation == 2;
    for (std::int32_t layer = 0; layer < layers; ++layer) {
        for (std::int32_t ri = 0; ri < rowsPerLayer; ++ri) {
            const std::int32_t row = rowsBackward ? rowsPerLayer - 1 - ri : ri;
            for (std::int32_t pi = 0; pi < rowLength; ++pi) {
                const std::int32_t place = placesBackward ? rowLength - 1 - pi : pi;
                const std::int32_t k = layer * perLayer + row * rowLength + place;
                // Empty places are skipped rather than ending the loop, since backward rows meet
                // them first. For the own seat, 20 discards come out as 18, 19, then 9 to 17, then
                // 0 to 8.
                if (k < count)
                    order.push_back(k);
            }
        }
    }
    return order;
}

std::int32_t StateIconCell(std::uint32_t state, std::int32_t listenState)
{
    // The tests run in priority order: bit 0x40 beats 0x04, which beats 0x20, and the listen state
    // counts only when none of them is set.
    if (state & 0x40)
        return 1;
    if (state & 0x04)
        return 2;
    if (state & 0x20)
        return 0;
    if (listenState == 3)
        return 3;
    if (listenState == 1 || listenState == 2)
        return 4;
    return -1;
}

std::int32_t PickAutoDiscard(const std::vector<std::uint32_t>& codes, const std::vector<bool>& isWild)
{
    const std::int32_t n = static_cast<std::int32_t>(codes.size());
    std::int32_t best = -1;
    std::int32_t bestScore = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // Wild tiles are never picked but still serve as neighbours in the distances below. Codes
        // past the end of isWild count as not wild.
        if (i < static_cast<std::int32_t>(isWild.size()) && isWild[i])
            continue;
        // A missing neighbour counts as distance 500, which favours the ends of the hand; a single
        // tile scores 1000.
        const std::int32_t prev = i == 0 ? 500 : TileCodeDistance(codes[i - 1], codes[i]);
        const std::int32_t next = i == n - 1 ? 500 : TileCodeDistance(codes[i], codes[i + 1]);
        const std::int32_t score = prev + next;
        if (score >= 1 && score >= bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

namespace {
constexpr std::int32_t kPushSteps[8] = {15, 15, 10, 10, 10, 10, 5, 5};
}  // namespace

std::int32_t WallPushStep(std::uint32_t frame)
{
    // The eight steps add up to 80 px of travel.
    return frame >= 1 && frame <= 8 ? kPushSteps[frame - 1] : 0;
}

kel::QVRect WallRestArea(const TableLayout& layout)
{
    kel::QVRect area{};
    for (std::int32_t o = 0; o < 4; ++o) {
        const kel::QVRect& r = layout.tileWall[o];
        const TileImageEntry& e = layout.images[o + 12];
        const kel::QVRect side{r.left, r.top - e.step, std::max(r.right, r.left + e.width),
                               std::max(r.bottom, r.top + e.height)};
        // The first side seeds the area; joining it with the zeroed rectangle would drag in the
        // table's origin.
        if (o == 0) {
            area = side;
            continue;
        }
        area.left = std::min(area.left, side.left);
        area.top = std::min(area.top, side.top);
        area.right = std::max(area.right, side.right);
        area.bottom = std::max(area.bottom, side.bottom);
    }
    return area;
}

void ShuffleShownRange(std::int32_t n, std::uint32_t k, std::uint32_t loops, std::int32_t& from, std::int32_t& to)
{
    if (n <= 0) {
        from = 0;
        to = -1;
        return;
    }
    // The two middle stacks for an even n, the same one twice for an odd n: 36 gives 17 and 18, 35
    // gives 17 and 17.
    const std::int32_t h = n % 2 == 0 ? (n - 2) / 2 : (n - 1) / 2;
    const std::int32_t h2 = n % 2 == 0 ? n / 2 : (n - 1) / 2;
    if (loops == 0 || k >= loops) {
        from = 0;
        to = n - 1;
        return;
    }
    const std::int32_t kk = static_cast<std::int32_t>(k);
    const std::int32_t t = static_cast<std::int32_t>(loops);
    // Both ends move outward in proportion to k / loops. With 36 stacks and 10 loops, frame 0
    // shows 17 to 18 and frame 5 shows 9 to 27; frame 10 returned the full range above.
    from = std::max(0, h - kk * h / t);
    to = std::min(n - 1, h2 + kk * h2 / t);
}

