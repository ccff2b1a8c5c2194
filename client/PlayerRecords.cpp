/*
 * Keeps a player record and a level per seat in two parallel arrays and checks each seat index
 * before use. Information is accepted once and stays until Reinit clears it, so a new player on a
 * seat needs Reinit before SetInfo. Levels do not depend on the information.
 */
#include "client/PlayerRecords.h"

namespace Seats {

namespace {

bool InRange(std::int32_t seat)
{
    return seat >= 0 && seat < PlayerRecords::kSeats;
}

} // namespace

bool PlayerRecords::SetInfo(std::int32_t seat, const PlayerInfoRecord& info)
{
    if (!InRange(seat))
        return false;
    PlayerRecord& r = m_Records[std::size_t(seat)];
    if (r.hasInfo)
        return false;
    r.info = info;
    // The names are later read as C strings, so both get a terminator even when the incoming field
    // is full.
    r.info.userName[sizeof r.info.userName - 1] = '\0';
    r.info.nickName[sizeof r.info.nickName - 1] = '\0';
    r.hasInfo = true;
    return true;
}

void PlayerRecords::Reinit(std::int32_t seat)
{
    if (!InRange(seat))
        return;
    m_Records[std::size_t(seat)] = PlayerRecord{};
    m_Levels[std::size_t(seat)] = 0;
}

void PlayerRecords::ReinitAll()
{
    for (std::int32_t s = 0; s < kSeats; ++s)
        Reinit(s);
}

const PlayerRecord* PlayerRecords::Get(std::int32_t seat) const
{
    // The pointer leads to the live record, so a later Reinit of the seat shows through it.
    return InRange(seat) ? &m_Records[std::size_t(seat)] : nullptr;
}

bool PlayerRecords::HasInfo(std::int32_t seat) const
{
    return InRange(seat) && m_Records[std::size_t(seat)].hasInfo;
}

bool PlayerRecords::IsOccupied(std::int32_t seat) const
{
    return InRange(seat) && m_Records[std::size_t(seat)].IsOccupied();
}

const char* PlayerRecords::UserName(std::int32_t seat) const
{
    return IsOccupied(seat) ? m_Records[std::size_t(seat)].UserName() : "";
}

void PlayerRecords::SetLevel(std::int32_t seat, std::uint32_t level)
{
    if (!InRange(seat))
        return;
    m_Levels[std::size_t(seat)] = level;
}

} // namespace Seats
