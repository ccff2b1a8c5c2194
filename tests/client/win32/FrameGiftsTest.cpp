// The frame's emotes, gifts and props driven through their host with a fake
// frame (what the handlers keep, that malformed messages change nothing,
// what the shop's reports send), and on a frame without a window or table
// the frame's own messages and file that reach what they keep.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/GameDispatch.h"
#include "client/ItemMessages.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "platform/util/QVStartParams.h"
#include "table/GameMessageList.h"
#include "tests/support/BodyBytes.h"
#include "tests/support/ScratchFolder.h"

using kel::test::PutText;
using kel::test::PutU32;

namespace {

CKelmoraApp g_app;

template <class Target>
void Deliver(Target& target, void (Target::*handler)(QVMsgFrame*), std::uint32_t id,
             const std::vector<std::uint8_t>& body)
{
    QVMsgFramePtr f = QVMsgFrame::Make(id, 0, body.data(), body.size());
    ASSERT_TRUE(f);
    (target.*handler)(f.get());
}

std::vector<std::uint8_t> SeatGifts(const std::vector<std::vector<std::uint32_t>>& records, std::uint32_t count)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        b.resize(4 + 44 * (i + 1), 0);
        for (std::size_t w = 0; w < records[i].size(); ++w)
            PutU32(b, 4 + 44 * i + 4 * w, records[i][w]);
    }
    return b;
}

std::vector<std::uint8_t> Packages(const std::vector<std::pair<std::uint32_t, std::string>>& list)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, 1);
    PutU32(b, 4, std::uint32_t(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        PutU32(b, 8 + 36 * i, list[i].first);
        PutText(b, 12 + 36 * i, list[i].second);
        b.resize(8 + 36 * (i + 1), 0);
    }
    return b;
}

// The frame as its gifts see it: no window, theme or table; seats by name
// from a list; what is sent and written noted.
class FakeGiftsHost : public kel::IFrameGiftsHost {
public:
    struct Sent {
        int slot;  // -1: at once
        std::uint32_t id;
    };

    CWnd& GiftsFrame() override { return m_Frame; }
    const kel::ThemeLayout* GiftsLayout() const override { return nullptr; }
    CAnimTimeline* GiftsTimeline() override { return nullptr; }
    UINT FlightDoneMessage() const override { return WM_APP; }
    CMahJongObj* GiftsGameObject() const override { return nullptr; }
    std::uint32_t OwnSeat() const override { return 1; }
    int SeatOfName(const char* name) const override
    {
        for (int seat = 0; seat < 4; ++seat)
            if (m_Names[seat] == name)
                return seat;
        return -1;
    }
    void SendGift(const QVMsgFrame& msg) override { m_Sent.push_back({-1, msg.Id()}); }
    void SendGiftLater(int slot, QVMsgFramePtr block) override { m_Sent.push_back({slot, block ? block->Id() : 0}); }
    void AppendItemLine(const char* text, COLORREF, int) override { m_Lines.push_back(text); }
    void RedrawGifts() override {}
    void ShowGiftPrompt(const char* text) override { m_Lines.push_back(text); }

    std::string m_Names[4] = {"east", "south", "west", "north"};
    std::vector<Sent> m_Sent;
    std::vector<std::string> m_Lines;
    CWnd m_Frame;
};

class FrameGiftsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_app.m_nOwnSeat = 1;
        auto host = std::make_unique<FakeGiftsHost>();
        m_pHost = host.get();
        m_pGifts = std::make_unique<kel::FrameGifts>(std::move(host));
    }
    FakeGiftsHost* m_pHost = nullptr;
    std::unique_ptr<kel::FrameGifts> m_pGifts;
};

class FrameGiftsOnTheFrame : public ::testing::Test {
protected:
    void SetUp() override { g_app.m_nOwnSeat = 1; }
    CMainFrame frame;
};

} // namespace

// The gifts bind exactly their messages of the game's list.
TEST_F(FrameGiftsTest, BindsTheGiftRowsOfTheList)
{
    CGameDispatcher d;
    m_pGifts->Bind(d);
#define KEL_TEST_GIFT_ID(name, id, handler) id,
#define KEL_TEST_GIFTS(name, id, route, handler) KEL_GAME_ROUTE(Gifts, route, KEL_TEST_GIFT_ID, name, id, handler)
    const std::uint32_t ids[] = {KEL_GAME_MESSAGES(KEL_TEST_GIFTS)};
#undef KEL_TEST_GIFTS
#undef KEL_TEST_GIFT_ID
    EXPECT_EQ(7u, sizeof ids / sizeof ids[0]);
    for (std::uint32_t id : ids)
        EXPECT_TRUE(d.GetHandler(id)) << std::hex << id;
    EXPECT_FALSE(d.GetHandler(GameMsg::kItemReply));
    EXPECT_FALSE(d.GetHandler(GameMsg::kSeatsAndTable));
}

