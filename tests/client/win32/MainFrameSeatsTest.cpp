// The frame's seat handlers on a frame without a window or table: what
// they keep in the players' records, the application's role and the start
// parameters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "platform/util/QVStartParams.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "rules/RuleRecords.h"

namespace {

CKelmoraApp g_app;

void Put(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    std::memcpy(b.data() + at, &v, 4);
}

void Deliver(CMainFrame& frame, void (CMainFrame::*handler)(QVMsgFrame*), std::uint32_t id,
             const std::vector<std::uint8_t>& body, std::uint32_t code = 0)
{
    QVMsgFramePtr f = QVMsgFrame::Make(id, code, body.data(), body.size());
    ASSERT_TRUE(f);
    (frame.*handler)(f.get());
}

std::vector<std::uint8_t> Players(const std::vector<std::pair<std::uint32_t, std::string>>& seats,
                                  std::uint32_t value)
{
    std::vector<std::uint8_t> b;
    Put(b, 0, std::uint32_t(seats.size()));
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const std::size_t at = 4 + 152 * i;
        b.resize(at + 152, 0);
        std::memcpy(b.data() + at, seats[i].second.data(), seats[i].second.size());
        Put(b, at + 48, 12);
        Put(b, at + 144, seats[i].first);
        Put(b, at + 148, value + seats[i].first);
    }
    return b;
}

class FrameSeatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_app.m_bWatcher = 0;
        g_app.m_nOwnSeat = 1;
        g_app.m_nPlayerCount = 4;
    }
    CMainFrame frame;
};

} // namespace

