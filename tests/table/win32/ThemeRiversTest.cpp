// The generated theme's rivers and walls as the table draws them: every
// seat's discards (1 to 24 of them) and every wall stack, drawn with the
// theme's tiles in the table's order, leave each discard's face whole; the
// walls stay inside the table picture's rail, and each seat's large current
// tile stands clear of every river and wall.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/QVRect.h"
#include "graphics/win32/ThemeResource.h"
#include "rules/TileCode.h"
#include "table/SeatGeometry.h"
#include "table/ThemeTableLayout.h"
#include "table/TileSprite.h"
#include "table/win32/ThemeTileRenderer.h"
#include "tests/support/win32/Canvas.h"
#include "tests/table/win32/ProgramTheme.h"

namespace {

constexpr int kTableW = 1024;
constexpr int kTableH = 740;
constexpr std::int32_t kLargestHand = 14;
constexpr std::int32_t kMostDiscards = 24;
// A side holds at most 18 stacks (144 tiles). Every stack stands here:
// whichever seat deals, the walls it leaves are some of these.
constexpr std::int32_t kStacks = 18;
// The inside of the rail the table picture draws at (120, 99)-(896, 604),
// 3 px wide.
const kel::QVRect kInsideRail{123, 102, 893, 601};
constexpr COLORREF kRiverFelt = RGB(0, 90, 40);

kel::QVRect Box(std::int32_t x, std::int32_t y, const TileImageEntry& e)
{
    return kel::QVRect{x, y, x + e.width, y + e.height};
}

bool Meet(const kel::QVRect& a, const kel::QVRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const kel::QVRect& inner, const kel::QVRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Text(const kel::QVRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Discard k's code: the kinds in turn, so that neighbours differ (a two of
// dots covered below its first dot would read as a one).
std::uint32_t CodeOf(std::int32_t k)
{
    using namespace TileCode;
    const std::int32_t kind = k % 34;
    if (kind < 27)
        return Make(static_cast<std::uint32_t>(kind / 9), static_cast<std::uint32_t>(kind % 9), 1);
    if (kind < 31)
        return Make(kSuitWinds, static_cast<std::uint32_t>(kind - 27), 1);
    return Make(kSuitDragons, static_cast<std::uint32_t>(kind - 31), 1);
}

class ThemeRivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Program.Loaded()) << "the theme beside the test";
        m_Layout = TableLayoutFromThemeStore(m_Program.Get());
        for (std::int32_t o = 0; o < 4; ++o) {
            m_FaceW[o] = m_Program.Get().m_nTileFaceW[o + 16];
            m_FaceH[o] = m_Program.Get().m_nTileFaceH[o + 16];
        }
    }

    kel::QVRect DiscardBox(std::int32_t o, std::int32_t k) const
    {
        const CSeatGeometry geo(m_Layout, o, kLargestHand);
        std::int32_t x = 0;
        std::int32_t y = 0;
        geo.GetDiscardRect(k, x, y);
        return Box(x, y, m_Layout.images[geo.DiscardImage()]);
    }
    // The face of discard k: its glyph cell, 2 px into the tile.
    kel::QVRect FaceBox(std::int32_t o, std::int32_t k) const
    {
        const kel::QVRect t = DiscardBox(o, k);
        return kel::QVRect{t.left + 2, t.top + 2, t.left + 2 + m_FaceW[o], t.top + 2 + m_FaceH[o]};
    }
    // Both tiles of stack j of side o: the upper one a depth higher.
    kel::QVRect StackBox(std::int32_t o, std::int32_t j) const
    {
        const CSeatGeometry geo(m_Layout, o, kLargestHand);
        std::int32_t x = 0;
        std::int32_t y = 0;
        geo.GetWallStackPos(j, x, y);
        const TileImageEntry& e = m_Layout.images[geo.WallImage()];
        return kel::QVRect{x, y - e.step, x + e.width, y + e.height};
    }

    void DrawDiscard(CThemeTileRenderer& renderer, HDC dc, std::int32_t o, std::int32_t k)
    {
        CTileSprite tile(nullptr, nullptr, &m_Layout);
        tile.SetCode(CodeOf(k));
        tile.SetImageIndex(o + 16);
        const kel::QVRect box = DiscardBox(o, k);
        tile.SetPos(box.left, box.top);
        renderer.DrawTile(dc, tile);
    }
    // Every stack of every side, lower tiles first, as the table draws
    // them over the seats.
    void DrawWalls(CThemeTileRenderer& renderer, HDC dc)
    {
        for (std::int32_t o = 0; o < 4; ++o) {
            const CSeatGeometry geo(m_Layout, o, kLargestHand);
            const std::int32_t depth = m_Layout.images[geo.WallImage()].step;
            for (std::int32_t upper = 0; upper < 2; ++upper) {
                for (std::int32_t j = 0; j < kStacks; ++j) {
                    std::int32_t x = 0;
                    std::int32_t y = 0;
                    geo.GetWallStackPos(j, x, y);
                    CTileSprite tile(nullptr, nullptr, &m_Layout);
                    tile.SetImageIndex(geo.WallImage());
                    tile.SetPos(x, y - (upper ? depth : 0));
                    renderer.DrawTile(dc, tile);
                }
            }
        }
    }