// The shop page's report of an item used: a gift waits in slot 0 and a
// prop in slot 1 before it goes, a face package goes at once; a name that
// is no seat's and no user's sends nothing.
TEST_F(FrameGiftsTest, TheShopsItemReportsAreSentByKind)
{
    m_pGifts->OnShopItemReport("west", Items::kReportGift, 7, 1, 30);
    m_pGifts->OnShopItemReport("north", Items::kReportProp, 3, 2, 0);
    m_pGifts->OnShopItemReport("outsider", Items::kReportFacePackage, 501, 1, 0);
    m_pGifts->OnShopItemReport("", Items::kReportGift, 7, 1, 30);
    m_pGifts->OnShopItemReport("west", 9, 7, 1, 30);
    ASSERT_EQ(3u, m_pHost->m_Sent.size());
    EXPECT_EQ(0, m_pHost->m_Sent[0].slot);
    EXPECT_EQ(GameMsg::kGiftUse, m_pHost->m_Sent[0].id);
    EXPECT_EQ(1, m_pHost->m_Sent[1].slot);
    EXPECT_EQ(GameMsg::kPropUse, m_pHost->m_Sent[1].id);
    EXPECT_EQ(-1, m_pHost->m_Sent[2].slot);
    EXPECT_EQ(GameMsg::kFacePackageGift, m_pHost->m_Sent[2].id);
}

TEST_F(FrameGiftsTest, SeatGiftsAreKeptBySeatAndABadListChangesNothing)
{
    kel::FrameGifts& frame = *m_pGifts;
    Deliver(frame, &kel::FrameGifts::OnSeatGifts, 0x3516D, SeatGifts({{2, 7, 30}, {9, 8, 10}, {0, 5, 20}}, 3));
    const Items::SeatGifts& gifts = frame.State().gifts;
    EXPECT_EQ(7u, gifts.Of(2).giftId);
    EXPECT_EQ(30u, gifts.Of(2).price);
    EXPECT_EQ(5u, gifts.Of(0).giftId);
    EXPECT_EQ(0u, gifts.Of(1).giftId);

    // A count past the body: refused, the records stay.
    Deliver(frame, &kel::FrameGifts::OnSeatGifts, 0x3516D, SeatGifts({{3, 1, 1}}, 2));
    EXPECT_EQ(7u, gifts.Of(2).giftId);
    EXPECT_EQ(0u, gifts.Of(3).giftId);
    // A whole new list replaces them all.
    Deliver(frame, &kel::FrameGifts::OnSeatGifts, 0x3516D, SeatGifts({{3, 1, 1}}, 1));
    EXPECT_EQ(0u, gifts.Of(2).giftId);
    EXPECT_EQ(1u, gifts.Of(3).giftId);
}

// A player leaving takes the seat's gift along; the other seats keep theirs.
TEST_F(FrameGiftsOnTheFrame, APlayerLeavingDropsTheSeatsGift)
{
    g_app.m_nPlayerCount = 4;
    Deliver(frame.Gifts(), &kel::FrameGifts::OnSeatGifts, 0x3516D, SeatGifts({{2, 7, 30}, {0, 5, 20}}, 2));
    std::vector<std::uint8_t> leave;
    PutU32(leave, 0, 2);
    QVMsgFramePtr left = QVMsgFrame::Make(0x250, 0, leave.data(), leave.size());
    ASSERT_TRUE(left);
    frame.Seats().OnPlayerLeave(left.get());
    const Items::SeatGifts& gifts = frame.Gifts().State().gifts;
    EXPECT_EQ(0u, gifts.Of(2).giftId);
    EXPECT_EQ(0u, gifts.Of(2).price);
    EXPECT_EQ(5u, gifts.Of(0).giftId);
}

