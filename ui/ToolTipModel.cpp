/*
 * Keeps tool records keyed by window and id, finds the one under a screen point, and computes the
 * tooltip's geometry and timer steps. HitTest finds the window first and then searches the records
 * in client coordinates. The size from ArrangeToolTipContent does not depend on its content
 * rectangle, so it can feed PlaceToolTipBox, whose rcContent then gives the drawing positions.
 * ToolTipMotion shares no state with the registry.
 */
#include "ui/ToolTipModel.h"

#include <algorithm>

namespace kel {

ToolWnd DeepestWindowAt(const ToolWindowTree& tree, QVPoint screen)
{
    ToolWnd wnd = tree.WindowFromPoint(screen);
    // A window tree has no cycles, but a bound keeps a broken one finite.
    for (int depth = 0; wnd != nullptr && depth < 256; ++depth) {
        ToolWnd child = tree.VisibleChildAt(wnd, screen);
        if (child == nullptr || child == wnd)
            break;
        wnd = child;
    }
    return wnd;
}

void ToolRegistry::SetTool(const TOOLOBJINFO& tool)
{
    for (TOOLOBJINFO& t : m_Tools) {
        if (t.hWnd == tool.hWnd && t.nId == tool.nId) {
            // Replacing in place keeps the record's position, which decides between overlapping
            // rectangles in HitTest.
            t = tool;
            return;
        }
    }
    m_Tools.push_back(tool);
}

namespace {

TOOLOBJINFO MakeTool(ToolWnd wnd, const char* text, bool hasText, void* bitmap, bool hasImage,
                     std::int32_t placement, ToolWnd notify)
{
    TOOLOBJINFO t;
    t.hWnd = wnd;
    t.hNotify = notify;
    t.nPlacement = placement;
    const std::int32_t kind = notify != nullptr ? 2 : 1;
    if (hasText) {
        t.nTextKind = kind;
        // A std::string must not be built from a null pointer; null text is stored as empty, with
        // its kind still set.
        t.strText = text != nullptr ? text : "";
    }
    if (hasImage) {
        t.nImageKind = kind;
        t.hBitmap = bitmap;
    }
    return t;
}

} // namespace

void ToolRegistry::AddWindowTool(ToolWnd wnd, const char* text, bool hasText, void* bitmap, bool hasImage,
                                 std::int32_t placement, ToolWnd notify)
{
    TOOLOBJINFO t = MakeTool(wnd, text, hasText, bitmap, hasImage, placement, notify);
    // One id for whole-window tools means that adding a second one for the same window replaces
    // the first.
    t.nId = -1;
    t.nAreaKind = 0;
    SetTool(t);
}

bool ToolRegistry::AddRectTool(ToolWnd wnd, std::int32_t id, const QVRect* rc, const char* text, bool hasText,
                               void* bitmap, bool hasImage, std::int32_t placement, ToolWnd notify)
{
    // This range also keeps out -1, which marks a whole-window tool.
    if (id < 0 || id > 0xFFFF)
        return false;
    TOOLOBJINFO t = MakeTool(wnd, text, hasText, bitmap, hasImage, placement, notify);
    t.nId = id;
    t.nAreaKind = 1;
    // A null rc leaves the default rectangle even on an update, because SetTool replaces the whole
    // record.
    if (rc != nullptr)
        t.rc = *rc;
    SetTool(t);
    return true;
}

void ToolRegistry::RemoveTool(const ToolWindowTree& tree, ToolWnd wnd, std::int32_t id, ToolWnd stopAt,
                              ToolWnd desktop)
{
    auto below = [&](ToolWnd w) {
        if (w == wnd)
            return true;
        ToolWnd p = tree.Parent(w);
        for (int depth = 0; p != nullptr && p != desktop && depth < 256; ++depth) {
            // Tested before stopAt, so removal still works when `wnd` is itself the window where
            // the walk stops.
            if (p == wnd)
                return true;
            if (p == stopAt)
                return false;
            p = tree.Parent(p);
        }
        return false;
    };
    m_Tools.erase(std::remove_if(m_Tools.begin(), m_Tools.end(),
                                 [&](const TOOLOBJINFO& t) {
                                     // With id -1 the rectangle tools go as well, not just the
                                     // whole-window ones.
                                     return id == -1 ? below(t.hWnd) : t.hWnd == wnd && t.nId == id;
                                 }),
                  m_Tools.end());
}

// The result points into m_Tools, so adding or removing tools can invalidate it. Tools of parent
// windows are not tried.
const TOOLOBJINFO* ToolRegistry::HitTest(const ToolWindowTree& tree, QVPoint screen)
{
    ToolWnd wnd = DeepestWindowAt(tree, screen);
    if (wnd == nullptr)
        return nullptr;
    const QVPoint pt = tree.ScreenToClient(wnd, screen);
    const TOOLOBJINFO* whole = nullptr;
    for (TOOLOBJINFO& t : m_Tools) {
        if (t.hWnd != wnd)
            continue;
        if (t.nId == -1) {
            // The search goes on, since a rectangle tool later in the list takes precedence.
            whole = &t;
            continue;
        }
        // The rectangle is asked for anew on each test, so a tool can move its area between calls.
        if (t.nAreaKind == 2)
            tree.AskRect(t);
        if ((t.nAreaKind == 1 || t.nAreaKind == 2) && t.rc.Contains(pt.x, pt.y))
            return &t;
    }
    return whole;
}

// The tip lands on `screen` in all four cases. Content of 100 x 30 at (300, 200) gives W 124 and H
// 50; the window goes to (188, 140) with its tip at (112, 60).
ToolTipBox PlaceToolTipBox(QVPoint screen, std::int32_t contentWidth, std::int32_t contentHeight)
{
    ToolTipBox b;
    const std::int32_t W = contentWidth + 24;
    const std::int32_t H = contentHeight + 20;
    b.nWidth = W;
    b.nHeight = H;
    b.bRoomLeft = !(screen.x < W);
    b.bRoomAbove = !(screen.y < H);
    std::int32_t pointerX = 12, baseFar = 24;
    if (b.bRoomLeft) {
        b.ptWindow.x = screen.x - W + 12;
        pointerX = W - 12;
        baseFar = W - 24;
    } else {
        b.ptWindow.x = screen.x - 12;
    }
    if (b.bRoomAbove) {
        b.ptWindow.y = screen.y - H - 10;
        b.rcBody = QVRect{0, 0, W, H};
        b.ptTip = {pointerX, H + 10};
        b.ptBase1 = {pointerX, H - 1};
        b.ptBase2 = {baseFar, H - 1};
        b.rcContent = QVRect{12, 10, W - 12, H + 10 - 20};
    } else {
        b.ptWindow.y = screen.y;
        // The body starts 10 lower to leave room for the pointer above it.
        b.rcBody = QVRect{0, 10, W, H + 10};
        b.ptTip = {pointerX, 0};
        b.ptBase1 = {pointerX, 10};
        b.ptBase2 = {baseFar, 10};
        b.rcContent = QVRect{12, 20, W - 12, H + 10 - 10};
    }
    return b;
}

ToolTipContent ArrangeToolTipContent(std::int32_t placement, QVPoint text, QVPoint bitmap, bool hasBitmap,
                                     const QVRect& content)
{
    ToolTipContent c;
    // A zero size lets the sums and maximums below reduce to the text alone.
    if (!hasBitmap)
        bitmap = QVPoint{};
    c.ptBitmap = {content.left, content.top};
    c.ptText = {content.left, content.top};
    switch (placement) {
    case 1:
    case 3:
        c.size = {text.x + bitmap.x, std::max(text.y, bitmap.y)};
        if (placement == 1)
            c.ptBitmap.x = content.right - bitmap.x;
        else
            c.ptText.x += bitmap.x;
        break;
    case 2:
    case 4:
        c.size = {std::max(text.x, bitmap.x), text.y + bitmap.y};
        if (placement == 2)
            c.ptBitmap.y = content.bottom - bitmap.y;
        else
            c.ptText.y += bitmap.y;
        break;
    default:
        // Here the bitmap's size replaces the text's instead of being combined with it.
        c.size = hasBitmap && bitmap.x >= 1 ? bitmap : text;
        break;
    }
    return c;
}

ToolTipMotion::Step ToolTipMotion::OnMouseMove(QVPoint cursor, bool overTool)
{
    Step s;
    // Windows can send mouse moves without any movement; they must not hide a tooltip or restart
    // its delay.
    if (cursor.x == m_ptLast.x && cursor.y == m_ptLast.y)
        return s;
    s.bHide = true;
    if (overTool) {
        // ShouldShow compares the cursor with this point when timer 1 fires, so the tooltip waits
        // for the pointer to rest.
        m_ptLast = cursor;
        s.bRestartShow = true;
    }
    return s;
}

} // namespace kel
