// The table's drawing surface: an animation canvas whose layers are the
// table (background and seat plates), the game object's tiles with the
// claim groups, and the running animations drawn by their listeners.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "AnimCanvas.h"
#include "AnimListener.h"
#include "AnimTimeline.h"

class CTablePlay;
class CThemeResource;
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
    // The theme store the table's background comes from; null draws the
    // plain table.
    void SetTheme(CThemeResource* theme) { m_pTheme = theme; }
    // A seat's effect (group 61): six steps of 500 ms at the seat's plate.
    void ShowSeatEffect(std::int32_t seat, std::uint32_t effectId);

    void DrawBackground(HDC dc, const RECT* view, const RECT* clip) override;
    void DrawMiddle(HDC dc, const RECT* view, const RECT* clip) override;
    void DrawEntry(HDC dc, const RECT* view, AnimEntry* entry) override;

private:
    struct SeatEffect : CAnimListener {
        CTableView* view = nullptr;
        std::int32_t seat = 0;
        std::uint32_t id = 0;
        int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
        void OnAnimDraw(HDC dc, AnimEntry* entry) override;
    };

    void DrawPlates(HDC dc);
    bool DrawThemeBackground(HDC dc, const RECT* view);
    void DrawRoundWind(HDC dc, std::uint32_t round);
    void DrawGroups(HDC dc);

    CTablePlay& m_Play;
    ITileRenderer& m_Renderer;
    CAnimTimeline m_Timeline;
    std::function<void(HDC)> m_Overlay;
    CThemeResource* m_pTheme = nullptr;
    SeatEffect m_Effects[4];
    HFONT m_hFont = nullptr;
};
