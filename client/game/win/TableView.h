// The table's drawing surface: an animation canvas whose layers are the
// table (background and seat plates), the game object's tiles with the
// claim groups, and the running animations drawn by their listeners.
#pragma once

#include <windows.h>

#include <functional>

#include "AnimCanvas.h"
#include "AnimTimeline.h"

class CTablePlay;
class ITileRenderer;

class CTableView : public CAnimCanvas {
public:
    CTableView(CTablePlay& play, ITileRenderer& renderer);
    ~CTableView() override;

    // Creates the canvas for the owner window and starts its tick thread on
    // the view's own timeline; 0 when the canvas cannot be made.
    int CreateView(HWND owner, int width, int height);
    void DestroyView();
    CAnimTimeline& Timeline() { return m_Timeline; }
    // Paints the last presented frame into a window DC.
    void Paint(HDC dc);
    // Extra drawing over the tiles (the frame's buttons, notices).
    void SetOverlay(std::function<void(HDC)> overlay) { m_Overlay = std::move(overlay); }

    void DrawBackground(HDC dc, const RECT* view, const RECT* clip) override;
    void DrawMiddle(HDC dc, const RECT* view, const RECT* clip) override;
    void DrawEntry(HDC dc, const RECT* view, AnimEntry* entry) override;

private:
    void DrawPlates(HDC dc);
    void DrawGroups(HDC dc);

    CTablePlay& m_Play;
    ITileRenderer& m_Renderer;
    CAnimTimeline m_Timeline;
    std::function<void(HDC)> m_Overlay;
    HFONT m_hFont = nullptr;
};
