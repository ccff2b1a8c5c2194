/*
 * Shows one claim option as a framed group of tiles that reacts to the pointer. SetMeld stores the
 * meld's kind and codes first and then moves the group, because the kind chooses the offset at
 * which the four sprites are placed. Draw puts the frame and label together in a borrowed work
 * bitmap, blends that onto the table and then draws the tiles over it in table coordinates. The
 * hover flag, set by HitTest or SetHover, changes the blend strength and adds a bright edge.
 */
#include "table/win32/ShowGroup.h"

#include "base/win32/GdiHandles.h"
#include "table/ShowGroupLayout.h"
#include "table/TileRenderer.h"
#include "graphics/win32/ThemeResource.h"
#include "table/TileSprite.h"

namespace {

constexpr BYTE kHoverAlpha = 230;
constexpr BYTE kNormalAlpha = 180;
constexpr int kLabelCells = 3;
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr COLORREF kHoverEdge = RGB(255, 236, 120);
constexpr int kHoverEdgeWidth = 3;

bool IsKong(std::int32_t type)
{
    return type == kMeldExposedKong || type == kMeldConcealedKong;
}

}  // namespace

// The group keeps a reference to layout and gives its sprites the same address, so layout must
// outlive the group.
CShowGroup::CShowGroup(const TableLayout& layout) : m_Layout(layout)
{
    for (auto& t : m_pTiles) {
        t.reset(new CTileSprite(nullptr, nullptr, &m_Layout));
        t->SetImageIndex(kHunTileImage);
    }
}

CShowGroup::~CShowGroup() = default;

void CShowGroup::SetMeld(std::int32_t x, std::int32_t y, const MeldRecord& meld, bool firstWild)
{
    TakeMeld(meld);
    m_bFirstWild = firstWild;
    m_bVisible = true;
    MoveTo(x, y);
}

void CShowGroup::TakeMeld(const MeldRecord& meld)
{
    m_nType = meld.type;
    // All four codes are taken even from a three-tile meld; TileCount later decides how many are
    // drawn or handed out.
    for (std::int32_t j = 0; j < 4; ++j)
        m_pTiles[j]->SetCode(static_cast<std::uint32_t>(meld.tiles[j].code));
}

void CShowGroup::MoveTo(std::int32_t x, std::int32_t y)
{
    m_nX = x;
    m_nY = y;
    Place(x, y);
}

void CShowGroup::UpdateTiles(const MeldRecord& meld)
{
    TakeMeld(meld);
    Place(0, 0);
}

void CShowGroup::Place(std::int32_t x, std::int32_t y)
{
    const TileImageEntry& img = m_Layout.images[kHunTileImage];
    const TablePoint off = m_Layout.showGroupFirstTile[IsKong(m_nType) ? 1 : 0];
    for (std::int32_t j = 0; j < 4; ++j) {
        const GroupTilePos p = ShowGroupTilePos(x, y, off.x, off.y, img.width, img.step, j);
        m_pTiles[j]->SetPos(p.x, p.y);
    }
}

std::int32_t CShowGroup::Width() const
{
    return m_Layout.showGroupFrame.Width();
}

std::int32_t CShowGroup::Height() const
{
    return m_Layout.showGroupFrame.Height();
}

bool CShowGroup::HitTest(std::int32_t x, std::int32_t y)
{
    // The right and bottom edges are outside: a group at x 100 that is 90 wide is hit from 100 to
    // 189. A hidden group is not hit, and its hover flag is cleared.
    m_bHover = m_bVisible && x >= m_nX && x < m_nX + Width() && y >= m_nY && y < m_nY + Height();
    return m_bHover;
}

std::int32_t CShowGroup::TileCount() const
{
    return ShowGroupTileCount(m_nType);
}

std::int32_t CShowGroup::GetTiles(std::uint32_t (&codes)[4]) const
{
    const std::int32_t n = TileCount();
    // Slots past the tile count are set to 0, so the caller gets no leftover fourth code from a
    // three-tile meld.
    for (std::int32_t j = 0; j < 4; ++j)
        codes[j] = j < n ? m_pTiles[j]->GetCode() : 0;
    return n;
}

