// Seat tips, mood bubbles, counted tips and the mood message.
#include <gtest/gtest.h>

#include <cstring>

#include "client/SeatTips.h"
#include "base/LittleEndian.h"

namespace {

using namespace kel;

struct SeatTipFixture : ::testing::Test {
    ThemeLayout layout;
    std::array<SeatTipSeat, 4> seats;

    void SetUp() override
    {
        for (std::int32_t v = 0; v < 4; ++v) {
            // Per view: flora at x 0..10, mood at 10..20, birthday at 20..30,
            // rows 100 * v apart. The mood and birthday marks overlap at x 15.
            layout.rcFlora[v] = QVRect{0, 100 * v, 10, 100 * v + 10};
            layout.rcMood[v] = QVRect{10, 100 * v, 20, 100 * v + 10};
            layout.rcBirthday[v] = QVRect{15, 100 * v, 30, 100 * v + 10};
        }
        seats[0] = SeatTipSeat{3, true, 2, 50, 100, true, 1, "own", "Own", "happy"};
        seats[1] = SeatTipSeat{0, false, 0, 0, 0, true, -1, "b", "", ""};
        seats[2] = SeatTipSeat{1, false, 5, 1, 9, false, 4, "c", "C", "sad"};
    }
    SeatTipHit At(std::int32_t x, std::int32_t y, bool overGroup = false)
    {
        return FindSeatTip(seats, layout, x, y, overGroup);
    }
};

TEST_F(SeatTipFixture, MarksInOrderAndOnlyWhereSet)
{
    EXPECT_EQ(SeatTipKind::Flora, At(5, 305).kind);
    EXPECT_EQ(0, At(5, 305).seat);
    EXPECT_EQ(SeatTipKind::Mood, At(16, 305).kind); // mood before birthday
    EXPECT_EQ(SeatTipKind::Birthday, At(25, 305).kind);
    // The own marks do not count over the own meld groups.
    EXPECT_EQ(SeatTipKind::None, At(5, 305, true).kind);
    // Seat 1 (view 0) has no flora and no mood, but a birthday.
    EXPECT_EQ(SeatTipKind::None, At(5, 5).kind);
    EXPECT_EQ(SeatTipKind::Birthday, At(16, 5).kind);
    EXPECT_EQ(1, At(16, 5).seat);
    EXPECT_EQ(SeatTipKind::None, At(5, 205).kind); // nobody on view 2
}

TEST_F(SeatTipFixture, TextsAndModes)
{
    EXPECT_EQ("用户名:c\n昵  称:C\n级  别:5\n生命值:1 / 9", SeatTipText(SeatTipKind::Flora, seats[2]));
    EXPECT_EQ("sad", SeatTipText(SeatTipKind::Mood, seats[2]));
    EXPECT_EQ("今天是Own[own]的生日，生日快乐！", SeatTipText(SeatTipKind::Birthday, seats[0]));
    EXPECT_EQ(2, SeatTipMode(0));
    EXPECT_EQ(0, SeatTipMode(1));
    EXPECT_EQ(3, SeatTipMode(2));
    EXPECT_EQ(2, SeatTipMode(3));
}

TEST(SeatTipTracker, SameKindIsNotShownTwice)
{
    using A = SeatTipTracker::Action;
    SeatTipTracker t;
    EXPECT_EQ(A::Show, t.Update(SeatTipKind::Mood, false));
    EXPECT_EQ(A::Keep, t.Update(SeatTipKind::Mood, true));
    EXPECT_EQ(A::Show, t.Update(SeatTipKind::Flora, true));
    EXPECT_EQ(A::Show, t.Update(SeatTipKind::Flora, false)); // the bubble timed out meanwhile
    EXPECT_EQ(A::Hide, t.Update(SeatTipKind::None, true));
    EXPECT_EQ(A::Show, t.Update(SeatTipKind::Flora, true));
}

TEST(BubblePlaces, MoodNoviceAndPoint)
{
    const QVRect rc{100, 200, 120, 220};
    BubblePlace p = MoodBubblePlace(2, rc);
    EXPECT_EQ(80, p.anchorX);
    EXPECT_EQ(180, p.anchorY);
    EXPECT_EQ(100, p.tipX);
    EXPECT_EQ(210, p.tipY);
    EXPECT_EQ(1, p.mode);
    p = MoodBubblePlace(1, rc);
    EXPECT_EQ(160, p.anchorX);
    EXPECT_EQ(235, p.anchorY);
    EXPECT_EQ(110, p.tipX);
    EXPECT_EQ(220, p.tipY);
    p = MoodBubblePlace(3, rc);
    EXPECT_EQ(140, p.anchorX);
    EXPECT_EQ(120, p.tipX);
    EXPECT_EQ(0, p.mode);
    p = NoviceTipPlace(rc);
    EXPECT_EQ(160, p.anchorX);
    EXPECT_EQ(1, p.mode);
    p = PointTipPlace(50, 60, 2);
    EXPECT_EQ(50, p.tipX);
    EXPECT_EQ(50, p.anchorY);
}

TEST(CountedTips, StopAtZero)
{
    std::int32_t left = 1;
    EXPECT_TRUE(TakeTipCount(left));
    EXPECT_EQ(0, left);
    EXPECT_FALSE(TakeTipCount(left));
    EXPECT_EQ(0, left);
    left = -3; // a bad stored value shows nothing and is not pushed further down
    EXPECT_FALSE(TakeTipCount(left));
    EXPECT_EQ(-3, left);
}

TEST(MoodNotice, ReadsTheRecordAndRefusesShortBodies)
{
    std::uint8_t body[kMoodNoticeSize] = {};
    WriteU32LE(body, 2);
    WriteU32LE(body + 4, 1);
    WriteU32LE(body + 8, 5);
    std::memset(body + 12, 'x', 62);
    body[74] = '\xD6'; // a lead byte whose trail would be the 65th byte
    body[75] = '\xD0';
    MoodNotice n;
    ASSERT_TRUE(ReadMoodNotice(body, sizeof body, n));
    EXPECT_EQ(2u, n.seat);
    EXPECT_EQ(1u, n.show);
    EXPECT_EQ(5, n.moodId);
    EXPECT_EQ(std::string(62, 'x'), n.text); // 63 bytes at most, whole characters
    EXPECT_FALSE(ReadMoodNotice(body, sizeof body - 1, n));
}

TEST(SeatTips, FloraNoticeRecordAndShortBody)
{
    std::uint8_t body[kFloraNoticeSize] = {};
    const std::uint32_t words[] = {3, 7, 40, 100};
    std::memcpy(body, words, sizeof words);
    std::memset(body + 16, 'y', 20);  // a full text field without terminator
    body[36] = 1;
    FloraNotice n;
    ASSERT_TRUE(ReadFloraNotice(body, sizeof body, n));
    EXPECT_EQ(3u, n.seat);
    EXPECT_EQ(7, n.level);
    EXPECT_EQ(40, n.health);
    EXPECT_EQ(100, n.maximum);
    EXPECT_EQ(std::string(19, 'y'), n.text);
    EXPECT_EQ(1u, n.animate);
    EXPECT_FALSE(ReadFloraNotice(body, sizeof body - 1, n));
}

TEST(GetPropName, Clamped)
{
    EXPECT_STREQ("无", GetPropName(-5));
    EXPECT_STREQ("种子1级", GetPropName(1));
    EXPECT_STREQ("仙子8级", GetPropName(32));
    EXPECT_STREQ("仙子8级", GetPropName(33));
}

} // namespace
