// The hand's end driven through its host with fakes: the score sheet's
// rows it adds, counted across the hands of a table, the snapshot's steps
// with the trustee and watch buttons, the game address's button 187, the
// spectator's own-hand flag, the acknowledgement and the award. On a whole
// frame without a window: the item service's states it resets, the ready
// marks the exit check reads, and the sound the result window waits on.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "client/win32/FrameHandEnd.h"
#include "client/win32/FrameHandEndWindows.h"
#include "client/win32/IFrameHandEndHost.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/Foreground.h"
#include "table/GameMessages.h"
#include "table/GameSounds.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TablePlay.h"
#include "tests/support/BodyBytes.h"
#include "tests/windows/ItemFakes.h"
#include "windows/HandEndWindows.h"
#include "windows/Item.h"

namespace {

CKelmoraApp g_app;

using kel::test::PutU32;

template <class Target>
void Deliver(Target& target, void (Target::*handler)(QVMsgFrame*), std::uint32_t id,
             const std::vector<std::uint8_t>& body)
{
    QVMsgFramePtr f = QVMsgFrame::Make(id, 0, body.data(), body.size());
    ASSERT_TRUE(f);
    (target.*handler)(f.get());
}

// The end-of-hand windows as the hand's end reaches them: the rows it adds.
class CRecordingHandEndWindows : public CHandEndWindows {
public:
    struct Row {
        std::uint32_t hand;
        bool hasFan;
        std::int32_t total;
        std::int32_t score0;
    };
    std::uint32_t ShowResult(const HandEnd::HandResult* result) override
    {
        shown = result != nullptr && onScreen;
        return 0;
    }
    void AddHandScore(std::uint32_t handValue, const std::int32_t* scores, const FanResult* fan) override
    {
        rows.push_back(Row{handValue, fan != nullptr, fan != nullptr ? fan->total : 0, scores[0]});
    }
    void RebuildScores() override { rows.clear(); }
    void ShowScores() override {}
    void ResetAward() override {}
    void ShowAward(const QVMsgFrame*) override { ++awardsShown; }
    void StartAwardTimer(const QVMsgFrame*) override { ++awardTimers; }
    void ShowMultipleChoice(std::uint32_t, std::uint32_t) override {}
    void MultipleChoiceDue() override {}
    void ShowWinFail(std::int32_t, std::uint32_t) override {}
    bool IsResultShown() const override { return shown; }
    void RefreshResult() override {}
    void RefreshLook() override {}

    std::vector<Row> rows;
    int awardsShown = 0;
    int awardTimers = 0;
    bool shown = false;
    bool onScreen = true;  // whether a result shown is on screen
};

// The frame as a fake: the buttons' states, what was posted, sent and
// paused, and the answer the boxes give.
class FakeHost final : public kel::IFrameHandEndHost {
public:
    struct Button {
        bool enabled = false, shown = false, look = false, settingTip = false;
        std::uint32_t tip = 0;
    };

