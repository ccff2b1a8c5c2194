// The frame's seat tips driven through their host with a fake frame over a
// plain window: what the mood and flora messages keep and show, the seat
// tip under the mouse, the own mood click, the counted tips, the plates'
// clicks, and the rows of the game's list the tips bind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/GameDispatch.h"
#include "client/KelmoraSettings.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/KelmoraApp.h"
#include "graphics/ThemeLayout.h"
#include "rules/ClientRecords.h"
#include "rules/RuleRecords.h"
#include "table/GameMessageList.h"
#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "tests/support/BodyBytes.h"
#include "tests/support/win32/PlainPopup.h"
#include "tests/table/FakeTableHost.h"

namespace {

CKelmoraApp g_app;

using kel::test::PutU32;

// 0x3511F: seat, show flag, mood id, 64 bytes of text.
std::vector<std::uint8_t> Mood(std::uint32_t seat, std::uint32_t show, std::uint32_t id, const char* text)
{
    std::vector<std::uint8_t> b(76, 0);
    PutU32(b, 0, seat);
    PutU32(b, 4, show);
    PutU32(b, 8, id);
    std::memcpy(b.data() + 12, text, std::strlen(text));
    return b;
}

// 0x35167: seat, level, health, maximum, 20 bytes of text, the animate flag.
std::vector<std::uint8_t> Flora(std::uint32_t seat, std::uint32_t level, std::uint32_t animate)
{
    std::vector<std::uint8_t> b(40, 0);
    PutU32(b, 0, seat);
    PutU32(b, 4, level);
    PutU32(b, 8, 30);
    PutU32(b, 12, 100);
    std::memcpy(b.data() + 16, "page", 4);
    PutU32(b, 36, animate);
    return b;
}

// The frame as the seat tips see it: a plain window for the bubbles, the
// game object a test gives, scripted seat areas and mood dialog, and a
// record of what was asked.
class FakeSeatTipsHost : public kel::IFrameSeatTipsHost {
public:
    CMahJongObj* GameObject() override { return obj; }
    CMahJongPlayer* OwnPlayer() override { return obj != nullptr ? obj->GetPlayer(1) : nullptr; }
    const kel::ThemeLayout* Layout() override { return &layout; }
    bool OverClaimGroup(int, int) override { return overClaim; }
    kel::SeatClickAreas SeatAreas(std::int32_t seatOfView[4]) override
    {
        for (int v = 0; v < 4; ++v)
            seatOfView[v] = areas.occupied[v] ? (v + 1) % 4 : -1;
        return areas;
    }
    const kel::FloraNotice& Flora(std::uint32_t seat) override { return flora[seat & 3u]; }
    void SetFlora(const kel::FloraNotice& notice) override { flora[notice.seat & 3u] = notice; }
    int SendGameMsg(const QVMsgFrame& frame) override
    {
        sent.emplace_back(frame.Body(), frame.Body() + frame.BodyLength());
        sentIds.push_back(frame.Id());
        return 1;
    }
    void RedrawTable() override { ++redraws; }
    KelmoraSettings& Settings() override { return settings; }
    void SaveSettings() override { ++saves; }
    bool RunMoodDialog(std::int32_t& id, std::string& text) override
    {
        ++dialogs;
        id = dialogId;
        text = dialogText;
        return dialogOk;
    }
    std::uint32_t QueueLevelUp(std::uint32_t target) override
    {
        levelUps.push_back(target);
        return std::uint32_t(levelUps.size());
    }
    void RemoveAnimation(std::uint32_t entry) override { removed.push_back(entry); }
    void TellShopOfFlora(const CMahJongPlayer& player, int health, const char* text) override
    {
        shop.push_back(std::to_string(player.GetUserName()[0] != '\0') + ":" + std::to_string(health) + ":" + text);
    }
    void TellChatOfFlora(std::uint32_t seat) override { chatFlora.push_back(seat); }
    void PassNameToShop(std::int32_t seat) override { asked.push_back("name " + std::to_string(seat)); }
    void OpenShop(const char* page) override { asked.push_back(std::string("shop ") + page); }
    void PromptShopInGame() override { asked.push_back("prompt"); }
    void ShowItemWnd(int x, int y) override { asked.push_back("items " + std::to_string(x) + "," + std::to_string(y)); }
    void HideItemWnd() override { asked.push_back("hide items"); }
    CWnd* Window() override { return &window; }
    POINT ToClient(POINT screen) override { return POINT{screen.x - 100, screen.y - 100}; }

