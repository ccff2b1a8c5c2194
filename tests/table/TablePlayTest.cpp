// The table's play on a recording frame: a hand from the first server
// message to a discard made with the mouse, claims taken by clicking their
// group, passes, and the fault cases of the flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "graphics/AnimTimeline.h"
#include "table/AnimGroups.h"
#include "table/GameMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/TablePlay.h"
#include "table/TileSprite.h"
#include "base/LittleEndian.h"
#include "tests/support/ScratchFolder.h"
#include "tests/table/GameMsgWords.h"

namespace {

class CRecordingFrame : public ITableHost, public ITableFrame, public ITableReading {
public:
    ITableFrame& Frame() override { return *this; }
    ITableReading& Reading() override { return *this; }
    bool SendGameMsg(const QVMsgFrame& frame) override
    {
        sent.push_back({frame.Id(), std::vector<std::uint8_t>(frame.Body(), frame.Body() + frame.BodyLength())});
        return true;
    }
    void HoldReading() override { ++holds; }
    void ReleaseReading() override { --holds; }
    void PauseReading(std::uint32_t ms) override { pauses.push_back(ms); }
    void PostToUi(std::function<void()> task) override
    {
        std::lock_guard<std::mutex> g(lock);
        tasks.push_back(std::move(task));
    }
    bool PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack) override
    {
        sounds.push_back({type, id, variant, pack});
        return soundsHeard;
    }
    bool DelayListenDiscard(std::uint32_t ms) override
    {
        listenDelays.push_back(ms);
        return waitsForListen;
    }
    void ShowSeatEffect(std::int32_t s, std::uint32_t effect, std::int32_t pack) override
    {
        effects.push_back({s, static_cast<std::int32_t>(effect), pack});
    }
    void ShowSeatScore(std::int32_t s, const std::string& text) override { scores.push_back({s, text}); }
    void StartTurnCountdown(std::int32_t o, std::int32_t seconds) override { countdowns.push_back({o, seconds}); }
    void StartWaitSign() override { ++waits; }
    void StopTurnCountdown() override { ++countdownStops; }
    void ShowWildTip(std::int32_t x, std::int32_t y) override { wildTips.push_back({x, y}); }
    void HideGeneralTip() override { ++generalTipHides; }
    void AppendChatNotice(std::uint32_t id, const std::string& argument) override
    {
        chatNotices.push_back({id, argument});
    }
    void ShowClaimWord(std::int32_t o, std::int32_t kind, std::uint32_t) override { words.push_back({o, kind}); }
    void ShowListenWord(std::int32_t o) override { listenWords.push_back(o); }
    void ListenSelectChanged(bool on) override { listenSelects.push_back(on); }
    std::uint32_t ShowSeatTip(std::int32_t s, std::int32_t kind, std::int32_t times) override
    {
        tips.push_back({s, kind, times});
        return tipMs;
    }
    void InvalidateTable(std::uint32_t level) override { redraws.push_back(level); }
    bool CanSendActions() const override { return itemWindows; }
    bool CanDiscard() const override { return canDiscard; }
    void CloseItemWindows() override { ++itemWindowCloses; }
    void ScheduleNextDiceThrow(std::uint32_t ms) override { diceTimers.push_back(ms); }
    void DealPause(std::uint32_t) override {}
    CAnimTimeline* GetTimeline() override { return nullptr; }
    ITileRenderer* GetRenderer() override { return nullptr; }
    const TableLayout& GetLayout() const override { return DefaultTableLayout(); }
    bool IsSpectator() const override { return spectator; }
    std::int32_t GetStartSeat() const override { return seat; }
    bool IsForeground() const override { return true; }
    std::string GetDataFolder() const override { return folder; }
    void ShowOperationButton(std::int32_t index, bool show) override { shown[index & 31] = show; }
    bool IsOperationButtonShown(std::int32_t index) const override { return shown[index & 31]; }
    void FlashIfInactive() override {}
    void ShowListenSetup(bool show) override { listenSetup = show; }
    void GetListenChoices(std::uint32_t& selfDrawOnly, std::uint32_t& kongAllowed) const override
    {
        selfDrawOnly = choices[0];
        kongAllowed = choices[1];
    }
    void Quit(int code) override { quit = code; }
    std::uint32_t GetWatchable() const override { return watchable; }
    bool RunReadyCommand() override
    {
        ++readyCommands;
        return hasReadyCommand;
    }

    void RunTasks()
    {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard<std::mutex> g(lock);
            run.swap(tasks);
        }
        for (auto& t : run)
            t();
    }
    std::uint32_t Word(std::size_t msg, std::size_t i) const
    {
        const auto& b = sent.at(msg).second;
        if (4 * i + 4 > b.size())
            throw std::out_of_range("body word");
        return kel::ReadU32LE(b.data() + 4 * i);
    }

    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sent;
    std::vector<std::function<void()>> tasks;
    std::mutex lock;
    int holds = 0;
    int generalTipHides = 0;
    int quit = -1;
    std::vector<std::uint32_t> redraws;
    bool hasReadyCommand = false;
    int readyCommands = 0;
    std::uint32_t watchable = 0;
    bool spectator = false;
    std::int32_t seat = 0;
    std::string folder = "data";
    bool shown[32] = {};
    bool listenSetup = false;
    std::uint32_t choices[2] = {1, 0};
    std::vector<std::array<std::int32_t, 4>> sounds;
    bool soundsHeard = true;
    bool waitsForListen = false;
    std::vector<std::uint32_t> listenDelays;
    std::vector<std::array<std::int32_t, 3>> effects;
    std::vector<std::pair<std::int32_t, std::string>> scores;
    std::vector<std::array<std::int32_t, 3>> tips;
    std::vector<std::uint32_t> pauses;
    std::uint32_t tipMs = 1500;
    bool itemWindows = true;
    bool canDiscard = true;
    int itemWindowCloses = 0;
    std::vector<std::uint32_t> diceTimers;
    std::vector<std::pair<std::int32_t, std::int32_t>> countdowns;
    int waits = 0;
    int countdownStops = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> words;
    std::vector<std::int32_t> listenWords;
    std::vector<bool> listenSelects;
    std::vector<std::pair<std::uint32_t, std::string>> chatNotices;
    std::vector<std::pair<std::int32_t, std::int32_t>> wildTips;
};

using kel::test::Msg;

const std::vector<std::uint32_t> kHand = {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061,
                                          0x071, 0x081, 0x101, 0x111, 0x401, 0x402, 0x231};

class TablePlayTest : public ::testing::Test {
protected:
    void SetUpTable(std::int32_t banker, std::vector<std::uint32_t> codes, std::uint32_t wildMode = 0)
    {
        play.OnReqBaseInfo(Msg(0x35101, {0, 4, 0x1F, 0, 2, 3, 0, wildMode}).get());
        ASSERT_NE(play.GameObject(), nullptr);
        std::vector<std::uint32_t> info(50, 0);
        info[32] = 0x02;  // first throw off (0x100 clear), no ready at once
        play.OnSeatsAndTable(Msg(0x35102, info).get());
        play.OnBanker(Msg(0x35105, {0, 1, 2, 3, static_cast<std::uint32_t>(banker), 0xFFFFFFFF}).get());
        play.OnRoundWind(Msg(0x35106, {0}).get());
        play.OnNewHand(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
        std::vector<std::uint32_t> deal = {static_cast<std::uint32_t>(banker), 5,
                                           static_cast<std::uint32_t>(codes.size())};
        deal.insert(deal.end(), codes.begin(), codes.end());
        play.OnDeal(Msg(0x35112, deal).get());
        play.GameObject()->JoinDeal();
        frame.RunTasks();
    }

    CTileSprite* OwnTile(std::uint32_t code)
    {
        CMahjongClientPlayer* own = play.GameObject()->GetOwnPlayer();
        return static_cast<CTileSprite*>(own->FindHandTile(code, 0));
    }

    CRecordingFrame frame;
    CTablePlay play{frame};
};

}  // namespace

