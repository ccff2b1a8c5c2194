/*
 * Turns timer ticks and close requests into answers the caller carries out. The watchdog, blink
 * and close retry keep counters between calls, so their results depend on how often they are
 * called; the Decide functions depend on their input alone. In those, the order of the tests is
 * the rule, since the first match settles the answer.
 */
#include "client/FrameTimers.h"

#include <algorithm>
#include <cstring>

#include "base/LittleEndian.h"

namespace {

// Offline, trustee, left in trustee: the seat is not played by hand.
constexpr std::uint32_t kBusyStates = 0x04 | 0x20 | 0x40;
// The game object's state word: a discard is due.
constexpr std::uint32_t kDiscardDue = 0x20;
constexpr std::int32_t kSilentSeconds = 5;
constexpr std::size_t kNameBytes = 20;

} // namespace

CFrameWatchdog::Tick CFrameWatchdog::OnTick(std::int32_t idleSeconds, std::int32_t& silence, std::size_t heldBytes)
{
    Tick t;
    const std::int32_t idle = std::max<std::int32_t>(idleSeconds, 1);
    if (heldBytes == 0 || heldBytes != m_nHeldBytes) {
        m_nHeldBytes = heldBytes;
        m_nStalled = 0;
        m_bStallTold = false;
    } else if (++m_nStalled >= idle && !m_bStallTold) {
        m_bStallTold = true;
        t.partialStalled = true;
    }
    // The >= matters because idle may shrink between ticks: a count of 40 fires at once when idle
    // drops to 30.
    if (++m_nKeepAlive >= idle) {
        m_nKeepAlive = 0;
        t.sendKeepAlive = true;
    }
    ++silence;
    ++m_nReArm;
    // Both counts must pass 5: from zero, unbroken silence re-arms on tick 6 and next on tick 12.
    if (silence > kSilentSeconds && m_nReArm > kSilentSeconds) {
        m_nReArm = 0;
        t.reArm = true;
    }
    return t;
}

CFrameBlink::Tick CFrameBlink::OnTick()
{
    Tick t;
    ++m_nCount;
    t.redraw = m_nCount == 1 || m_nCount == 3 || m_nCount == 5;
    t.stop = m_nCount >= 5;
    return t;
}

TurnTimeoutDecision DecideTurnTimeout(const TurnTimeoutInput& in)
{
    TurnTimeoutDecision d;
    if (in.spectator || !in.itemWindowsExist)
        return d;
    d.closeItemWindows = true;
    // Item windows close even for a seat in one of these states, but its hand flags stay and no
    // action is chosen.
    if (in.ownState & kBusyStates)
        return d;
    d.clearHandFlags = true;
    d.action = (in.stateWord & kDiscardDue) ? TurnTimeoutAction::TimeoutTrustee : TurnTimeoutAction::Pass;
    return d;
}

std::vector<std::uint8_t> BuildTrusteeRequestBody(std::uint32_t state, const std::string& userName)
{
    std::vector<std::uint8_t> body(4 + kNameBytes, 0);
    kel::WriteU32LE(body.data() + 0, state);
    // At most 19 bytes are copied, so the zero fill leaves a terminator.
    std::memcpy(body.data() + 4, userName.data(), std::min(userName.size(), kNameBytes - 1));
    return body;
}

CloseAction DecideClose(const CloseInput& in)
{
    // Permission outranks the rest: without it even a closed socket gives Ignore.
    if (!in.closePermitted)
        return CloseAction::Ignore;
    if (in.serverEnded)
        return CloseAction::DisconnectAndClose;
    if (in.removed || !in.socketOpen)
        return CloseAction::Close;
    return CloseAction::AskPlayer;
}

ConfirmExitDecision DecideConfirmExit(const ConfirmExitInput& in)
{
    ConfirmExitDecision d;
    if (!in.socketOpen || in.spectator) {
        d.step = ConfirmExitStep::Leave;
        return d;
    }
    if (in.userA == 0 && in.userB != 0) {
        const bool leaveAtOnce = (in.ownState & kBusyStates) != 0 || !in.allSeatsReady;
        d.step = leaveAtOnce ? ConfirmExitStep::Leave : ConfirmExitStep::AskLeave;
        return d;
    }
    if (!in.trusteeExitAllowed) {
        d.step = ConfirmExitStep::RefuseInHand;
        return d;
    }
    d.step = ConfirmExitStep::OfferTrusteeExit;
    // The branch above took userA 0 with userB non-zero, so askFirst is true for any userA once
    // userB is 0.
    d.askFirst = in.userB == 0;
    return d;
}

CCloseRequestRetry::Step CCloseRequestRetry::OnRequest(bool chatAllowsClose)
{
    // Refusals 1 to 50 ask for a retry and request 51 closes, about 5 seconds at 100 ms each.
    if (chatAllowsClose || m_nRetries >= kMaxRetries)
        return Step::Close;
    ++m_nRetries;
    return Step::RetryLater;
}