    std::int32_t OwnSeat() const override { return ownSeat; }
    bool IsSpectator() const override { return spectator; }
    std::int32_t PlayerCount() const override { return 4; }
    CTableWindow* Table() override { return table; }
    CHandEndWindows* MakeHandEndWindows() override { return windows; }
    void Send(const QVMsgFrame& msg) override { sent.push_back(msg.Id()); }
    void PauseReading(int ms) override { pausedMs += ms; }
    void EnableButton(UINT id, bool enable) override { buttons[id].enabled = enable; }
    void ShowButton(UINT id, bool show) override { buttons[id].shown = show; }
    void SetButtonLook(UINT id, bool on) override
    {
        buttons[id].look = on;
        ++looksSet;
    }
    void SetButtonTip(UINT id, std::uint32_t stringId) override { buttons[id].tip = stringId; }
    void SetSettingTip(UINT id, bool on) override { buttons[id].settingTip = on; }
    int ModalBox(UINT stringId, UINT, int) override
    {
        boxes.push_back(stringId);
        return boxAnswer;
    }
    void ModalText(const char*, UINT, int) override {}
    void PostCommand(UINT id) override { posted.push_back(id); }
    void SetTimer(UINT_PTR id, std::uint32_t) override { timers.push_back(id); }
    void KillTimer(UINT_PTR) override {}
    void ShowAndTakeActivation() override {}
    void FlashIfInBackground() override {}
    std::uint32_t QueueAnimation(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    void RemoveAnimation(std::uint32_t& id) override { id = 0; }
    std::uint32_t ResultFrames(std::uint32_t, std::uint32_t fallback) override { return fallback; }
    std::uint32_t SeatTipFrames(std::uint32_t, std::uint32_t fallback) override { return fallback; }
    void RedrawTable() override {}
    void PlaySound(int, int, int, int) override {}
    std::uint32_t TakeLevels(const HandEnd::HandResult&) override { return 0; }
    void MarkSeatReady(std::int32_t) override {}
    void RefreshSeats() override {}
    void StartBlink() override { ++blinks; }
    void TellHandResult() override {}
    void ResetItemStates() override {}
    void ResetItemSeats() override {}
    void EnableFanHelper(bool, bool) override {}
    void HideThemeSound() override {}
    bool HasGameObject() const override { return false; }
    void AppendSystemLine(const std::string&) override {}
    void SetHelpTitle(const char*) override {}
    void ShowNoviceTip() override {}
    void CreateGameBase() override {}

    std::int32_t ownSeat = 0;
    bool spectator = false;
    CTableWindow* table = nullptr;
    CHandEndWindows* windows = nullptr;
    int boxAnswer = IDCANCEL;
    std::map<UINT, Button> buttons;
    int looksSet = 0;
    std::vector<UINT> boxes, posted;
    std::vector<UINT_PTR> timers;
    std::vector<std::uint32_t> sent;
    int pausedMs = 0;
    int blinks = 0;
};

// A hand result (0x35108): won by seat 1 with a fan total, or drawn. The
// own seat 0 pays, so the result shows at once.
std::vector<std::uint8_t> Result(bool drawn, std::int32_t total)
{
    std::vector<std::uint8_t> b(HandEnd::kResultBytes - 8, 0);
    PutU32(b, 0, drawn ? 1 : 0);
    PutU32(b, 4, drawn ? 0xFFFFFFFFu : 1);
    PutU32(b, 32, std::uint32_t(-8));
    if (!drawn)
        PutU32(b, HandEnd::kOffFanResults, std::uint32_t(total));
    return b;
}

// A table snapshot (0x3511D) with its trustee word, hand count and watch
// word; the score record at 2020 when `score` is set.
std::vector<std::uint8_t> Snapshot(std::uint32_t trustee, std::uint32_t hands, std::uint32_t watch,
                                   bool score = false)
{
    std::vector<std::uint8_t> b(score ? 2020 + 16 : 136, 0);
    PutU32(b, 0, trustee);
    PutU32(b, 4, hands);
    PutU32(b, 132, watch);
    if (score)
        PutU32(b, 2020, std::uint32_t(-30));
    return b;
}

std::vector<std::uint8_t> UiCommand(std::uint32_t subCode, const char* text = nullptr)
{
    std::vector<std::uint8_t> b(4, 0);
    PutU32(b, 0, subCode);
    if (text != nullptr)
        b.insert(b.end(), text, text + std::strlen(text) + 1);
    return b;
}

class HandEndTest : public ::testing::Test {
protected:
    void SetUp() override { host.windows = &windows; }
    void HandStarts() { Deliver(handEnd, &kel::FrameHandEnd::OnGameUiCommand, GameMsg::kGameUiCommand, UiCommand(3)); }
    void HandEnds(bool drawn, std::int32_t total = 0)
    {
        Deliver(handEnd, &kel::FrameHandEnd::OnHandResult, GameMsg::kHandResult, Result(drawn, total));
    }
    void TakeSnapshot(const std::vector<std::uint8_t>& body)
    {
        Deliver(handEnd, &kel::FrameHandEnd::OnTableSnapshot, GameMsg::kTableSnapshot, body);
    }