TEST_F(TablePlayTest, TheNextHandTakesClicksAgainAfterTheHandEndEmptiedTheMouseSlots)
{
    SetUpTable(0, kHand);
    // The hand result empties every mouse slot, as the frame does at a
    // hand's end; clicks between hands do nothing.
    play.SetMouseHandler(TableMouseHandler::None, 0x7F);
    EXPECT_EQ(play.GetMouseHandler(0), TableMouseHandler::None);

    // The next hand is dealt; its first turn is played by a click.
    SetUpTable(0, kHand);
    const std::size_t before = frame.sent.size();
    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 0}).get());
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    play.OnMouseEvent(kMouseMove, 0, tile->X() + 5, tile->Y() + 20);
    EXPECT_TRUE(tile->IsRaised());
    play.OnMouseEvent(kMouseLeftDown, 0, tile->X() + 5, tile->Y() + 8);
    ASSERT_EQ(frame.sent.size(), before + 1);
    EXPECT_EQ(frame.sent.back().first, 0x35116u);
}

// The start sign lays the dealt hand down while the pointer rests on a
// tile it had raised: after the sign that tile stands in its row like the
// others, rises and falls with the pointer, and the first turn's click on
// it plays it. A click while the hand lies down plays nothing.
TEST_F(TablePlayTest, ATileRaisedWhenTheStartSignBeginsStandsInItsRowAfterIt)
{
    SetUpTable(0, kHand);
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    const std::int32_t row = tile->Y();
    const std::int32_t x = tile->X() + 5;
    play.OnMouseEvent(kMouseMove, 0, x, row + 20);
    ASSERT_TRUE(tile->IsRaised());

    play.LayOwnHandDown();
    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 0}).get());
    const std::size_t before = frame.sent.size();
    play.OnMouseEvent(kMouseLeftDown, 0, x, row + 20);
    EXPECT_EQ(frame.sent.size(), before);

    play.StandOwnHandUp();
    EXPECT_FALSE(tile->IsRaised());
    EXPECT_EQ(tile->Y(), row);
    EXPECT_EQ(tile->GetImageIndex(), OwnTile(0x111)->GetImageIndex());
    play.OnMouseEvent(kMouseMove, 0, x, row + 20);
    EXPECT_EQ(tile->Y(), row - 12);
    play.OnMouseEvent(kMouseMove, 0, x, row - 200);
    EXPECT_EQ(tile->Y(), row);
    play.OnMouseEvent(kMouseLeftDown, 0, x, row + 20);
    ASSERT_EQ(frame.sent.size(), before + 1);
    EXPECT_EQ(frame.sent.back().first, 0x35116u);
    EXPECT_EQ(frame.Word(before, 2), 0x231u);
}

// A seat's view started afresh keeps its place at the table and loses its
// tiles; a seat or count the table does not have is refused.
TEST_F(TablePlayTest, ResetSeatStartsTheSeatAfreshInItsPlace)
{
    SetUpTable(0, kHand);
    CMahjongClientPlayer* right = play.GameObject()->GetClientPlayer(1);
    ASSERT_NE(right, nullptr);
    const std::int32_t orientation = right->GetOrientation();
    ASSERT_GT(right->GetHandCount(), 0);
    EXPECT_TRUE(play.ResetSeat(1, 4));
    EXPECT_EQ(right->GetHandCount(), 0);
    EXPECT_EQ(right->GetOrientation(), orientation);
    EXPECT_FALSE(play.ResetSeat(7, 4));
    EXPECT_FALSE(play.ResetSeat(1, 9));
    EXPECT_EQ(play.GameObject()->GetOwnPlayer()->GetHandCount(), 14);
}

TEST_F(TablePlayTest, DealThenADiscardByMouse)
{
    SetUpTable(0, kHand);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x80035112u);
    EXPECT_EQ(frame.Word(0, 0), 0u);
    EXPECT_EQ(frame.holds, 0);

    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 0}).get());
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    const std::int32_t x = tile->X() + 5;
    const std::int32_t y = tile->Y() + 20;
    play.OnMouseEvent(kMouseMove, 0, x, y);
    EXPECT_EQ(play.HoverTile(), tile);
    EXPECT_TRUE(tile->IsRaised());
    EXPECT_EQ(frame.generalTipHides, 0);  // hovering keeps the tip
    play.OnMouseEvent(kMouseLeftDown, 0, x, y - 12);
    ASSERT_EQ(frame.sent.size(), 2u);
    EXPECT_EQ(frame.sent[1].first, 0x35116u);
    EXPECT_EQ(frame.Word(1, 1), 0x1121u);
    EXPECT_EQ(frame.Word(1, 2), 0x231u);
    EXPECT_EQ(frame.generalTipHides, 1);  // the played tile puts the tip away
    // A second click sends nothing: the turn is over.
    play.OnMouseEvent(kMouseLeftDown, 0, x, y);
    EXPECT_EQ(frame.sent.size(), 2u);

    // The server's echo moves the tile to the discards.
    play.OnDiscard(Msg(0x35116, {0, 0x1121, 0x231, 1}).get());
    EXPECT_EQ(play.GameObject()->GetOwnPlayer()->GetDiscardCount(), 1);
    EXPECT_EQ(play.GameObject()->GetOwnPlayer()->GetHandCount(), 13);
    EXPECT_EQ(tile->GetMark(), 0u);  // the own discard is never highlighted
}

// The resynchronisation gesture keeps the selection of a turn that awaits
// a discard, and lowers it once the turn is over.
TEST_F(TablePlayTest, ResyncLowersTheOwnSelectionOnlyOffTurn)
{
    SetUpTable(0, kHand);
    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 0}).get());
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    play.OnMouseEvent(kMouseMove, 0, tile->X() + 5, tile->Y() + 20);
    ASSERT_TRUE(tile->IsRaised());
    play.ResetSelectionForResync();
    EXPECT_TRUE(tile->IsRaised());
    EXPECT_EQ(play.HoverTile(), tile);
    // The discard ends the turn; the tile the mouse rests on next is let go.
    play.OnMouseEvent(kMouseLeftDown, 0, tile->X() + 5, tile->Y() + 8);
    CTileSprite* next = OwnTile(0x111);
    ASSERT_NE(next, nullptr);
    play.OnMouseEvent(kMouseMove, 0, next->X() + 5, next->Y() + 20);
    ASSERT_TRUE(next->IsRaised());
    play.ResetSelectionForResync();
    EXPECT_FALSE(next->IsRaised());
    EXPECT_EQ(play.HoverTile(), nullptr);
}

// The win button closes an item window that is up, and a hand that does
// not win declares nothing.
TEST_F(TablePlayTest, TheWinButtonClosesTheItemWindowsFirst)
{
    SetUpTable(0, kHand);
    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x30, 0}).get());
    const std::size_t before = frame.sent.size();
    play.WinCommand();
    EXPECT_EQ(frame.itemWindowCloses, 1);
    EXPECT_EQ(frame.sent.size(), before);
}

TEST_F(TablePlayTest, ADiscardWaitsWhileAnItemIsInUse)
{
    SetUpTable(0, kHand);
    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 0}).get());
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    const std::size_t before = frame.sent.size();
    frame.canDiscard = false;
    play.OnMouseEvent(kMouseLeftDown, 0, tile->X() + 5, tile->Y() + 8);
    EXPECT_EQ(frame.sent.size(), before);
    // Once the item is done the same click discards.
    frame.canDiscard = true;
    play.OnMouseEvent(kMouseLeftDown, 0, tile->X() + 5, tile->Y() + 8);
    ASSERT_EQ(frame.sent.size(), before + 1);
    EXPECT_EQ(frame.sent.back().first, 0x35116u);
}

