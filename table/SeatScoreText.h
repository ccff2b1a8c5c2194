// Where a seat's two score texts go: the banker's pending score beside its
// plate and the seat's multiple in multiple-score mode. Both are written
// turned so that they read from the seat's own side of the table.
#pragma once

#include <cstdint>

#include "base/QVRect.h"
#include "table/TableLayout.h"

// The font escapement in tenths of a degree: 0 for the own seat, 90 degrees
// more for each seat counter-clockwise from it.
std::int32_t SeatTextEscapement(std::int32_t orientation);

// The pending score's text origin: the seat's score point, 12 px further
// along the text's direction and 3 px more for a one-digit value.
TablePoint PendingScoreOrigin(const TablePoint& at, std::int32_t orientation, std::int32_t value);

// The origin of turned text that starts inside the rectangle: the corner at
// which the text's top-left lies once turned.
TablePoint TurnedTextOrigin(const kel::QVRect& box, std::int32_t orientation);
