// Tiles drawn from the generated theme beside the test: the layout the
// table takes from it, and tile pixels through the body mask with the face,
// wild and disabled shades.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ThemeResource.h"
#include "table/ThemeTableLayout.h"
#include "table/win32/ShowGroup.h"
#include "table/win32/ThemeTileRenderer.h"
#include "table/TileSprite.h"
#include "tests/table/win32/ProgramTheme.h"

namespace {

constexpr COLORREF kFelt = RGB(0, 90, 40);

class ThemeRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        m_Layout = TableLayoutFromThemeStore(m_Theme);

        kel::WindowDC screen;
        m_Bitmap.Reset(CreateCompatibleBitmap(screen.Get(), 200, 200));
        m_Old = SelectObject(m_Dc.Get(), m_Bitmap.Get());
    }
    void TearDown() override
    {
        SelectObject(m_Dc.Get(), m_Old);
        SetCurrentDirectoryA(m_OldDir);
    }

    void Clear()
    {
        const RECT r{0, 0, 200, 200};
        kel::BrushHandle felt(CreateSolidBrush(kFelt));
        FillRect(m_Dc.Get(), &r, felt.Get());
    }
    COLORREF Draw(CTileSprite& tile, int px, int py)
    {
        Clear();
        CThemeTileRenderer renderer(m_Theme, m_Layout);
        renderer.DrawTile(m_Dc.Get(), tile);
        return GetPixel(m_Dc.Get(), px, py);
    }

    char m_OldDir[MAX_PATH] = {};
    CThemeResource m_Theme;
    TableLayout m_Layout;
    kel::MemoryDC m_Dc;
    kel::BitmapHandle m_Bitmap;
    HGDIOBJ m_Old = nullptr;
};

bool Bright(COLORREF c)
{
    return GetRValue(c) >= 200 && GetGValue(c) >= 200 && GetBValue(c) >= 200;
}

}  // namespace

TEST_F(ThemeRender, LayoutComesFromTheTheme)
{
    EXPECT_EQ(m_Layout.images[3].width, m_Theme.m_nTileBodyW[3]);
    EXPECT_EQ(m_Layout.images[3].height, m_Theme.m_nTileBodyH[3]);
    EXPECT_EQ(m_Layout.images[3].step, 23);
    EXPECT_EQ(m_Layout.handFirst[3].x, m_Theme.Layout().ptHandFirstTile[3].x);
    EXPECT_EQ(m_Layout.discardArea[1].left, m_Theme.Layout().rcDiscardTile[1].left);
    // A claim group is one cell of the theme's two-cell frame strip.
    BITMAP strip{};
    ASSERT_TRUE(GetObject(m_Theme.GetBitmap("showgroup0.bmp"), sizeof(strip), &strip));
    EXPECT_EQ(m_Layout.showGroupFrame.Width(), strip.bmWidth / 2);
    EXPECT_EQ(m_Layout.showGroupFrame.Height(), strip.bmHeight);
}

TEST_F(ThemeRender, TileGoesOnTheTableThroughItsMask)
{
    CTileSprite tile(nullptr, nullptr, &m_Layout);
    tile.SetCode(0x331);  // north wind
    tile.SetImageIndex(kCurrentTileImage);
    tile.SetPos(20, 20);
    const int w = tile.Width();
    const int h = tile.Height();
    ASSERT_GT(w, 0);
    // Below the face, inside the tile's front: the light front.
    EXPECT_TRUE(Bright(Draw(tile, 20 + w / 2, 20 + h - 8)));
    // Outside the tile and in its rounded corner the table stays.
    EXPECT_EQ(Draw(tile, 20 + w + 2, 20 + h / 2), kFelt);
    EXPECT_EQ(Draw(tile, 20, 20), kFelt);

    // A tile that cannot be chosen is shaded darker.
    const COLORREF plain = Draw(tile, 20 + w / 2, 20 + h - 8);
    tile.SetSelectable(false);
    const COLORREF grey = Draw(tile, 20 + w / 2, 20 + h - 8);
    EXPECT_LT(GetRValue(grey) + GetGValue(grey) + GetBValue(grey),
              GetRValue(plain) + GetGValue(plain) + GetBValue(plain));
}