// A new layout of the frame moves a shown claim group to its new point: the
// click that takes it is the one at the new place, not the old.
TEST_F(TablePlayTest, AShownClaimGroupFollowsANewLayout)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sent.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2201, 0x02, 0}).get());
    ASSERT_EQ(play.GroupCount(), 1);
    const std::int32_t oldX = play.Groups()[0].x, oldY = play.Groups()[0].y;
    TablePoint points[kShowGroupPoints] = {};
    for (std::int32_t i = 0; i < kShowGroupPoints; ++i)
        points[i] = TablePoint{100 + 10 * i, 50 + 5 * i};
    // One option stands at the first point of the table.
    play.PlaceClaimGroups(points);
    EXPECT_EQ(play.Groups()[0].x, 100);
    EXPECT_EQ(play.Groups()[0].y, 50);
    EXPECT_FALSE(play.Groups()[1].used);
    EXPECT_FALSE(play.IsOverGroup(oldX + 5, oldY + 5));
    play.OnMouseEvent(kMouseMove, 0, 105, 55);
    play.OnMouseEvent(kMouseLeftDown, 0, 105, 55);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x3511Au);
}

TEST_F(TablePlayTest, PengOfferedAndTakenByClickingItsGroup)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sent.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2201, 0x02, 0}).get());
    ASSERT_EQ(play.GroupCount(), 1);
    EXPECT_TRUE(frame.IsOperationButtonShown(1));
    const ClaimGroup& g = play.Groups()[0];
    const std::int32_t gx = g.x, gy = g.y;
    // The seat tips and the own mood click leave a shown group alone.
    EXPECT_TRUE(play.IsOverGroup(gx + 5, gy + 5));
    EXPECT_FALSE(play.IsOverGroup(gx - 1, gy + 5));
    play.OnMouseEvent(kMouseMove, 0, g.x + 5, g.y + 5);
    EXPECT_EQ(play.HoverGroup(), 0);
    play.OnMouseEvent(kMouseLeftDown, 0, g.x + 5, g.y + 5);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x3511Au);
    EXPECT_EQ(frame.Word(0, 1), 0x2201u);
    EXPECT_EQ(frame.Word(0, 2), 0x403u);
    EXPECT_EQ(play.GroupCount(), 0);
    EXPECT_FALSE(play.IsOverGroup(gx + 5, gy + 5));
    EXPECT_FALSE(frame.IsOperationButtonShown(1));

    // The server's meld: the discard and two own tiles form it.
    play.OnPeng(Msg(0x3511A, {0, 0, 0x403, 0x401, 0x402, 0x403}).get());
    CMahjongClientPlayer* own = play.GameObject()->GetOwnPlayer();
    EXPECT_EQ(own->GetMeldCount(), 1);
    EXPECT_EQ(own->GetHandCount(), 11);
    // The meld keeps the claimed discard and the seat that threw it.
    EXPECT_EQ(own->GetMeldClaim(0).code, 0x403u);
    EXPECT_EQ(own->GetMeldClaim(0).source, 3);
}

TEST_F(TablePlayTest, RightClickPassesAndClaimButtonsPassWhenAllAllowed)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sent.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x3301, 0x02, 0}).get());
    frame.redraws.clear();
    play.OnRightButtonDown(10, 10);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x80035114u);
    EXPECT_EQ(frame.Word(0, 1), 0x3301u);
    // The passed options and marks go from the tiles' layer at once.
    ASSERT_FALSE(frame.redraws.empty());
    EXPECT_EQ(frame.redraws.back() & kRedrawHands, kRedrawHands);

    frame.sent.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x404, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x3401, 0x02, 0}).get());
    play.OnClaimButtons(Msg(0x80035114, {0, 0x9999, 0xFF}, 1).get());  // another state word
    EXPECT_TRUE(frame.sent.empty());
    play.OnClaimButtons(Msg(0x80035114, {0, 0x3401, 0x01}, 1).get());  // peng not allowed
    EXPECT_TRUE(frame.sent.empty());
    play.OnClaimButtons(Msg(0x80035114, {0, 0x3401, 0x12}, 1).get());
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x80035114u);
}

TEST_F(TablePlayTest, PassBetweenDecisionsOnlyHidesThePassButton)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    ASSERT_EQ(play.GameObject()->GetStateWord(), 0u);
    frame.sent.clear();
    frame.shown[1] = true;
    play.PassCommand();
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_FALSE(frame.shown[1]);
}

TEST_F(TablePlayTest, TableDataWithAutoReadyRunsTheFramesReadyCommand)
{
    play.OnReqBaseInfo(Msg(0x35101, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    std::vector<std::uint32_t> info(50, 0);
    info[32] = 0x20;
    // A host with the command runs it and the table sends nothing itself.
    frame.hasReadyCommand = true;
    play.OnSeatsAndTable(Msg(0x35102, info).get());
    EXPECT_EQ(frame.readyCommands, 1);
    EXPECT_TRUE(frame.sent.empty());
    // Without one the table sends the ready.
    frame.hasReadyCommand = false;
    play.OnSeatsAndTable(Msg(0x35102, info).get());
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x35103u);
    // Without the flag neither.
    frame.sent.clear();
    info[32] = 0;
    play.OnSeatsAndTable(Msg(0x35102, info).get());
    EXPECT_EQ(frame.readyCommands, 2);
    EXPECT_TRUE(frame.sent.empty());
}

TEST_F(TablePlayTest, ReadyCarriesTheSeatTheWatchableSettingAndTheVersions)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sent.clear();
    frame.watchable = 1;
    play.SendReady();
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x35103u);
    ASSERT_EQ(frame.sent[0].second.size(), 24u);
    EXPECT_EQ(frame.Word(0, 0), 0u);
    EXPECT_EQ(frame.Word(0, 1), 1u);
    EXPECT_EQ(frame.Word(0, 2), 0u);
}

TEST_F(TablePlayTest, MouseSlotsUseTheLowestEventBit)
{
    EXPECT_EQ(play.GetMouseHandler(1), TableMouseHandler::Discard);
    play.SetMouseHandler(TableMouseHandler::Listen, 0x13);
    EXPECT_EQ(play.GetMouseHandler(0), TableMouseHandler::Listen);
    EXPECT_EQ(play.GetMouseHandler(4), TableMouseHandler::Listen);
    EXPECT_EQ(play.GetMouseHandler(2), TableMouseHandler::None);
    play.SetMouseHandler(TableMouseHandler::Claim, 0x03);
    EXPECT_EQ(play.GetMouseHandler(0), TableMouseHandler::Claim);
    EXPECT_EQ(play.GetMouseHandler(4), TableMouseHandler::Listen);
    // No game object: events reach their handlers and do nothing.
    play.OnMouseEvent(0x03, 0, 1, 1);
    play.OnMouseEvent(0x80, 0, 1, 1);
    EXPECT_TRUE(frame.sent.empty());
}

TEST_F(TablePlayTest, DiceThrowsWaitInTwoSlotsOfBoundedSize)
{
    play.OnDiceThrow(Msg(0x35111, {0, 0, 2, 3, 4}).get());
    play.OnDiceThrow(Msg(0x35111, {0, 0, 2, 5, 6}).get());
    play.OnDiceThrow(Msg(0x35111, {0, 0, 2, 1, 1}).get());
    EXPECT_EQ(play.QueuedDice(), 2u);
    std::vector<std::uint32_t> big(15, 1);
    play.PlayNextDiceThrow();
    play.OnDiceThrow(Msg(0x35111, big).get());
    EXPECT_EQ(play.QueuedDice(), 1u);
    EXPECT_EQ(play.Die(0)->Motion().Value(), 3);
    // A new hand drops what the last one left queued.
    play.ClearDiceQueue();
    play.PlayNextDiceThrow();
    EXPECT_EQ(play.QueuedDice(), 0u);
    EXPECT_EQ(play.Die(0)->Motion().Value(), 3);
}

