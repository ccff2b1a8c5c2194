// The frame's seats driven through their host with a fake frame: what the
// seat messages keep in the players' records, the ready marks, the
// application's role and the start parameters, and what they ask of the
// frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/win32/FrameSeats.h"
#include "client/win32/KelmoraApp.h"
#include "platform/util/QVStartParams.h"
#include "rules/RuleRecords.h"
#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "tests/support/BodyBytes.h"
#include "tests/table/FakeTableHost.h"

namespace {

CKelmoraApp g_app;

using kel::test::PutU32;

std::vector<std::uint8_t> Players(const std::vector<std::pair<std::uint32_t, std::string>>& seats,
                                  std::uint32_t value)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, std::uint32_t(seats.size()));
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const std::size_t at = 4 + 152 * i;
        b.resize(at + 152, 0);
        std::memcpy(b.data() + at, seats[i].second.data(), seats[i].second.size());
        PutU32(b, at + 48, 12);
        PutU32(b, at + 144, seats[i].first);
        PutU32(b, at + 148, value + seats[i].first);
    }
    return b;
}

// 0x3516A: the spectator flag, four ready flags, four seated flags.
std::vector<std::uint8_t> TableState(std::uint32_t readyMask, std::uint32_t seatedMask)
{
    std::vector<std::uint8_t> b(36, 0);
    for (std::uint32_t s = 0; s < 4; ++s) {
        PutU32(b, 4 + 4 * s, (readyMask >> s) & 1u);
        PutU32(b, 20 + 4 * s, (seatedMask >> s) & 1u);
    }
    return b;
}

std::vector<std::uint8_t> Word(std::uint32_t v)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, v);
    return b;
}

// The frame as the seats see it: the table's game object when a test gives
// one, and a record of what was asked.
class FakeSeatsHost : public kel::IFrameSeatsHost {
public:
    CMahjongClientObj* TableObject() override { return obj; }
    void WithTable(const std::function<void()>& f) override
    {
        ++locks;
        f();
    }
    int SendGameMsg(const QVMsgFrame& frame) override
    {
        sent.push_back(frame.Id());
        return 1;
    }
    void OwnRoleChanged(std::uint32_t seat, bool spectator) override
    {
        roleSeat = std::int32_t(seat);
        roleSpectator = spectator;
    }
    void UpdateAvatarHost(std::int32_t, const PlayerInfoRecord&) override { ++avatars; }
    void TakeSeatInfo(CMahjongClientPlayer&, const PlayerInfoRecord&, bool) override {}
    void ReinitChatControl(const char* userText) override { chatUser.push_back(userText); }
    void AppendChatText(const char* text, COLORREF, int) override { chat.push_back(text); }
    void ShowSeatGifts() override {}
    void ClearSeatGift(std::uint32_t seat) override { giftsCleared.push_back(seat); }
    void RebuildScores() override { ++scores; }
    void EndHandForSeatChange(bool) override { ++handsEnded; }
    void ShowReadyButton(bool show) override { readyButton = show ? 1 : 0; }
    void EnableWatchableButton(bool) override {}
    void TellSoundOfSeat(bool, std::uint32_t) override {}
    void StartNoticeTimer(std::uint32_t) override { ++noticeTimers; }
    void Invalidate(const RECT*) override {}
    void RedrawTable() override {}
    CWnd* ButtonParent() override { return nullptr; }
    CThemeResource* Theme() override { return nullptr; }

    CMahjongClientObj* obj = nullptr;
    int locks = 0, avatars = 0, scores = 0, handsEnded = 0, noticeTimers = 0, readyButton = -1;
    std::int32_t roleSeat = -1;
    bool roleSpectator = false;
    std::vector<std::uint32_t> sent, giftsCleared;
    std::vector<std::string> chat, chatUser;
};

class FrameSeatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_app.m_bWatcher = 0;
        g_app.m_nOwnSeat = 1;
        g_app.m_nPlayerCount = 4;
    }
    void Deliver(void (kel::FrameSeats::*handler)(QVMsgFrame*), std::uint32_t id,
                 const std::vector<std::uint8_t>& body, std::uint32_t code = 0)
    {
        QVMsgFramePtr f = QVMsgFrame::Make(id, code, body.data(), body.size());
        ASSERT_TRUE(f);
        (seats.*handler)(f.get());
    }
    // The table's game object of four seats.
    void GiveTable()
    {
        obj = std::make_unique<CMahjongClientObj>(&table, &table);
        MahJongInitParam p{};
        p.playerCount = 4;
        ASSERT_EQ(obj->InitInstance(&p, &table), 1);
        host.obj = obj.get();
    }

    FakeSeatsHost host;
    kel::FrameSeats seats{host};
    CFakeTableHost table;
    std::unique_ptr<CMahjongClientObj> obj;
};

} // namespace