    CWnd window;
    CMahJongObj* obj = nullptr;
    kel::ThemeLayout layout;
    kel::SeatClickAreas areas;
    kel::FloraNotice flora[4];
    KelmoraSettings settings;
    bool overClaim = false, dialogOk = true;
    std::int32_t dialogId = 0;
    std::string dialogText;
    int redraws = 0, saves = 0, dialogs = 0;
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<std::uint32_t> sentIds, levelUps, removed, chatFlora;
    std::vector<std::string> shop, asked;
};

class FrameSeatTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_app.m_bWatcher = 0;
        g_app.m_nOwnSeat = 1;
        g_app.m_nPlayerCount = 4;
        HWND hwnd = kel::test::CreatePlainPopup("KelFrameSeatTipsTest", "frame", 0, 0, 1024, 740);
        ASSERT_NE(nullptr, hwnd);
        ASSERT_TRUE(host.window.Attach(hwnd));
        ASSERT_TRUE(tips.Create());
        // Each view's marks in a band of its own.
        for (int v = 0; v < 4; ++v) {
            host.layout.rcFlora[v] = kel::QVRect{100 * v, 0, 100 * v + 20, 20};
            host.layout.rcMood[v] = kel::QVRect{100 * v, 40, 100 * v + 20, 60};
        }
        // Four seated players, seat 1 the own.
        obj = std::make_unique<CMahjongClientObj>(&table, &table);
        MahJongInitParam p{};
        p.playerCount = 4;
        ASSERT_EQ(obj->InitInstance(&p, &table), 1);
        for (std::int32_t s = 0; s < 4; ++s) {
            PlayerInfoRecord info{};
            std::snprintf(info.userName, sizeof info.userName, "user%d", int(s));
            std::snprintf(info.nickName, sizeof info.nickName, "nick%d", int(s));
            obj->GetClientPlayer(s)->SetInfo(info);
            obj->GetClientPlayer(s)->SetTableSlot(s);
        }
        for (std::int32_t s = 0; s < 4; ++s)
            obj->GetClientPlayer(s)->SetOrientation(1);
        host.obj = obj.get();
    }
    void TearDown() override
    {
        tips.Hide();
        if (HWND hwnd = host.window.Detach())
            ::DestroyWindow(hwnd);
    }
    void Deliver(void (kel::FrameSeatTips::*handler)(QVMsgFrame*), std::uint32_t id,
                 const std::vector<std::uint8_t>& body)
    {
        QVMsgFramePtr f = QVMsgFrame::Make(id, 0, body.data(), body.size());
        ASSERT_TRUE(f);
        (tips.*handler)(f.get());
    }
    std::int32_t ViewOf(std::int32_t seat) { return obj->GetClientPlayer(seat)->GetOrientation(); }

    FakeSeatTipsHost host;
    kel::FrameSeatTips tips{host};
    CFakeTableHost table;
    std::unique_ptr<CMahjongClientObj> obj;
};

} // namespace

// The tips bind exactly their rows of the game's list.
TEST_F(FrameSeatTipsTest, BindsItsRowsOfTheList)
{
#define KEL_TEST_ID(name, id, handler) id,
#define KEL_TEST_SEAT_TIPS(name, id, route, handler) KEL_GAME_ROUTE(SeatTips, route, KEL_TEST_ID, name, id, handler)
    const std::set<std::uint32_t> rows = {KEL_GAME_MESSAGES(KEL_TEST_SEAT_TIPS)};
#undef KEL_TEST_SEAT_TIPS
#undef KEL_TEST_ID
    EXPECT_EQ((std::set<std::uint32_t>{GameMsg::kMood, GameMsg::kFloraInfo}), rows);
    CGameDispatcher dispatcher;
    tips.Bind(dispatcher);
    for (std::uint32_t id : rows)
        EXPECT_TRUE(dispatcher.GetHandler(id)) << std::hex << id;
    const std::vector<std::uint8_t> body = Flora(2, 3, 0);
    QVMsgFramePtr f = QVMsgFrame::Make(GameMsg::kFloraInfo, 0, body.data(), body.size());
    dispatcher.Dispatch(f.get());
    EXPECT_EQ(3, obj->GetPlayer(2)->GetFlowerKind());
}