    kel::test::ProgramTheme m_Program;
    TableLayout m_Layout;
    std::int32_t m_FaceW[4] = {};
    std::int32_t m_FaceH[4] = {};
};

}  // namespace

TEST_F(ThemeRivers, EveryFaceOfEveryRiverStaysWholeUnderTheLaterRowsAndTheWalls)
{
    CThemeTileRenderer renderer(m_Program.Get(), m_Layout);
    // Each discard's face drawn alone on the felt, where it lies.
    std::vector<std::vector<COLORREF>> alone[4];
    for (std::int32_t o = 0; o < 4; ++o) {
        for (std::int32_t k = 0; k < kMostDiscards; ++k) {
            kel::test::Canvas c(kTableW, kTableH, kRiverFelt);
            DrawDiscard(renderer, c.dc(), o, k);
            const kel::QVRect f = FaceBox(o, k);
            ASSERT_GT(f.Width(), 0);
            std::vector<COLORREF> px;
            for (int y = f.top; y < f.bottom; ++y)
                for (int x = f.left; x < f.right; ++x)
                    px.push_back(c.At(x, y));
            alone[o].push_back(px);
        }
    }
    for (std::int32_t n = 1; n <= kMostDiscards; ++n) {
        kel::test::Canvas table(kTableW, kTableH, kRiverFelt);
        for (std::int32_t o = 0; o < 4; ++o)
            for (std::int32_t k : DiscardDrawOrder(o, n))
                DrawDiscard(renderer, table.dc(), o, k);
        DrawWalls(renderer, table.dc());
        for (std::int32_t o = 0; o < 4; ++o) {
            for (std::int32_t k = 0; k < n; ++k) {
                const kel::QVRect f = FaceBox(o, k);
                int covered = 0;
                std::size_t i = 0;
                for (int y = f.top; y < f.bottom; ++y)
                    for (int x = f.left; x < f.right; ++x)
                        covered += table.At(x, y) != alone[o][k][i++] ? 1 : 0;
                EXPECT_EQ(covered, 0) << "view " << o << ", " << n << " discards: discard " << k << " at "
                                      << Text(DiscardBox(o, k)) << " has " << covered << " px of its face covered";
            }
        }
    }
}

TEST_F(ThemeRivers, WallsStayInsideTheRailAndTheLargeTileBesideTheRivers)
{
    std::vector<kel::QVRect> walls;
    for (std::int32_t o = 0; o < 4; ++o) {
        for (std::int32_t j = 0; j < kStacks; ++j) {
            const kel::QVRect s = StackBox(o, j);
            EXPECT_TRUE(Inside(s, kInsideRail)) << "side " << o << ": stack " << j << " at " << Text(s);
            walls.push_back(s);
        }
    }
    for (std::int32_t o = 0; o < 4; ++o) {
        const kel::QVRect& large = m_Layout.currentTile[o];
        EXPECT_TRUE(Inside(large, kInsideRail)) << "view " << o << ": the large tile at " << Text(large);
        for (const kel::QVRect& s : walls)
            EXPECT_FALSE(Meet(large, s)) << "view " << o << ": the large tile at " << Text(large) << ", a stack at "
                                         << Text(s);
        for (std::int32_t v = 0; v < 4; ++v) {
            for (std::int32_t k = 0; k < kMostDiscards; ++k) {
                const kel::QVRect d = DiscardBox(v, k);
                EXPECT_FALSE(Meet(large, d)) << "view " << o << ": the large tile at " << Text(large)
                                             << " over discard " << k << " of view " << v << " at " << Text(d);
            }
        }
    }
    // No river reaches into another seat's.
    for (std::int32_t v = 0; v < 4; ++v)
        for (std::int32_t w = v + 1; w < 4; ++w)
            for (std::int32_t k = 0; k < kMostDiscards; ++k)
                for (std::int32_t m = 0; m < kMostDiscards; ++m)
                    EXPECT_FALSE(Meet(DiscardBox(v, k), DiscardBox(w, m)))
                        << "discard " << k << " of view " << v << " meets discard " << m << " of view " << w;
}
