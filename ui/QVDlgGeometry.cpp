/*
 * Plans a skinned dialog's frame as plain rectangles and draws nothing itself. DlgHitZones is
 * filled by Compute, to be repeated when the window size changes, and then answers points from the
 * stored zones. PlanNineCells yields steps, of which the ones marked tiled can be passed to
 * TileSteps to get the single clipped copies. The region plan and the copy-data code are worked
 * out from their arguments alone.
 */
#include "ui/QVDlgGeometry.h"

#include <algorithm>

namespace kel {

void DlgHitZones::Compute(int w, int h, int b, int c)
{
    // Corners reach 20 pixels along each edge.
    constexpr int k = 20;
    // Each corner is an L of two strips that overlap the edges, so the corners must come first:
    // with b = 4 the point (2, 10) lies in both the top-left strip and the left edge, and has to
    // answer top-left. Left(), Right() and Caption() fetch zones by index, so a reordering must
    // change them too.
    m_Zones = {{
        {{0, 0, b, k}, kHitTopLeft},
        {{0, 0, k, b}, kHitTopLeft},
        {{0, h - k, b, h}, kHitBottomLeft},
        {{0, h - b, k, h}, kHitBottomLeft},
        {{w - b, 0, w, k}, kHitTopRight},
        {{w - k, 0, w, b}, kHitTopRight},
        {{w - b, h - k, w, h}, kHitBottomRight},
        {{w - k, h - b, w, h}, kHitBottomRight},
        {{0, 0, b, h}, kHitLeft},
        {{w - b, 0, w, h}, kHitRight},
        {{0, 0, w, 4}, kHitTop},
        {{0, h - b, w, h}, kHitBottom},
        {{b, b, b + 16, b + 16}, kHitSysMenu},
        {{0, 0, w, c}, kHitCaption},
    }};
}

int DlgHitZones::HitResize(int x, int y) const
{
    // Stops before the last zone, the caption, which InCaption tests separately.
    for (int i = 0; i < kCount - 1; ++i)
        if (m_Zones[static_cast<std::size_t>(i)].rect.Contains(x, y))
            return m_Zones[static_cast<std::size_t>(i)].hit;
    return kHitNowhere;
}

QVRect DlgInnerRect(const QVRect& client, int border, int caption, bool showCaption)
{
    return QVRect{client.left + border, client.top + (showCaption ? caption : border), client.right - border,
                  client.bottom - border};
}

std::vector<CellBlit> PlanNineCells(int picW, int picH, const QVRect& area, bool drawCentre)
{
    std::vector<CellBlit> steps;
    // The division drops a remainder: a picture 100 wide gives cells of 33, and its last pixel
    // column is not used.
    const int cw = picW / 3;
    const int ch = picH / 3;
    if (cw <= 0 || ch <= 0)
        return steps;
    const int l = area.left;
    const int t = area.top;
    const int r = area.right;
    const int b = area.bottom;
    auto cell = [&](int col, int row) { return MakeRect(col * cw, row * ch, cw, ch); };
    steps.push_back({cell(0, 0), MakeRect(l, t, cw, ch), false});
    steps.push_back({cell(2, 0), MakeRect(r - cw, t, cw, ch), false});
    steps.push_back({cell(0, 2), MakeRect(l, b - ch, cw, ch), false});
    steps.push_back({cell(2, 2), MakeRect(r - cw, b - ch, cw, ch), false});
    steps.push_back({cell(1, 0), QVRect{l + cw, t, r - cw, t + ch}, true});
    steps.push_back({cell(1, 2), QVRect{l + cw, b - ch, r - cw, b}, true});
    steps.push_back({cell(0, 1), QVRect{l, t + ch, l + cw, b - ch}, true});
    steps.push_back({cell(2, 1), QVRect{r - cw, t + ch, r, b - ch}, true});
    if (drawCentre)
        steps.push_back({cell(1, 1), QVRect{l + cw, t + ch, r - cw, b - ch}, true});
    return steps;
}

std::vector<CellBlit> TileSteps(const CellBlit& step)
{
    std::vector<CellBlit> tiles;
    const int cw = step.src.Width();
    const int ch = step.src.Height();
    if (cw <= 0 || ch <= 0 || step.dst.IsEmpty())
        return tiles;
    for (int y = step.dst.top; y < step.dst.bottom; y += ch)
        for (int x = step.dst.left; x < step.dst.right; x += cw) {
            // The last column and row are cut in source and destination alike, so nothing is
            // stretched: an area 25 wide with cells of 10 gets tiles of 10, 10 and 5.
            const int w = std::min(cw, step.dst.right - x);
            const int h = std::min(ch, step.dst.bottom - y);
            tiles.push_back({MakeRect(step.src.left, step.src.top, w, h), MakeRect(x, y, w, h), false});
        }
    return tiles;
}

DlgRegionPlan PlanDlgRegion(int w, int h, int cw, int ch)
{
    DlgRegionPlan plan;
    // The right-hand pieces sit one pixel further right than the bottom
    // pieces sit down; the skins are drawn for that.
    plan.corners[0] = {MakeRect(0, 0, cw, ch), 0, 0};
    // The offset is the target position less the cell's own place in the shape. For w = 300 and cw
    // = 40 the cell at 80 moves by 181 to 261, so its right side is at 301.
    plan.corners[1] = {MakeRect(2 * cw, 0, cw, ch), w - cw + 1 - 2 * cw, 0};
    plan.corners[2] = {MakeRect(0, 2 * ch, cw, ch), 0, h - ch - 2 * ch};
    plan.corners[3] = {MakeRect(2 * cw, 2 * ch, cw, ch), w - cw + 1 - 2 * cw, h - ch - 2 * ch};
    plan.bars[0] = QVRect{8, 0, w - 16, h};
    plan.bars[1] = QVRect{0, 8, w, h - 16};
    return plan;
}

CopyDataAsk ReadCopyDataCode(std::uint64_t dwData)
{
    // Every bit above the low byte must match, the upper 32 included, so a code that was
    // sign-extended to 64 bits is NotOurs. 0xEBEBEB01 gives Show, 0xEBEBEB02 gives Other.
    if ((dwData & ~std::uint64_t{0xFF}) != 0xEBEBEB00u)
        return CopyDataAsk::NotOurs;
    switch (dwData & 0xFF) {
    case 0:
        return CopyDataAsk::Hide;
    case 1:
        return CopyDataAsk::Show;
    default:
        return CopyDataAsk::Other;
    }
}

} // namespace kel