// 0x3511F: another seat's mood is kept in its record, and shown in that
// seat's bubble beside its mood mark when the flag asks for it.
TEST_F(FrameSeatTipsTest, AnotherSeatsMoodIsKeptAndShownBesideItsMark)
{
    Deliver(&kel::FrameSeatTips::OnMood, 0x3511F, Mood(2, 0, 4, "quiet"));
    EXPECT_EQ(4, obj->GetPlayer(2)->GetMoodId());
    EXPECT_STREQ("quiet", obj->GetPlayer(2)->GetMoodText());
    EXPECT_FALSE(tips.SeatBubble(2).IsShown());
    EXPECT_EQ(1, host.redraws);

    Deliver(&kel::FrameSeatTips::OnMood, 0x3511F, Mood(2, 1, 5, "happy"));
    ASSERT_TRUE(tips.SeatBubble(2).IsShown());
    EXPECT_EQ("happy", tips.SeatBubble(2).GetText());
    const std::int32_t view = ViewOf(2);
    const kel::BubblePlace at = kel::MoodBubblePlace(view, host.layout.rcMood[view]);
    EXPECT_EQ(at.anchorX, tips.SeatBubble(2).Model().m_nAnchorX);
    EXPECT_EQ(at.tipY, tips.SeatBubble(2).Model().m_nTipY);

    // The own seat's, a seat without a player, an unknown seat and a short
    // message change nothing.
    obj->GetPlayer(3)->Reinit(3, 4);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> body;
    } refused[] = {
        {"own seat", Mood(1, 1, 7, "mine")},
        {"empty seat", Mood(3, 1, 7, "nobody")},
        {"seat 4", Mood(4, 1, 7, "outside")},
        {"short", std::vector<std::uint8_t>(75, 0)},
    };
    for (const Case& c : refused) {
        Deliver(&kel::FrameSeatTips::OnMood, 0x3511F, c.body);
        EXPECT_EQ(2, host.redraws) << c.what;
    }
    EXPECT_NE(7, obj->GetPlayer(1)->GetMoodId());
    EXPECT_FALSE(tips.SeatBubble(1).IsShown());
}

// 0x35167: the flora goes to the seats' store and the player's record; a
// risen level with the animate flag puts the level-up mark over that seat,
// in place of one still showing.
TEST_F(FrameSeatTipsTest, FloraNoticesKeepTheLevelAndMarkARise)
{
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, Flora(2, 3, 1));
    EXPECT_EQ(3, host.flora[2].level);
    EXPECT_EQ(3, obj->GetPlayer(2)->GetFlowerKind());
    EXPECT_EQ(30, obj->GetPlayer(2)->GetFlowerHealth());
    EXPECT_EQ(std::vector<std::uint32_t>{1u << 3}, host.levelUps);
    EXPECT_EQ(std::vector<std::string>{"1:30:page"}, host.shop);
    EXPECT_EQ(std::vector<std::uint32_t>{2u}, host.chatFlora);

    // The same level, or a rise without the flag: no mark.
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, Flora(2, 3, 1));
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, Flora(2, 4, 0));
    EXPECT_EQ(1u, host.levelUps.size());
    // A rise at another seat replaces the mark that shows.
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, Flora(0, 2, 1));
    EXPECT_EQ((std::vector<std::uint32_t>{1u << 3, 1u << 1}), host.levelUps);
    EXPECT_EQ(1u, host.removed.back());

    // A seat past the table and a short notice are refused.
    const int redraws = host.redraws;
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, Flora(4, 9, 1));
    std::vector<std::uint8_t> cut = Flora(2, 9, 1);
    cut.resize(39);
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, cut);
    EXPECT_EQ(redraws, host.redraws);
    EXPECT_EQ(4, obj->GetPlayer(2)->GetFlowerKind());
}