TEST_F(ThemeRender, FaceDownTilesShowTheirBack)
{
    CTileSprite tile(nullptr, nullptr, &m_Layout);
    tile.SetCode(0x331);
    tile.SetImageIndex(9);  // the top seat's hand laid face down
    tile.SetPos(20, 20);
    EXPECT_FALSE(Bright(Draw(tile, 20 + tile.Width() / 2, 20 + tile.Height() / 2)));
}

// Another seat's standing hand stands beside the walls: each tile of it
// shows the light edge of its face under its back, where a wall's tile of
// the same side shows only green, so a hand never reads as a wall.
TEST_F(ThemeRender, AnotherSeatsStandingHandReadsApartFromTheWall)
{
    const auto lightPixels = [this](int image) {
        CTileSprite tile(nullptr, nullptr, &m_Layout);
        tile.SetCode(0x331);
        tile.SetImageIndex(image);
        tile.SetPos(20, 20);
        Draw(tile, 0, 0);
        int light = 0;
        for (int y = 0; y < tile.Height(); ++y)
            for (int x = 0; x < tile.Width(); ++x)
                light += Bright(GetPixel(m_Dc.Get(), 20 + x, 20 + y)) ? 1 : 0;
        return light;
    };
    // The side seats' and the top seat's standing tiles, and their walls.
    for (int o : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "orientation " << o);
        EXPECT_GE(lightPixels(o), 40) << "the standing tile's light edge";
        EXPECT_EQ(0, lightPixels(o + 12)) << "the wall tile is green";
    }
}

TEST_F(ThemeRender, ClaimGroupLaysTheThemesFrameAndKindLabelOnTheTable)
{
    CThemeTileRenderer renderer(m_Theme, m_Layout);
    CShowGroup group(m_Layout);
    ShowGroupDCs dcs;
    MeldRecord meld{};
    meld.type = kMeldChow;
    for (int i = 0; i < 3; ++i)
        meld.tiles[i].code = 0x011 + 0x10 * i;
    const kel::QVRect icon = m_Layout.showGroupIcon;
    ASSERT_FALSE(icon.IsEmpty()) << "the label's place inside the group";
    const int lx = 10 + icon.left + icon.Width() / 2;
    const int ly = 10 + icon.top + icon.Height() / 2;
    auto drawn = [&](std::int32_t type, bool hover, int x, int y) {
        Clear();
        meld.type = type;
        group.SetMeld(10, 10, meld);
        group.SetHover(hover);
        group.Draw(m_Dc.Get(), renderer, &m_Theme, dcs);
        return GetPixel(m_Dc.Get(), x, y);
    };
    // The frame's rounded corner leaves the table; inside, left of the first
    // tile, the frame shows, stronger under the pointer.
    EXPECT_EQ(drawn(kMeldChow, false, 10, 10), kFelt);
    const COLORREF normal = drawn(kMeldChow, false, 14, 30);
    const COLORREF hovered = drawn(kMeldChow, true, 14, 30);
    EXPECT_NE(normal, kFelt);
    EXPECT_NE(normal, hovered);
    // Each kind has its own label cell: a chow's, a pung's and a kong's.
    int differing = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const COLORREF chow = drawn(kMeldChow, false, lx + dx, ly + dy);
            const COLORREF pung = drawn(kMeldPung, false, lx + dx, ly + dy);
            const COLORREF kong = drawn(kMeldExposedKong, false, lx + dx, ly + dy);
            differing += (chow != pung) + (pung != kong);
        }
    EXPECT_GT(differing, 4);
}

TEST_F(ThemeRender, ConcealedKongOfWildTilesCarriesTheWildMark)
{
    CThemeTileRenderer renderer(m_Theme, m_Layout);
    CShowGroup group(m_Layout);
    ShowGroupDCs dcs;
    MeldRecord meld{};
    for (int i = 0; i < 4; ++i)
        meld.tiles[i].code = 0x111 + 0x100 * i;
    auto firstTileTop = [&](std::int32_t type, bool firstWild) {
        Clear();
        meld.type = type;
        group.SetMeld(10, 10, meld, firstWild);
        group.Draw(m_Dc.Get(), renderer, &m_Theme, dcs);
        const CTileSprite& first = group.Tile(0);
        return GetPixel(m_Dc.Get(), first.X() + first.Width() / 2, first.Y() + 4);
    };
    const COLORREF plain = firstTileTop(kMeldConcealedKong, false);
    // The mark goes only on a concealed kong whose first tile is wild.
    EXPECT_NE(firstTileTop(kMeldConcealedKong, true), plain);
    EXPECT_EQ(firstTileTop(kMeldExposedKong, true), firstTileTop(kMeldExposedKong, false));
}

