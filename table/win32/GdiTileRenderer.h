// Draws tile sprites, seat marks and dice with plain GDI: a tile body with
// its face text, or its back. It stands in for the theme's tile bitmaps
// until the theme store supplies them.
#pragma once

#include <windows.h>

#include "table/TileRenderer.h"
#include "base/win32/GdiHandles.h"

class CGdiTileRenderer : public ITileRenderer {
public:
    CGdiTileRenderer();
    ~CGdiTileRenderer();
    CGdiTileRenderer(const CGdiTileRenderer&) = delete;
    CGdiTileRenderer& operator=(const CGdiTileRenderer&) = delete;

    void DrawTile(HDC dc, const CTileSprite& tile) override;
    void DrawSeatMarks(HDC dc, std::int32_t orientation, std::int32_t iconCell, std::int32_t winKind) override;
    void DrawDie(HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell) override;

    // The face text of a tile code ("三万", "东风"), GBK.
    static void FaceText(std::uint32_t code, char* out, std::size_t size);
    // Whether a tile shows its face: it has a code and is neither laid face
    // down nor in the wall.
    static bool ShowsFace(const CTileSprite& tile);

private:
    HFONT FontFor(std::int32_t height);

    kel::FontHandle m_hSmall;
    kel::FontHandle m_hLarge;
    kel::BrushHandle m_hFace;
    kel::BrushHandle m_hBack;
    kel::BrushHandle m_hWild;
    kel::PenHandle m_hEdge;
};