// The seat tip under the mouse: the flora tip over a seat's flora mark,
// kept while the mouse stays on that mark, the mood tip over a mood mark,
// hidden off every mark; the own seat's marks give way to a claim option.
TEST_F(FrameSeatTipsTest, TheSeatTipFollowsTheMarkUnderTheMouse)
{
    Deliver(&kel::FrameSeatTips::OnFloraInfo, 0x35167, Flora(2, 6, 0));
    obj->GetPlayer(2)->SetMood(3, "calm");
    const kel::QVRect flora = host.layout.rcFlora[ViewOf(2)];
    const kel::QVRect mood = host.layout.rcMood[ViewOf(2)];
    kel::SeatTipSeat seat;
    seat.userName = "user2";
    seat.nickName = "nick2";
    seat.floraLevel = 6;
    seat.floraHealth = 30;
    seat.floraMax = 100;
    seat.moodText = "calm";

    // A screen point is taken to the window's client area first.
    tips.ShowUserTipAtScreen(flora.left + 105, flora.top + 105);
    ASSERT_TRUE(tips.UserTip().IsShown());
    EXPECT_EQ(kel::SeatTipText(kel::SeatTipKind::Flora, seat), tips.UserTip().GetText());
    const std::int32_t anchorX = tips.UserTip().Model().m_nAnchorX;
    EXPECT_EQ(kel::PointTipPlace(flora.left + 5, flora.top + 5, kel::SeatTipMode(ViewOf(2))).anchorX, anchorX);
    // Resting elsewhere on the same mark does not show the tip again.
    tips.ShowUserTip(flora.left + 15, flora.top + 15);
    EXPECT_EQ(anchorX, tips.UserTip().Model().m_nAnchorX);
    // Another kind of mark does.
    tips.ShowUserTip(mood.left + 5, mood.top + 5);
    EXPECT_EQ("calm", tips.UserTip().GetText());
    tips.ShowUserTip(500, 500);
    EXPECT_FALSE(tips.UserTip().IsShown());

    // The own seat's mood mark under a claim option shows nothing.
    obj->GetPlayer(1)->SetMood(2, "own");
    host.overClaim = true;
    const kel::QVRect own = host.layout.rcMood[ViewOf(1)];
    tips.ShowUserTip(own.left + 5, own.top + 5);
    EXPECT_FALSE(tips.UserTip().IsShown());
    host.overClaim = false;
    tips.ShowUserTip(own.left + 5, own.top + 5);
    EXPECT_EQ("own", tips.UserTip().GetText());
}

// The own mood mark: a changed mood from the dialog is kept and sent with
// the show flag; an unchanged or cancelled one, a watcher's click and a
// click beside the mark send nothing.
TEST_F(FrameSeatTipsTest, TheOwnMoodClickSendsAChangedMood)
{
    obj->GetPlayer(1)->SetMood(2, "old");
    const kel::QVRect mark = host.layout.rcMood[3];
    struct Case {
        const char* what;
        bool watcher, ok;
        std::int32_t id;
        const char* text;
        int x;
        int dialogs;
    } unsent[] = {
        {"beside the mark", false, true, 5, "new", mark.right + 1, 0},
        {"watcher", true, true, 5, "new", mark.left + 1, 0},
        {"cancelled", false, false, 5, "new", mark.left + 1, 1},
        {"unchanged", false, true, 2, "old", mark.left + 1, 1},
    };
    for (const Case& c : unsent) {
        g_app.m_bWatcher = c.watcher ? 1 : 0;
        host.dialogs = 0;
        host.dialogOk = c.ok;
        host.dialogId = c.id;
        host.dialogText = c.text;
        tips.ClickMood(c.x, mark.top + 1);
        EXPECT_EQ(c.dialogs, host.dialogs) << c.what;
        EXPECT_TRUE(host.sent.empty()) << c.what;
    }
    g_app.m_bWatcher = 0;
    host.dialogOk = true;
    host.dialogId = 5;
    host.dialogText = "new";
    EXPECT_FALSE(tips.OwnMoodSent());
    tips.ClickMoodAtScreen(mark.left + 101, mark.top + 101);
    ASSERT_EQ(1u, host.sent.size());
    EXPECT_EQ(GameMsg::kMood, host.sentIds[0]);
    ASSERT_EQ(76u, host.sent[0].size());
    EXPECT_EQ(1u, host.sent[0][0]);  // the own seat
    EXPECT_EQ(1u, host.sent[0][4]);  // shown
    EXPECT_EQ(5u, host.sent[0][8]);
    EXPECT_STREQ("new", reinterpret_cast<const char*>(host.sent[0].data() + 12));
    EXPECT_EQ(5, obj->GetPlayer(1)->GetMoodId());
    EXPECT_EQ(5, host.settings.nMoodId);
    EXPECT_STREQ("new", host.settings.szMoodText);
    EXPECT_TRUE(tips.OwnMoodSent());
}

