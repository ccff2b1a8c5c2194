// Clicks on the seats' plates: a press and a release on the same seat's
// area or name make one click. A left click on a seat's area hands its
// user name to the shop, a left click on a seated player's name opens the
// gift page, and a right click on an occupied seat opens the gift and prop
// menu. Areas are by screen seat (view).
#pragma once

#include <cstdint>

#include "base/QVRect.h"

namespace kel {

struct SeatClickAreas {
    QVRect seat[4];
    QVRect name[4];
    bool occupied[4] = {};  // a player sits at the view
    bool named[4] = {};     // ... and the table knows the player's user name
};

// What a left release completes: the view whose seat area was clicked and
// the view whose name was clicked, -1 for none.
struct SeatRelease {
    std::int32_t seatView = -1;
    std::int32_t nameView = -1;
};

class SeatClickTracker {
public:
    void LeftDown(const SeatClickAreas& areas, std::int32_t x, std::int32_t y);
    // Every release ends the presses before it, so a press released
    // elsewhere is not completed by a later release.
    SeatRelease LeftUp(const SeatClickAreas& areas, std::int32_t x, std::int32_t y);
    // False when the press is on no occupied seat.
    bool RightDown(const SeatClickAreas& areas, std::int32_t x, std::int32_t y);
    // The view whose right press this release completes, else -1.
    std::int32_t RightUp(const SeatClickAreas& areas, std::int32_t x, std::int32_t y);

    // The view of the seated player's name under the point, else -1.
    static std::int32_t NameAt(const SeatClickAreas& areas, std::int32_t x, std::int32_t y);

private:
    static std::int32_t SeatAt(const SeatClickAreas& areas, std::int32_t x, std::int32_t y);

    std::int32_t m_nSeatPress = -1;
    std::int32_t m_nNamePress = -1;
    std::int32_t m_nRightPress = -1;
};

}  // namespace kel
