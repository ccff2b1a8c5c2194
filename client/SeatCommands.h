// The seat actions of the seat context menu (sit down, watch, kick) and the
// kick by name: what each does given the seat under the menu, the own seat
// and role, and how often seat changes may be asked for. The frame carries
// the chosen action out.
#pragma once

#include <cstdint>
#include <string>

namespace Seats {

// Seat changes are asked for at most once per interval; every attempt,
// allowed or not, starts the interval again.
class SeatChangeGate {
public:
    static constexpr std::int64_t kIntervalMs = 3000;
    // nowMs from a clock that only moves forward; the first attempt is
    // always allowed, and so is one whose clock reads earlier than the last.
    bool Allow(std::int64_t nowMs);

private:
    std::int64_t m_LastMs = 0;
    bool m_bUsed = false;
};

enum class SeatActionKind {
    None,        // nothing to do
    SeatChange,  // send the seat-change request (seat, mode)
    Kick,        // send the kick request for userName
    Chat,        // a red chat line (text)
    Notice,      // a moving notice on the table (text)
};

struct SeatAction {
    SeatActionKind kind = SeatActionKind::None;
    std::int32_t seat = -1;
    std::uint32_t mode = 0;
    std::string text;      // chat line or notice
    std::string userName;  // of the kick
};

// What the menu commands read.
struct SeatCommandInput {
    std::int32_t contextView = -1;  // the view under the menu; outside 0..3 none
    std::int32_t seat = -1;         // the seat shown at that view, -1 unknown
    std::int32_t ownSeat = 0;
    bool spectator = false;
    std::string userName;           // of that seat, "" when nobody sits there
};

// The chat and notice texts of the seat actions.
extern const char* const kNoRegionText;
extern const char* const kTooOftenText;
extern const char* const kWatchFailedText;
extern const char* const kSpectatorKickText;
extern const char* const kSpectatorKickUserText;

SeatAction DecideSit(const SeatCommandInput& in, SeatChangeGate& gate, std::int64_t nowMs);
SeatAction DecideWatch(const SeatCommandInput& in);
SeatAction DecideKickSeat(const SeatCommandInput& in);
SeatAction DecideKickUser(const std::string& userName, bool spectator);

} // namespace Seats
