// The frame's record of each seat's player: the information the server
// sent for the seat, whether it has come yet, and the seat's level, which a
// hand result is measured against. The game object keeps its own copy for
// the table; this one serves the frame's seat decisions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/ClientRecords.h"

namespace Seats {

struct PlayerRecord {
    PlayerInfoRecord info{};
    bool hasInfo = false;

    const char* UserName() const { return info.userName; }
    const char* NickName() const { return info.nickName; }
    // A seat counts as taken while its user name is not empty.
    bool IsOccupied() const { return hasInfo && info.userName[0] != '\0'; }
    // The record's user values read by the frame: 40 (the sound object's
    // value) and 48 (the seat-button rule).
    std::int32_t ValueAt40() const { return hasInfo ? info.info10 : 0; }
    std::int32_t ValueAt48() const { return hasInfo ? info.info12 : 0; }
};

class PlayerRecords {
public:
    static constexpr std::int32_t kSeats = 4;

    // Copies the information when the seat has none yet; true when it was
    // copied. A seat outside 0..3 is refused.
    bool SetInfo(std::int32_t seat, const PlayerInfoRecord& info);
    // The seat starts over: no information, level 0.
    void Reinit(std::int32_t seat);
    void ReinitAll();

    const PlayerRecord* Get(std::int32_t seat) const;
    bool HasInfo(std::int32_t seat) const;
    bool IsOccupied(std::int32_t seat) const;
    // The user name, "" for an empty or unknown seat.
    const char* UserName(std::int32_t seat) const;

    void SetLevel(std::int32_t seat, std::uint32_t level);
    const std::array<std::uint32_t, kSeats>& Levels() const { return m_Levels; }

private:
    std::array<PlayerRecord, kSeats> m_Records{};
    std::array<std::uint32_t, kSeats> m_Levels{};
};

} // namespace Seats
