// One claim option drawn as a small framed group of three or four tiles:
// the theme's frame (a mask and a frame cell) and the meld's kind label
// (chow, pung or kong cell) blended stronger while the pointer is over it,
// and the tiles in the indicator image, a kong's fourth on the middle tile.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "base/win32/GdiHandles.h"
#include "rules/RuleRecords.h"
#include "table/TableLayout.h"

class CThemeResource;
class CTileSprite;
class ITileRenderer;

// What groups are put together through, kept by their owner from frame to
// frame so that drawing one makes no DCs or bitmaps: a work area and a DC
// the theme's strips are selected into.
struct ShowGroupDCs {
    kel::BitmapDC work;
    kel::BitmapDC source;
};

class CShowGroup {
public:
    explicit CShowGroup(const TableLayout& layout);
    ~CShowGroup();
    CShowGroup(const CShowGroup&) = delete;
    CShowGroup& operator=(const CShowGroup&) = delete;

    // Shows the meld's group at (x, y); firstWild: the meld's first tile is
    // a wild tile (a concealed kong of them carries the wild mark).
    void SetMeld(std::int32_t x, std::int32_t y, const MeldRecord& meld, bool firstWild = false);
    void MoveTo(std::int32_t x, std::int32_t y);
    // Takes the meld's kind and codes and lays its tiles out from the group's
    // tile offset alone, as if the group stood at (0, 0).
    void UpdateTiles(const MeldRecord& meld);
    void Hide() { m_bVisible = false; m_bHover = false; }
    bool IsVisible() const { return m_bVisible; }
    // Inside the shown group; sets the hover flag to match.
    bool HitTest(std::int32_t x, std::int32_t y);
    void SetHover(bool hover) { m_bHover = hover; }
    bool IsHover() const { return m_bHover; }
    std::int32_t GetTiles(std::uint32_t (&codes)[4]) const;
    std::int32_t TileCount() const;
    const CTileSprite& Tile(std::int32_t i) const { return *m_pTiles[i & 3]; }
    std::int32_t X() const { return m_nX; }
    std::int32_t Y() const { return m_nY; }
    const TableLayout& Layout() const { return m_Layout; }
    std::int32_t Width() const;
    std::int32_t Height() const;

    // theme may be null: the frame is then a plain panel.
    void Draw(HDC dc, ITileRenderer& renderer, CThemeResource* theme, ShowGroupDCs& dcs) const;

private:
    void TakeMeld(const MeldRecord& meld);
    void Place(std::int32_t x, std::int32_t y);
    // Into the group's work bitmap; false without a usable frame strip.
    bool DrawFrame(HDC work, HDC src, HBITMAP strip, int w, int h) const;
    void DrawPlainFrame(HDC work, int w, int h) const;
    void DrawLabel(HDC work, HDC src, HBITMAP strip, int w) const;
    void DrawHoverEdge(HDC dc) const;
    void DrawWildMark(HDC dc, HDC src, HBITMAP mark) const;

    const TableLayout& m_Layout;
    bool m_bVisible = false;
    bool m_bHover = false;
    std::int32_t m_nType = 0;
    bool m_bFirstWild = false;
    std::unique_ptr<CTileSprite> m_pTiles[4];
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
};
