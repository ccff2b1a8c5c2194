// The ready command (169): the player sits down for the next hand. A seat
// the server played for may not: the player is asked to leave and the
// connection ends, and nothing more is sent on it.
#pragma once

#include <functional>

namespace kel {

// What the command does, each step supplied by the frame.
struct ReadyCommandSteps {
    std::function<bool()> ownSeatInTrustee;
    // Tells the player why, disconnects and asks the frame to close.
    std::function<void()> leaveTable;
    std::function<void()> sendReady;
    std::function<void()> resetAward;
    std::function<void()> refreshSeats;
};

class ReadyCommand {
public:
    enum class Outcome { Left, Ready };

    // The seats are refreshed with the first ready only.
    Outcome Run(const ReadyCommandSteps& steps);

private:
    bool m_bSeatsRefreshed = false;
};

} // namespace kel