TEST_F(FrameGiftsTest, FacePackagesAreReplacedThenFilteredByTheirExpiry)
{
    kel::FrameGifts& frame = *m_pGifts;
    Deliver(frame, &kel::FrameGifts::OnFacePackages, 0x8003516E,
            Packages({{501, "2030-01-01 00:00:00"}, {502, "2020-01-01 00:00:00"}}));
    ASSERT_EQ(2u, frame.State().packages.size());

    std::vector<std::uint8_t> expire;
    PutU32(expire, 0, 1);
    PutText(expire, 4, "2025-06-01 12:00:00");
    std::vector<std::uint8_t> unterminated = expire;
    Deliver(frame, &kel::FrameGifts::OnFacePackagesExpire, 0x8003516F, unterminated);
    EXPECT_EQ(2u, frame.State().packages.size());
    expire.push_back(0);
    Deliver(frame, &kel::FrameGifts::OnFacePackagesExpire, 0x8003516F, expire);
    ASSERT_EQ(1u, frame.State().packages.size());
    EXPECT_EQ(501u, frame.State().packages[0].packageId);

    // A package broadcast to the own seat joins the list only once the
    // emote window exists: the window asks for the whole list when made.
    std::vector<std::uint8_t> gift(68, 0);
    PutU32(gift, 0, 2);
    PutU32(gift, 4, 1);
    PutU32(gift, 28, 503);
    Deliver(frame, &kel::FrameGifts::OnFacePackageBroadcast, 0x80035172, gift);
    EXPECT_EQ(1u, frame.State().packages.size());
    // Truncated: refused.
    Deliver(frame, &kel::FrameGifts::OnFacePackages, 0x8003516E, std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(1u, frame.State().packages.size());
}

// The day's user data file keeps the face packages: read back by a second
// frame of the same user; a cut, lengthened or foreign file is refused and
// leaves the packages alone; a file that cannot be written is not left
// behind half made.
TEST_F(FrameGiftsOnTheFrame, UserDataFileKeepsTheFacePackagesAndRefusesDamage)
{
    const kel::test::ScratchFolder folder("user_dat");
    const std::string path = folder.File("User.dat");
    std::strncpy(QVGetStartParams().m_szUserName, "Reader", sizeof QVGetStartParams().m_szUserName);
    Deliver(frame.Gifts(), &kel::FrameGifts::OnFacePackages, 0x8003516E,
            Packages({{501, "2030-01-01 00:00:00"}, {502, "2031-02-02 00:00:00"}}));
    ASSERT_TRUE(frame.SaveUserDat(path));
    const std::string saved = folder.Read("User.dat");
    EXPECT_EQ(28u + 2 * 36u, saved.size());
    EXPECT_EQ(std::string::npos, saved.find("Reader"));

    CMainFrame second;
    ASSERT_TRUE(second.LoadUserDat(path));
    ASSERT_EQ(2u, second.Gifts().State().packages.size());
    EXPECT_EQ(502u, second.Gifts().State().packages[1].packageId);
    EXPECT_STREQ("2031-02-02 00:00:00", second.Gifts().State().packages[1].expiry);

    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"cut", saved.substr(0, saved.size() - 7)},
        {"lengthened", saved + "xyz"},
        {"empty", ""},
    };
    for (const auto& d : damaged) {
        ASSERT_TRUE(folder.Write("User.dat", d.bytes));
        CMainFrame reader;
        Deliver(reader.Gifts(), &kel::FrameGifts::OnFacePackages, 0x8003516E, Packages({{700, "2030-01-01 00:00:00"}}));
        EXPECT_FALSE(reader.LoadUserDat(path)) << d.what;
        ASSERT_EQ(1u, reader.Gifts().State().packages.size()) << d.what;
        EXPECT_EQ(700u, reader.Gifts().State().packages[0].packageId) << d.what;
    }

    // Another user's file of today is not this user's.
    ASSERT_TRUE(folder.Write("User.dat", saved));
    std::strncpy(QVGetStartParams().m_szUserName, "Somebody", sizeof QVGetStartParams().m_szUserName);
    CMainFrame other;
    EXPECT_FALSE(other.LoadUserDat(path));
    EXPECT_TRUE(other.Gifts().State().packages.empty());

    // A folder in the file's place: nothing written, nothing left.
    EXPECT_FALSE(frame.SaveUserDat(folder.Path()));
    EXPECT_FALSE(frame.SaveUserDat(folder.File("missing\\User.dat")));
    EXPECT_TRUE(folder.Read("missing\\User.dat").empty());
    QVGetStartParams().m_szUserName[0] = '\0';
}