TEST_F(FrameSeatsTest, TableStatePlayersAndOwnSeat)
{
    // A short table state is refused.
    Deliver(frame, &CMainFrame::OnTableState, 0x3516A, std::vector<std::uint8_t>(32, 0));
    EXPECT_FALSE(frame.m_Seats.buttonsShown);
    std::vector<std::uint8_t> state(36, 0);
    Put(state, 4 + 4 * 2, 1);                    // seat 2 ready
    for (std::uint32_t s : {0u, 1u, 2u})
        Put(state, 20 + 4 * s, 1);               // seat 3 empty
    Deliver(frame, &CMainFrame::OnTableState, 0x3516A, state);
    EXPECT_EQ(1u << 2, frame.m_nReadyMask);
    EXPECT_TRUE(frame.m_Seats.buttonsShown);
    EXPECT_EQ(0u, frame.m_Seats.seated[3]);

    // Seat 7 does not exist: refused; the others are taken, the own seat's
    // value kept.
    Deliver(frame, &CMainFrame::OnPlayerInfo, 0x35168, Players({{0, "ann"}, {1, "bob"}, {7, "bad"}}, 100));
    EXPECT_STREQ("ann", frame.m_Seats.players.UserName(0));
    EXPECT_STREQ("bob", frame.m_Seats.players.UserName(1));
    EXPECT_EQ(101u, frame.m_Seats.ownSeatValue);
    // A second list does not overwrite a seat that has its information.
    Deliver(frame, &CMainFrame::OnPlayerInfo, 0x35168, Players({{0, "zed"}}, 0));
    EXPECT_STREQ("ann", frame.m_Seats.players.UserName(0));
    // A list that names more players than it holds keeps the whole ones.
    std::vector<std::uint8_t> cut = Players({{2, "cat"}, {3, "dan"}}, 0);
    cut.resize(cut.size() - 10);
    Deliver(frame, &CMainFrame::OnPlayerInfo, 0x35168, cut);
    EXPECT_STREQ("cat", frame.m_Seats.players.UserName(2));
    EXPECT_STREQ("", frame.m_Seats.players.UserName(3));

    // No seat: the own seat stays; a seat of the table becomes it.
    std::vector<std::uint8_t> own;
    Put(own, 0, 0xFFFFFFFFu);
    Deliver(frame, &CMainFrame::OnOwnSeat, 0x35169, own);
    EXPECT_EQ(1u, g_app.m_nOwnSeat);
    Put(own, 0, 2);
    Deliver(frame, &CMainFrame::OnOwnSeat, 0x35169, own);
    EXPECT_EQ(2u, g_app.m_nOwnSeat);
    Deliver(frame, &CMainFrame::OnOwnSeat, 0x35169, std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(2u, g_app.m_nOwnSeat);

    // A new table state starts every record over.
    Deliver(frame, &CMainFrame::OnTableState, 0x3516A, state);
    EXPECT_FALSE(frame.m_Seats.players.HasInfo(0));
}

TEST_F(FrameSeatsTest, PlayerLeaves)
{
    std::vector<std::uint8_t> state(36, 0);
    for (std::uint32_t s = 0; s < 4; ++s) {
        Put(state, 4 + 4 * s, 1);
        Put(state, 20 + 4 * s, 1);
    }
    Deliver(frame, &CMainFrame::OnTableState, 0x3516A, state);
    EXPECT_FALSE(frame.m_Seats.buttonsShown);
    Deliver(frame, &CMainFrame::OnPlayerInfo, 0x35168, Players({{3, "dan"}}, 0));
    std::vector<std::uint8_t> leave;
    Put(leave, 0, 3);
    Deliver(frame, &CMainFrame::OnPlayerLeave, 0x250, leave);
    EXPECT_EQ(0u, frame.m_Seats.seated[3]);
    EXPECT_EQ(0x7u, frame.m_nReadyMask);
    EXPECT_FALSE(frame.m_Seats.players.HasInfo(3));
    // A seat outside the table is refused.
    Put(leave, 0, 9);
    Deliver(frame, &CMainFrame::OnPlayerLeave, 0x250, leave);
    EXPECT_EQ(0x7u, frame.m_nReadyMask);
}

// 0x35167: seat, level, health, maximum, a 20-byte text, the animate flag.
std::vector<std::uint8_t> Flora(std::uint32_t seat, std::uint32_t level, std::uint32_t health)
{
    std::vector<std::uint8_t> b;
    Put(b, 0, seat);
    Put(b, 4, level);
    Put(b, 8, health);
    Put(b, 12, 100);
    Put(b, 36, 0);
    std::memcpy(b.data() + 16, "flora", 5);
    return b;
}

TEST_F(FrameSeatsTest, FloraNoticesFeedTheRecordTheShopIsToldOf)
{
    auto* obj = new CMahJongObj();
    MahJongInitParam param{};
    param.playerCount = 4;
    obj->InitInstance(&param);
    frame.SetGameObject(obj);
    ASSERT_NE(nullptr, obj->GetPlayer(1));
    QVGetStartParams().m_nSeat = 1;

    int value = -1;
    std::string name;
    // Before any notice the own seat has no flower.
    ASSERT_TRUE(frame.OwnFloraHealth(value, name));
    EXPECT_EQ(0, value);
    EXPECT_EQ("无", name);

    struct Case {
        std::uint32_t seatValue;   // the start parameters' seat: a spectator's is seat + 4
        std::uint32_t level, health;
        int value;
        const char* name;
    } cases[] = {
        {1, 6, 42, 42, "花朵2级"},
        {5, 32, 7, 7, "仙子8级"},
        {1, 40, 9, 9, "仙子8级"},  // a level past the table names the last
    };
    for (const Case& c : cases) {
        QVGetStartParams().m_nSeat = c.seatValue;
        Deliver(frame, &CMainFrame::OnFloraInfo, 0x35167, Flora(1, c.level, c.health));
        EXPECT_EQ(std::int32_t(c.level), obj->GetPlayer(1)->GetFlowerKind());
        EXPECT_EQ(100, obj->GetPlayer(1)->GetFlowerMaximum());
        ASSERT_TRUE(frame.OwnFloraHealth(value, name));
        EXPECT_EQ(c.value, value) << c.level;
        EXPECT_EQ(c.name, name) << c.level;
    }

    // Another seat's notice leaves the own record; a bad seat and a short
    // notice are refused.
    QVGetStartParams().m_nSeat = 1;
    Deliver(frame, &CMainFrame::OnFloraInfo, 0x35167, Flora(2, 3, 11));
    EXPECT_EQ(3, obj->GetPlayer(2)->GetFlowerKind());
    Deliver(frame, &CMainFrame::OnFloraInfo, 0x35167, Flora(4, 3, 11));
    std::vector<std::uint8_t> shortNotice = Flora(1, 3, 11);
    shortNotice.resize(39);
    Deliver(frame, &CMainFrame::OnFloraInfo, 0x35167, shortNotice);
    ASSERT_TRUE(frame.OwnFloraHealth(value, name));
    EXPECT_EQ(9, value);
    EXPECT_EQ("仙子8级", name);

    // A seat made new again has no flower.
    obj->GetPlayer(1)->Reinit(1, 4);
    ASSERT_TRUE(frame.OwnFloraHealth(value, name));
    EXPECT_EQ(0, value);
    EXPECT_EQ("无", name);
    frame.SetGameObject(nullptr);
}

TEST_F(FrameSeatsTest, SeatChangeAnswers)
{
    QVStartParams& start = QVGetStartParams();
    std::strcpy(start.m_szGameText, "before");
    start.m_nSeat = 1;

    // Refused: a notice and nothing else.
    Deliver(frame, &CMainFrame::OnSeatChanged, 0x800001AB, {}, 0);
    EXPECT_EQ(1u, frame.m_Seats.notices.Count());
    EXPECT_EQ(1u, g_app.m_nOwnSeat);
    EXPECT_STREQ("before", start.m_szGameText);

    // Accepted as a spectator of seat 3, with a text too long for the field.
    std::vector<std::uint8_t> body;
    Put(body, 0, 3);
    Put(body, 4, 1);
    const std::string text(50, 't');
    body.insert(body.end(), text.begin(), text.end());
    body.push_back(0);
    Deliver(frame, &CMainFrame::OnSeatChanged, 0x800001AB, body, 1);
    EXPECT_EQ(3u, g_app.m_nOwnSeat);
    EXPECT_EQ(1, g_app.m_bWatcher);
    EXPECT_EQ(7, start.m_nSeat);
    EXPECT_EQ(std::string(39, 't'), start.m_szGameText);
    EXPECT_EQ(2u, frame.m_Seats.notices.Count());

    // Accepted with a seat past the table: refused whole.
    Put(body, 0, 5);
    Put(body, 4, 0);
    Deliver(frame, &CMainFrame::OnSeatChanged, 0x800001AB, body, 1);
    EXPECT_EQ(3u, g_app.m_nOwnSeat);
    EXPECT_EQ(1, g_app.m_bWatcher);
    EXPECT_EQ(2u, frame.m_Seats.notices.Count());
}

namespace {

// Fires the chat control's kick event at the frame as the control site
// would: from control `id`, with the user's name when one is given.
BOOL FireKick(CMainFrame& frame, UINT id, const wchar_t* name)
{
    VARIANT arg;
    arg.vt = VT_BSTR;
    arg.bstrVal = name != nullptr ? ::SysAllocString(name) : nullptr;
    DISPPARAMS params{&arg, nullptr, name != nullptr ? 1u : 0u, 0};
    const BOOL handled = frame.OnEvent(id, 1, &params);
    ::VariantClear(&arg);
    return handled;
}

} // namespace

// The chat control's kick reaches the kick of a named user: a spectator
// gets the refusal line (a notice here, with no chat pane) and sends
// nothing; events of other controls or without a name are not it.
TEST_F(FrameSeatsTest, ChatControlKickEvent)
{
    g_app.m_bWatcher = 1;
    EXPECT_FALSE(FireKick(frame, 111, L"eve"));
    EXPECT_FALSE(FireKick(frame, 29741, nullptr));
    EXPECT_EQ(0u, frame.m_Seats.notices.Count());
    EXPECT_TRUE(FireKick(frame, 29741, L"eve"));
    EXPECT_EQ(1u, frame.m_Seats.notices.Count());
}

TEST_F(FrameSeatsTest, UserValuesFollowTheServerAndTheTableDataResetsThem)
{
    std::vector<std::uint8_t> values;
    Put(values, 0, 1);
    Put(values, 4, 0);
    Deliver(frame, &CMainFrame::OnUserValues, 0x35109, values);
    EXPECT_EQ(g_app.m_nUserA, 1u);
    EXPECT_EQ(g_app.m_nUserB, 0u);
    // A body without both values changes nothing.
    Deliver(frame, &CMainFrame::OnUserValues, 0x35109, std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(g_app.m_nUserA, 1u);
    EXPECT_EQ(g_app.m_nUserB, 0u);
    // The seats and table data start the time between hands.
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, std::vector<std::uint8_t>(200, 0));
    EXPECT_EQ(g_app.m_nUserA, 0u);
    EXPECT_EQ(g_app.m_nUserB, 1u);
}

TEST_F(FrameSeatsTest, TableDataWithFlag0x200MovesTheResultWindowsListsDownOnceARun)
{
    kel::ThemeLayout::ResultWnd& r = g_app.Theme().Layout().resultWnd;
    r.nOffset = 12;
    const std::int32_t fansTop = r.rcFans.top;
    const std::int32_t scoreTop = r.rcScore[2].top;
    std::vector<std::uint8_t> info(200, 0);
    // Without the flag nothing moves.
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, info);
    EXPECT_EQ(r.rcFans.top, fansTop);
    Put(info, 128, 0x200);
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, info);
    EXPECT_EQ(r.rcFans.top, fansTop + 12);
    EXPECT_EQ(r.rcScore[2].top, scoreTop + 12);
    // A second table with the flag finds it moved already.
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, info);
    EXPECT_EQ(r.rcFans.top, fansTop + 12);
}
