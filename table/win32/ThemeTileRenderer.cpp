#include "table/win32/ThemeTileRenderer.h"

#include <algorithm>

#include "platform/log/LogFile.h"
#include "table/TableLayout.h"
#include "graphics/win32/ThemeResource.h"
#include "table/DieStrip.h"
#include "table/SeatGeometry.h"
#include "table/ThemeTableLayout.h"
#include "table/TileSprite.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
// The mark's distance from the top of the tile.
constexpr int kMarkTop = 3;
// The wall images: orientation + 12.
constexpr std::int32_t kFirstWallImage = 12;

void Blend(HDC target, int x, int y, int w, int h, HDC source, int sx, int sy, BYTE alpha)
{
    BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(target, x, y, w, h, source, sx, sy, w, h, bf);
}

// The theme's claim pictures of chi, peng and kong.
const char* ClaimEffectName(std::int32_t kind)
{
    switch (kind) {
    case 1: return "state0.gif";
    case 2: return "state4.gif";
    case 3: return "state5.gif";
    default: return nullptr;
    }
}

// The win show's animated picture of the theme.
constexpr const char* kWinShowGif = "state6.gif";

int BitmapWidth(HBITMAP bmp)
{
    BITMAP bm{};
    return bmp && GetObject(bmp, sizeof(bm), &bm) ? bm.bmWidth : 0;
}

int BitmapHeight(HBITMAP bmp)
{
    BITMAP bm{};
    return bmp && GetObject(bmp, sizeof(bm), &bm) ? bm.bmHeight : 0;
}

}  // namespace

TableLayout TableLayoutFromThemeStore(const CThemeResource& theme)
{
    ThemeTileMetrics tiles;
    for (int i = 0; i < kTileImageCount; ++i) {
        tiles.width[i] = theme.m_nTileBodyW[i];
        tiles.height[i] = theme.m_nTileBodyH[i];
        tiles.step[i] = theme.m_nTileStep[i];
    }
    const HBITMAP strip = theme.GetBitmap("showgroup0.bmp");
    tiles.groupStripW = BitmapWidth(strip);
    tiles.groupStripH = BitmapHeight(strip);
    return TableLayoutFromTheme(theme.Layout(), theme.Timing(), tiles);
}

CThemeTileRenderer::CThemeTileRenderer(CThemeResource& theme, const TableLayout& layout)
    : m_Theme(theme), m_Layout(layout)
{
}

void CThemeTileRenderer::LogOversize(const CTileSprite& tile, std::int32_t image)
{
    if (m_bOversizeLogged[image])
        return;
    m_bOversizeLogged[image] = true;
    const char* text = tile.GetText();
    const TileImageEntry& e = m_Layout.images[image];
    CLogFile::Log(nullptr,
                  " This Tile Size is Error: User:%s, TileName=%s, TileID=%d, Width=%d(%d), Height=%d(%d), Type=%d(%d)",
                  "", text, static_cast<int>(tile.GetCode()), tile.Width(), e.width, tile.Height(), e.height,
                  image, image);
}

void CThemeTileRenderer::DrawTile(HDC dc, const CTileSprite& tile)
{
    Compose(dc, tile, 255);
}

void CThemeTileRenderer::DrawTileBlended(HDC dc, const CTileSprite& tile, std::uint8_t alpha)
{
    Compose(dc, tile, alpha);
}