// Five or more dice throw nothing and wait for nothing; four fly. A
// player's first throws call the next one on the dice timer, a
// spectator's hold reading for their flight.
TEST_F(TablePlayTest, AThrowOfFiveDiceStartsNothing)
{
    play.OnDiceThrow(Msg(0x35111, {0, 0, 5, 1, 2, 3, 4, 5}).get());
    play.PlayNextDiceThrow();
    EXPECT_TRUE(frame.pauses.empty());
    EXPECT_TRUE(frame.diceTimers.empty());
    play.OnDiceThrow(Msg(0x35111, {0, 0, 4, 1, 2, 3, 4}).get());
    play.PlayNextDiceThrow();
    ASSERT_EQ(frame.diceTimers.size(), 1u);
    EXPECT_TRUE(frame.pauses.empty());
    EXPECT_EQ(play.Die(3)->Motion().Value(), 4);

    frame.spectator = true;
    play.OnDiceThrow(Msg(0x35111, {0, 0, 2, 5, 6}).get());
    EXPECT_EQ(frame.diceTimers.size(), 1u);
    ASSERT_EQ(frame.pauses.size(), 1u);
    EXPECT_EQ(frame.pauses[0], frame.diceTimers[0]);
    EXPECT_EQ(play.Die(1)->Motion().Value(), 6);
}

// Without a seat view the own corner serves: the dice leave the own name
// plate's bottom-right corner, the first and the last towards the lower
// left, the middle two towards the upper right, each faster than the one
// before.
TEST_F(TablePlayTest, DiceLeaveTheThrowersCornerEachFasterThanTheLast)
{
    play.OnDiceThrow(Msg(0x35111, {2, 0, 4, 6, 5, 4, 3}).get());
    play.PlayNextDiceThrow();
    const kel::QVRect& plate = DefaultTableLayout().namePlate[3];
    double last = 0;
    for (std::int32_t i = 0; i < 4; ++i) {
        const CFlyingDieMotion& m = play.Die(i)->Motion();
        EXPECT_EQ(m.X(), plate.right) << i;
        EXPECT_EQ(m.Y(), plate.bottom) << i;
        const bool lowerLeft = i == 0 || i == 3;
        EXPECT_EQ(m.VX() < 0, lowerLeft) << i;
        EXPECT_EQ(m.VY() > 0, lowerLeft) << i;
        EXPECT_GT(std::abs(m.VX()), last) << i;
        last = std::abs(m.VX());
        EXPECT_EQ(m.Value(), 6 - i);
    }
}

// The speeds come from the platform's clock-seeded generator: two tables
// given the same throw do not fly their dice the same way.
TEST_F(TablePlayTest, TwoTablesThrowTheSameDiceDifferently)
{
    CRecordingFrame otherFrame;
    CTablePlay other{otherFrame};
    for (CTablePlay* p : {&play, &other}) {
        p->OnDiceThrow(Msg(0x35111, {2, 0, 4, 6, 5, 4, 3}).get());
        p->PlayNextDiceThrow();
    }
    bool differ = false;
    for (std::int32_t i = 0; i < 4; ++i) {
        const CFlyingDieMotion& a = play.Die(i)->Motion();
        const CFlyingDieMotion& b = other.Die(i)->Motion();
        differ = differ || a.VX() != b.VX() || a.VY() != b.VY();
    }
    EXPECT_TRUE(differ);
}

TEST_F(TablePlayTest, HandlersBeforeTheGameObjectDoNothing)
{
    for (std::uint32_t id : {0x35102u, 0x35105u, 0x35110u, 0x35112u, 0x35114u, 0x35116u, 0x35117u, 0x35119u})
        play.OnDiscard(Msg(id, {0, 0, 0, 0}).get());
    play.OnSeatsAndTable(Msg(0x35102, {}).get());
    play.OnDeal(Msg(0x35112, {0, 5, 1, 0x11}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 1, 0x20, 0}).get());
    play.OnReqBaseInfo(Msg(0x35101, {0, 4}).get());  // short: refused
    EXPECT_EQ(play.GameObject(), nullptr);
    EXPECT_TRUE(frame.sent.empty());
}

TEST_F(TablePlayTest, AFailedStartQuits)
{
    play.OnReqBaseInfo(Msg(0x35101, {0, 9, 0x1F, 0, 2, 3, 0, 0}).get());
    EXPECT_EQ(frame.quit, 1);
    EXPECT_EQ(play.GameObject(), nullptr);
}

TEST_F(TablePlayTest, ARefusedStartMidHandKeepsTheRunningGame)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    CMahjongClientObj* running = play.GameObject();
    const std::int32_t held = running->GetOwnPlayer()->GetHandCount();
    play.OnReqBaseInfo(Msg(0x35101, {0, 9, 0x1F, 0, 2, 3, 0, 0}).get());  // nine players
    EXPECT_EQ(frame.quit, -1);
    ASSERT_EQ(play.GameObject(), running);
    EXPECT_EQ(running->GetOwnPlayer()->GetHandCount(), held);
    // The hand goes on with it.
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2201, 0x02, 0}).get());
    EXPECT_EQ(play.GroupCount(), 1);
}

TEST_F(TablePlayTest, ARefusedDiscardLeavesThePendingDecision)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2201, 0x02, 0}).get());
    ASSERT_EQ(play.GroupCount(), 1);
    // No such seat, a tile the seat does not hold, a short body.
    for (const std::vector<std::uint32_t>& body : {std::vector<std::uint32_t>{7, 0, 0x404, 0},
                                                   std::vector<std::uint32_t>{0xFFFFFFFF, 0, 0x404, 0},
                                                   std::vector<std::uint32_t>{2, 0, 0x999, 0},
                                                   std::vector<std::uint32_t>{2, 0}}) {
        play.OnDiscard(Msg(0x35116, body).get());
        EXPECT_EQ(play.GroupCount(), 1) << body[0];
        EXPECT_TRUE(frame.IsOperationButtonShown(1)) << body[0];
        EXPECT_EQ(play.GameObject()->GetStateWord(), 0x2201u) << body[0];
    }
    // The offer is still there to take.
    const ClaimGroup& g = play.Groups()[0];
    frame.sent.clear();
    play.OnMouseEvent(kMouseLeftDown, 0, g.x + 5, g.y + 5);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x3511Au);

    // Another seat's real discard ends the decision.
    play.OnDiscard(Msg(0x35116, {3, 0, 0x404, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2301, 0x02, 0}).get());
    ASSERT_EQ(play.GroupCount(), 1);
    play.OnDiscard(Msg(0x35116, {2, 0, 0x405, 0}).get());
    EXPECT_EQ(play.GroupCount(), 0);
    EXPECT_FALSE(frame.IsOperationButtonShown(1));
}