    CRecordingHandEndWindows windows;
    FakeHost host;
    kel::FrameHandEnd handEnd{host};
};

} // namespace

TEST_F(HandEndTest, EachHandOfTheTableGetsTheNextRow)
{
    // Three hands, the second drawn: rows for hands 0, 1 and 2 (the sheet
    // labels them 第1局 to 第3局); a drawn hand is a hand's row as well, with
    // no fans.
    for (int hand = 0; hand < 3; ++hand) {
        HandStarts();
        HandEnds(hand == 1, 8 + hand);
    }
    ASSERT_EQ(windows.rows.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(windows.rows[i].hand, i);
        EXPECT_TRUE(windows.rows[i].hasFan) << i;
        EXPECT_EQ(windows.rows[i].score0, -8);
    }
    EXPECT_EQ(windows.rows[0].total, 8);
    EXPECT_EQ(windows.rows[1].total, 0);
    EXPECT_EQ(windows.rows[2].total, 10);
}

TEST_F(HandEndTest, ASnapshotTellsTheHandsBeforeAndTheCountGoesOnFromThem)
{
    HandStarts();
    HandEnds(false, 8);
    // Back at the table after five hands: the sheet starts over with one
    // row for them, and the next hand is the sixth.
    TakeSnapshot(Snapshot(0, 5, 0, true));
    ASSERT_EQ(windows.rows.size(), 1u);
    EXPECT_EQ(windows.rows[0].hand, 5u);
    EXPECT_FALSE(windows.rows[0].hasFan);
    EXPECT_EQ(windows.rows[0].score0, -30);
    EXPECT_EQ(host.blinks, 1);
    HandStarts();
    HandEnds(false, 9);
    ASSERT_EQ(windows.rows.size(), 2u);
    EXPECT_EQ(windows.rows[1].hand, 5u);
    EXPECT_TRUE(windows.rows[1].hasFan);
}

// The snapshot's trustee word 1: the seat is in the server's hands, so the
// trustee button is enabled, looks on, tips 13255, and the player is asked
// (13263) whether to take the seat back: OK runs the trustee command. A
// spectator's snapshot touches neither button.
TEST_F(HandEndTest, ASnapshotInTrusteeOffersTheSeatBack)
{
    struct Case {
        bool spectator;
        std::uint32_t trustee;
        int answer;
        bool asked, posted;
    };
    const Case cases[] = {
        {false, 1, IDOK, true, true},
        {false, 1, IDCANCEL, true, false},
        {false, 0, IDOK, false, false},
        {true, 1, IDOK, false, false},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.windows = &windows;
        host.spectator = c.spectator;
        host.boxAnswer = c.answer;
        kel::FrameHandEnd handEnd(host);
        Deliver(handEnd, &kel::FrameHandEnd::OnTableSnapshot, GameMsg::kTableSnapshot, Snapshot(c.trustee, 0, 0));
        const FakeHost::Button trustee = host.buttons[kCmdTrustee];
        const std::string at = std::to_string(c.spectator) + " " + std::to_string(c.trustee) + " " +
                               std::to_string(c.answer);
        EXPECT_EQ(trustee.enabled, c.asked) << at;
        EXPECT_EQ(trustee.look, c.asked) << at;
        EXPECT_EQ(trustee.tip, c.asked ? 13255u : 0u) << at;
        EXPECT_EQ(host.boxes, c.asked ? std::vector<UINT>{13263} : std::vector<UINT>{}) << at;
        EXPECT_EQ(host.posted, c.posted ? std::vector<UINT>{kCmdTrustee} : std::vector<UINT>{}) << at;
    }
    // The hand's result takes the button away until the next table data.
    host.buttons[kCmdTrustee].enabled = true;
    HandEnds(false, 8);
    EXPECT_FALSE(host.buttons[kCmdTrustee].enabled);
}

// The watch button shows the server's watch word of the seat: it changes
// its look and tip when the word changes, not for a repeat, and never for
// a spectator.
TEST_F(HandEndTest, TheWatchButtonFollowsTheSnapshotsWatchWord)
{
    TakeSnapshot(Snapshot(0, 0, 1));
    EXPECT_TRUE(host.buttons[kCmdWatchable].look);
    EXPECT_TRUE(host.buttons[kCmdWatchable].settingTip);
    EXPECT_EQ(host.looksSet, 1);
    TakeSnapshot(Snapshot(0, 0, 1));
    EXPECT_EQ(host.looksSet, 1) << "the same word again";
    TakeSnapshot(Snapshot(0, 0, 0));
    EXPECT_FALSE(host.buttons[kCmdWatchable].look);
    EXPECT_FALSE(host.buttons[kCmdWatchable].settingTip);

    FakeHost watcher;
    watcher.spectator = true;
    watcher.windows = &windows;
    kel::FrameHandEnd watching(watcher);
    Deliver(watching, &kel::FrameHandEnd::OnTableSnapshot, GameMsg::kTableSnapshot, Snapshot(0, 0, 1));
    EXPECT_EQ(watcher.looksSet, 0);
}

// The game-UI command's addresses: 10 and 11 are kept, 14 too, and only 14
// brings its own button 187, which opens it.
TEST_F(HandEndTest, TheThirdGameAddressBringsButton187)
{
    Deliver(handEnd, &kel::FrameHandEnd::OnGameUiCommand, GameMsg::kGameUiCommand, UiCommand(10, "http://a/"));
    Deliver(handEnd, &kel::FrameHandEnd::OnGameUiCommand, GameMsg::kGameUiCommand, UiCommand(11, "http://b/"));
    EXPECT_EQ(host.buttons.count(kCmdGameAddress), 0u);
    Deliver(handEnd, &kel::FrameHandEnd::OnGameUiCommand, GameMsg::kGameUiCommand, UiCommand(14, "http://c/"));
    EXPECT_TRUE(host.buttons[kCmdGameAddress].enabled);
    EXPECT_TRUE(host.buttons[kCmdGameAddress].shown);
    const auto& address = handEnd.State().webAddress;
    EXPECT_EQ(address[0], "http://a/");
    EXPECT_EQ(address[1], "http://b/");
    EXPECT_EQ(address[2], "http://c/");
}

// A spectator's watched hand shows face up or down as its player chose in
// its last ready notice (0x80035103), once the next hand is starting (2).
TEST_F(HandEndTest, TheSpectatorSeesTheWatchedHandAsItsPlayerReadied)
{
    CTableWindow table(nullptr, nullptr, nullptr);
    table.Run(&CTablePlay::OnReqBaseInfo, GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    CMahjongClientObj* obj = table.GameObject();
    ASSERT_NE(nullptr, obj);
    host.table = &table;
    host.spectator = true;
    host.ownSeat = 2;  // the watched seat
    for (const std::uint32_t faceUp : {1u, 0u, 1u}) {
        std::vector<std::uint8_t> ready(HandEnd::SeatReady::kBodyBytes, 0);
        PutU32(ready, 0, 1);
        PutU32(ready, 40 + 4 * 2, faceUp);
        Deliver(handEnd, &kel::FrameHandEnd::OnSeatReady, GameMsg::kSeatReady, ready);
        Deliver(handEnd, &kel::FrameHandEnd::OnGameUiCommand, GameMsg::kGameUiCommand, UiCommand(2));
        EXPECT_EQ(obj->GetClientPlayer(2)->IsOwnSeat(), faceUp != 0) << faceUp;
    }
    EXPECT_EQ(host.pausedMs, 3 * 2000);
}

// The result acknowledged (0x80035108) as soon as the own
// seat pays: the result-shown event is set while it is on screen, and the
// own seat's ready notice takes it down again. Without a result window on
// screen the seat readies at once.
TEST_F(HandEndTest, TheResultIsAcknowledgedAndItsEventFollowsIt)
{
    HandEnds(false, 8);
    EXPECT_EQ(host.sent, std::vector<std::uint32_t>{GameMsg::kResultAck});
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(handEnd.ResultShownEvent(), 0));
    EXPECT_EQ(handEnd.HandsOver(), 1u);
    EXPECT_TRUE(host.posted.empty());
    std::vector<std::uint8_t> ready(HandEnd::SeatReady::kBodyBytes, 0);
    Deliver(handEnd, &kel::FrameHandEnd::OnSeatReady, GameMsg::kSeatReady, ready);
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(handEnd.ResultShownEvent(), 0));
    EXPECT_FALSE(windows.shown);