// A marked tile shows the theme's mark at its top: the own hand's tiles
// (the ready discards of the listen selection, the tiles of a hovered claim)
// and a highlighted discard, whose glyphs fill their fronts, carry it over
// the glyph; each mark has its own colour.
TEST_F(ThemeRender, MarkedTilesShowTheirMarkOverTheFace)
{
    auto orange = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 100 && GetGValue(c) < 180 && GetBValue(c) < 60; };
    auto red = [](COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    for (const std::int32_t image : {kCurrentTileImage, 17}) {
        SCOPED_TRACE(testing::Message() << "image " << image);
        CTileSprite tile(nullptr, nullptr, &m_Layout);
        tile.SetCode(0x001);  // one of characters: its glyph is light at the top centre
        tile.SetImageIndex(image);
        tile.SetPos(20, 20);
        const int x = 20 + tile.Width() / 2;
        const int y = 20 + 5;
        EXPECT_FALSE(orange(Draw(tile, x, y)));
        EXPECT_FALSE(red(Draw(tile, x, y)));
        tile.SetMark(1);
        EXPECT_TRUE(orange(Draw(tile, x, y)));
        tile.SetMark(2);
        EXPECT_TRUE(red(Draw(tile, x, y)));
    }
}

// One renderer keeps the sprites it composed: a tile drawn again, with other
// tiles between (more kinds and looks than it keeps at once), looks exactly
// as it did the first time it was composed.
TEST_F(ThemeRender, KeptSpritesLookAsFreshlyComposedOnes)
{
    struct Look {
        std::int32_t image;
        std::uint32_t code;
        bool selectable;
        std::uint32_t mark;
        bool wild;
    };
    std::vector<Look> looks;
    for (std::int32_t image = 0; image < kTileImageCount; ++image)
        for (std::uint32_t suit = 0; suit < 5; ++suit)
            for (std::uint32_t rank = 0; rank < (suit < 3 ? 9u : 4u); ++rank) {
                const std::uint32_t n = static_cast<std::uint32_t>(looks.size());
                looks.push_back(Look{image, suit * 0x100 + rank * 0x10 + 1, n % 5 != 0, n % 7 == 0 ? 1u + n % 2 : 0u,
                                     n % 11 == 0});
            }
    CTileSprite tile(nullptr, nullptr, &m_Layout);
    // The drawn tile's pixels are read through a 32-bit section.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = CThemeTileRenderer::kMaxTileWidth;
    bi.bmiHeader.biHeight = -CThemeTileRenderer::kMaxTileHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    kel::BitmapHandle section(CreateDIBSection(m_Dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    kel::MemoryDC reader(m_Dc.Get());
    ASSERT_TRUE(section && bits && reader);
    kel::SelectGuard readerSel(reader.Get(), section.Get());
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The drawn tile's pixels, hashed.
    auto drawn = [&](CThemeTileRenderer& renderer, const Look& look) {
        tile.SetImageIndex(look.image);
        tile.SetCode(look.code);
        tile.SetSelectable(look.selectable);
        tile.SetMark(look.mark);
        tile.SetHunValue(look.wild ? look.code : 0);
        tile.SetPos(10, 10);
        Clear();
        renderer.DrawTile(m_Dc.Get(), tile);
        BitBlt(reader.Get(), 0, 0, tile.Width(), tile.Height(), m_Dc.Get(), 10, 10, SRCCOPY);
        GdiFlush();
        std::uint64_t hash = 1469598103934665603ull;
        for (int y = 0; y < tile.Height(); ++y)
            for (int x = 0; x < tile.Width(); ++x)
                hash = (hash ^ pixels[y * CThemeTileRenderer::kMaxTileWidth + x]) * 1099511628211ull;
        return hash;
    };
    // Each look drawn once, so composed for the drawing.
    std::vector<std::uint64_t> fresh;
    {
        CThemeTileRenderer first(m_Theme, m_Layout);
        for (const Look& look : looks)
            fresh.push_back(drawn(first, look));
    }
    CThemeTileRenderer kept(m_Theme, m_Layout);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = looks.size(); i-- > 0;)
            ASSERT_EQ(drawn(kept, looks[i]), fresh[i]) << "look " << i << ", pass " << pass;
}
