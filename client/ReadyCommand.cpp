#include "client/ReadyCommand.h"

namespace kel {

namespace {

void Call(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

ReadyCommand::Outcome ReadyCommand::Run(const ReadyCommandSteps& steps)
{
    // The connection is gone once the player is told to leave: a ready
    // sent after it would fail unseen.
    if (steps.ownSeatInTrustee && steps.ownSeatInTrustee()) {
        Call(steps.leaveTable);
        return Outcome::Left;
    }
    Call(steps.sendReady);
    Call(steps.resetAward);
    if (!m_bSeatsRefreshed) {
        m_bSeatsRefreshed = true;
        Call(steps.refreshSeats);
    }
    return Outcome::Ready;
}

} // namespace kel