void CThemeTileRenderer::Compose(HDC dc, const CTileSprite& tile, std::uint8_t alpha)
{
    const std::int32_t image = tile.GetImageIndex();
    if (!dc || !Ready() || image < 0 || image >= kTileImageCount)
        return;
    const int w = tile.Width();
    const int h = tile.Height();
    if (w <= 0 || h <= 0)
        return;
    if (w > kMaxTileWidth || h > kMaxTileHeight) {
        LogOversize(tile, image);
        return;
    }
    // A tile wholly outside the part being redrawn costs nothing.
    RECT box{};
    const int clip = GetClipBox(dc, &box);
    const RECT place{tile.X(), tile.Y(), tile.X() + w, tile.Y() + h};
    RECT seen{};
    if (clip == NULLREGION || (clip != ERROR && !IntersectRect(&seen, &place, &box)))
        return;
    // A wall tile shows only where the walls rest, so that a wall pushed in
    // from outside slides out from under the table's edge.
    RECT shown = place;
    if (image >= kFirstWallImage && image < kFirstWallImage + 4) {
        const kel::QVRect a = WallRestArea(m_Layout);
        const RECT area{a.left, a.top, a.right, a.bottom};
        if (!IntersectRect(&shown, &place, &area))
            return;
    }
    const CTileAtlas::Cell* cell = SpriteCell(tile, image, w, h);
    if (!cell)
        return;
    const int sx = cell->x + shown.left - place.left;
    const int sy = cell->y + shown.top - place.top;
    const int sw = shown.right - shown.left;
    const int sh = shown.bottom - shown.top;
    // Onto the table through the mask. A blended tile is put together over
    // a copy of the table under it first, and that copy blended in.
    HDC target = dc;
    int tx = shown.left;
    int ty = shown.top;
    if (alpha < 255) {
        if (!m_Blend.HoldAtLeast(dc, kMaxTileWidth, kMaxTileHeight))
            return;
        BitBlt(m_Blend.Get(), 0, 0, sw, sh, dc, tx, ty, SRCCOPY);
        target = m_Blend.Get();
        tx = ty = 0;
    }
    HDC atlas = m_Atlas.Dc();
    BitBlt(target, tx, ty, sw, sh, atlas, sx + m_Atlas.CellWidth(), sy, SRCAND);
    BitBlt(target, tx, ty, sw, sh, atlas, sx, sy, SRCPAINT);
    if (alpha < 255)
        Blend(dc, shown.left, shown.top, sw, sh, m_Blend.Get(), 0, 0, alpha);
}

const CTileAtlas::Cell* CThemeTileRenderer::SpriteCell(const CTileSprite& tile, std::int32_t image, int w, int h)
{
    // Sprites drawn from bitmaps the theme has since replaced, or cells too
    // small for this tile, are given up: the cells are sized for the
    // theme's largest body.
    if (!m_Atlas.Ready() || m_nAtlasGeneration != m_Theme.BitmapGeneration() || w > m_Atlas.CellWidth() ||
        h > m_Atlas.CellHeight()) {
        int cw = w;
        int ch = h;
        for (int k = 0; k < kTileImageCount; ++k) {
            cw = std::max(cw, std::min(m_Theme.m_nTileBodyW[k], kMaxTileWidth));
            ch = std::max(ch, std::min(m_Theme.m_nTileBodyH[k], kMaxTileHeight));
        }
        if (!m_Atlas.Reset(cw, ch))
            return nullptr;
        m_nAtlasGeneration = m_Theme.BitmapGeneration();
    }
    // What the sprite shows: its image and size, the face cell of its code,
    // the mark and the two shades.
    std::int32_t row = 0;
    std::int32_t column = 0;
    const bool glyph = tile.GetCode() != 0 && TileFaceCell(tile.GetCode(), row, column);
    const std::uint32_t mark = tile.GetMark() == 0 ? 0 : (tile.GetMark() == 1 ? 1 : 2);
    const std::uint64_t key = std::uint64_t(image) | std::uint64_t(w) << 8 | std::uint64_t(h) << 16 |
                              std::uint64_t(glyph) << 24 | std::uint64_t(row & 0xFF) << 25 |
                              std::uint64_t(column & 0xFF) << 33 | std::uint64_t(mark) << 41 |
                              std::uint64_t(tile.IsHun()) << 43 | std::uint64_t(tile.IsSelectable()) << 44;
    if (const CTileAtlas::Cell* kept = m_Atlas.Find(key))
        return kept;
    const CTileAtlas::Cell cell = m_Atlas.Add(key);
    if (!ComposeSprite(tile, image, w, h, cell)) {
        m_Atlas.Forget(key);
        return nullptr;
    }
    return m_Atlas.Find(key);
}

