// The portable half of the application's tooltip: the tool records and
// their registry, the hit test over an abstract window tree, the box and
// pointer geometry, and the show/hide timing. Windows are opaque handles
// here; ui/win32/ToolTipObj.cpp binds them to HWNDs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/ThemeIni.h"
#include "base/QVRect.h"

namespace kel {
using ToolWnd = void*; // an HWND on Windows
} // namespace kel

// One registered tool. A notify window may rewrite the record in place
// when asked for its rectangle (WM_USER+33) or its content (WM_USER+34).
struct TOOLOBJINFO {
    kel::ToolWnd hWnd = nullptr;
    kel::ToolWnd hNotify = nullptr;
    std::int32_t nId = -1;       // -1 the whole window, else 0..0xFFFF
    std::int32_t nAreaKind = 0;  // 0 whole window, 1 fixed rect, 2 asked
    kel::QVRect rc;              // client coordinates of hWnd
    std::int32_t nPlacement = 0; // bitmap against text, 0..4
    std::int32_t nTextKind = 0;  // 0 none, 1 stored, 2 asked
    std::string strText;
    std::int32_t nImageKind = 0; // 0 none, 1 stored, 2 asked
    void* hBitmap = nullptr;     // an HBITMAP the tooltip does not own
};

namespace kel {

constexpr std::int32_t kToolTipShowDelay = 500;
constexpr std::int32_t kToolTipHideDelay = 6000;

// What the hit test needs of the window system.
class ToolWindowTree {
public:
    virtual ~ToolWindowTree() = default;
    virtual ToolWnd WindowFromPoint(QVPoint screen) const = 0;
    // The visible child of `wnd` under the screen point, `wnd` itself, or null.
    virtual ToolWnd VisibleChildAt(ToolWnd wnd, QVPoint screen) const = 0;
    virtual QVPoint ScreenToClient(ToolWnd wnd, QVPoint screen) const = 0;
    virtual ToolWnd Parent(ToolWnd wnd) const = 0;
    // Lets the notify window of an area-kind-2 tool set its rectangle.
    virtual void AskRect(TOOLOBJINFO& tool) const { (void)tool; }
};

// The deepest visible window under a screen point, or null.
ToolWnd DeepestWindowAt(const ToolWindowTree& tree, QVPoint screen);

class ToolRegistry {
public:
    // Updates the first record of the same window and id in every field,
    // or appends it.
    void SetTool(const TOOLOBJINFO& tool);
    // A whole-window tool; text kind and image kind are 2 with a notify
    // window, else 1 where given (0 where not).
    void AddWindowTool(ToolWnd wnd, const char* text, bool hasText, void* bitmap, bool hasImage,
                       std::int32_t placement, ToolWnd notify);
    // A rectangle tool; an id outside 0..0xFFFF is ignored (false).
    bool AddRectTool(ToolWnd wnd, std::int32_t id, const QVRect* rc, const char* text, bool hasText, void* bitmap,
                     bool hasImage, std::int32_t placement, ToolWnd notify);
    // id -1: every tool of `wnd` and of the windows below it (the parent
    // walk stops at `stopAt` and `desktop`); other ids: that one tool.
    void RemoveTool(const ToolWindowTree& tree, ToolWnd wnd, std::int32_t id, ToolWnd stopAt, ToolWnd desktop);

    // The tool under the screen point: the first rectangle tool of the
    // deepest visible window that contains the point, else that window's
    // last whole-window tool; null when none.
    const TOOLOBJINFO* HitTest(const ToolWindowTree& tree, QVPoint screen);

    const std::vector<TOOLOBJINFO>& Tools() const { return m_Tools; }

private:
    std::vector<TOOLOBJINFO> m_Tools;
};

// The box of a tooltip for its content size, shown at a screen point.
struct ToolTipBox {
    std::int32_t nWidth = 0;  // W = content width + 24
    std::int32_t nHeight = 0; // H = content height + 20; the window is H + 10 high
    bool bRoomLeft = false;
    bool bRoomAbove = false;
    QVPoint ptWindow;         // screen
    QVRect rcBody;            // window coordinates
    QVPoint ptTip, ptBase1, ptBase2;
    QVRect rcContent;         // where bitmap and text go
};
ToolTipBox PlaceToolTipBox(QVPoint screen, std::int32_t contentWidth, std::int32_t contentHeight);

// The content size of text and bitmap combined by placement, and where
// each is drawn inside the content rectangle.
struct ToolTipContent {
    QVPoint size;
    QVPoint ptBitmap;
    QVPoint ptText;
};
ToolTipContent ArrangeToolTipContent(std::int32_t placement, QVPoint text, QVPoint bitmap, bool hasBitmap,
                                     const QVRect& content);

// The show/hide timing. Timer 1 shows, timer 2 hides.
class ToolTipMotion {
public:
    struct Step {
        bool bHide = false;
        bool bRestartShow = false; // kill both timers, start timer 1
    };
    // A mouse move at `cursor` over a tool (`overTool`) or none.
    Step OnMouseMove(QVPoint cursor, bool overTool);
    // Timer 1: show only when the cursor has not moved since.
    bool ShouldShow(QVPoint cursor) const { return cursor.x == m_ptLast.x && cursor.y == m_ptLast.y; }
    QVPoint Last() const { return m_ptLast; }

private:
    QVPoint m_ptLast;
};

} // namespace kel
