// The decisions behind the main frame's timers and its close: what the
// once-a-second keep-alive and watchdog do, when the blink redraws, what a
// turn time-out sends, whether a close request closes, and whether the
// player may leave the table. The frame turns each answer into sends, boxes
// and posted messages; nothing here touches a window or the socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/GameMessageList.h"

// Timer 2, once a second: the keep-alive every idle interval, the re-arm
// of socket notifications after more than five silent seconds, and the
// word that a frame the server began has stalled.
class CFrameWatchdog
{
public:
    struct Tick
    {
        bool sendKeepAlive = false;
        bool reArm = false;
        // The part of a frame held has not grown for the idle interval:
        // said once for that frame (the connection stays as it is).
        bool partialStalled = false;
    };

    // idleSeconds is read afresh on every tick; a value below 1 would never
    // be reached by the count, so it counts as 1. silence is the
    // dispatcher's counter, reset by every received message. heldBytes:
    // the bytes of an unfinished frame the socket holds (0: none).
    Tick OnTick(std::int32_t idleSeconds, std::int32_t& silence, std::size_t heldBytes);

    std::int32_t KeepAliveCount() const { return m_nKeepAlive; }
    std::int32_t ReArmCount() const { return m_nReArm; }
    // Seconds the held part of a frame has not grown.
    std::int32_t StalledSeconds() const { return m_nStalled; }

private:
    std::int32_t m_nKeepAlive = 0;
    std::int32_t m_nReArm = 0;
    std::size_t m_nHeldBytes = 0;
    std::int32_t m_nStalled = 0;
    bool m_bStallTold = false;
};

// Timer 3: redraw the table at counts 1, 3 and 5, and stop at 5.
class CFrameBlink
{
public:
    struct Tick
    {
        bool redraw = false;
        bool stop = false;
    };

    void Start() { m_nCount = 0; }
    Tick OnTick();

private:
    std::int32_t m_nCount = 0;
};

// Timer 4, the end of the turn's countdown.
struct TurnTimeoutInput
{
    bool spectator = false;
    bool itemWindowsExist = false;   // both the Yes/No and the Mopai window
    std::uint32_t ownState = 0;      // the own player's state bits
    std::uint32_t stateWord = 0;     // the game object's state word
};

enum class TurnTimeoutAction
{
    Nothing,          // spectator, windows missing, or the seat is not played by hand
    Pass,             // no discard due: command 170
    TimeoutTrustee,   // a discard was due: 0x21B {2, name}
};

struct TurnTimeoutDecision
{
    bool closeItemWindows = false;
    bool clearHandFlags = false;
    TurnTimeoutAction action = TurnTimeoutAction::Nothing;
};

TurnTimeoutDecision DecideTurnTimeout(const TurnTimeoutInput& in);
// The 24-byte body of the trustee request 0x21B: state (1 enter, 0 leave,
// 2 time-out) and the user name in 20 bytes, cut to 19 and terminated.
std::vector<std::uint8_t> BuildTrusteeRequestBody(std::uint32_t state, const std::string& userName);

// WM_CLOSE.
struct CloseInput
{
    bool closePermitted = true;  // the socket's close-permission flag
    bool serverEnded = false;
    bool removed = false;        // the platform named the own user as removed
    bool socketOpen = true;
};

enum class CloseAction
{
    Ignore,              // the server has not allowed closing
    DisconnectAndClose,  // disconnect, post the close request
    Close,               // post the close request
    AskPlayer,           // ConfirmExit decides; on yes disconnect and close
};

// With the connection gone there is nobody left to ask: the frame closes.
// (Waiting for a flag that nothing sets would leave a dead table on
// screen.)
CloseAction DecideClose(const CloseInput& in);

// Whether the player may leave now.
struct ConfirmExitInput
{
    bool socketOpen = true;
    bool spectator = false;
    std::uint32_t userA = 0;        // the application's two user values:
    std::uint32_t userB = 1;        // 0 and non-zero between hands
    std::uint32_t ownState = 0;     // the own player's state bits
    bool allSeatsReady = false;
    bool trusteeExitAllowed = false; // bit 0 of the socket's option word
};

enum class ConfirmExitStep
{
    Leave,            // 1 at once
    AskLeave,         // Yes/No with string 3; Yes leaves
    RefuseInHand,     // box 13209; stay
    OfferTrusteeExit, // (ask 13102 first when askFirst) then the exit countdown
};

struct ConfirmExitDecision
{
    ConfirmExitStep step = ConfirmExitStep::Leave;
    bool askFirst = false;  // OfferTrusteeExit: Yes/No with string 13102 first
};

ConfirmExitDecision DecideConfirmExit(const ConfirmExitInput& in);

// The close request 0x812C waits while the chat control refuses to close,
// trying again on a timer instead of re-posting itself at once, and gives
// up waiting after a bound so that the frame always closes.
class CCloseRequestRetry
{
public:
    static constexpr std::uint32_t kRetryMs = 100;
    static constexpr std::int32_t kMaxRetries = 50;

    enum class Step
    {
        Close,      // close now
        RetryLater, // start the retry timer
    };

    Step OnRequest(bool chatAllowsClose);
    std::int32_t Retries() const { return m_nRetries; }

private:
    std::int32_t m_nRetries = 0;
};