bool CThemeTileRenderer::ComposeSprite(const CTileSprite& tile, std::int32_t image, int w, int h,
                                       const CTileAtlas::Cell& cell)
{
    HBITMAP body = m_Theme.GetTileBody(image);
    if (!body)
        return false;
    HDC work = m_Atlas.Dc();
    HDC src = m_Source.Get();
    const int x = cell.x;
    const int y = cell.y;
    {
        kel::SelectGuard sel(src, body);
        BitBlt(work, x, y, w, h, src, 0, 0, SRCCOPY);
        // The mask cell beside the sprite.
        BitBlt(work, x + m_Atlas.CellWidth(), y, w, h, src, w, 0, SRCCOPY);
    }
    // The face glyph of the code: the large tile's sits the theme's offset
    // lower, unless that would push it off the tile.
    std::int32_t row = 0;
    std::int32_t column = 0;
    HBITMAP face = m_Theme.GetTileFace(image);
    const int cw = m_Theme.m_nTileFaceW[image];
    const int ch = m_Theme.m_nTileFaceH[image];
    const bool glyph = face && tile.GetCode() != 0 && cw > 0 && ch > 0 && TileFaceCell(tile.GetCode(), row, column);
    int fy = 2;
    if (image == kCurrentTileImage && 2 + m_Theme.m_nTileFaceOffset + ch <= h)
        fy += m_Theme.m_nTileFaceOffset;
    // The mark: one half of the mark strip, centred, 3 px in. It lies in
    // the band the lowered glyph leaves; on a tile whose glyph fills the
    // front it goes over the glyph, so that a marked tile shows it.
    HBITMAP mark = tile.GetMark() != 0
                       ? m_Theme.GetBitmap(image == kCurrentTileImage ? "gaintilemarkl.bmp" : "gaintilemarkm.bmp")
                       : nullptr;
    const int mw = BitmapWidth(mark) / 2;
    const int mh = BitmapHeight(mark) < h - kMarkTop ? BitmapHeight(mark) : h - kMarkTop;
    auto drawMark = [&] {
        if (!mark || mw <= 0 || mh <= 0)
            return;
        kel::SelectGuard sel(src, mark);
        const int dw = mw < w ? mw : w;
        TransparentBlt(work, x + (w - dw) / 2, y + kMarkTop, dw, mh, src, tile.GetMark() == 1 ? mw : 0, 0, dw, mh,
                       kKey);
    };
    const bool markUnder = !glyph || kMarkTop + mh <= fy;
    if (markUnder)
        drawMark();
    if (glyph) {
        kel::SelectGuard sel(src, face);
        BitBlt(work, x + 2, y + fy, cw < w - 2 ? cw : w - 2, ch < h - fy ? ch : h - fy, src, column * (cw + 1),
               row * (ch + 1), SRCCOPY);
    }
    if (!markUnder)
        drawMark();
    // Shades: wild tiles and tiles that cannot be chosen.
    if (tile.IsHun() || !tile.IsSelectable()) {
        kel::SelectGuard sel(src, body);
        if (tile.IsHun())
            Blend(work, x, y, w, h, src, 2 * w, 0, 60);
        if (!tile.IsSelectable())
            Blend(work, x, y, w, h, src, 3 * w, 0, 70);
    }
    return true;
}

