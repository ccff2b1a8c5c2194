// The frame's own handlers of the seats' neighbours on a frame without a
// window or table: the flora notices, the chat control's kick, the users'
// values and the seats and table data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/MainFrame.h"
#include "platform/util/QVStartParams.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "rules/RuleRecords.h"
#include "tests/support/BodyBytes.h"

namespace {

CKelmoraApp g_app;

using kel::test::PutU32;

void Deliver(CMainFrame& frame, void (CMainFrame::*handler)(QVMsgFrame*), std::uint32_t id,
             const std::vector<std::uint8_t>& body, std::uint32_t code = 0)
{
    QVMsgFramePtr f = QVMsgFrame::Make(id, code, body.data(), body.size());
    ASSERT_TRUE(f);
    (frame.*handler)(f.get());
}

class MainFrameSeatsTest : public ::testing::Test {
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

// 0x35167: seat, level, health, maximum, a 20-byte text, the animate flag.
std::vector<std::uint8_t> Flora(std::uint32_t seat, std::uint32_t level, std::uint32_t health)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, seat);
    PutU32(b, 4, level);
    PutU32(b, 8, health);
    PutU32(b, 12, 100);
    PutU32(b, 36, 0);
    std::memcpy(b.data() + 16, "flora", 5);
    return b;
}

// The flora notice through the frame's seat tips.
void DeliverFlora(CMainFrame& frame, const std::vector<std::uint8_t>& body)
{
    QVMsgFramePtr f = QVMsgFrame::Make(0x35167, 0, body.data(), body.size());
    ASSERT_TRUE(f);
    frame.SeatTips().OnFloraInfo(f.get());
}

TEST_F(MainFrameSeatsTest, FloraNoticesFeedTheRecordTheShopIsToldOf)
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
    ASSERT_TRUE(frame.Gifts().OwnFloraHealth(value, name));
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
        DeliverFlora(frame, Flora(1, c.level, c.health));
        EXPECT_EQ(std::int32_t(c.level), obj->GetPlayer(1)->GetFlowerKind());
        EXPECT_EQ(100, obj->GetPlayer(1)->GetFlowerMaximum());
        ASSERT_TRUE(frame.Gifts().OwnFloraHealth(value, name));
        EXPECT_EQ(c.value, value) << c.level;
        EXPECT_EQ(c.name, name) << c.level;
    }

    // Another seat's notice leaves the own record; a bad seat and a short
    // notice are refused.
    QVGetStartParams().m_nSeat = 1;
    DeliverFlora(frame, Flora(2, 3, 11));
    EXPECT_EQ(3, obj->GetPlayer(2)->GetFlowerKind());
    DeliverFlora(frame, Flora(4, 3, 11));
    std::vector<std::uint8_t> shortNotice = Flora(1, 3, 11);
    shortNotice.resize(39);
    DeliverFlora(frame, shortNotice);
    ASSERT_TRUE(frame.Gifts().OwnFloraHealth(value, name));
    EXPECT_EQ(9, value);
    EXPECT_EQ("仙子8级", name);

    // A seat made new again has no flower.
    obj->GetPlayer(1)->Reinit(1, 4);
    ASSERT_TRUE(frame.Gifts().OwnFloraHealth(value, name));
    EXPECT_EQ(0, value);
    EXPECT_EQ("无", name);
    frame.SetGameObject(nullptr);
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
TEST_F(MainFrameSeatsTest, ChatControlKickEvent)
{
    g_app.m_bWatcher = 1;
    EXPECT_FALSE(FireKick(frame, 111, L"eve"));
    EXPECT_FALSE(FireKick(frame, 29741, nullptr));
    EXPECT_EQ(0u, frame.Seats().State().notices.Count());
    EXPECT_TRUE(FireKick(frame, 29741, L"eve"));
    EXPECT_EQ(1u, frame.Seats().State().notices.Count());
}

TEST_F(MainFrameSeatsTest, UserValuesFollowTheServerAndTheTableDataResetsThem)
{
    std::vector<std::uint8_t> values;
    PutU32(values, 0, 1);
    PutU32(values, 4, 0);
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

TEST_F(MainFrameSeatsTest, TableDataWithFlag0x200MovesTheResultWindowsListsDownOnceARun)
{
    kel::ThemeLayout::ResultWnd& r = g_app.Theme().Layout().resultWnd;
    r.nOffset = 12;
    const std::int32_t fansTop = r.rcFans.top;
    const std::int32_t scoreTop = r.rcScore[2].top;
    std::vector<std::uint8_t> info(200, 0);
    // Without the flag nothing moves.
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, info);
    EXPECT_EQ(r.rcFans.top, fansTop);
    PutU32(info, 128, 0x200);
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, info);
    EXPECT_EQ(r.rcFans.top, fansTop + 12);
    EXPECT_EQ(r.rcScore[2].top, scoreTop + 12);
    // A second table with the flag finds it moved already.
    Deliver(frame, &CMainFrame::OnSeatsAndTable, 0x35102, info);
    EXPECT_EQ(r.rcFans.top, fansTop + 12);
}
