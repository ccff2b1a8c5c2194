// The seat messages of the table: who sits where, the own seat, the table
// state, a player leaving and the answer to a seat change, and the two
// requests the client sends about seats (seat change and kick). Plain
// parsing and building; every length and seat is checked here so the frame
// only acts on whole, in-range data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/ClientRecords.h"
#include "table/GameMessageList.h"

namespace Seats {

constexpr std::int32_t kSeats = 4;
constexpr std::size_t kPlayerEntryBytes = 152;
constexpr std::size_t kTableStateBody = 36;
constexpr std::size_t kSeatChangedMinBody = 8;
constexpr std::size_t kSeatChangeBody = 12;
constexpr std::size_t kKickBody = 24;
constexpr std::size_t kNameBytes = 20;
constexpr std::size_t kStartTextBytes = 40;  // the start parameters' text field

// Ends a fixed text field inside itself without splitting a GBK character:
// a field with no terminator loses its last byte, or its last two when the
// byte before the cut would be left as a lone lead byte.
void TerminateGbk(char* text, std::size_t size);
// Up to size - 1 bytes of text, cut on a GBK character boundary.
std::string BoundedGbk(const char* text, std::size_t length, std::size_t size);

// One entry of the player list (0x35168).
struct PlayerEntry {
    PlayerInfoRecord info{};   // names made to end inside their fields
    std::uint32_t seat = 0;    // entry offset 144
    std::uint32_t value = 0;   // entry offset 148, kept for the own seat
};
// The entries wholly inside the body. False when the body cannot hold its
// count, or the count names more entries than were sent; out still holds
// every whole entry that was sent.
bool ParsePlayerList(const std::uint8_t* body, std::size_t length, std::vector<PlayerEntry>& out);

// The seat word at offset 0 of the own seat (0x35169) and of a player
// leaving (0x250): false when the body is short. An own seat at or above
// the player count (0xFFFFFFFF among them) means no seat.
bool ParseSeatWord(const std::uint8_t* body, std::size_t length, std::uint32_t& seat);
bool IsSeatOfTable(std::uint32_t seat, std::int32_t playerCount);

// The table state (0x3516A).
struct TableState {
    std::uint32_t spectator = 0;
    std::array<std::uint32_t, kSeats> ready{};
    std::array<std::uint32_t, kSeats> seated{};
};
bool ParseTableState(const std::uint8_t* body, std::size_t length, TableState& out);

// The answer to a seat change (0x800001AB); the header code says whether
// it was accepted. A refusal needs no body.
struct SeatChangeReply {
    bool accepted = false;
    std::uint32_t newSeat = 0;       // body byte 0
    std::uint32_t spectator = 0;     // body offset 4
    std::string text;                // from offset 8, bounded to the start text field
};
bool ParseSeatChangeReply(std::uint32_t code, const std::uint8_t* body, std::size_t length, SeatChangeReply& out);

// The seat-change request: sit down at the seat (mode 0) or watch the
// player there (mode 1).
constexpr std::uint32_t kSitDown = 0;
constexpr std::uint32_t kWatch = 1;
std::vector<std::uint8_t> BuildSeatChange(std::uint32_t seat, std::uint32_t mode);
// The kick request: the user name, zero-padded to 20 bytes, then 8.
std::vector<std::uint8_t> BuildKick(const char* userName);

} // namespace Seats
