// The frame's emote, gift and package handlers on a frame without a window
// or table: what they keep, and that malformed messages change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "platform/util/QVStartParams.h"
#include "tests/support/BodyBytes.h"
#include "tests/support/ScratchFolder.h"

using kel::test::PutText;
using kel::test::PutU32;

namespace {

CKelmoraApp g_app;

void Deliver(CMainFrame& frame, void (CMainFrame::*handler)(QVMsgFrame*), std::uint32_t id,
             const std::vector<std::uint8_t>& body)
{
    QVMsgFramePtr f = QVMsgFrame::Make(id, 0, body.data(), body.size());
    ASSERT_TRUE(f);
    (frame.*handler)(f.get());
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

class FrameGiftsTest : public ::testing::Test {
protected:
    void SetUp() override { g_app.m_nOwnSeat = 1; }
    CMainFrame frame;
};

} // namespace

TEST_F(FrameGiftsTest, SeatGiftsAreKeptBySeatAndABadListChangesNothing)
{
    Deliver(frame, &CMainFrame::OnSeatGifts, 0x3516D, SeatGifts({{2, 7, 30}, {9, 8, 10}, {0, 5, 20}}, 3));
    const Items::SeatGifts& gifts = frame.GiftState().gifts;
    EXPECT_EQ(7u, gifts.Of(2).giftId);
    EXPECT_EQ(30u, gifts.Of(2).price);
    EXPECT_EQ(5u, gifts.Of(0).giftId);
    EXPECT_EQ(0u, gifts.Of(1).giftId);

    // A count past the body: refused, the records stay.
    Deliver(frame, &CMainFrame::OnSeatGifts, 0x3516D, SeatGifts({{3, 1, 1}}, 2));
    EXPECT_EQ(7u, gifts.Of(2).giftId);
    EXPECT_EQ(0u, gifts.Of(3).giftId);
    // A whole new list replaces them all.
    Deliver(frame, &CMainFrame::OnSeatGifts, 0x3516D, SeatGifts({{3, 1, 1}}, 1));
    EXPECT_EQ(0u, gifts.Of(2).giftId);
    EXPECT_EQ(1u, gifts.Of(3).giftId);
}

// A player leaving takes the seat's gift along; the other seats keep theirs.
TEST_F(FrameGiftsTest, APlayerLeavingDropsTheSeatsGift)
{
    g_app.m_nPlayerCount = 4;
    Deliver(frame, &CMainFrame::OnSeatGifts, 0x3516D, SeatGifts({{2, 7, 30}, {0, 5, 20}}, 2));
    std::vector<std::uint8_t> leave;
    PutU32(leave, 0, 2);
    QVMsgFramePtr left = QVMsgFrame::Make(0x250, 0, leave.data(), leave.size());
    ASSERT_TRUE(left);
    frame.m_pSeats->OnPlayerLeave(left.get());
    const Items::SeatGifts& gifts = frame.GiftState().gifts;
    EXPECT_EQ(0u, gifts.Of(2).giftId);
    EXPECT_EQ(0u, gifts.Of(2).price);
    EXPECT_EQ(5u, gifts.Of(0).giftId);
}

TEST_F(FrameGiftsTest, FacePackagesAreReplacedThenFilteredByTheirExpiry)
{
    Deliver(frame, &CMainFrame::OnFacePackages, 0x8003516E,
            Packages({{501, "2030-01-01 00:00:00"}, {502, "2020-01-01 00:00:00"}}));
    ASSERT_EQ(2u, frame.GiftState().packages.size());

    std::vector<std::uint8_t> expire;
    PutU32(expire, 0, 1);
    PutText(expire, 4, "2025-06-01 12:00:00");
    std::vector<std::uint8_t> unterminated = expire;
    Deliver(frame, &CMainFrame::OnFacePackagesExpire, 0x8003516F, unterminated);
    EXPECT_EQ(2u, frame.GiftState().packages.size());
    expire.push_back(0);
    Deliver(frame, &CMainFrame::OnFacePackagesExpire, 0x8003516F, expire);
    ASSERT_EQ(1u, frame.GiftState().packages.size());
    EXPECT_EQ(501u, frame.GiftState().packages[0].packageId);

    // A package broadcast to the own seat joins the list only once the
    // emote window exists: the window asks for the whole list when made.
    std::vector<std::uint8_t> gift(68, 0);
    PutU32(gift, 0, 2);
    PutU32(gift, 4, 1);
    PutU32(gift, 28, 503);
    Deliver(frame, &CMainFrame::OnFacePackageBroadcast, 0x80035172, gift);
    EXPECT_EQ(1u, frame.GiftState().packages.size());
    // Truncated: refused.
    Deliver(frame, &CMainFrame::OnFacePackages, 0x8003516E, std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(1u, frame.GiftState().packages.size());
}

// The day's user data file keeps the face packages: read back by a second
// frame of the same user; a cut, lengthened or foreign file is refused and
// leaves the packages alone; a file that cannot be written is not left
// behind half made.
TEST_F(FrameGiftsTest, UserDataFileKeepsTheFacePackagesAndRefusesDamage)
{
    const kel::test::ScratchFolder folder("user_dat");
    const std::string path = folder.File("User.dat");
    std::strncpy(QVGetStartParams().m_szUserName, "Reader", sizeof QVGetStartParams().m_szUserName);
    Deliver(frame, &CMainFrame::OnFacePackages, 0x8003516E,
            Packages({{501, "2030-01-01 00:00:00"}, {502, "2031-02-02 00:00:00"}}));
    ASSERT_TRUE(frame.SaveUserDat(path));
    const std::string saved = folder.Read("User.dat");
    EXPECT_EQ(28u + 2 * 36u, saved.size());
    EXPECT_EQ(std::string::npos, saved.find("Reader"));

    CMainFrame second;
    ASSERT_TRUE(second.LoadUserDat(path));
    ASSERT_EQ(2u, second.GiftState().packages.size());
    EXPECT_EQ(502u, second.GiftState().packages[1].packageId);
    EXPECT_STREQ("2031-02-02 00:00:00", second.GiftState().packages[1].expiry);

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
        Deliver(reader, &CMainFrame::OnFacePackages, 0x8003516E, Packages({{700, "2030-01-01 00:00:00"}}));
        EXPECT_FALSE(reader.LoadUserDat(path)) << d.what;
        ASSERT_EQ(1u, reader.GiftState().packages.size()) << d.what;
        EXPECT_EQ(700u, reader.GiftState().packages[0].packageId) << d.what;
    }

    // Another user's file of today is not this user's.
    ASSERT_TRUE(folder.Write("User.dat", saved));
    std::strncpy(QVGetStartParams().m_szUserName, "Somebody", sizeof QVGetStartParams().m_szUserName);
    CMainFrame other;
    EXPECT_FALSE(other.LoadUserDat(path));
    EXPECT_TRUE(other.GiftState().packages.empty());

    // A folder in the file's place: nothing written, nothing left.
    EXPECT_FALSE(frame.SaveUserDat(folder.Path()));
    EXPECT_FALSE(frame.SaveUserDat(folder.File("missing\\User.dat")));
    EXPECT_TRUE(folder.Read("missing\\User.dat").empty());
    QVGetStartParams().m_szUserName[0] = '\0';
}