    windows.onScreen = false;
    HandEnds(false, 8);
    EXPECT_EQ(host.posted, std::vector<UINT>{kCmdReady});
}

// The award (0x3510B): for every seat (-1) the award window shows; a seat's
// award with its flag set starts the window's timer under the seat's tip,
// and reading waits for the tip in modes 0 and 1; without the flag only the
// timer starts.
TEST(FrameAward, TheFlagAndModeChooseWindowTipAndPause)
{
    struct Case {
        std::int32_t seat;
        std::uint32_t flag, mode;
        int shown, timers;
        bool paused;
    };
    const Case cases[] = {
        {-1, 1, 0, 1, 0, false}, {2, 1, 0, 0, 1, true}, {2, 1, 1, 0, 1, true},
        {2, 1, 2, 0, 1, false},  {2, 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        CRecordingHandEndWindows windows;
        FakeHost host;
        host.windows = &windows;
        kel::FrameHandEnd handEnd(host);
        std::vector<std::uint8_t> body(HandEnd::AwardMessage::kBodyBytes, 0);
        PutU32(body, 0, std::uint32_t(c.seat));
        PutU32(body, 8, c.flag);
        PutU32(body, 12, c.mode);
        Deliver(handEnd, &kel::FrameHandEnd::OnAward, GameMsg::kAward, body);
        EXPECT_EQ(windows.awardsShown, c.shown) << c.seat << " " << c.flag << " " << c.mode;
        EXPECT_EQ(windows.awardTimers, c.timers) << c.seat << " " << c.flag << " " << c.mode;
        EXPECT_EQ(host.pausedMs > 0, c.paused) << c.seat << " " << c.flag << " " << c.mode;
    }
    // A short award is refused: no window, no timer.
    CRecordingHandEndWindows windows;
    FakeHost host;
    host.windows = &windows;
    kel::FrameHandEnd handEnd(host);
    Deliver(handEnd, &kel::FrameHandEnd::OnAward, GameMsg::kAward, std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(windows.awardsShown + windows.awardTimers, 0);
}

namespace {

// The hand's end of a whole frame without a window.
class FrameHandEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_app.m_bWatcher = 0;
        g_app.m_nOwnSeat = 0;
        g_app.m_nPlayerCount = 4;
        frame.EndOfHand().SetWindows(&windows);
    }
    void HandStarts()
    {
        Deliver(frame.EndOfHand(), &kel::FrameHandEnd::OnGameUiCommand, GameMsg::kGameUiCommand, UiCommand(3));
    }
    void HandEnds(bool drawn, std::int32_t total = 0)
    {
        Deliver(frame.EndOfHand(), &kel::FrameHandEnd::OnHandResult, GameMsg::kHandResult, Result(drawn, total));
    }

    CRecordingHandEndWindows windows;
    CMainFrame frame;
};

} // namespace

