// The claim-option group: its tiles' places, the hover flag and the codes
// it hands back.
#include <gtest/gtest.h>

#include "table/win32/ShowGroup.h"
#include "table/TileSprite.h"

namespace {

// The fourth code defaults to 0, so melds of three tiles can leave it out; the fields not set here
// are zero.
MeldRecord Meld(std::int32_t type, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d = 0)
{
    MeldRecord m{};
    m.type = type;
    const std::int32_t codes[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        m.tiles[i].code = codes[i];
    return m;
}

}  // namespace

TEST(ShowGroup, PlacesTilesSideBySideAndAKongsFourthOnTheMiddleTile)
{
    const TableLayout& t = DefaultTableLayout();
    CShowGroup group(t);
    EXPECT_FALSE(group.IsVisible());
    group.SetMeld(300, 500, Meld(kMeldPung, 0x401, 0x402, 0x403));
    ASSERT_TRUE(group.IsVisible());
    EXPECT_EQ(group.TileCount(), 3);
    const TileImageEntry& img = t.images[kHunTileImage];
    // Entry 0 is the tile offset for chows and pungs, entry 1 the one for kongs; the group picks
    // between them by the meld's type.
    const TablePoint off = t.showGroupFirstTile[0];
    EXPECT_EQ(group.Tile(0).X(), 300 + off.x);
    EXPECT_EQ(group.Tile(0).Y(), 500 + off.y);
    EXPECT_EQ(group.Tile(2).X(), 300 + off.x + 2 * img.width);
    EXPECT_EQ(group.Tile(0).GetImageIndex(), kHunTileImage);

    // The fourth tile adds no width: it takes the x of the middle tile and lies one image step
    // higher.
    group.SetMeld(300, 500, Meld(kMeldExposedKong, 0x301, 0x302, 0x303, 0x304));
    EXPECT_EQ(group.TileCount(), 4);
    EXPECT_EQ(group.Tile(3).X(), group.Tile(1).X());
    EXPECT_EQ(group.Tile(3).Y(), group.Tile(1).Y() - img.step);
    std::uint32_t codes[4] = {};
    EXPECT_EQ(group.GetTiles(codes), 4);
    EXPECT_EQ(codes[3], 0x304u);

    // Moving the group lays its tiles out again from the new corner. The meld is still a kong, so
    // the offset is entry 1.
    group.MoveTo(100, 100);
    EXPECT_EQ(group.Tile(0).X(), 100 + t.showGroupFirstTile[1].x);

    // New tiles laid out from the tile offset alone: a pung after the kong
    // takes the chow-and-pung offset and leaves the group where it stands.
    group.UpdateTiles(Meld(kMeldPung, 0x011, 0x012, 0x013));
    EXPECT_EQ(group.TileCount(), 3);
    EXPECT_EQ(group.Tile(0).X(), off.x);
    EXPECT_EQ(group.Tile(1).Y(), off.y);
    EXPECT_EQ(group.Tile(2).GetCode(), 0x013u);
    EXPECT_EQ(group.X(), 100);
}

// A group without a meld is hidden and refuses every point, even one its frame would cover.
TEST(ShowGroup, HoverFollowsThePointerOnlyWhileShown)
{
    CShowGroup group(DefaultTableLayout());
    EXPECT_FALSE(group.HitTest(5, 5));
    group.SetMeld(0, 0, Meld(kMeldChow, 0x001, 0x011, 0x021));
    EXPECT_TRUE(group.HitTest(5, 5));
    EXPECT_TRUE(group.IsHover());
    // The right edge is outside the frame, so x = Width() misses, and the miss also clears the
    // hover flag set before.
    EXPECT_FALSE(group.HitTest(group.Width(), 5));
    EXPECT_FALSE(group.IsHover());
    // Sets the hover flag again; otherwise the check after Hide would pass without Hide having
    // cleared anything.
    group.HitTest(5, 5);
    group.Hide();
    EXPECT_FALSE(group.IsHover());
    EXPECT_FALSE(group.HitTest(5, 5));
}
