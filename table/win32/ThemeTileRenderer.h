// Draws tile sprites, seat marks and dice from the theme store's bitmaps:
// the body strip of the tile's image index (body, mask, wild shade,
// disabled shade), the face sheet's glyph of the tile's code, the mark
// overlays, the state strip, the win markers and the dice strip.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/win32/GdiHandles.h"
#include "table/TileRenderer.h"
#include "table/win32/TileAtlas.h"

class CThemeResource;
struct TableLayout;

// The table's layout from a loaded theme store: its layout file, timings
// and the sizes of its tile bodies.
TableLayout TableLayoutFromThemeStore(const CThemeResource& theme);

class CThemeTileRenderer : public ITileRenderer {
public:
    CThemeTileRenderer(CThemeResource& theme, const TableLayout& layout);
    CThemeTileRenderer(const CThemeTileRenderer&) = delete;
    CThemeTileRenderer& operator=(const CThemeTileRenderer&) = delete;

    void DrawTile(HDC dc, const CTileSprite& tile) override;
    void DrawTileBlended(HDC dc, const CTileSprite& tile, std::uint8_t alpha) override;
    void DrawCurrentBacking(HDC dc, const kel::QVRect& box, std::uint8_t alpha) override;
    void DrawSeatMarks(HDC dc, std::int32_t orientation, std::int32_t iconCell, std::int32_t winKind) override;
    void DrawDie(HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell) override;
    std::int32_t ClaimEffectFrames(std::int32_t kind) override;
    void DrawClaimEffect(HDC dc, std::int32_t kind, std::int32_t frame, std::int32_t x, std::int32_t y) override;
    void DrawWinShow(HDC dc, std::int32_t orientation, std::int32_t frame) override;

    // The largest tile the work bitmap holds; larger tiles are logged and
    // not drawn.
    static constexpr int kMaxTileWidth = 60;
    static constexpr int kMaxTileHeight = 90;

private:
    bool Ready() const { return static_cast<bool>(m_Source); }
    void LogOversize(const CTileSprite& tile, std::int32_t image);
    void Compose(HDC dc, const CTileSprite& tile, std::uint8_t alpha);
    // The atlas cell of the tile's composed sprite, composed now when the
    // atlas lacks it; null when it cannot be drawn.
    const CTileAtlas::Cell* SpriteCell(const CTileSprite& tile, std::int32_t image, int w, int h);
    // Draws the tile's sprite (body, mark, glyph and shades) and its mask
    // into the atlas cell; false when the theme has no body for it.
    bool ComposeSprite(const CTileSprite& tile, std::int32_t image, int w, int h, const CTileAtlas::Cell& cell);

    CThemeResource& m_Theme;
    const TableLayout& m_Layout;
    kel::MemoryDC m_Source;
    CTileAtlas m_Atlas;
    kel::BitmapDC m_Blend;  // a blended tile is put together here first
    std::uint32_t m_nAtlasGeneration = 0;  // the theme's bitmaps the atlas was drawn from
    bool m_bOversizeLogged[20] = {};
};
