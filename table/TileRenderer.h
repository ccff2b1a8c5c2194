// Draws the table's tiles and marks: the Win32 side supplies the theme and
// the plain GDI renderers; the game objects, the table view and the game
// windows draw through it.
#pragma once

#include <cstdint>

#include "base/QVRect.h"
#include "graphics/AnimListener.h"

class CTileSprite;

class ITileRenderer {
public:
    virtual void DrawTile(HDC dc, const CTileSprite& tile) = 0;
    // The tile blended onto the table with an alpha of 0..255; a renderer
    // that cannot blend draws it whole.
    virtual void DrawTileBlended(HDC dc, const CTileSprite& tile, std::uint8_t /*alpha*/) { DrawTile(dc, tile); }
    // The translucent backing of the large current tile, blended into the
    // box it is centred in.
    virtual void DrawCurrentBacking(HDC /*dc*/, const kel::QVRect& /*box*/, std::uint8_t /*alpha*/) {}
    // The seat's state icon cell (-1 none) and win marker (0 none).
    virtual void DrawSeatMarks(HDC /*dc*/, std::int32_t /*orientation*/, std::int32_t /*iconCell*/,
                               std::int32_t /*winKind*/)
    {
    }
    // Cell c of the dice strip (0..5 the faces) at x, y.
    virtual void DrawDie(HDC /*dc*/, std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*cell*/) {}
    // The claim effect of a meld kind (1 chi, 2 peng, 3 kong): its frame
    // count (0: none), and frame n drawn centred on (x, y).
    virtual std::int32_t ClaimEffectFrames(std::int32_t /*kind*/) { return 0; }
    virtual void DrawClaimEffect(HDC /*dc*/, std::int32_t /*kind*/, std::int32_t /*frame*/, std::int32_t /*x*/,
                                 std::int32_t /*y*/)
    {
    }

    // The win show's frame n at the winner's side (orientation 0..3).
    virtual void DrawWinShow(HDC /*dc*/, std::int32_t /*orientation*/, std::int32_t /*frame*/) {}

protected:
    ~ITileRenderer() = default;
};