TEST_F(TablePlayTest, OneHandResultPerHand)
{
    SetUpTable(0, kHand);
    EXPECT_TRUE(play.TakeHandResult());
    EXPECT_FALSE(play.TakeHandResult());
    EXPECT_FALSE(play.TakeHandResult());
    // Each way a hand begins takes one result again.
    play.OnNewHand(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
    EXPECT_TRUE(play.TakeHandResult());
    EXPECT_FALSE(play.TakeHandResult());
    play.OnTableSnapshot(Msg(0x3511D, std::vector<std::uint32_t>(600, 0)).get());
    EXPECT_TRUE(play.TakeHandResult());
    play.OnReqBaseInfo(Msg(0x35101, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    EXPECT_TRUE(play.TakeHandResult());
}

// A deal whose dice total no throw makes is refused whole: nothing is
// drawn from the wall, no acknowledgement goes out, reading is not held, and
// the next good deal plays as usual.
TEST_F(TablePlayTest, DealsWithDiceTotalsNoThrowCanMakeAreRefusedWhole)
{
    SetUpTable(0, kHand);
    CMahjongClientObj* obj = play.GameObject();
    for (const std::uint32_t total : {5u, 12u, 1u, 0u, 13u, 0x7FFFFFFFu, 0xFFFFFFFEu}) {
        SCOPED_TRACE(total);
        play.OnNewHand(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
        const std::size_t sentBefore = frame.sent.size();
        std::vector<std::uint32_t> deal = {0, total, static_cast<std::uint32_t>(kHand.size())};
        deal.insert(deal.end(), kHand.begin(), kHand.end());
        play.OnDeal(Msg(0x35112, deal).get());
        obj->JoinDeal();
        frame.RunTasks();
        const bool thrown = total >= 1 && total <= 12;
        EXPECT_EQ(frame.holds, 0);
        EXPECT_EQ(obj->GetOwnPlayer()->GetHandCount(), thrown ? 14 : 0);
        EXPECT_EQ(frame.sent.size(), sentBefore + (thrown ? 1u : 0u));
        if (thrown) {
            EXPECT_EQ(obj->GetDiceValue(), static_cast<std::int32_t>(total));
            EXPECT_EQ(frame.sent.back().first, 0x80035112u);
        }
    }
}

TEST_F(TablePlayTest, FirstStartWithoutFansFileWaitsForTheServersLists)
{
    namespace fs = std::filesystem;
    const kel::test::ScratchFolder scratch("table_first_start");
    const fs::path dir(scratch.Path());
    frame.folder = dir.generic_string();
    play.OnReqBaseInfo(Msg(0x35101, {0, 4, 0x3F, 0, 2, 3, 0, 0}).get());
    ASSERT_NE(play.GameObject(), nullptr);
    EXPECT_EQ(frame.quit, -1);
    // The table is set up all the same: no banker yet, a wall of the suits
    // and the flowers the rule flags name (136 + 4).
    EXPECT_EQ(play.GameObject()->GetWallSlotCount(), 140);
    EXPECT_EQ(play.GameObject()->GetBanker(), -1);
    EXPECT_EQ(play.GameObject()->GetClientWord(), 12);

    std::ifstream in("data/fans.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t sum = 0;
    for (char c : bytes)
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    std::vector<std::uint8_t> body(8 + bytes.size());
    const std::uint32_t head[2] = {1234, sum};
    std::memcpy(body.data(), head, 8);
    std::memcpy(body.data() + 8, bytes.data(), bytes.size());
    // Lists refused while there are none yet leave nothing to score by: the
    // game ends.
    std::vector<std::uint8_t> wrongSum = body;
    wrongSum[4] ^= 1;
    play.OnFanLists(QVMsgFrame::Make(0x35104, 0, wrongSum.data(), wrongSum.size()).get());
    EXPECT_EQ(frame.quit, 0);
    frame.quit = -1;

    const QVMsgFramePtr fans = QVMsgFrame::Make(0x35104, 0, body.data(), body.size());
    play.OnFanLists(fans.get());
    EXPECT_EQ(play.GameObject()->GetFansVersion(), 1234u);
    EXPECT_TRUE(fs::exists(dir / "fans.dat"));
    EXPECT_EQ(frame.quit, -1);

    // Lists that cannot be stored end the game.
    play.GameObject()->SetSaveRetryDelay(0);
    play.GameObject()->SetDataFolder((dir / "gone" / "away").generic_string());
    play.OnFanLists(fans.get());
    EXPECT_EQ(frame.quit, 0);
    play.ReleaseGameObject();
}

TEST_F(TablePlayTest, ListenDeclarationByClickNamesTheDiscard)
{
    SetUpTable(0, kHand);
    frame.sent.clear();
    play.OnHandUpdate(Msg(0x35114, {0, 0x5121, 0x20, 0}).get());
    play.SetListenSelect(true);
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    play.OnMouseEvent(kMouseLeftDown, 0, tile->X() + 5, tile->Y() + 20);
    EXPECT_EQ(frame.itemWindowCloses, 1);  // an item window up goes first
    EXPECT_EQ(frame.generalTipHides, 1);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x35118u);
    EXPECT_EQ(frame.sent[0].second.size(), 28u);
    EXPECT_EQ(frame.Word(0, 1), 0x5121u);
    EXPECT_EQ(frame.Word(0, 2), 0x231u);
}

TEST_F(TablePlayTest, ListenButtonDeclaresAReadyHand)
{
    // Own turn: the first press marks the discards that leave the hand
    // ready; a click on one declares it with the popup's two choices.
    SetUpTable(0, kHand);
    frame.sent.clear();
    play.OnHandUpdate(Msg(0x35114, {0, 0x5121, 0x28, 0}).get());
    ASSERT_TRUE(frame.IsOperationButtonShown(10));
    EXPECT_FALSE(frame.listenSetup);  // the popup comes only with a discard to claim
    play.ListenCommand();
    EXPECT_TRUE(play.IsListenSelect());
    EXPECT_EQ(frame.listenSelects, std::vector<bool>{true});  // the button shows pressed
    EXPECT_EQ(play.GetMouseHandler(4), TableMouseHandler::Listen);
    CTileSprite* four = OwnTile(0x231);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetMark(), 1u);
    EXPECT_EQ(OwnTile(0x041)->GetMark(), 0u);
    EXPECT_TRUE(frame.sent.empty());
    // Only a marked tile rises under the mouse: it is the one whose waits
    // the hint shows.
    CTileSprite* other = OwnTile(0x041);
    play.OnMouseEvent(kMouseMove, 0, other->X() + 5, other->Y() + 20);
    EXPECT_FALSE(other->IsRaised());
    EXPECT_EQ(play.HoverTile(), nullptr);
    play.OnMouseEvent(kMouseMove, 0, four->X() + 5, four->Y() + 20);
    EXPECT_TRUE(four->IsRaised());
    EXPECT_EQ(play.HoverTile(), four);
    // The hint's counts: the dealt hand holds two of the red dragons.
    EXPECT_EQ(play.GameObject()->RemainingOfKind(0x403), 2);
    EXPECT_EQ(play.GameObject()->RemainingOfKind(0x301), 4);

    // A right click leaves the selection and its marks; the press enters it again.
    play.OnRightButtonDown(0, 0);
    EXPECT_FALSE(play.IsListenSelect());
    EXPECT_EQ(play.GetMouseHandler(0), TableMouseHandler::Discard);
    EXPECT_EQ(play.GetMouseHandler(4), TableMouseHandler::Listen);  // slot left as it was
    EXPECT_EQ(four->GetMark(), 0u);
    play.ListenCommand();
    play.OnMouseEvent(kMouseLeftDown, 0, four->X() + 5, four->Y() + 20);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x35118u);
    ASSERT_EQ(frame.sent[0].second.size(), 28u);
    const std::uint32_t want[7] = {0, 0x5121, 0x231, 1, 0, 0, 0};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(frame.Word(0, i), want[i]) << "word " << i;
    EXPECT_FALSE(frame.IsOperationButtonShown(10));
    EXPECT_FALSE(play.IsListenSelect());
    // The host hears of every start and end: the right click's, the press
    // again, the declaration sent.
    EXPECT_EQ(frame.listenSelects, (std::vector<bool>{true, false, true, false}));
}

// The wild-tile tip is the hand test's: a wild tile under the mouse cannot
// be chosen, and the tip tells what it is. Off the hand, over a tile that is
// not wild, and at a table whose rules have no wild tiles it never shows.
TEST_F(TablePlayTest, TheWildTileTipShowsOnlyOverAWildTileOfTheOwnHand)
{
    auto sweep = [this]() {
        play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 0}).get());
        for (std::uint32_t code : kHand) {
            CTileSprite* t = OwnTile(code);
            ASSERT_NE(t, nullptr);
            play.OnMouseEvent(kMouseMove, 0, t->X() + 5, t->Y() + 20);
        }
        play.OnMouseEvent(kMouseMove, 0, 512, 220);
    };
    SetUpTable(0, kHand);
    sweep();
    EXPECT_TRUE(frame.wildTips.empty()) << "no wild tiles at this table";

    SetUpTable(0, kHand, 2);
    sweep();
    EXPECT_TRUE(frame.wildTips.empty()) << "wild tiles, but none named yet";
    // The value comes without an indicator: every 0x04x tile is wild.
    play.OnWildTile(Msg(0x35113, {0, 0, 0x041, 0, 0}).get());
    sweep();
    ASSERT_EQ(frame.wildTips.size(), 1u);
    CTileSprite* wild = OwnTile(0x041);
    EXPECT_EQ(frame.wildTips[0], std::make_pair(wild->X() + 5, wild->Y() + 20));
    EXPECT_FALSE(wild->IsRaised());
}

