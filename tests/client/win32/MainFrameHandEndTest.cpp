// The frame's end-of-hand handlers on a frame without a window: the score
// sheet's rows they add, counted across the hands of a table, and the item
// service's states they reset.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "table/HandEnd.h"
#include "client/win32/FrameHandEndWindows.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/Foreground.h"
#include "table/GameMessages.h"
#include "table/GameSounds.h"
#include "table/TablePlay.h"
#include "tests/windows/ItemFakes.h"
#include "windows/Item.h"

namespace {

CKelmoraApp g_app;

void Put(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    std::memcpy(b.data() + at, &v, 4);
}

void Deliver(CMainFrame& frame, void (CMainFrame::*handler)(QVMsgFrame*), std::uint32_t id,
             const std::vector<std::uint8_t>& body)
{
    QVMsgFramePtr f = QVMsgFrame::Make(id, 0, body.data(), body.size());
    ASSERT_TRUE(f);
    (frame.*handler)(f.get());
}

// The end-of-hand windows as the frame reaches them: the rows it adds.
class CRecordingHandEndWindows : public CHandEndWindows {
public:
    struct Row {
        std::uint32_t hand;
        bool hasFan;
        std::int32_t total;
        std::int32_t score0;
    };
    std::uint32_t ShowResult(const HandEnd::HandResult*) override { return 0; }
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
    bool IsResultShown() const override { return true; }
    void RefreshResult() override {}
    void RefreshLook() override {}

    std::vector<Row> rows;
    int awardsShown = 0;
    int awardTimers = 0;
};

// A hand result (0x35108): won by seat 1 with a fan total, or drawn. The
// own seat 0 pays, so the result shows at once.
std::vector<std::uint8_t> Result(bool drawn, std::int32_t total)
{
    std::vector<std::uint8_t> b(HandEnd::kResultBytes - 8, 0);
    Put(b, 0, drawn ? 1 : 0);
    Put(b, 4, drawn ? 0xFFFFFFFFu : 1);
    Put(b, 32, std::uint32_t(-8));
    if (!drawn)
        Put(b, HandEnd::kOffFanResults, std::uint32_t(total));
    return b;
}

class FrameHandEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_app.m_bWatcher = 0;
        g_app.m_nOwnSeat = 0;
        g_app.m_nPlayerCount = 4;
        frame.m_pHandEndWindows = &windows;
    }
    void HandStarts() { Deliver(frame, &CMainFrame::OnGameUiCommand, 0x35121, {3, 0, 0, 0}); }
    void HandEnds(bool drawn, std::int32_t total = 0)
    {
        Deliver(frame, &CMainFrame::OnHandResult, GameMsg::kHandResult, Result(drawn, total));
    }

    CRecordingHandEndWindows windows;
    CMainFrame frame;
};

} // namespace

TEST_F(FrameHandEndTest, EachHandOfTheTableGetsTheNextRow)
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

TEST_F(FrameHandEndTest, ASnapshotTellsTheHandsBeforeAndTheCountGoesOnFromThem)
{
    HandStarts();
    HandEnds(false, 8);
    // Back at the table after five hands: the sheet starts over with one
    // row for them, and the next hand is the sixth.
    std::vector<std::uint8_t> snapshot(2020 + 16, 0);
    Put(snapshot, 4, 5);
    Put(snapshot, 2020, std::uint32_t(-30));
    Deliver(frame, &CMainFrame::OnTableSnapshot, 0x3511D, snapshot);
    ASSERT_EQ(windows.rows.size(), 1u);
    EXPECT_EQ(windows.rows[0].hand, 5u);
    EXPECT_FALSE(windows.rows[0].hasFan);
    EXPECT_EQ(windows.rows[0].score0, -30);
    HandStarts();
    HandEnds(false, 9);
    ASSERT_EQ(windows.rows.size(), 2u);
    EXPECT_EQ(windows.rows[1].hand, 5u);
    EXPECT_TRUE(windows.rows[1].hasFan);
}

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
        Put(body, 0, seat);
        Deliver(frame, &CMainFrame::OnSeatReady, GameMsg::kSeatReady, body);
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

// The award (0x3510A): for every seat (-1) the award window shows; a seat's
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
    g_app.m_bWatcher = 0;
    g_app.m_nOwnSeat = 0;
    g_app.m_nPlayerCount = 4;
    for (const Case& c : cases) {
        CRecordingHandEndWindows windows;
        CMainFrame frame;
        frame.m_pHandEndWindows = &windows;
        std::vector<std::uint8_t> body(HandEnd::AwardMessage::kBodyBytes, 0);
        Put(body, 0, std::uint32_t(c.seat));
        Put(body, 8, c.flag);
        Put(body, 12, c.mode);
        Deliver(frame, &CMainFrame::OnAward, 0x3510A, body);
        EXPECT_EQ(windows.awardsShown, c.shown) << c.seat << " " << c.flag << " " << c.mode;
        EXPECT_EQ(windows.awardTimers, c.timers) << c.seat << " " << c.flag << " " << c.mode;
        EXPECT_EQ(frame.Reading().IsPaused(), c.paused) << c.seat << " " << c.flag << " " << c.mode;
    }
    // A short award is refused: no window, no timer.
    CRecordingHandEndWindows windows;
    CMainFrame frame;
    frame.m_pHandEndWindows = &windows;
    Deliver(frame, &CMainFrame::OnAward, 0x3510A, std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(windows.awardsShown + windows.awardTimers, 0);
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
