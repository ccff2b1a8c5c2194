// The table's drawing surface: an animation canvas whose layers are the
// table (background and seat plates), the game object's tiles with the
// claim groups, and the running animations drawn by their listeners.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "graphics/win32/AnimCanvas.h"
#include "table/win32/ShowGroup.h"
#include "graphics/AnimListener.h"
#include "graphics/AnimTimeline.h"
#include "base/QVRect.h"
#include "base/win32/GdiHandles.h"

class CMahjongClientObj;
class CMahjongClientPlayer;
class CTileSprite;
class CTablePlay;
class CThemeResource;
class ITileRenderer;
struct TableLayout;

class CTableView : public CAnimCanvas {
public:
    // The layout is the one the table is drawn with; it may change in place.
    CTableView(const TableLayout& layout, ITileRenderer& renderer);
    ~CTableView() override;

    // The play whose game object and claim groups are drawn; set before
    // the view is created.
    void SetPlay(CTablePlay* play) { m_pPlay = play; }

    // Creates the canvas for the owner window and starts its tick thread on
    // the view's own timeline; 0 when the canvas cannot be made.
    int CreateView(HWND owner, int width, int height);
    void DestroyView();
    CAnimTimeline& Timeline() { return m_Timeline; }
    // Runs f() with the timeline held and returns what it returns.
    template <class F>
    decltype(auto) WithTimeline(F&& f)
    {
        std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
        return std::forward<F>(f)();
    }
    // Paints the last presented frame into a window DC.
    void Paint(HDC dc);
    // Extra drawing over the tiles (the frame's buttons, notices).
    void SetOverlay(std::function<void(HDC)> overlay) { m_Overlay = std::move(overlay); }
    // The theme store the table's background comes from; null draws the
    // plain table.
    void SetTheme(CThemeResource* theme) { m_pTheme = theme; }
    // The table panel's and status line's texts: the resource strings by
    // id (none drawn until set) and the user's two names of the status line.
    void SetStringSource(std::function<std::string(std::uint32_t id)> source) { m_StringSource = std::move(source); }
    // The "Language" setting: it picks the face of the seats' multiples.
    void SetLanguage(std::int32_t language) { m_nLanguage = language; }
    void SetStatusNames(std::string userName, std::string nickName);
    // Draws a seat's figure into a box of a DC; false when the seat has
    // none. Called while the table is drawn, on any thread.
    using AvatarPainter = std::function<bool(std::int32_t seat, HDC dc, const RECT& box)>;
    void SetAvatarPainter(AvatarPainter painter) { m_AvatarPainter = std::move(painter); }
    // A seat's effect (group 61): six steps of 500 ms of the spoken
    // phrase's tip, with its text, at the theme's place for the seat.
    void ShowSeatEffect(std::int32_t seat, std::uint32_t effectId, const std::string& text);
    // The turn countdown at a seat's view; it stops the waiting sign. The
    // own seat's (orientation 3) calls `warning` on each of its last four
    // frames and `timeout` when it runs out, both on the tick thread (the
    // caller posts what must run on the UI thread).
    void StartTurnCountdown(std::int32_t orientation, std::int32_t seconds, std::function<void()> timeout,
                            std::function<void()> warning = {});
    // The spectator's waiting sign; it stops the countdown.
    void StartWaitSign();
    // Stops the countdown; the waiting sign follows unless it runs.
    void StopTurnCountdown();
    void StopWaitSign();
    // Takes the countdown and the waiting sign off the table without the
    // countdown's end: no time-out, no waiting sign after it.
    void RemoveTurnMarks();
    // A seat view's claim word (1 chi, 2 peng, 3 kong, 4 listen).
    void ShowClaimWord(std::int32_t orientation, std::int32_t kind, std::uint32_t ms);
    // A seat view's listen word (group 54), timed by the layout's call
    // timing; it takes the place of the seat's claim word.
    void ShowListenWord(std::int32_t orientation);

