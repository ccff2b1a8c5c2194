/*
 * Computes the caption's rectangles from the style bits, image sizes and skin offsets. Compute
 * places the icon from the left and the buttons from the right, and gives the title what remains.
 * HitTest reads those rectangles, and ODCaptionNeededWidth adds up the same parts under the same
 * conditions, so a change to one must be made in the other.
 */
#include "odctrls/dialog/ODCaptionLayout.h"

#include <algorithm>

namespace {

bool Loaded(const ODSize& s) { return s.cx > 0 && s.cy > 0; }

struct Drawn
{
    ODSize size;
    bool bRestores = false;
};

// The image a button draws: the restore image in the zoomed or iconic
// state when it has frames.
Drawn ButtonImage(const ODSize& own, const ODSize& restore, bool useRestore)
{
    if (useRestore && Loaded(restore)) return {restore, true};
    return {own, false};
}

Drawn MaximizeImage(const ODCaptionInput& in) { return ButtonImage(in.maximize, in.restore, in.bZoomed); }
Drawn MinimizeImage(const ODCaptionInput& in) { return ButtonImage(in.minimize, in.restore, in.bIconic); }

bool Has(const ODCaptionInput& in, std::uint32_t bit) { return (in.nStyle & bit) == bit; }

} // namespace

std::int32_t ODCaptionImageTop(const kel::QVRect& caption, std::int32_t y, std::int32_t height)
{
    // A 15-pixel image in a 25-pixel caption starts (25 - 15) / 2 = 5 below the top.
    if (y == kODCaptionCentreY) return caption.top + (caption.Height() - height) / 2;
    // With y = -20 the image starts 20 above the bottom, whatever its height.
    if (y < 0) return caption.bottom + y;
    return caption.top + y;
}

ODCaptionLayout ODCaptionLayout::Compute(const kel::QVRect& caption, const ODCaptionInput& in)
{
    ODCaptionLayout out;
    auto place = [&](std::int32_t left, const ODCaptionPos& pos, const ODSize& size) {
        return kel::MakeRect(left, ODCaptionImageTop(caption, pos.y, size.cy), size.cx, size.cy);
    };
    std::int32_t textLeft = caption.left + in.textPos.x;
    // Each placed button moves this edge left, and a skipped one leaves no gap. With the edge at
    // 300, a 20-wide close button at offset 4 starts at 276, and a 20-wide maximise button at
    // offset 2 then starts at 254.
    std::int32_t rightEdge = caption.right; // left edge of the leftmost drawn button
    if (Has(in, kODStyleSysMenu)) {
        if (Loaded(in.sysMenu)) {
            out.sysMenu = place(caption.left + in.sysMenuPos.x, in.sysMenuPos, in.sysMenu);
            textLeft = out.sysMenu.right + in.textPos.x;
        }
        if (Loaded(in.close)) {
            out.close = place(rightEdge - in.closePos.x - in.close.cx, in.closePos, in.close);
            rightEdge = out.close.left;
        }
        const Drawn max = MaximizeImage(in);
        if (Has(in, kODStyleMaximizeBox) && Loaded(max.size)) {
            out.maximize = place(rightEdge - in.maximizePos.x - max.size.cx, in.maximizePos, max.size);
            out.bMaximizeRestores = max.bRestores;
            rightEdge = out.maximize.left;
        }
        const Drawn min = MinimizeImage(in);
        if (Has(in, kODStyleMinimizeBox) && Loaded(min.size)) {
            out.minimize = place(rightEdge - in.minimizePos.x - min.size.cx, in.minimizePos, min.size);
            out.bMinimizeRestores = min.bRestores;
            rightEdge = out.minimize.left;
        }
    }
    // When the buttons reach past the text start, the title gets zero width instead of a negative
    // one.
    out.title = kel::QVRect{textLeft, caption.top, std::max(textLeft, rightEdge), caption.bottom};
    return out;
}

ODCaptionPart ODCaptionLayout::HitTest(std::int32_t x, std::int32_t y) const
{
    // Where parts overlap in a narrow caption, the earlier test wins.
    if (sysMenu.Contains(x, y)) return ODCaptionSysMenu;
    if (close.Contains(x, y)) return ODCaptionClose;
    if (maximize.Contains(x, y)) return ODCaptionMaximize;
    if (minimize.Contains(x, y)) return ODCaptionMinimize;
    return ODCaptionNone;
}

// Offsets of 6, 14 and 4 with 100 of text, a 16-wide icon and a 20-wide close button give 160.
std::int32_t ODCaptionNeededWidth(const ODCaptionInput& in, std::int32_t textWidth)
{
    std::int32_t width = in.textPos.x + textWidth;
    if (!Has(in, kODStyleSysMenu)) return width;
    if (Loaded(in.sysMenu)) width += in.sysMenuPos.x + in.sysMenu.cx;
    if (Loaded(in.close)) width += in.closePos.x + in.close.cx;
    const Drawn max = MaximizeImage(in);
    if (Has(in, kODStyleMaximizeBox) && Loaded(max.size)) width += in.maximizePos.x + max.size.cx;
    const Drawn min = MinimizeImage(in);
    if (Has(in, kODStyleMinimizeBox) && Loaded(min.size)) width += in.minimizePos.x + min.size.cx;
    return width;
}
