// The frame's close driven through its host with a fake frame: the close
// sequence, what the exit check decides on and the boxes it shows, and the
// close request that waits for a box and for the chat control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/win32/FrameClose.h"

namespace {

struct FakeCloseHost final : kel::IFrameCloseHost {
    CloseInput socket;
    bool spectator = false;
    std::uint32_t userA = 0, userB = 1;
    std::uint32_t ownState = 0;
    std::int32_t players = 4;
    std::uint32_t readyMask = 0xF;
    std::uint32_t options = 0;
    int answer = IDNO;            // every box's button
    bool countdownOk = false;
    bool dropDuringQuestion = false;  // the connection goes while a box is up
    bool modalBox = false;
    int chatRefusals = 0;         // the chat control says no this many times
    std::vector<std::string> calls;

    CloseInput SocketState() const override { return socket; }
    bool IsSpectator() const override { return spectator; }
    void UserValues(std::uint32_t& a, std::uint32_t& b) const override { a = userA, b = userB; }
    std::uint32_t OwnState() const override { return ownState; }
    std::int32_t PlayerCount() const override { return players; }
    std::uint32_t ReadyMask() const override { return readyMask; }
    std::uint32_t SocketOptions() const override { return options; }
    void StopRecording() override { calls.push_back("stop recording"); }
    void Disconnect() override { calls.push_back("disconnect"); }
    void PostClose() override { calls.push_back("post close"); }
    int Box(UINT stringId, UINT, int seconds) override
    {
        calls.push_back("box " + std::to_string(stringId) + " " + std::to_string(seconds) + "s");
        if (dropDuringQuestion)
            socket.socketOpen = false;
        return answer;
    }
    bool RunExitCountdown(int seconds) override
    {
        calls.push_back("countdown " + std::to_string(seconds) + "s");
        return countdownOk;
    }
    bool SendTrusteeExit() override
    {
        calls.push_back("trustee exit");
        return true;
    }
    bool InModalBox() const override { return modalBox; }
    bool ChatAllowsClose() override { return chatRefusals-- <= 0; }
    void StartRetryTimer(std::uint32_t) override { calls.push_back("retry"); }
    void StopRetryTimer() override { calls.push_back("stop retry"); }
    void CloseNow() override { calls.push_back("close"); }
};

using Calls = std::vector<std::string>;

} // namespace

// WM_CLOSE: nothing before the server allows closing; a server end
// disconnects and closes, a removal or a lost connection closes; else the
// player is asked, and a connection lost under the question closes too.
TEST(FrameClose, TheCloseSequenceFollowsTheSocket)
{
    struct Case {
        const char* what;
        CloseInput socket;
        int answer;
        bool drop;
        Calls calls;
    };
    const Case cases[] = {
        {"not allowed yet", {false, true, false, true}, IDYES, false, {}},
        {"server ended", {true, true, false, true}, IDYES, false, {"stop recording", "disconnect", "post close"}},
        {"removed", {true, false, true, true}, IDYES, false, {"stop recording", "post close"}},
        {"connection gone", {true, false, false, false}, IDYES, false, {"stop recording", "post close"}},
        {"asked, leaves", {true, false, false, true}, IDYES, false,
         {"stop recording", "box 3 10s", "disconnect", "post close"}},
        {"asked, stays", {true, false, false, true}, IDNO, false, {"stop recording", "box 3 10s"}},
        {"asked, dropped meanwhile", {true, false, false, true}, IDNO, true,
         {"stop recording", "box 3 10s", "disconnect", "post close"}},
    };
    for (const Case& c : cases) {
        FakeCloseHost host;
        host.socket = c.socket;
        host.answer = c.answer;
        host.dropDuringQuestion = c.drop;
        kel::FrameClose close(host);
        close.OnClose();
        EXPECT_EQ(c.calls, host.calls) << c.what;
    }
}

// What the exit check reads: every seat of the table's player count marked
// ready, the own seat's state and bit 0 of the socket's options; and what it
// shows: between hands the leave question, in a hand the refusal, or the
// hand-over question (without a hand's values) and the countdown whose OK
// asks the server to take the seat.
TEST(FrameClose, TheExitCheckReadsTheTableAndAsksAsItDecides)
{
    FakeCloseHost host;
    kel::FrameClose close(host);
    host.players = 3;
    host.readyMask = 0x7;
    host.ownState = 0x20;
    host.options = 3;
    ConfirmExitInput in = close.ExitCheckInput();
    EXPECT_TRUE(in.allSeatsReady);
    EXPECT_EQ(0x20u, in.ownState);
    EXPECT_TRUE(in.trusteeExitAllowed);
    host.players = 4;
    EXPECT_FALSE(close.ExitCheckInput().allSeatsReady) << "seat 3 has not readied";
    host.players = 0;
    EXPECT_FALSE(close.ExitCheckInput().allSeatsReady) << "no game object";

    struct Case {
        const char* what;
        std::uint32_t userA, userB, options;
        int answer;
        bool countdownOk;
        int leave;
        Calls calls;
    };
    const Case cases[] = {
        {"between hands, yes", 0, 1, 0, IDYES, false, 1, {"box 3 10s"}},
        {"between hands, no", 0, 1, 0, IDNO, false, 0, {"box 3 10s"}},
        {"in a hand, no hand-over", 1, 1, 0, IDYES, false, 0, {"box 13209 10s"}},
        {"hand-over, asked first, no", 1, 0, 1, IDNO, true, 0, {"box 13102 10s"}},
        {"hand-over, asked first, yes", 1, 0, 1, IDYES, true, 0, {"box 13102 10s", "countdown 10s", "trustee exit"}},
        {"hand-over, countdown cancelled", 1, 1, 1, IDYES, false, 0, {"countdown 10s"}},
    };
    for (const Case& c : cases) {
        FakeCloseHost h;
        h.userA = c.userA;
        h.userB = c.userB;
        h.options = c.options;
        h.answer = c.answer;
        h.countdownOk = c.countdownOk;
        kel::FrameClose check(h);
        EXPECT_EQ(c.leave, check.ConfirmExit()) << c.what;
        EXPECT_EQ(c.calls, h.calls) << c.what;
    }
}

// 0x812C waits on its timer while a frame handler's box is up and while the
// chat control refuses, but closes once the control has refused its bound.
TEST(FrameClose, TheCloseRequestWaitsForABoxAndTheChat)
{
    FakeCloseHost host;
    kel::FrameClose close(host);
    host.modalBox = true;
    close.OnCloseRequest();
    EXPECT_EQ(Calls{"retry"}, host.calls);
    host.modalBox = false;
    host.chatRefusals = 2;
    close.OnCloseRequest();
    close.OnCloseRequest();
    close.OnCloseRequest();
    EXPECT_EQ((Calls{"retry", "retry", "retry", "stop retry", "close"}), host.calls);

    FakeCloseHost stubborn;
    stubborn.chatRefusals = 1000;
    kel::FrameClose giveUp(stubborn);
    for (int i = 0; i <= CCloseRequestRetry::kMaxRetries; ++i)
        giveUp.OnCloseRequest();
    EXPECT_EQ("close", stubborn.calls.back());
    EXPECT_EQ(std::size_t(CCloseRequestRetry::kMaxRetries + 2), stubborn.calls.size());
}
