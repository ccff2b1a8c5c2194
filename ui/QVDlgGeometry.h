// The geometry of a skinned dialog's frame: the zones its hit test answers,
// the inner rectangle its content lies in, the cells of a background cut
// into a 3 x 3 grid and the corner pieces of its shaped window region.
#pragma once

#include "base/QVRect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kel {

// Hit-test answers, with the values the system gives them.
enum DlgHit : int {
    kHitNowhere = 0,
    kHitCaption = 2,
    kHitSysMenu = 3,
    kHitMaxButton = 9,
    kHitLeft = 10,
    kHitRight = 11,
    kHitTop = 12,
    kHitTopLeft = 13,
    kHitTopRight = 14,
    kHitBottom = 15,
    kHitBottomLeft = 16,
    kHitBottomRight = 17,
    kHitClose = 20,
};

struct DlgZone {
    QVRect rect;
    int hit = kHitNowhere;
};

// The fourteen zones of a w x h window with border width b and caption
// height c, in the order they are tested: the corners (two rectangles
// each), the four edges, the system-menu box, then the caption.
class DlgHitZones {
public:
    static constexpr int kCount = 14;
    void Compute(int w, int h, int border, int caption);
    // The first of the resize zones (corners, edges and system-menu box)
    // holding the point, or kHitNowhere.
    int HitResize(int x, int y) const;
    bool InCaption(int x, int y) const { return m_Zones[kCount - 1].rect.Contains(x, y); }
    const DlgZone& Zone(int i) const { return m_Zones[static_cast<std::size_t>(i)]; }
    const DlgZone& Caption() const { return m_Zones[kCount - 1]; }
    const DlgZone& Left() const { return m_Zones[8]; }
    const DlgZone& Right() const { return m_Zones[9]; }

private:
    std::array<DlgZone, kCount> m_Zones{};
};

// The client rectangle less the border on the left, right and bottom and,
// on top, the caption height (caption shown) or the border.
QVRect DlgInnerRect(const QVRect& client, int border, int caption, bool showCaption);

// One step of drawing a picture cut into 3 x 3 cells over a rectangle:
// the source cell, and the area it covers, once or tiled.
struct CellBlit {
    QVRect src;
    QVRect dst;
    bool tiled = false;
};

// The steps for a picture of picW x picH over `area`: four corners once,
// the edge cells tiled between them, the centre tiled when asked. Nothing
// for a picture smaller than 3 x 3.
std::vector<CellBlit> PlanNineCells(int picW, int picH, const QVRect& area, bool drawCentre);

// The tiles of one tiled step, clipped to its area.
std::vector<CellBlit> TileSteps(const CellBlit& step);

// The pieces of a shaped dialog region for a window of w x h whose shape
// was taken from a background of 3cw x 3ch: each corner cell of the shape
// moved by (dx, dy), and two crossing bars that fill the middle.
struct RegionPiece {
    QVRect cell;
    int dx = 0;
    int dy = 0;
};
struct DlgRegionPlan {
    std::array<RegionPiece, 4> corners{};
    QVRect bars[2];
};
DlgRegionPlan PlanDlgRegion(int w, int h, int cellW, int cellH);

// What a WM_COPYDATA code asks of a skinned dialog.
enum class CopyDataAsk { NotOurs, Hide, Show, Other };
CopyDataAsk ReadCopyDataCode(std::uint64_t dwData);

} // namespace kel
