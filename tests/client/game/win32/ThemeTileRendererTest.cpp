// Tiles drawn from the generated theme beside the test: the layout the
// table takes from it, and tile pixels through the body mask with the face,
// wild and disabled shades.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "graphics/win32/GdiHandles.h"
#include "graphics/win32/ThemeResource.h"
#include "client/game/ThemeTableLayout.h"
#include "client/game/win32/ThemeTileRenderer.h"
#include "client/game/TileSprite.h"
#include "tests/client/game/win32/ProgramTheme.h"

namespace {

constexpr COLORREF kFelt = RGB(0, 90, 40);

class ThemeRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_theme, m_oldDir)) << "the theme beside the test";
        m_layout = TableLayoutFromThemeStore(m_theme);

        kel::WindowDC screen;
        m_bitmap.Reset(CreateCompatibleBitmap(screen.Get(), 200, 200));
        m_old = SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    void TearDown() override
    {
        SelectObject(m_dc.Get(), m_old);
        SetCurrentDirectoryA(m_oldDir);
    }

    void Clear()
    {
        const RECT r{0, 0, 200, 200};
        kel::BrushHandle felt(CreateSolidBrush(kFelt));
        FillRect(m_dc.Get(), &r, felt.Get());
    }
    COLORREF Draw(CTileSprite& tile, int px, int py)
    {
        Clear();
        CThemeTileRenderer renderer(m_theme, m_layout);
        renderer.DrawTile(m_dc.Get(), tile);
        return GetPixel(m_dc.Get(), px, py);
    }

    char m_oldDir[MAX_PATH] = {};
    CThemeResource m_theme;
    TableLayout m_layout;
    kel::MemoryDC m_dc;
    kel::BitmapHandle m_bitmap;
    HGDIOBJ m_old = nullptr;
};

bool Bright(COLORREF c)
{
    return GetRValue(c) >= 200 && GetGValue(c) >= 200 && GetBValue(c) >= 200;
}

}  // namespace

TEST_F(ThemeRender, LayoutComesFromTheTheme)
{
    EXPECT_EQ(m_layout.images[3].width, m_theme.m_nTileBodyW[3]);
    EXPECT_EQ(m_layout.images[3].height, m_theme.m_nTileBodyH[3]);
    EXPECT_EQ(m_layout.images[3].step, 23);
    EXPECT_EQ(m_layout.handFirst[3].x, m_theme.Layout().ptHandFirstTile[3].x);
    EXPECT_EQ(m_layout.discardArea[1].left, m_theme.Layout().rcDiscardTile[1].left);
}

TEST_F(ThemeRender, TileGoesOnTheTableThroughItsMask)
{
    CTileSprite tile(nullptr, nullptr, &m_layout);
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
    CTileSprite tile(nullptr, nullptr, &m_layout);
    tile.SetCode(0x331);
    tile.SetImageIndex(9);  // the top seat's hand laid face down
    tile.SetPos(20, 20);
    EXPECT_FALSE(Bright(Draw(tile, 20 + tile.Width() / 2, 20 + tile.Height() / 2)));
}
