#include "table/SeatScoreText.h"

std::int32_t SeatTextEscapement(std::int32_t orientation)
{
    return (3 - (orientation & 3)) * 900;
}

namespace {

// One pixel along the text of each orientation: right for the own seat,
// up for the right seat, left for the top seat, down for the left seat.
TablePoint TextDirection(std::int32_t orientation)
{
    switch (orientation & 3) {
    case 0: return TablePoint{0, 1};
    case 1: return TablePoint{-1, 0};
    case 2: return TablePoint{0, -1};
    default: return TablePoint{1, 0};
    }
}

}  // namespace

TablePoint PendingScoreOrigin(const TablePoint& at, std::int32_t orientation, std::int32_t value)
{
    const std::int32_t along = value < 10 ? 15 : 12;
    const TablePoint d = TextDirection(orientation);
    return TablePoint{at.x + d.x * along, at.y + d.y * along};
}

TablePoint TurnedTextOrigin(const kel::QVRect& box, std::int32_t orientation)
{
    switch (orientation & 3) {
    case 0: return TablePoint{box.right, box.top};
    case 1: return TablePoint{box.right, box.bottom};
    case 2: return TablePoint{box.left, box.bottom};
    default: return TablePoint{box.left, box.top};
    }
}
