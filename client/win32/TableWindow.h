// The table in a window: the table play, its view, renderer and window link
// together, with the game-flow handlers installed into the frame's
// dispatcher and the window's paint and mouse messages taken in. The main
// frame holds one and forwards to it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "table/win32/GdiTileRenderer.h"
#include "table/win32/TableLink.h"
#include "table/TablePlay.h"
#include "table/win32/TableView.h"

class CGameDispatcher;
class CThemeResource;
class CThemeTileRenderer;

class CTableWindow {
public:
    // frame, reading: the frame's part of the table's host and the holds on
    // the socket's reading, or null for a table in a bare window. theme:
    // the application's loaded theme store, or null for the table to load
    // one of its own when it is created.
    CTableWindow(HWND wnd, ITableFrame* frame, ITableReading* reading, CThemeResource* theme = nullptr);
    ~CTableWindow();
    CTableWindow(const CTableWindow&) = delete;
    CTableWindow& operator=(const CTableWindow&) = delete;

    void SetStart(std::int32_t seat, bool spectator) { m_Link.SetStart(seat, spectator); }
    void SetNoPlayRole(bool noPlay) { m_Link.SetNoPlayRole(noPlay); }
    void SetDataFolder(const std::string& folder) { m_Link.SetDataFolder(folder); }
    // Takes the theme's layout and tile art (loading a theme store first when
    // none was given), then creates the view's canvas and starts its tick
    // thread; false when the canvas cannot be made. Without a theme the
    // table is drawn with the built-in layout and plain tiles.
    bool Create(int width, int height);
    // Whether the table draws from a theme.
    bool IsThemed() const { return m_pThemeRenderer != nullptr; }
    const TableLayout& Layout() const { return m_Layout; }
    // The theme store the table draws from; null without a theme.
    CThemeResource* Theme() const { return IsThemed() ? m_pTheme : nullptr; }
    void Destroy();

    // Registers the handlers of the game-flow messages (replacing any there).
    void InstallHandlers(CGameDispatcher& dispatcher);
    // Runs f() with the timeline held and returns what it returns: the one
    // way into the table's play, its game object and the timeline's
    // entries. The UI thread always takes the timeline before the game
    // object's and players' locks.
    template <class F>
    decltype(auto) WithTimeline(F&& f)
    {
        return m_View.WithTimeline(std::forward<F>(f));
    }
    // Runs one handler with the timeline held.
    void Run(void (CTablePlay::*handler)(const QVMsgFrame*), const QVMsgFrame* msg);

    void Paint(HDC dc) { m_View.Paint(dc); }
    // Mouse messages of the table; true when the table used the message.
    bool OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // A task posted with WM_KEL_TABLETASK.
    void RunPosted(LPARAM lParam);

    CTablePlay& Play() { return m_Play; }
    CTableLink& Link() { return m_Link; }
    CTableView& View() { return m_View; }
    CMahjongClientObj* GameObject() { return m_Play.GameObject(); }

private:
    // Draws through the theme renderer once there is one, else the GDI one.
    struct SwitchRenderer;

    bool UseTheme(int width, int height);
    bool OnMouseLocked(UINT msg, int x, int y);

    CThemeResource* m_pTheme;
    std::unique_ptr<CThemeResource> m_pOwnTheme;
    TableLayout m_Layout;
    CGdiTileRenderer m_GdiRenderer;
    std::unique_ptr<CThemeTileRenderer> m_pThemeRenderer;
    std::unique_ptr<SwitchRenderer> m_pRenderer;
    // The view draws the play, the link serves the play as its host: the
    // play comes last and goes first.
    CTableView m_View;
    CTableLink m_Link;
    CTablePlay m_Play;
};
