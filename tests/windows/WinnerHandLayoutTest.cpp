// The winning hand's tile places: melds sorted, kongs raised, concealed
// ones face down, flowers and the double-win row.
#include <gtest/gtest.h>

#include <vector>

#include "windows/WinnerHandLayout.h"
#include "tests/windows/SampleFan.h"

namespace {

using kel::test::SampleFan;
using kel::test::Tile;

TEST(WinnerHandLayout, MeldsSortedKongsRaisedConcealedFaceDown)
{
    HandLayoutMetrics m;
    m.tileWidth = 20;
    m.tileHeight = 30;
    const auto tiles = LayoutWinnerHand(SampleFan(), kel::QVPoint{100, 50}, m, 26);
    // claimed pung (3), then characters 3 pung, bamboo 2 kong, dots 6
    // concealed kong, then the pair: 3 + 3 + 4 + 4 + 2.
    ASSERT_EQ(tiles.size(), 16u);
    EXPECT_EQ(tiles[0].code, Tile(3, 0));
    EXPECT_EQ(tiles[3].code, Tile(0, 2));
    EXPECT_EQ(tiles[3].x, 100 + 60 + 4);
    EXPECT_EQ(tiles[6].code, Tile(1, 1));
    // The kong's fourth: over its middle tile, a tile height up.
    EXPECT_EQ(tiles[9].x, tiles[7].x);
    EXPECT_EQ(tiles[9].y, 50 - 30);
    // The concealed kong: three face down, the fourth face up.
    EXPECT_EQ(tiles[10].image, 9);
    EXPECT_EQ(tiles[12].image, 9);
    EXPECT_EQ(tiles[13].image, 19);
    EXPECT_EQ(tiles[14].code, Tile(4, 0));
    EXPECT_EQ(tiles[15].x, tiles[14].x + 20);

    // Special shapes: the fourteen tiles in a row, empty codes skipped.
    FanResult seven{};
    seven.shapeKind = 5;
    for (int i = 0; i < 14; ++i)
        seven.tiles[i].code = i == 3 ? 0 : std::int32_t(Tile(0, std::uint32_t(i % 9)));
    const auto row = LayoutWinnerHand(seven, kel::QVPoint{0, 0}, m, 26);
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[12].x, 12 * 20);
    EXPECT_EQ(LayoutWinnerHand(seven, kel::QVPoint{0, 0}, m, 5).size(), 5u);
}

TEST(WinnerHandLayout, TheWinningTileShownApartLeavesTheHandOnce)
{
    HandLayoutMetrics m;
    m.tileWidth = 20;
    m.tileHeight = 30;
    const auto codes = [](const std::vector<WinnerTilePlace>& places) {
        std::vector<std::uint32_t> out;
        for (const auto& p : places)
            out.push_back(p.code);
        return out;
    };
    const std::vector<std::uint32_t> whole = codes(LayoutWinnerHand(SampleFan(), kel::QVPoint{0, 0}, m, 26));
    struct Case {
        std::uint32_t apart;
        std::size_t left;  // the place of the tile left out, or none
    } cases[] = {
        {Tile(4, 0), 15},                           // the pair's last copy
        {TileCode::Make(0, 2, 3), 5},               // no such copy: the same kind, the pung's last
        {Tile(3, 0), whole.size()},                 // a claimed meld keeps its tiles
        {Tile(2, 5), whole.size()},                 // so does a kong
        {Tile(0, 7), whole.size()},                 // not in the hand: nothing leaves
    };
    for (const Case& c : cases) {
        const auto places = LayoutWinnerHand(SampleFan(), kel::QVPoint{0, 0}, m, 26, c.apart);
        std::vector<std::uint32_t> expected = whole;
        if (c.left < whole.size())
            expected.erase(expected.begin() + std::ptrdiff_t(c.left));
        EXPECT_EQ(codes(places), expected) << std::hex << c.apart;
    }
    // The group closes up behind the tile left out.
    const auto pung = LayoutWinnerHand(SampleFan(), kel::QVPoint{0, 0}, m, 26, Tile(0, 2));
    EXPECT_EQ(pung[5].x, pung[4].x + 20 + 4);

    // A special shape's row leaves one copy out too.
    FanResult seven{};
    seven.shapeKind = 5;
    for (int i = 0; i < 14; ++i)
        seven.tiles[i].code = std::int32_t(Tile(0, std::uint32_t(i / 2)));
    const auto row = LayoutWinnerHand(seven, kel::QVPoint{0, 0}, m, 26, Tile(0, 3));
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[6].code, Tile(0, 3));
    EXPECT_EQ(row[7].code, Tile(0, 4));
}

TEST(WinnerHandLayout, FlowersAndTheDoubleWinRow)
{
    HandLayoutMetrics m;
    m.tileWidth = 20;
    FanResult f{};
    f.flowerCount = 6;
    for (int i = 0; i < 6; ++i)
        f.flowers[i].code = std::int32_t(Tile(5, std::uint32_t(i % 4)));
    const auto plain = LayoutFlowers(f, kel::QVPoint{10, 5}, m, false, 26);
    ASSERT_EQ(plain.size(), 6u);
    EXPECT_EQ(plain[5].x, 10 + 100);
    const kel::QVPoint start = DoubleWinFlowerStart(600, 20, 70);
    EXPECT_EQ(start.x, 290 - 80 - 2);
    EXPECT_EQ(start.y, 77);
    const auto twin = LayoutFlowers(f, start, m, true, 26);
    EXPECT_EQ(twin[4].x, twin[3].x + 20 + 20 + 4);  // skips the winning tile
    EXPECT_EQ(DoubleWinTileX(600, 20), 290);
}

} // namespace
