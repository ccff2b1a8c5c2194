// Every seat's own things show at that seat: for each screen view of the
// generated theme, the plate, the mood mark and its bubble, the state icon,
// the claim word, the emote, the flora, gift and win-order marks, the
// flowers, the multiple and the pending score, the hand, the discards and
// the wall lie on that view's side of the table; and the seats sit round
// the table in turn order from any own seat (the next seat to play on the
// right).
#include <gtest/gtest.h>

#include "client/SeatTips.h"
#include "table/SeatGeometry.h"
#include "graphics/win32/ThemeResource.h"
#include "tests/table/win32/ProgramTheme.h"

namespace {

struct Spot {
    const char* what;
    kel::QVPoint at;
};

kel::QVPoint Centre(const kel::QVRect& r)
{
    return kel::QVPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The side of the 1024 x 740 table that belongs to a view: 0 left, 1 top,
// 2 right, 3 bottom (the own seat).
bool OnSide(std::int32_t view, const kel::QVPoint& p)
{
    switch (view) {
    case 0: return p.x < 400;
    case 1: return p.y < 300;
    case 2: return p.x > 624;
    default: return p.y > 400;
    }
}

}  // namespace

TEST(SeatPlaces, EverySeatsOwnThingsLieOnItsSideOfTheTable)
{
    kel::test::ProgramTheme program;
    ASSERT_TRUE(program.Loaded()) << "the theme beside the test";
    CThemeResource& theme = program.Get();
    const kel::ThemeLayout& t = theme.Layout();
    for (std::int32_t v = 0; v < 4; ++v) {
        const kel::BubblePlace mood = kel::MoodBubblePlace(v, t.rcMood[v]);
        const Spot spots[] = {
            {"plate", Centre(t.rcAvatar[v])},
            {"mood mark", Centre(t.rcMood[v])},
            {"mood bubble's tail", kel::QVPoint{mood.tipX, mood.tipY}},
            {"state icon", Centre(t.rcState[v])},
            {"claim word", t.ptCallCartoon[v]},
            {"emote", t.ptShow[v]},
            {"flora mark", Centre(t.rcFlora[v])},
            {"gift mark", Centre(t.rcGift[v])},
            {"win order", Centre(t.rcWinOrder[v])},
            {"flowers", Centre(t.rcFlower[v])},
            {"multiple", Centre(t.rcMultiple[v])},
            {"pending score", t.ptEastWin[v]},
            {"hand", t.ptHandFirstTile[v]},
            {"discards", Centre(t.rcDiscardTile[v])},
            {"wall", Centre(t.rcTileWall[v])},
        };
        for (const Spot& s : spots)
            EXPECT_TRUE(OnSide(v, s.at)) << "view " << v << ": the " << s.what << " at " << s.at.x << "," << s.at.y;
    }
}

TEST(SeatPlaces, TheNextSeatToPlaySitsOnTheRight)
{
    for (std::int32_t own = 0; own < 4; ++own) {
        EXPECT_EQ(SeatOrientation(4, own, own), 3);
        EXPECT_EQ(SeatOrientation(4, (own + 1) % 4, own), 2) << "own " << own;
        EXPECT_EQ(SeatOrientation(4, (own + 2) % 4, own), 1) << "own " << own;
        EXPECT_EQ(SeatOrientation(4, (own + 3) % 4, own), 0) << "own " << own;
    }
}
