// The item windows' tiles under Wine, drawn from the generated theme beside
// the test: a picked tile is the table's own tile picture, drawn by the
// table's tile renderer at the theme's tile point, and goes again when it
// is dropped. Pixels are read back from the windows' back buffers.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>

#include "table/ThemeTableLayout.h"
#include "table/TileSprite.h"
#include "table/win32/ThemeTileRenderer.h"
#include "base/win32/GdiHandles.h"
#include "graphics/win32/ThemeResource.h"
#include "rules/TileCode.h"
#include "tests/table/win32/ProgramTheme.h"
#include "windows/win32/ItemDlgYesno.h"
#include "windows/win32/ItemFindInfo.h"
#include "windows/win32/ItemTile.h"

namespace {

class ItemWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        m_Layout = TableLayoutFromThemeStore(m_Theme);
        m_Renderer = std::make_unique<CThemeTileRenderer>(m_Theme, m_Layout);
        ASSERT_TRUE(m_Frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 1024, 740, nullptr, nullptr));
        m_Host.frame = m_Frame.GetSafeHwnd();
        m_Host.theme = &m_Theme;
        m_Host.tiles = &m_Layout;
        m_Host.renderer = m_Renderer.get();
    }
    void TearDown() override
    {
        m_Frame.DestroyWindow();
        SetCurrentDirectoryA(m_OldDir);
    }

    // The back buffer as it is now, to draw the expected picture on.
    struct Copy {
        kel::BitmapDC dc;
        Copy(HDC from, int w, int h)
        {
            EXPECT_TRUE(dc.Open(from) && dc.Hold(kel::BitmapHandle(CreateCompatibleBitmap(from, w, h))));
            BitBlt(dc.Get(), 0, 0, w, h, from, 0, 0, SRCCOPY);
        }
    };

    // Pixels of the tile box at `at` where the two pictures differ.
    int Differing(HDC a, HDC b, const kel::QVPoint& at) const
    {
        const auto& image = m_Layout.images[kel::ItemTile::kImage];
        int n = 0;
        for (int y = at.y; y < at.y + image.height; ++y)
            for (int x = at.x; x < at.x + image.width; ++x)
                n += GetPixel(a, x, y) != GetPixel(b, x, y) ? 1 : 0;
        return n;
    }

    // Draws the renderer's tile `code` at `at` over `dc`.
    void DrawExpected(HDC dc, std::uint32_t code, const kel::QVPoint& at)
    {
        CTileSprite sprite(nullptr, nullptr, &m_Layout);
        sprite.SetImageIndex(kel::ItemTile::kImage);
        sprite.SetCode(code);
        sprite.SetPos(at.x, at.y);
        m_Renderer->DrawTile(dc, sprite);
    }

    CThemeResource m_Theme;
    TableLayout m_Layout;
    std::unique_ptr<CThemeTileRenderer> m_Renderer;
    CWnd m_Frame;
    HandEndHost m_Host;
    char m_OldDir[MAX_PATH] = {};
};

TEST_F(ItemWindows, YesNoShowsPickedTilesAsTheTablesTilePictures)
{
    const auto& L = m_Theme.Layout().m_SItemDlgYesnoPosInfo;
    const int w = L.rcWnd.right - L.rcWnd.left;
    const int h = L.rcWnd.bottom - L.rcWnd.top;
    ASSERT_GT(m_Layout.images[kel::ItemTile::kImage].width, 0);
    CItemDlgYesno dlg(m_Host, nullptr);
    ASSERT_TRUE(dlg.CreateHidden());
    dlg.ShowAt(-1, 2);
    Copy empty(dlg.BackDC(), w, h);

    const std::uint32_t first = TileCode::Make(1, 4, 1);
    const std::uint32_t second = TileCode::Make(2, 7, 2);
    dlg.AddTile(first);
    dlg.AddTile(second);
    dlg.AddTile(TileCode::Make(0, 1, 1));  // beyond the two needed: no place
    EXPECT_EQ(dlg.Picked(), 2);

    Copy expected(empty.dc.Get(), w, h);
    DrawExpected(expected.dc.Get(), first, L.ptTile[0]);
    DrawExpected(expected.dc.Get(), second, L.ptTile[1]);
    for (int place = 0; place < 2; ++place) {
        EXPECT_GT(Differing(dlg.BackDC(), empty.dc.Get(), L.ptTile[place]), 0) << "nothing drawn at " << place;
        EXPECT_EQ(Differing(dlg.BackDC(), expected.dc.Get(), L.ptTile[place]), 0) << "not the tile at " << place;
    }

    // A dropped tile leaves its place as it was; the other stays.
    dlg.RemoveTile(first);
    EXPECT_EQ(Differing(dlg.BackDC(), empty.dc.Get(), L.ptTile[0]), 0);
    EXPECT_EQ(Differing(dlg.BackDC(), expected.dc.Get(), L.ptTile[1]), 0);
    dlg.DestroyWindow();
}

TEST_F(ItemWindows, FindInfoShowsItsTileAsTheTablesTilePicture)
{
    const auto& L = m_Theme.Layout().m_SItemFindPosInfo;
    const int w = L.rcWnd.right - L.rcWnd.left;
    const int h = L.rcWnd.bottom - L.rcWnd.top;
    CItemFindInfo info(m_Host);
    ASSERT_TRUE(info.CreateHidden());
    std::uint32_t words[9] = {0x80035161, 24, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(info.SetData(reinterpret_cast<const std::uint8_t*>(words), sizeof words));
    info.ShowAt(-1);
    Copy empty(info.BackDC(), w, h);

    const std::uint32_t tile = TileCode::Make(0, 9, 3);
    words[3] = tile;
    ASSERT_TRUE(info.SetData(reinterpret_cast<const std::uint8_t*>(words), sizeof words));
    info.ShowAt(-1);
    Copy expected(empty.dc.Get(), w, h);
    DrawExpected(expected.dc.Get(), tile, L.ptTile);
    EXPECT_GT(Differing(info.BackDC(), empty.dc.Get(), L.ptTile), 0);
    EXPECT_EQ(Differing(info.BackDC(), expected.dc.Get(), L.ptTile), 0);
    info.DestroyWindow();
}

}  // namespace