void CShowGroup::Draw(HDC dc, ITileRenderer& renderer, CThemeResource* theme, ShowGroupDCs& dcs) const
{
    if (!m_bVisible || !dc)
        return;
    const int w = Width();
    const int h = Height();
    const HDC src = dcs.source.Open(dc) ? dcs.source.Get() : nullptr;
    // What lies under the group, the frame laid on it through its mask and
    // the kind label; the whole blended onto the table, stronger under the
    // pointer, so the table around the frame's corners stays as it was.
    if (w > 0 && h > 0 && dcs.work.HoldAtLeast(dc, w, h)) {
        const HDC work = dcs.work.Get();
        BitBlt(work, 0, 0, w, h, dc, m_nX, m_nY, SRCCOPY);
        if (!DrawFrame(work, src, theme ? theme->GetBitmap("showgroup0.bmp") : nullptr, w, h))
            DrawPlainFrame(work, w, h);
        DrawLabel(work, src, theme ? theme->GetBitmap("showgroup1.bmp") : nullptr, w);
        // The alpha is constant over the whole bitmap: 180 of 255 lets about 29 percent of the
        // table through, 230 about 10 percent.
        BLENDFUNCTION bf{AC_SRC_OVER, 0, m_bHover ? kHoverAlpha : kNormalAlpha, 0};
        AlphaBlend(dc, m_nX, m_nY, w, h, work, 0, 0, w, h, bf);
    }
    // Drawn after the blend so that the edge keeps its full colour, and before the tiles so that
    // they lie over it.
    if (m_bHover)
        DrawHoverEdge(dc);
    for (std::int32_t j = 0; j < TileCount(); ++j)
        renderer.DrawTile(dc, *m_pTiles[j]);
    if (m_nType == kMeldConcealedKong && m_bFirstWild && theme)
        DrawWildMark(dc, src, theme->GetBitmap("huntile.bmp"));
}

void CShowGroup::DrawHoverEdge(HDC dc) const
{
    // A bright band round the group under the pointer: the one a click takes.
    kel::BrushHandle edge(CreateSolidBrush(kHoverEdge));
    RECT r{m_nX, m_nY, m_nX + Width(), m_nY + Height()};
    // FrameRect draws a border one pixel wide, so three passes, each one pixel further in, make a
    // band of three pixels inside the group's bounds.
    for (int i = 0; i < kHoverEdgeWidth; ++i) {
        FrameRect(dc, &r, edge.Get());
        InflateRect(&r, -1, -1);
    }
}

void CShowGroup::DrawWildMark(HDC dc, HDC src, HBITMAP mark) const
{
    BITMAP bm{};
    if (!mark || !GetObject(mark, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return;
    // Across the top of the first tile, as wide as the tile.
    const int w = m_Layout.images[kHunTileImage].width;
    if (w <= 0)
        return;
    // Keeps the mark's proportions: a 60 by 30 mark on a tile 20 wide becomes 10 high. A height
    // that rounds down to 0 is drawn as 1.
    const int h = bm.bmHeight * w / bm.bmWidth;
    kel::SelectGuard sel(src, mark);
    TransparentBlt(dc, m_pTiles[0]->X(), m_pTiles[0]->Y(), w, h > 0 ? h : 1, src, 0, 0, bm.bmWidth, bm.bmHeight,
                   kKeyColour);
}

bool CShowGroup::DrawFrame(HDC work, HDC src, HBITMAP strip, int w, int h) const
{
    BITMAP bm{};
    if (!strip || !GetObject(strip, sizeof(bm), &bm) || bm.bmWidth < 2)
        return false;
    // Two cells: the mask (black where the frame lies) and the frame.
    const int cell = bm.bmWidth / 2;
    const int cw = cell < w ? cell : w;
    const int ch = bm.bmHeight < h ? bm.bmHeight : h;
    kel::SelectGuard sel(src, strip);
    // AND with the mask blackens the pixels under the frame and keeps those where the mask is
    // white; OR then adds the frame. The frame cell must be black outside the frame, or it would
    // tint the table there.
    BitBlt(work, 0, 0, cw, ch, src, 0, 0, SRCAND);
    BitBlt(work, 0, 0, cw, ch, src, cell, 0, SRCPAINT);
    return true;
}

void CShowGroup::DrawPlainFrame(HDC work, int w, int h) const
{
    const RECT r{0, 0, w, h};
    kel::BrushHandle fill(CreateSolidBrush(m_bHover ? RGB(250, 214, 110) : RGB(170, 130, 60)));
    FillRect(work, &r, fill.Get());
    kel::BrushHandle edge(CreateSolidBrush(RGB(90, 50, 20)));
    FrameRect(work, &r, edge.Get());
}

void CShowGroup::DrawLabel(HDC work, HDC src, HBITMAP strip, int w) const
{
    BITMAP bm{};
    if (!strip || !GetObject(strip, sizeof(bm), &bm) || bm.bmWidth < kLabelCells)
        return;
    // Three cells: a chow's label, a pung's and a kong's.
    const int cell = bm.bmWidth / kLabelCells;
    // A type that is neither kong nor pung takes the first cell.
    const int index = IsKong(m_nType) ? 2 : m_nType == kMeldPung ? 1 : 0;
    kel::QVRect to = m_Layout.showGroupIcon;
    if (to.IsEmpty())  // no place given: the top right corner
        to = {w - cell - 2, 2, w - 2, 2 + bm.bmHeight};
    kel::SelectGuard sel(src, strip);
    TransparentBlt(work, to.left, to.top, to.Width(), to.Height(), src, index * cell, 0, cell, bm.bmHeight,
                   kKeyColour);
}