    void DrawBackground(HDC dc, const RECT* view, const RECT* clip) override;
    void DrawMiddle(HDC dc, const RECT* view, const RECT* clip) override;
    void DrawEntry(HDC dc, const RECT* view, AnimEntry* entry) override;

private:
    // One of the view's own timeline entries: a seat effect (group 61),
    // the turn countdown (51), the waiting sign (52), a claim word (42) or
    // the listen word (54).
    struct ViewMark : CAnimListener {
        CTableView* view = nullptr;
        std::uint32_t group = 0;
        std::int32_t place = 0;  // seat (61) or orientation (51, 42, 54)
        std::uint32_t id = 0;
        int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
        void OnAnimDraw(HDC dc, AnimEntry* entry) override;
    };

    // Starts a mark's entry, replacing the one it runs; the timeline is held.
    void StartMark(ViewMark& mark, std::uint32_t interval, std::uint32_t frames, std::uint32_t endMode,
                   std::uint32_t user);
    void StopMark(ViewMark& mark);
    // Any thread: the marks change, the table is drawn again.
    void Redraw();
    void DrawCountdown(HDC dc, const ViewMark& mark, const AnimEntry& entry);
    // The centre timer's orb and its arrow towards `place` lit, cut from the
    // theme's prebuilt centre image of that arrow at their offsets from the
    // logo; false (nothing drawn) for a theme without a centre logo.
    bool DrawCentrePieces(HDC dc, int place);
    void DrawWaitSign(HDC dc, const AnimEntry& entry);
    void DrawClaimWord(HDC dc, const ViewMark& mark, const AnimEntry& entry);
    void DrawSeatEffect(HDC dc, const ViewMark& mark, const AnimEntry& entry);
    bool DrawStripCell(HDC dc, const char* name, int cells, int cell, int x, int y, COLORREF key);

    void DrawPlates(HDC dc);
    // The plate's picture with the seat's figure, at the seat's panel alpha,
    // and the name lines under it.
    void DrawNamePlate(HDC dc, const CMahjongClientPlayer& p, const kel::QVRect& plate);
    // The ready mark of a seat whose hand is over, at the bottom of its plate.
    void DrawReadyMark(HDC dc, const kel::QVRect& plate);
    void DrawPlateLine(HDC dc, const char* text, RECT band);
    // The table panel (the table's rules) and the status line.
    void DrawTableInfo(HDC dc);
    // The waits of the hovered discard while the listen selection runs.
    void DrawListenHint(HDC dc);
    std::string ResString(std::uint32_t id) const;
    bool DrawThemeBackground(HDC dc, const RECT* view);
    // The DC a theme picture is selected into while it is drawn: made once
    // and kept, so that a frame makes no DCs of its own.
    HDC SourceDC(HDC like);
    void DrawRoundWind(HDC dc, const CMahjongClientObj& obj);
    void DrawDialWinds(HDC dc, CMahjongClientObj& obj);
    void DrawGroups(HDC dc);

    const TableLayout& m_Layout;
    CTablePlay* m_pPlay = nullptr;
    ITileRenderer& m_Renderer;
    CAnimTimeline m_Timeline;
    std::function<void(HDC)> m_Overlay;
    std::function<std::string(std::uint32_t)> m_StringSource;
    std::int32_t m_nLanguage = 0;
    AvatarPainter m_AvatarPainter;
    std::string m_szStatusUser;
    std::string m_szStatusNick;
    CThemeResource* m_pTheme = nullptr;
    static constexpr int kShownGroups = 5;
    std::unique_ptr<CShowGroup> m_pGroups[kShownGroups];
    ShowGroupDCs m_GroupDCs;
    std::unique_ptr<CTileSprite> m_pHintTile;  // drawn once per wait of the hint
    ViewMark m_Effects[4];
    std::string m_EffectTexts[4];  // the phrase each seat's effect shows
    ViewMark m_Words[4];
    ViewMark m_Countdown;
    ViewMark m_Wait;
    std::function<void()> m_TurnTimeout;
    std::function<void()> m_TurnWarning;
    kel::BitmapDC m_Work;  // where a plate or the hint panel is put together before it is blended in
    kel::FontHandle m_hFont;
    kel::FontHandle m_hNarrowFont;  // the same height, condensed
    kel::FontHandle m_hDialFont;    // the seats' winds on the centre dial
};
