/*
 * Checks the seat logic around a table without a window, a connection or a clock. Records and
 * levels are kept per seat, while the deciding functions take a view, its seat and the user there
 * and only return an action for the caller to carry out. Button groups are worked out from the
 * seats but returned by view. Time comes in as a number and notices move one step per Scroll call,
 * so single ticks can be checked exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/FrameSeats.h"

using namespace Seats;

namespace {

// The record starts zeroed and the last byte of the name is never written, so a long name is cut
// but still terminated. The second argument lands in info12, which ValueAt48() reads back.
PlayerInfoRecord Info(const char* user, std::int32_t value48 = 0)
{
    PlayerInfoRecord r{};
    std::strncpy(r.userName, user, sizeof r.userName - 1);
    r.info12 = value48;
    return r;
}

// View, seat and own seat are plain integers side by side, so a swapped pair still compiles.
SeatCommandInput At(std::int32_t view, std::int32_t seat, std::int32_t own, bool spectator, const char* user)
{
    SeatCommandInput in;
    in.contextView = view;
    in.seat = seat;
    in.ownSeat = own;
    in.spectator = spectator;
    in.userName = user;
    return in;
}

} // namespace

TEST(PlayerRecordsTest, InformationIsTakenOnceUntilTheSeatStartsOver)
{
    PlayerRecords r;
    EXPECT_STREQ("", r.UserName(1));
    EXPECT_TRUE(r.SetInfo(1, Info("ann", 11)));
    EXPECT_FALSE(r.SetInfo(1, Info("bea")));  // the first record stays
    EXPECT_STREQ("ann", r.UserName(1));
    EXPECT_EQ(11, r.Get(1)->ValueAt48());
    EXPECT_TRUE(r.IsOccupied(1));
    // Information with an empty name: known, but nobody sits there.
    EXPECT_TRUE(r.SetInfo(2, Info("")));
    EXPECT_TRUE(r.HasInfo(2));
    EXPECT_FALSE(r.IsOccupied(2));
    EXPECT_FALSE(r.SetInfo(4, Info("x")));
    EXPECT_FALSE(r.SetInfo(-1, Info("x")));
    EXPECT_EQ(nullptr, r.Get(4));

    r.SetLevel(1, 6);
    // Reinit drops the record and the level together, which lets the seat accept a new player.
    r.Reinit(1);
    EXPECT_FALSE(r.HasInfo(1));
    EXPECT_EQ(0u, r.Levels()[1]);
    EXPECT_TRUE(r.SetInfo(1, Info("bea")));
    EXPECT_STREQ("bea", r.UserName(1));
}

TEST(PlayerRecordsTest, ALevelRisesOnceAgainstTheRecords)
{
    // The result lies behind 8 leading bytes: the levels are written past them, and Assign gets
    // the same 8.
    std::vector<std::uint8_t> block(8 + 2812, 0);
    const std::uint32_t levels[4] = {3, 5, 0, 9};
    std::memcpy(block.data() + 8 + HandEnd::kOffLevels, levels, sizeof levels);
    HandEnd::HandResult result;
    ASSERT_TRUE(result.Assign(block.data(), block.size(), 8));

    PlayerRecords r;
    r.SetLevel(0, 3);
    r.SetLevel(1, 4);
    r.SetLevel(3, 10);
    // Bit s + 1 stands for seat s. Only seat 1 rises, from 4 to 5, which gives bit 2; seat 0 is
    // equal at 3, and seat 3 already holds 10 against 9.
    EXPECT_EQ(1u << 2, TakeLevels(r, result, 4));
    EXPECT_EQ(5u, r.Levels()[1]);
    // The same result again raises nothing.
    EXPECT_EQ(0u, TakeLevels(r, result, 4));
    // Seats beyond the player count are left alone.
    PlayerRecords two;
    EXPECT_EQ((1u << 1) | (1u << 2), TakeLevels(two, result, 2));
    EXPECT_EQ(0u, two.Levels()[3]);
    EXPECT_EQ(0u, TakeLevels(two, HandEnd::HandResult{}, 4));
}

TEST(SeatCommandsTest, SitDownIsRateLimitedAndOnlyToAnEmptySeat)
{
    SeatChangeGate gate;
    const SeatCommandInput empty = At(1, 2, 0, false, "");
    SeatAction a = DecideSit(empty, gate, 100000);
    EXPECT_EQ(SeatActionKind::SeatChange, a.kind);
    EXPECT_EQ(2, a.seat);
    EXPECT_EQ(kSitDown, a.mode);
    // A second attempt within 3 s sends nothing and restarts the interval.
    a = DecideSit(empty, gate, 102999);
    EXPECT_EQ(SeatActionKind::Notice, a.kind);
    EXPECT_EQ(kTooOftenText, a.text);
    // This is 5000 ms after the attempt that passed but only 2001 after the refused one. It
    // restarts the wait too, so 108000 passes at exactly 3000.
    EXPECT_EQ(SeatActionKind::Notice, DecideSit(empty, gate, 105000).kind);
    EXPECT_EQ(SeatActionKind::SeatChange, DecideSit(empty, gate, 108000).kind);
    // A clock read earlier than the last attempt does not lock seat changes.
    EXPECT_EQ(SeatActionKind::SeatChange, DecideSit(empty, gate, 50).kind);

    struct Case {
        const char* what;
        SeatCommandInput in;
        SeatActionKind kind;
    };
    // An empty name means a free seat, yet a player's own seat still gives nothing, while a
    // spectator may take it. The Chat rows lack either a view from 0 to 3 or a seat.
    const Case cases[] = {
        {"taken seat", At(1, 2, 0, false, "cat"), SeatActionKind::None},
        {"own seat while playing", At(3, 0, 0, false, ""), SeatActionKind::None},
        {"own seat while watching", At(3, 0, 0, true, ""), SeatActionKind::SeatChange},
        {"no view", At(-1, -1, 0, false, ""), SeatActionKind::Chat},
        {"view without a seat", At(2, -1, 0, false, ""), SeatActionKind::Chat},
        {"view past the table", At(4, 1, 0, false, ""), SeatActionKind::Chat},
    };
    std::int64_t now = 200000;
    for (const Case& c : cases) {
        // The rows share one time, so a shared gate would refuse a row that follows another
        // attempt.
        SeatChangeGate fresh;
        EXPECT_EQ(c.kind, DecideSit(c.in, fresh, now).kind) << c.what;
    }
    EXPECT_EQ(kNoRegionText, DecideSit(At(7, 1, 0, false, ""), gate, 300000).text);
}

TEST(SeatCommandsTest, WatchAndKick)
{
    struct Case {
        const char* what;
        SeatCommandInput in;
        SeatActionKind watch;
        const char* watchText;
        SeatActionKind kick;
        const char* kickText;
    };
    // Watching needs somebody else in the seat and is open to spectators. Kicking is closed to
    // them, does nothing on the own seat, and does not test for an empty one, where the action
    // carries the empty name.
    const Case cases[] = {
        {"another player", At(1, 1, 0, false, "dan"), SeatActionKind::SeatChange, "", SeatActionKind::Kick, ""},
        {"own seat", At(3, 0, 0, false, "me"), SeatActionKind::Chat, kWatchFailedText, SeatActionKind::None, ""},
        {"empty seat", At(2, 2, 0, false, ""), SeatActionKind::Chat, kWatchFailedText, SeatActionKind::Kick, ""},
        {"spectator", At(1, 1, 0, true, "dan"), SeatActionKind::SeatChange, "", SeatActionKind::Chat,
         kSpectatorKickText},
        {"outside", At(-1, 1, 0, false, "dan"), SeatActionKind::Chat, kNoRegionText, SeatActionKind::Chat,
         kNoRegionText},
    };
    for (const Case& c : cases) {
        const SeatAction w = DecideWatch(c.in);
        EXPECT_EQ(c.watch, w.kind) << c.what;
        EXPECT_EQ(std::string(c.watchText), w.text) << c.what;
        if (w.kind == SeatActionKind::SeatChange) {
            EXPECT_EQ(kWatch, w.mode) << c.what;
            EXPECT_EQ(c.in.seat, w.seat) << c.what;
        }
        const SeatAction k = DecideKickSeat(c.in);
        EXPECT_EQ(c.kick, k.kind) << c.what;
        EXPECT_EQ(std::string(c.kickText), k.text) << c.what;
        if (k.kind == SeatActionKind::Kick) {
            EXPECT_EQ(c.in.userName, k.userName) << c.what;
        }
    }
    EXPECT_EQ(SeatActionKind::Kick, DecideKickUser("eve", false).kind);
    const SeatAction refused = DecideKickUser("eve", true);
    EXPECT_EQ(SeatActionKind::Chat, refused.kind);
    EXPECT_EQ(kSpectatorKickUserText, refused.text);
}

TEST(SeatButtonsTest, GroupsAndEnabledButtonsPerView)
{
    using B = std::array<bool, 3>;
    SeatButtonInput in;
    in.buttonsShown = true;
    // Seat s shown at view (s + 1) % 4: seat 2 sits at the own side.
    in.seats = {SeatButtonSeat{1, true, true}, SeatButtonSeat{2, false, false}, SeatButtonSeat{3, true, true},
                SeatButtonSeat{0, true, false}};

    struct Case {
        const char* what;
        bool spectator;
        std::int32_t own48;
        std::array<SeatGroup, 4> groups;
        B view0, view1;
    };
    // Views 0 and 1 show seats 3 and 0, whose entries differ only in the view and the last flag.
    // Without that flag just the second button is enabled; with it the third is, and the first as
    // well for a player whose own value reaches 10. A spectator's 50 does not unlock it.
    const Case cases[] = {
        {"player, low value", false, 9,
         {SeatGroup::Player, SeatGroup::Player, SeatGroup::EmptySeat, SeatGroup::Hidden}, B{false, true, false},
         B{false, false, true}},
        {"player, value 10", false, 10,
         {SeatGroup::Player, SeatGroup::Player, SeatGroup::EmptySeat, SeatGroup::Hidden}, B{false, true, false},
         B{true, false, true}},
        {"spectator", true, 50,
         {SeatGroup::Player, SeatGroup::Player, SeatGroup::EmptySeat, SeatGroup::Hidden}, B{false, true, false},
         B{false, false, true}},
    };
    for (const Case& c : cases) {
        in.spectator = c.spectator;
        in.ownValue48 = c.own48;
        const auto views = LayoutSeatButtons(in);
        for (std::size_t v = 0; v < 4; ++v)
            EXPECT_EQ(c.groups[v], views[v].group) << c.what << " view " << v;
        EXPECT_EQ(c.view0, views[0].enabled) << c.what;
        EXPECT_EQ(c.view1, views[1].enabled) << c.what;
    }

    // The own side: hidden to a player, shown to a spectator only while empty.
    in.seats[2].occupied = false;
    in.spectator = true;
    EXPECT_EQ(SeatGroup::EmptySeat, LayoutSeatButtons(in)[3].group);
    in.spectator = false;
    EXPECT_EQ(SeatGroup::Hidden, LayoutSeatButtons(in)[3].group);

    // Seat buttons off, a smaller table, and a seat with no view.
    in.buttonsShown = false;
    for (const ViewButtons& v : LayoutSeatButtons(in))
        EXPECT_EQ(SeatGroup::Hidden, v.group);
    in.buttonsShown = true;
    // Only seats 0 and 1 count now. Seat 0 keeps view 1, seat 1's view 7 is no side of the table
    // and leaves view 2 hidden, and view 0 belonged to seat 3, past the count.
    in.playerCount = 2;
    in.seats[1].view = 7;
    const auto small = LayoutSeatButtons(in);
    EXPECT_EQ(SeatGroup::Player, small[1].group);
    EXPECT_EQ(SeatGroup::Hidden, small[2].group);
    EXPECT_EQ(SeatGroup::Hidden, small[0].group);
}

TEST(FrameSeatStateTest, SeatedFlags)
{
    FrameSeatState s;
    TableState t;
    t.seated = {1, 1, 1, 0};
    EXPECT_TRUE(s.ApplySeated(t, 4));
    EXPECT_FALSE(s.ApplySeated(t, 3));
    s.seated = {1, 1, 1, 1};
    s.ClearSeat(2);
    s.ClearSeat(9);
    EXPECT_EQ((std::array<std::uint32_t, 4>{1, 1, 0, 1}), s.seated);
}

TEST(MovingNoticesTest, NoticesRiseShowAndGo)
{
    MovingNotices n;
    EXPECT_TRUE(n.Scroll().bands.empty());
    n.Add("换座位成功");
    n.Add("second");
    // Each notice held takes 24, however far it has risen since.
    EXPECT_EQ(MovingNotices::kStartY + 48, n.NextY());
    EXPECT_TRUE(n.Visible().empty());

    // The first shows once it is a line inside the band's bottom.
    MovingNotices::Tick t;
    // t keeps the last of the 16 ticks, on which the first notice reports its band; the second, 24
    // lower, reports none yet.
    for (int i = 0; i < 16; ++i)
        t = n.Scroll();
    ASSERT_EQ(1u, t.bands.size());
    EXPECT_EQ(MovingNotices::kBandLeft, t.bands[0].left);
    EXPECT_EQ(MovingNotices::kBandRight, t.bands[0].right);
    EXPECT_EQ(500, t.bands[0].top);
    EXPECT_EQ(517, t.bands[0].bottom);
    EXPECT_TRUE(n.Visible().empty());  // drawn from the next tick on
    n.Scroll();
    ASSERT_EQ(1u, n.Visible().size());
    EXPECT_EQ("换座位成功", n.Visible()[0].text);

    // It goes once above the top limit; the redraw covers its last place.
    int ticks = 17;
    // 17 ticks have already run, and the one that ends the loop is not counted, hence the + 1
    // below. At one pixel a tick the notice takes kStartY - kTopY ticks to reach the limit and one
    // more to pass it.
    while (!n.Scroll().redrawAll)
        ++ticks;
    EXPECT_EQ(MovingNotices::kStartY - MovingNotices::kTopY + 1, ticks + 1);
    EXPECT_EQ(1u, n.Count());
    EXPECT_EQ("second", n.Visible()[0].text);

    // The place of the one that went is given back: a notice added now
    // enters one place below the one still rising.
    n.Add("third");
    EXPECT_EQ(MovingNotices::kStartY + 48, n.NextY());
    while (n.Count() > 0)
        n.Scroll();
    EXPECT_EQ(MovingNotices::kStartY, n.NextY());
}

TEST(MovingNoticesTest, LineHeightSetsTheSpacingBothWays)
{
    MovingNotices n;
    n.SetLineHeight(12);
    n.Add("a");
    n.Add("b");
    // Two places of 20 each: the line height 12 and a gap of 8.
    EXPECT_EQ(MovingNotices::kStartY + 40, n.NextY());
    n.SetLineHeight(0);
    EXPECT_EQ(1, n.LineHeight());
    // Notices one after the other never push new ones further down, even
    // when the line height changes while they rise.
    MovingNotices m;
    for (int round = 0; round < 50; ++round) {
        m.SetLineHeight(12 + round % 3);
        m.Add("x");
        m.Add("y");
        // A notice must give back the place it took, not one of the current height. Added at 12 it
        // takes 20; giving back 16 + 8 = 24 would shift NextY by 4 a notice, and the rounds would
        // add that up.
        m.SetLineHeight(16);
        while (m.Count() > 0)
            m.Scroll();
    }
    EXPECT_EQ(MovingNotices::kStartY, m.NextY());
}