TEST_F(TablePlayTest, ListenButtonOnAnotherSeatsDiscardAndBetweenDecisions)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sent.clear();
    // Between decisions the button only goes.
    frame.ShowOperationButton(10, true);
    play.ListenCommand();
    EXPECT_FALSE(frame.IsOperationButtonShown(10));
    EXPECT_TRUE(frame.sent.empty());

    // Offered on a discard: the popup shows with the button, and the press
    // declares at once, without a discard.
    play.OnDiscard(Msg(0x35116, {3, 0, 0x014, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2208, 0x08, 0}).get());
    ASSERT_TRUE(frame.IsOperationButtonShown(10));
    EXPECT_TRUE(frame.IsOperationButtonShown(1));
    EXPECT_TRUE(frame.listenSetup);
    frame.choices[0] = 0;
    frame.choices[1] = 1;
    play.ListenCommand();
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x35118u);
    EXPECT_EQ(frame.Word(0, 1), 0x2208u);
    EXPECT_EQ(frame.Word(0, 2), 0u);
    EXPECT_EQ(frame.Word(0, 3), 0u);
    EXPECT_EQ(frame.Word(0, 4), 1u);
    EXPECT_FALSE(frame.listenSetup);
    EXPECT_FALSE(frame.IsOperationButtonShown(1));
}

TEST_F(TablePlayTest, RecodedTilesAndHandResultsStayInsideTheHand)
{
    SetUpTable(0, kHand);
    // Two codes recoded; a count beyond the body or the hand is refused.
    play.OnRecodedTiles(Msg(0x35160, {2, 0x001, 0x011, 0x002, 0x012}).get());
    ASSERT_NE(OwnTile(0x002), nullptr);
    EXPECT_EQ(OwnTile(0x001), nullptr);
    // The player sees which tiles changed: the recoded ones take the second
    // mark, the others none.
    EXPECT_EQ(OwnTile(0x002)->GetMark(), 2u);
    EXPECT_EQ(OwnTile(0x012)->GetMark(), 2u);
    EXPECT_EQ(OwnTile(0x021)->GetMark(), 0u);
    play.OnRecodedTiles(Msg(0x35160, {1000, 0x002}).get());
    play.OnRecodedTiles(Msg(0x35160, {3, 0x002, 0x012}).get());
    EXPECT_NE(OwnTile(0x002), nullptr);

    // A result whose hand counts exceed the hands reveals no more than held.
    std::vector<std::uint32_t> result(2812 / 4, 0);
    for (int s = 0; s < 4; ++s)
        result[192 / 4 + static_cast<std::size_t>(s)] = 500;
    play.GameObject()->OnHandResult(Msg(0x35108, result).get());
    EXPECT_EQ(play.GameObject()->GetClientPlayer(1)->GetHandCount(), 13);
    // A short result body leaves the hands as they were.
    play.GameObject()->OnHandResult(Msg(0x35108, {0, 1}).get());
    EXPECT_EQ(play.GameObject()->GetClientPlayer(0)->GetHandCount(), 14);
}

TEST_F(TablePlayTest, HandResultLaysEveryOtherSeatsHandFaceUp)
{
    SetUpTable(0, kHand);
    // Seat 2's thirteen tiles as the result names them.
    std::vector<std::uint32_t> result(2812 / 4, 0);
    const std::vector<std::uint32_t> codes = {0x002, 0x012, 0x022, 0x032, 0x042, 0x052, 0x062,
                                              0x072, 0x082, 0x112, 0x122, 0x132, 0x142};
    result[192 / 4 + 2] = std::uint32_t(codes.size());
    std::copy(codes.begin(), codes.end(), result.begin() + (208 + 80 * 2) / 4);
    // The own hand listed from its highest code down, its drawn tile (word
    // 5, seat 0 the winner) among them.
    result[192 / 4 + 0] = 14;
    std::copy(kHand.rbegin(), kHand.rend(), result.begin() + 208 / 4);
    result[5] = 0x041;
    play.GameObject()->OnHandResult(Msg(0x35108, result).get());

    // Another seat's standing tiles show their backs: its hand lies down
    // face up, each tile with its code.
    CMahjongClientPlayer* other = play.GameObject()->GetClientPlayer(2);
    ASSERT_EQ(other->GetHandCount(), 13);
    const std::int32_t faceUp = other->GetOrientation() + 4;
    std::vector<std::uint32_t> shown;
    for (std::int32_t i = 0; i < other->GetHandCount(); ++i) {
        const auto* tile = static_cast<CTileSprite*>(other->GetHandTile(i));
        EXPECT_EQ(tile->GetImageIndex(), faceUp) << i;
        shown.push_back(tile->GetCode());
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, codes);
    // The own hand stands, face up from the front, sorted with the drawn
    // tile last.
    CMahjongClientPlayer* own = play.GameObject()->GetOwnPlayer();
    EXPECT_EQ(static_cast<CTileSprite*>(own->GetHandTile(0))->GetImageIndex(), own->GetOrientation());
    std::vector<std::uint32_t> standing;
    for (std::int32_t i = 0; i < own->GetHandCount(); ++i)
        standing.push_back(own->GetHandTile(i)->GetCode());
    std::vector<std::uint32_t> want(kHand);
    want.erase(std::find(want.begin(), want.end(), 0x041u));
    std::sort(want.begin(), want.end());
    want.push_back(0x041);
    EXPECT_EQ(standing, want);
}

