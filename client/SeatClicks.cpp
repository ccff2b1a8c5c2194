/*
 * Turns mouse presses and releases into completed clicks by remembering, between the two events,
 * which view was pressed. The down methods store a view or -1, and the up methods test the release
 * against that same view and then clear it. Left and right presses are stored apart and do not
 * disturb each other.
 */
#include "client/SeatClicks.h"

namespace kel {

std::int32_t SeatClickTracker::SeatAt(const SeatClickAreas& areas, std::int32_t x, std::int32_t y)
{
    for (std::int32_t v = 0; v < 4; ++v)
        if (areas.seat[v].Contains(x, y))
            return v;
    return -1;
}

std::int32_t SeatClickTracker::NameAt(const SeatClickAreas& areas, std::int32_t x, std::int32_t y)
{
    for (std::int32_t v = 0; v < 4; ++v)
        if (areas.named[v] && areas.name[v].Contains(x, y))
            return v;
    return -1;
}

void SeatClickTracker::LeftDown(const SeatClickAreas& areas, std::int32_t x, std::int32_t y)
{
    m_nSeatPress = SeatAt(areas, x, y);
    m_nNamePress = NameAt(areas, x, y);
}

SeatRelease SeatClickTracker::LeftUp(const SeatClickAreas& areas, std::int32_t x, std::int32_t y)
{
    SeatRelease release;
    // Seat and name are judged apart, so one release over overlapping areas can fill both fields.
    if (m_nSeatPress >= 0 && areas.seat[m_nSeatPress].Contains(x, y))
        release.seatView = m_nSeatPress;
    if (m_nNamePress >= 0 && areas.named[m_nNamePress] && areas.name[m_nNamePress].Contains(x, y))
        release.nameView = m_nNamePress;
    m_nSeatPress = -1;
    m_nNamePress = -1;
    return release;
}

bool SeatClickTracker::RightDown(const SeatClickAreas& areas, std::int32_t x, std::int32_t y)
{
    const std::int32_t v = SeatAt(areas, x, y);
    m_nRightPress = v >= 0 && areas.occupied[v] ? v : -1;
    return m_nRightPress >= 0;
}

std::int32_t SeatClickTracker::RightUp(const SeatClickAreas& areas, std::int32_t x, std::int32_t y)
{
    const std::int32_t v = m_nRightPress;
    m_nRightPress = -1;
    // Occupancy is tested again because it may have changed since the press.
    return v >= 0 && areas.occupied[v] && areas.seat[v].Contains(x, y) ? v : -1;
}

}  // namespace kel