TEST_F(FrameSeatsTest, TableStatePlayersAndOwnSeat)
{
    // A short table state is refused.
    Deliver(&kel::FrameSeats::OnTableState, 0x3516A, std::vector<std::uint8_t>(32, 0));
    EXPECT_FALSE(seats.State().buttonsShown);
    // Seat 2 ready, seat 3 empty.
    const std::vector<std::uint8_t> state = TableState(1u << 2, 0x7u);
    Deliver(&kel::FrameSeats::OnTableState, 0x3516A, state);
    EXPECT_EQ(1u << 2, seats.ReadyMask());
    EXPECT_TRUE(seats.State().buttonsShown);
    EXPECT_EQ(0u, seats.State().seated[3]);
    EXPECT_EQ(1, host.roleSeat);
    EXPECT_FALSE(host.roleSpectator);

    // Seat 7 does not exist: refused; the others are taken, the own seat's
    // value kept.
    Deliver(&kel::FrameSeats::OnPlayerInfo, 0x35168, Players({{0, "ann"}, {1, "bob"}, {7, "bad"}}, 100));
    EXPECT_STREQ("ann", seats.State().players.UserName(0));
    EXPECT_STREQ("bob", seats.State().players.UserName(1));
    EXPECT_EQ(101u, seats.State().ownSeatValue);
    EXPECT_EQ(2, host.avatars);
    // A second list does not overwrite a seat that has its information.
    Deliver(&kel::FrameSeats::OnPlayerInfo, 0x35168, Players({{0, "zed"}}, 0));
    EXPECT_STREQ("ann", seats.State().players.UserName(0));
    // A list that names more players than it holds keeps the whole ones.
    std::vector<std::uint8_t> cut = Players({{2, "cat"}, {3, "dan"}}, 0);
    cut.resize(cut.size() - 10);
    Deliver(&kel::FrameSeats::OnPlayerInfo, 0x35168, cut);
    EXPECT_STREQ("cat", seats.State().players.UserName(2));
    EXPECT_STREQ("", seats.State().players.UserName(3));

    // No seat: the own seat stays and the score sheet is emptied; a seat of
    // the table becomes it.
    Deliver(&kel::FrameSeats::OnOwnSeat, 0x35169, Word(0xFFFFFFFFu));
    EXPECT_EQ(1u, g_app.m_nOwnSeat);
    EXPECT_EQ(1, host.scores);
    Deliver(&kel::FrameSeats::OnOwnSeat, 0x35169, Word(2));
    EXPECT_EQ(2u, g_app.m_nOwnSeat);
    EXPECT_EQ(2, host.roleSeat);
    Deliver(&kel::FrameSeats::OnOwnSeat, 0x35169, std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(2u, g_app.m_nOwnSeat);

    // A new table state starts every record over.
    Deliver(&kel::FrameSeats::OnTableState, 0x3516A, state);
    EXPECT_FALSE(seats.State().players.HasInfo(0));
}

TEST_F(FrameSeatsTest, PlayerLeaves)
{
    Deliver(&kel::FrameSeats::OnTableState, 0x3516A, TableState(0xFu, 0xFu));
    EXPECT_FALSE(seats.State().buttonsShown);
    Deliver(&kel::FrameSeats::OnPlayerInfo, 0x35168, Players({{3, "dan"}}, 0));
    Deliver(&kel::FrameSeats::OnPlayerLeave, 0x250, Word(3));
    EXPECT_EQ(0u, seats.State().seated[3]);
    EXPECT_EQ(0x7u, seats.ReadyMask());
    EXPECT_FALSE(seats.State().players.HasInfo(3));
    EXPECT_EQ(std::vector<std::uint32_t>{3u}, host.giftsCleared);
    // A seat outside the table is refused.
    Deliver(&kel::FrameSeats::OnPlayerLeave, 0x250, Word(9));
    EXPECT_EQ(0x7u, seats.ReadyMask());
    EXPECT_EQ(std::vector<std::uint32_t>{3u}, host.giftsCleared);
}

// The plates draw the game object's marks: the table state writes all four
// there, a leaving player takes the seat's away, and the exit check's copy
// says the same.
TEST_F(FrameSeatsTest, TheGameObjectsReadyMarksFollowTheTableStateAndALeavingPlayer)
{
    GiveTable();
    obj->SetPanelFlag(3, 1);  // a mark of an earlier table state
    Deliver(&kel::FrameSeats::OnTableState, 0x3516A, TableState(0x5u, 0xFu));
    for (std::int32_t s = 0; s < 4; ++s)
        EXPECT_EQ((0x5u >> s) & 1u, obj->GetPanelFlag(s)) << "seat " << s;
    EXPECT_EQ(0x5u, seats.ReadyMask());
    Deliver(&kel::FrameSeats::OnPlayerLeave, 0x250, Word(2));
    EXPECT_EQ(0u, obj->GetPanelFlag(2));
    EXPECT_EQ(1u, obj->GetPanelFlag(0));
    EXPECT_EQ(0x1u, seats.ReadyMask());
    // A seat's ready notice and a deal go through the same place.
    seats.SetReadyMark(1, true);
    EXPECT_EQ(1u, obj->GetPanelFlag(1));
    EXPECT_EQ(0x3u, seats.ReadyMask());
    seats.SetReadyMarks(0);
    EXPECT_EQ(0u, obj->GetPanelFlag(0));
    EXPECT_EQ(0u, seats.ReadyMask());
}

TEST_F(FrameSeatsTest, SeatChangeAnswers)
{
    QVStartParams& start = QVGetStartParams();
    std::strcpy(start.m_szGameText, "before");
    start.m_nSeat = 1;

    // Refused: a notice and nothing else.
    Deliver(&kel::FrameSeats::OnSeatChanged, 0x800001AB, {}, 0);
    EXPECT_EQ(1u, seats.State().notices.Count());
    EXPECT_EQ(1u, g_app.m_nOwnSeat);
    EXPECT_STREQ("before", start.m_szGameText);
    EXPECT_EQ(0, host.handsEnded);
    EXPECT_EQ(1, host.noticeTimers);

    // Accepted as a spectator of seat 3, with a text too long for the field.
    std::vector<std::uint8_t> body;
    PutU32(body, 0, 3);
    PutU32(body, 4, 1);
    const std::string text(50, 't');
    body.insert(body.end(), text.begin(), text.end());
    body.push_back(0);
    Deliver(&kel::FrameSeats::OnSeatChanged, 0x800001AB, body, 1);
    EXPECT_EQ(3u, g_app.m_nOwnSeat);
    EXPECT_EQ(1, g_app.m_bWatcher);
    EXPECT_EQ(7, start.m_nSeat);
    EXPECT_EQ(std::string(39, 't'), start.m_szGameText);
    EXPECT_EQ(2u, seats.State().notices.Count());
    EXPECT_EQ(1, host.handsEnded);
    EXPECT_EQ(0, host.readyButton);
    EXPECT_EQ(1, host.noticeTimers);

    // Accepted with a seat past the table: refused whole.
    PutU32(body, 0, 5);
    PutU32(body, 4, 0);
    Deliver(&kel::FrameSeats::OnSeatChanged, 0x800001AB, body, 1);
    EXPECT_EQ(3u, g_app.m_nOwnSeat);
    EXPECT_EQ(1, g_app.m_bWatcher);
    EXPECT_EQ(2u, seats.State().notices.Count());
}

// The seat menu's commands on the context view: a spectator's kick is a
// chat line and sends nothing; a player sits down at an empty seat, and not
// again within three seconds.
TEST_F(FrameSeatsTest, SeatMenuCommandsSendOrSayWhy)
{
    GiveTable();
    g_app.m_bWatcher = 1;
    seats.State().contextSeat = 0;
    seats.OnKickSeat();
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(1u, host.chat.size());
    g_app.m_bWatcher = 0;
    seats.State().contextSeat = 2;
    seats.OnSitSeat();
    EXPECT_EQ(std::vector<std::uint32_t>{GameMsg::kSeatChangeRequest}, host.sent);
    seats.OnSitSeat();
    EXPECT_EQ(1u, host.sent.size());
    EXPECT_EQ(1u, seats.State().notices.Count());
}