// The stored mood goes out, unshown, only for an own record without one.
TEST_F(FrameSeatTipsTest, TheStoredMoodGoesOutForARecordWithoutOne)
{
    host.settings.nMoodId = 4;
    std::strcpy(host.settings.szMoodText, "stored");
    obj->GetPlayer(1)->SetMood(1, "set");
    tips.SendStoredOwnMood();
    EXPECT_TRUE(host.sent.empty());
    PlayerInfoRecord moodless{};
    std::strcpy(moodless.userName, "user1");
    moodless.moodId = -1;
    obj->GetPlayer(1)->Reinit(1, 4);
    obj->GetPlayer(1)->SetInfo(moodless);
    tips.SendStoredOwnMood();
    ASSERT_EQ(1u, host.sent.size());
    EXPECT_EQ(0u, host.sent[0][4]);
    EXPECT_EQ(4, obj->GetPlayer(1)->GetMoodId());
}

// The novice and wild-tile tips show while their counts last, each count
// kept at once.
TEST_F(FrameSeatTipsTest, CountedTipsShowWhileTheirCountsLast)
{
    host.settings.nNoviceTipsLeft = 0;
    tips.ShowNoviceTip(kel::QVRect{10, 10, 50, 30});
    EXPECT_FALSE(tips.SeatBubble(0).IsShown());
    host.settings.nNoviceTipsLeft = 1;
    tips.ShowNoviceTip(kel::QVRect{10, 10, 50, 30});
    EXPECT_TRUE(tips.SeatBubble(0).IsShown());
    EXPECT_EQ(0, host.settings.nNoviceTipsLeft);
    EXPECT_EQ(1, host.saves);

    host.settings.nWildTipsLeft = 2;
    tips.ShowHunTip(200, 200);
    EXPECT_TRUE(tips.HunTip().IsShown());
    // A second call while it shows spends nothing.
    tips.ShowHunTip(210, 210);
    EXPECT_EQ(1, host.settings.nWildTipsLeft);
    EXPECT_EQ(2, host.saves);

    // The general tip: shown at the own view's bubble point, hidden by a
    // null text.
    host.layout.ptShow[3].x = 70;
    host.layout.ptShow[3].y = 80;
    tips.ShowSeatBubble("note", 0, 0, 1);
    ASSERT_TRUE(tips.GeneralTip().IsShown());
    EXPECT_EQ(70, tips.GeneralTip().Model().m_nAnchorX);
    tips.ShowSeatBubble(nullptr, 0, 0, 1);
    EXPECT_FALSE(tips.GeneralTip().IsShown());
}

// The plates: a left click on a seat's area hands its name to the shop, on
// a seated player's name opens the gift page (a watcher is told to open the
// shop in the game), and a right click on an occupied seat opens the gift
// and prop menu there; a press elsewhere puts the menu away.
TEST_F(FrameSeatTipsTest, PlateClicksReachTheShopAndTheItemMenu)
{
    for (int v = 0; v < 4; ++v) {
        host.areas.seat[v] = kel::QVRect{100 * v, 200, 100 * v + 80, 300};
        host.areas.name[v] = kel::QVRect{100 * v, 200, 100 * v + 80, 220};
        host.areas.occupied[v] = v != 2;
        host.areas.named[v] = v != 2;
    }
    tips.OnSeatMouse(WM_LBUTTONDOWN, 10, 250);
    tips.OnSeatMouse(WM_LBUTTONUP, 20, 260);
    tips.OnSeatMouse(WM_LBUTTONDOWN, 110, 210);
    tips.OnSeatMouse(WM_LBUTTONUP, 110, 210);
    g_app.m_bWatcher = 1;
    tips.OnSeatMouse(WM_LBUTTONDOWN, 110, 210);
    tips.OnSeatMouse(WM_LBUTTONUP, 110, 210);
    g_app.m_bWatcher = 0;
    tips.OnSeatMouse(WM_RBUTTONDOWN, 310, 250);
    tips.OnSeatMouse(WM_RBUTTONUP, 310, 250);
    tips.OnSeatMouse(WM_RBUTTONDOWN, 210, 250);
    tips.OnSeatMouse(WM_RBUTTONUP, 210, 250);
    EXPECT_EQ((std::vector<std::string>{"hide items", "name 1", "hide items", "name 2", "shop /gift.html",
                                        "hide items", "name 2", "prompt", "items 310,250", "hide items"}),
              host.asked);
}