void CThemeTileRenderer::DrawCurrentBacking(HDC dc, const kel::QVRect& box, std::uint8_t alpha)
{
    HBITMAP backing = m_Theme.GetBitmap("discardtileshadow.bmp");
    if (!dc || !Ready() || !backing)
        return;
    const int w = std::min(box.Width(), BitmapWidth(backing));
    const int h = std::min(box.Height(), BitmapHeight(backing));
    if (w <= 0 || h <= 0)
        return;
    kel::SelectGuard sel(m_Source.Get(), backing);
    Blend(dc, box.left, box.top, w, h, m_Source.Get(), 0, 0, alpha);
}

void CThemeTileRenderer::DrawSeatMarks(HDC dc, std::int32_t orientation, std::int32_t iconCell,
                                       std::int32_t winKind)
{
    if (!dc || !Ready())
        return;
    const std::int32_t o = orientation & 3;
    HDC src = m_Source.Get();
    if (iconCell >= 0) {
        HBITMAP strip = m_Theme.GetBitmap("state.bmp");
        const kel::QVRect& r = m_Layout.stateRect[o];
        const int cw = r.Width();
        if (strip && cw > 0 && (iconCell + 1) * cw <= BitmapWidth(strip)) {
            kel::SelectGuard sel(src, strip);
            const int ch = BitmapHeight(strip) < r.Height() ? BitmapHeight(strip) : r.Height();
            TransparentBlt(dc, r.left, r.top, cw, ch, src, iconCell * cw, 0, cw, ch, kKey);
        }
    }
    if (winKind > 0) {
        // Markers 1 and 2 are the theme's; a third kind takes the second.
        HBITMAP marker = m_Theme.GetBitmap(winKind == 1 ? "WinOrder1.bmp" : "WinOrder2.bmp");
        const kel::QVRect& r = m_Layout.winMarkRect[o];
        if (marker) {
            kel::SelectGuard sel(src, marker);
            const int mw = BitmapWidth(marker);
            const int mh = BitmapHeight(marker);
            TransparentBlt(dc, r.left, r.top, mw, mh, src, 0, 0, mw, mh, kKey);
        }
    }
}

void CThemeTileRenderer::DrawDie(HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell)
{
    HBITMAP dice = m_Theme.GetBitmap("Dice.bmp");
    if (!dc || !Ready() || !dice)
        return;
    const DieStripCell at = FindDieStripCell(BitmapWidth(dice), cell);
    const int ch = BitmapHeight(dice);
    if (at.width <= 0 || ch <= 0)
        return;
    kel::SelectGuard sel(m_Source.Get(), dice);
    TransparentBlt(dc, x, y, at.width, ch, m_Source.Get(), at.x, 0, at.width, ch, kKey);
}

std::int32_t CThemeTileRenderer::ClaimEffectFrames(std::int32_t kind)
{
    const char* name = ClaimEffectName(kind);
    ThemeGif* gif = name ? m_Theme.GetGif(name) : nullptr;
    return gif ? gif->image.GetFrameCount(0) : 0;
}

void CThemeTileRenderer::DrawClaimEffect(HDC dc, std::int32_t kind, std::int32_t frame, std::int32_t x,
                                         std::int32_t y)
{
    const char* name = ClaimEffectName(kind);
    ThemeGif* gif = name ? m_Theme.GetGif(name) : nullptr;
    if (!dc || !gif)
        return;
    DrawGifFrame(dc, gif->image, gif->alpha, frame, x - gif->image.GetWidth() / 2, y - gif->image.GetHeight() / 2);
}

void CThemeTileRenderer::DrawWinShow(HDC dc, std::int32_t orientation, std::int32_t frame)
{
    ThemeGif* gif = m_Theme.GetGif(kWinShowGif);
    if (!dc || !gif || orientation < 0 || orientation > 3)
        return;
    const kel::QVPoint at = m_Theme.Layout().ptWinCartoon[orientation];
    DrawGifFrame(dc, gif->image, gif->alpha, frame, at.x - gif->image.GetWidth() / 2,
                 at.y - gif->image.GetHeight() / 2);
}