// A hand's result clears the item service's per-hand states (11000-11008),
// so none of them carries into the next hand.
TEST_F(FrameHandEndTest, AHandsResultResetsTheItemServicesStates)
{
    kel::test::Calls calls;
    frame.CreateItemLink();
    ASSERT_NE(nullptr, frame.ItemLink());
    frame.ItemLink()->Attach(std::make_unique<kel::test::FakeService>(calls), 0);
    HandStarts();
    calls.clear();
    HandEnds(false, 8);
    kel::test::Calls states;
    for (const std::string& call : calls) {
        if (call.rfind("SetState ", 0) == 0)
            states.push_back(call);
    }
    EXPECT_EQ(states, (kel::test::Calls{"SetState 11000 0", "SetState 11001 0", "SetState 11002 0",
                                        "SetState 11003 0", "SetState 11004 0", "SetState 11005 0",
                                        "SetState 11006 0", "SetState 11007 0", "SetState 11008 0"}));
}

// Between hands, once every seat has readied, leaving asks first: the seats
// the game information marks and each ready notice (0x80035103) count; one
// seat short, or the next deal, and the player leaves at once. The check
// reads the frame's own marks, never the table behind its lock.
TEST_F(FrameHandEndTest, TheExitCheckAsksOnceEverySeatHasReadied)
{
    ASSERT_TRUE(frame.CreateTable());
    frame.Table()->Run(&CTablePlay::OnReqBaseInfo, GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    std::vector<std::uint32_t> info(50, 0);
    info[43] = 1;  // seat 2 is marked by the game information
    frame.OnSeatsAndTable(GameMsg::Words(0x35102, 0, info).get());
    auto ready = [this](std::uint32_t seat) {
        std::vector<std::uint8_t> body(HandEnd::SeatReady::kBodyBytes, 0);
        PutU32(body, 0, seat);
        Deliver(frame.EndOfHand(), &kel::FrameHandEnd::OnSeatReady, GameMsg::kSeatReady, body);
    };
    auto decide = [this] {
        ConfirmExitInput in = frame.ExitCheckInput();
        in.socketOpen = true;  // the test's socket has no connection
        return DecideConfirmExit(in).step;
    };
    g_app.SetUserIds(0, 1);
    ready(1);
    ready(3);
    EXPECT_EQ(ConfirmExitStep::Leave, decide()) << "the own seat 0 has not readied";
    ready(0);
    EXPECT_EQ(ConfirmExitStep::AskLeave, decide());

    const QVMsgFramePtr deal = GameMsg::Words(GameMsg::kDeal, 0, {});
    frame.Dispatcher().Dispatch(deal.get());
    EXPECT_EQ(ConfirmExitStep::Leave, decide()) << "a deal drops the marks";
    frame.DestroyTable();
}

// The result window waits on its sound only when the frame queued one: with
// the sound switched off the answer is "not queued", whether or not the
// frame is in front, so the score roll starts after 1 s instead of 4.
TEST_F(FrameHandEndTest, TheResultWindowHearsWhetherItsSoundWasQueued)
{
    // A window of the test's own in front, as the frame is while a hand ends.
    HWND front = ::CreateWindowExA(0, "STATIC", "front", WS_POPUP | WS_VISIBLE, 0, 0, 16, 16, nullptr, nullptr,
                                   nullptr, nullptr);
    ::SetForegroundWindow(front);
    ASSERT_TRUE(kel::IsForegroundProcess());
    ASSERT_TRUE(frame.CreateTable());
    frame.Settings().nSoundOn = 0;
    const HandEndHost host = FrameWindowHost(frame, frame.Table(), nullptr);
    ASSERT_TRUE(host.playSound);
    EXPECT_FALSE(host.playSound(kel::GameSound::kStart));
    frame.DestroyTable();
    ::DestroyWindow(front);
}