TEST_F(TablePlayTest, HandResultShowsEachSeatsScoreBubble)
{
    SetUpTable(0, kHand);
    for (const auto& [seat, name] : {std::pair<std::int32_t, const char*>{0, "alice"}, {2, "carol"}}) {
        PlayerInfoRecord info{};
        std::strncpy(info.userName, name, sizeof info.userName - 1);
        play.GameObject()->GetClientPlayer(seat)->SetInfo(info);
    }
    // Each seat's record {change, total, ...} at 112 + 20 x seat, apart from
    // the totals the scores the hand brought.
    const std::int32_t changes[4] = {24, -8, 0, -16};
    std::vector<std::uint32_t> result(2812 / 4, 0);
    for (std::size_t s = 0; s < 4; ++s) {
        result[112 / 4 + 5 * s] = static_cast<std::uint32_t>(changes[s]);
        result[112 / 4 + 5 * s + 1] = 1000;
    }
    play.GameObject()->OnHandResult(Msg(0x35108, result).get());
    const std::vector<std::pair<std::int32_t, std::string>> expected = {
        {0, "alice +24"}, {1, "-8"}, {2, "carol 0"}, {3, "-16"}};
    EXPECT_EQ(frame.scores, expected);

    // A body that ends inside seat 2's record shows seats 0 and 1 only.
    frame.scores.clear();
    result.resize((112 + 20 * 2 + 12) / 4);
    play.GameObject()->OnHandResult(Msg(0x35108, result).get());
    ASSERT_EQ(frame.scores.size(), 2u);
    EXPECT_EQ(frame.scores[1].first, 1);
}

TEST_F(TablePlayTest, SeatEffectKeepsTheSeatsSoundChoiceForItsLaterSounds)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sounds.clear();
    // seat 3, sound variant 2, pack 7, effect 12
    play.OnSeatEffect(Msg(0x35120, {3, 0, 0, 0, 0, 0, 2, 7, 12}).get());
    ASSERT_EQ(frame.effects.size(), 1u);
    EXPECT_EQ(frame.effects[0], (std::array<std::int32_t, 3>{3, 12, 7}));  // the phrase's text is the pack's
    ASSERT_EQ(frame.sounds.size(), 1u);
    EXPECT_EQ(frame.sounds[0], (std::array<std::int32_t, 4>{1, 12, 2, 7}));

    // The seat's discard sound uses its variant and pack; another seat's
    // the plain sounds.
    frame.sounds.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    ASSERT_FALSE(frame.sounds.empty());
    EXPECT_EQ(frame.sounds[0], (std::array<std::int32_t, 4>{2, 0x403, 2, 7}));
    frame.sounds.clear();
    play.OnDiscard(Msg(0x35116, {2, 0, 0x303, 0}).get());
    ASSERT_FALSE(frame.sounds.empty());
    EXPECT_EQ(frame.sounds[0], (std::array<std::int32_t, 4>{2, 0x303, -1, 0}));

    // Short bodies and seats beyond the table are refused.
    frame.effects.clear();
    frame.sounds.clear();
    play.OnSeatEffect(Msg(0x35120, {3, 0, 0, 0, 0, 0, 2, 7}).get());
    play.OnSeatEffect(Msg(0x35120, {4, 0, 0, 0, 0, 0, 2, 7, 12}).get());
    play.OnSeatEffect(Msg(0x35120, {0xFFFFFFFF, 0, 0, 0, 0, 0, 2, 7, 12}).get());
    EXPECT_TRUE(frame.effects.empty());
    EXPECT_TRUE(frame.sounds.empty());
}

TEST_F(TablePlayTest, SeatTipPausesReadingOnlyForItsThreeKinds)
{
    struct Case {
        std::uint32_t kind;
        bool shows;
    } cases[] = {{5, false}, {6, true}, {7, true}, {8, true}, {9, false}};
    for (const Case& c : cases) {
        frame.tips.clear();
        frame.pauses.clear();
        play.OnSeatTip(Msg(0x35123, {2, c.kind}).get());
        EXPECT_EQ(frame.tips.size(), c.shows ? 1u : 0u) << c.kind;
        EXPECT_EQ(frame.pauses, c.shows ? std::vector<std::uint32_t>{1500} : std::vector<std::uint32_t>{})
            << c.kind;
    }
    frame.tips.clear();
    play.OnSeatTip(Msg(0x35123, {9, 6}).get());
    play.OnSeatTip(Msg(0x35123, {2}).get());
    EXPECT_TRUE(frame.tips.empty());
}

TEST_F(TablePlayTest, HandUpdatesStartTheCountdownOrTheWaitingSign)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    // Seat 2 sits opposite (orientation 1); no seconds, no countdown.
    play.OnHandUpdate(Msg(0x35114, {2, 0x2201, 0x20, 0}).get());
    EXPECT_TRUE(frame.countdowns.empty());
    play.OnHandUpdate(Msg(0x35114, {2, 0x2201, 0x20, 15}).get());
    ASSERT_EQ(frame.countdowns.size(), 1u);
    EXPECT_EQ(frame.countdowns[0], std::make_pair(1, 15));
    EXPECT_EQ(frame.waits, 0);

    // A spectator waits while it is not a turn; a turn counts down.
    frame.countdowns.clear();
    frame.spectator = true;
    play.OnHandUpdate(Msg(0x35114, {2, 0x2201, 0x02, 10}).get());
    EXPECT_EQ(frame.waits, 1);
    EXPECT_TRUE(frame.countdowns.empty());
    play.OnHandUpdate(Msg(0x35114, {3, 0x2201, 0x20, 10}).get());
    ASSERT_EQ(frame.countdowns.size(), 1u);
    EXPECT_EQ(frame.countdowns[0], std::make_pair(0, 10));
}

TEST_F(TablePlayTest, ClaimWordsShowForOtherSeatsOnly)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    play.OnDiscard(Msg(0x35116, {1, 0, 0x403, 0}).get());
    play.OnPeng(Msg(0x3511A, {2, 0, 0x403, 0x403, 0x404, 0x405}).get());
    ASSERT_EQ(frame.words.size(), 1u);
    EXPECT_EQ(frame.words[0], std::make_pair(1, 2));
    frame.words.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnPeng(Msg(0x3511A, {0, 0, 0x403, 0x401, 0x402, 0x403}).get());
    EXPECT_TRUE(frame.words.empty());
}

TEST_F(TablePlayTest, PlayingTheTurnEndsItsCountdown)
{
    SetUpTable(0, kHand);
    play.OnHandUpdate(Msg(0x35114, {0, 0x1121, 0x20, 15}).get());
    ASSERT_EQ(frame.countdowns.size(), 1u);
    EXPECT_EQ(frame.countdownStops, 0);
    CTileSprite* tile = OwnTile(0x231);
    ASSERT_NE(tile, nullptr);
    play.SendDiscard(tile);
    ASSERT_EQ(frame.sent.back().first, 0x35116u);
    EXPECT_EQ(frame.countdownStops, 1);

    // Another seat's discard ends that seat's turn display as well.
    play.OnDiscard(Msg(0x35116, {0, 0x1121, 0x231, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {1, 0x1122, 0x20, 15}).get());
    const int before = frame.countdownStops;
    play.OnDiscard(Msg(0x35116, {1, 0x1122, 0x405, 0}).get());
    EXPECT_EQ(frame.countdownStops, before + 1);
}

TEST_F(TablePlayTest, AClaimEndsTheCountdownAndClosesTheItemWindows)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.sent.clear();
    play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
    play.OnHandUpdate(Msg(0x35114, {0, 0x2201, 0x02, 10}).get());
    ASSERT_EQ(play.GroupCount(), 1);
    const int stops = frame.countdownStops;
    play.OnClaimCommand(0);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].first, 0x3511Au);
    EXPECT_GT(frame.countdownStops, stops);
    EXPECT_EQ(frame.itemWindowCloses, 1);
}

// Without both item windows the player's claims, wins, declarations and
// discards go nowhere; a claim or a win closes no item window for it.
enum class Action { Claim, Win, Listen, Discard };

class NoItemWindowsTest : public TablePlayTest, public ::testing::WithParamInterface<Action> {
protected:
    void ClickOwnTile(std::uint32_t code)
    {
        CTileSprite* tile = OwnTile(code);
        ASSERT_NE(tile, nullptr);
        play.OnMouseEvent(kMouseLeftDown, 0, tile->X() + 5, tile->Y() + 20);
    }
};

