// Every seat's own things show at that seat: for each screen view of the
// generated theme, the plate, the mood mark and its bubble, the state icon,
// the claim word, the emote, the flora, gift and win-order marks, the
// flowers, the multiple and the pending score, the hand, the discards and
// the wall lie on that view's side of the table; and the seats sit round
// the table in turn order from any own seat (the next seat to play on the
// right).
#include <gtest/gtest.h>

#include "client/SeatTips.h"
#include "table/NamePlate.h"
#include "table/SeatGeometry.h"
#include "table/win32/GbkText.h"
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

// The gift window is the theme's gift rectangle less 3 pixels a side and
// plays a 46 x 46 animation from its corner: all of it shows, inside the
// table, and none of it covers the plate's wind line, its name and mood
// lines or its ready mark (89 x 25 at its foot).
TEST(SeatPlaces, AGiftShowsWholeClearOfThePlatesLines)
{
    kel::test::ProgramTheme program;
    ASSERT_TRUE(program.Loaded()) << "the theme beside the test";
    const kel::ThemeLayout& t = program.Get().Layout();
    const kel::QVRect table{0, 0, 1024, 740};
    for (std::int32_t v = 0; v < 4; ++v) {
        SCOPED_TRACE(testing::Message() << "view " << v);
        const kel::QVRect& g = t.rcGift[v];
        const kel::QVRect gift{g.left + 3, g.top + 3, g.right - 3, g.bottom - 3};
        EXPECT_GE(gift.Width(), 46);
        EXPECT_GE(gift.Height(), 46);
        EXPECT_TRUE(table.Contains(gift.left, gift.top) && table.Contains(gift.right - 1, gift.bottom - 1));
        const kel::QVRect& plate = t.rcAvatar[v];
        const std::int32_t line = kTableTextHeight + 4;
        kel::QVRect lines[2];
        PlaceNamePlateLines(plate, v, line, table.bottom, lines);
        const kel::QVRect marks[] = {
            {plate.left + 2, plate.top + 2, plate.right - 2, plate.top + 2 + line},  // wind
            lines[0],
            lines[1],
            {plate.left, plate.bottom - 25, plate.left + 89, plate.bottom},  // ready mark
        };
        for (const kel::QVRect& m : marks)
            EXPECT_TRUE(kel::Intersect(gift, m).IsEmpty()) << "the gift covers " << m.left << "," << m.top << "-" << m.right << ","
                                             << m.bottom;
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
