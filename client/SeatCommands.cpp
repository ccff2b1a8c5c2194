/*
 * Decides what a seat command does and returns it as a SeatAction value; nothing is sent or shown
 * here. The menu decisions check for a valid seat before they look at role or occupant, and the
 * first test that stops a command picks a chat line or no action. Sitting down also passes through
 * the caller's SeatChangeGate, which keeps its state between calls.
 */
#include "client/SeatCommands.h"

#include "client/SeatMessages.h"

namespace Seats {

const char* const kNoRegionText = "对不起，你没点击区域!";
const char* const kTooOftenText = "换座太频繁,请稍后再试";
const char* const kWatchFailedText = "旁观换座位失败";
const char* const kSpectatorKickText = "对不起，旁观不能使用踢人功能!";
const char* const kSpectatorKickUserText = "旁观者不能进行踢人操作";

namespace {

SeatAction Chat(const char* text)
{
    SeatAction a;
    a.kind = SeatActionKind::Chat;
    a.text = text;
    return a;
}

SeatAction SeatChange(std::int32_t seat, std::uint32_t mode)
{
    SeatAction a;
    a.kind = SeatActionKind::SeatChange;
    a.seat = seat;
    a.mode = mode;
    return a;
}

SeatAction Kick(const std::string& userName)
{
    SeatAction a;
    a.kind = SeatActionKind::Kick;
    a.userName = userName;
    return a;
}

// The menu was opened over a seat the table shows.
bool HasSeat(const SeatCommandInput& in)
{
    return in.contextView >= 0 && in.contextView < kSeats && in.seat >= 0 && in.seat < kSeats;
}

} // namespace

bool SeatChangeGate::Allow(std::int64_t nowMs)
{
    // Attempts at 0, 2000 and 4000 ms let only the first through, because each refusal restarts
    // the interval; the next one passes from 7000 on.
    const bool allowed = !m_bUsed || nowMs < m_LastMs || nowMs - m_LastMs >= kIntervalMs;
    m_LastMs = nowMs;
    m_bUsed = true;
    return allowed;
}

SeatAction DecideSit(const SeatCommandInput& in, SeatChangeGate& gate, std::int64_t nowMs)
{
    // The gate is asked before anything else, so an attempt over no seat also restarts the
    // interval.
    if (!gate.Allow(nowMs)) {
        SeatAction a;
        a.kind = SeatActionKind::Notice;
        a.text = kTooOftenText;
        return a;
    }
    if (!HasSeat(in))
        return Chat(kNoRegionText);
    if (in.seat == in.ownSeat && !in.spectator)
        return SeatAction{};
    if (!in.userName.empty())
        return SeatAction{};
    return SeatChange(in.seat, kSitDown);
}

SeatAction DecideWatch(const SeatCommandInput& in)
{
    if (!HasSeat(in))
        return Chat(kNoRegionText);
    if (in.seat == in.ownSeat || in.userName.empty())
        return Chat(kWatchFailedText);
    return SeatChange(in.seat, kWatch);
}

SeatAction DecideKickSeat(const SeatCommandInput& in)
{
    if (!HasSeat(in))
        return Chat(kNoRegionText);
    if (in.spectator)
        return Chat(kSpectatorKickText);
    if (in.seat == in.ownSeat)
        return SeatAction{};
    return Kick(in.userName);
}

SeatAction DecideKickUser(const std::string& userName, bool spectator)
{
    if (spectator)
        return Chat(kSpectatorKickUserText);
    return Kick(userName);
}

} // namespace Seats