TEST_P(NoItemWindowsTest, NoActionGoesWithAnItemWindowMissing)
{
    const Action action = GetParam();
    if (action == Action::Claim) {
        SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
        play.OnDiscard(Msg(0x35116, {3, 0, 0x403, 0}).get());
        play.OnHandUpdate(Msg(0x35114, {0, 0x2201, 0x02, 10}).get());
        ASSERT_EQ(play.GroupCount(), 1);
    } else {
        SetUpTable(0, kHand);
        play.OnHandUpdate(Msg(0x35114, {0, action == Action::Listen ? 0x5121u : 0x1121u,
                                        action == Action::Win ? 0x30u : 0x20u, 0}).get());
    }
    frame.itemWindows = false;
    frame.sent.clear();
    switch (action) {
    case Action::Claim:
        play.OnClaimCommand(0);
        break;
    case Action::Win:
        play.WinCommand();
        break;
    case Action::Listen:
        play.SetListenSelect(true);
        ClickOwnTile(0x231);
        break;
    case Action::Discard:
        ClickOwnTile(0x231);
        break;
    }
    EXPECT_TRUE(frame.sent.empty());
    if (action == Action::Claim || action == Action::Win) {
        EXPECT_EQ(frame.itemWindowCloses, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, NoItemWindowsTest,
                         ::testing::Values(Action::Claim, Action::Win, Action::Listen, Action::Discard));

TEST_F(TablePlayTest, TheListenWordShowsAtTheOwnSeatToo)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.words.clear();
    // Seat, state, no discard, self-drawn only, kong allowed, listen state, flag.
    play.OnListen(Msg(0x35118, {0, 0, 0, 0, 0, 1, 0}).get());
    play.OnListen(Msg(0x35118, {2, 0, 0, 0, 0, 1, 0}).get());
    EXPECT_EQ(frame.listenWords, (std::vector<std::int32_t>{3, 1}));
    EXPECT_TRUE(frame.words.empty());  // not the short claim word
}

// A declaration's discard waits for the call to be heard; the rest of the
// declaration goes with it. Without a heard call, or without a discard,
// nothing waits.
TEST_F(TablePlayTest, ADeclarationsDiscardWaitsForItsCall)
{
    struct Case {
        bool heard;
        std::uint32_t code;
        bool waits;
    } const kCases[] = {{true, 0x403, true}, {false, 0x403, false}, {true, 0, false}};
    for (const Case& c : kCases) {
        SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
        frame.soundsHeard = c.heard;
        frame.waitsForListen = true;
        frame.listenDelays.clear();
        frame.listenWords.clear();
        CMahjongClientPlayer* opposite = play.GameObject()->GetClientPlayer(2);
        ASSERT_NE(opposite, nullptr);
        // Seat, state, discard, self-drawn only, kong allowed, listen state, mark.
        play.OnListen(Msg(0x35118, {2, 0, c.code, 0, 0, 1, 0}).get());
        EXPECT_EQ(opposite->GetListenState(), 1) << c.code;
        if (c.waits) {
            EXPECT_EQ(frame.listenDelays, (std::vector<std::uint32_t>{500}));
            EXPECT_TRUE(play.HasListenDiscard());
            EXPECT_EQ(opposite->GetDiscardCount(), 0);
            EXPECT_TRUE(frame.listenWords.empty());
            EXPECT_TRUE(play.PlayListenDiscard());
        } else {
            EXPECT_TRUE(frame.listenDelays.empty()) << c.heard << " " << c.code;
        }
        EXPECT_FALSE(play.HasListenDiscard());
        EXPECT_FALSE(play.PlayListenDiscard());
        EXPECT_EQ(opposite->GetDiscardCount(), c.code != 0 ? 1 : 0) << c.heard << " " << c.code;
        EXPECT_EQ(frame.listenWords, (std::vector<std::int32_t>{1}));
    }

    // A declaration still waiting ends before the next one starts.
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    frame.soundsHeard = true;
    frame.listenWords.clear();
    play.OnListen(Msg(0x35118, {2, 0, 0x403, 0, 0, 1, 0}).get());
    play.OnListen(Msg(0x35118, {3, 0, 0, 0, 0, 1, 0}).get());
    EXPECT_EQ(play.GameObject()->GetClientPlayer(2)->GetDiscardCount(), 1);
    EXPECT_EQ(frame.listenWords, (std::vector<std::int32_t>{1, 0}));
}

// Another seat's marked discard is highlighted until the next discard or
// the hand's end.
TEST_F(TablePlayTest, AMarkedDiscardIsHighlightedUntilTheNextOrTheHandsEnd)
{
    SetUpTable(1, std::vector<std::uint32_t>(kHand.begin(), kHand.begin() + 13));
    auto lastDiscard = [this](std::int32_t seat) {
        CMahjongClientPlayer* p = play.GameObject()->GetClientPlayer(seat);
        return static_cast<CTileSprite*>(p->GetDiscardTile(p->GetDiscardCount() - 1));
    };
    play.OnDiscard(Msg(0x35116, {1, 0, 0x403, 1}).get());
    CTileSprite* first = lastDiscard(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMark(), 2u);
    play.OnDiscard(Msg(0x35116, {2, 0, 0x404, 1}).get());
    CTileSprite* second = lastDiscard(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetMark(), 0u);
    EXPECT_EQ(second->GetMark(), 2u);
    play.DropDiscardHighlight();
    EXPECT_EQ(second->GetMark(), 0u);
}

// The server's declaration ends the own hand's picking: raised tiles come
// down, all but the hand's last, which stays as it stands.
TEST_F(TablePlayTest, ADeclarationLowersTheRaisedTilesButTheLast)
{
    SetUpTable(0, kHand);
    CMahjongClientPlayer* own = play.GameObject()->GetOwnPlayer();
    const std::int32_t n = own->GetHandCount();
    ASSERT_GE(n, 3);
    auto tile = [own](std::int32_t i) { return static_cast<CTileSprite*>(own->GetHandTile(i)); };
    tile(0)->AnimateRaise(true);
    tile(n - 2)->AnimateRaise(true);
    tile(n - 1)->AnimateRaise(true);
    ASSERT_TRUE(tile(0)->IsRaised() && tile(n - 2)->IsRaised() && tile(n - 1)->IsRaised());
    play.OnListen(Msg(0x35118, {0, 0, 0, 0, 0, 1, 0}).get());
    EXPECT_FALSE(tile(0)->IsRaised());
    EXPECT_FALSE(tile(n - 2)->IsRaised());
    EXPECT_TRUE(tile(n - 1)->IsRaised());
}

TEST_F(TablePlayTest, AWildValueWithoutIndicatorNamesTheFlowerSetInTheChat)
{
    struct Case {
        std::vector<std::uint32_t> body;  // mode, skip, code, indicator, value
        const char* notice;               // nullptr: no line
    };
    const Case cases[] = {
        {{0, 0, 5, 0, 0}, "梅兰竹菊"},
        {{0, 0, 7, 0, 0}, "春夏秋冬"},
        {{0, 0, 0, 0, 0}, nullptr},
        {{1, 0, 0x241, 1, 0x250}, nullptr},
    };
    for (const Case& c : cases) {
        SetUpTable(0, kHand);
        frame.chatNotices.clear();
        play.OnWildTile(Msg(0x35113, c.body).get());
        if (c.notice == nullptr) {
            EXPECT_TRUE(frame.chatNotices.empty()) << c.body[2];
        } else {
            ASSERT_EQ(frame.chatNotices.size(), 1u) << c.body[2];
            EXPECT_EQ(frame.chatNotices[0].first, 13266u);
            EXPECT_EQ(frame.chatNotices[0].second, c.notice);
        }
    }
}
