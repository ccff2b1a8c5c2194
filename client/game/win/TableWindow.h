// The table in a window: the table play, its view, renderer and window link
// together, with the game-flow handlers installed into the frame's
// dispatcher and the window's paint and mouse messages taken in. The main
// frame holds one and forwards to it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "GdiTileRenderer.h"
#include "TableLink.h"
#include "TablePlay.h"
#include "TableView.h"

class CGameDispatcher;

class CTableWindow {
public:
    CTableWindow(HWND wnd, TableLinkHooks hooks);
    ~CTableWindow();
    CTableWindow(const CTableWindow&) = delete;
    CTableWindow& operator=(const CTableWindow&) = delete;

    void SetStart(std::int32_t seat, bool spectator) { m_Link.SetStart(seat, spectator); }
    void SetDataFolder(const std::string& folder) { m_Link.SetDataFolder(folder); }
    // Creates the view's canvas and starts its tick thread; false on failure.
    bool Create(int width, int height);
    void Destroy();

    // Registers the handlers of the game-flow messages (replacing any there).
    void InstallHandlers(CGameDispatcher& dispatcher);
    // Runs one handler with the timeline held: the UI thread always takes
    // the timeline before the game object's and players' locks.
    void Run(void (CTablePlay::*handler)(const QVMsgFrame*), const QVMsgFrame* msg);

    void Paint(HDC dc) { m_View.Paint(dc); }
    // Mouse messages of the table; true when the table used the message.
    bool OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // A task posted with CTableLink::kRunPostedMsg.
    void RunPosted(LPARAM lParam);

    CTablePlay& Play() { return m_Play; }
    CTableLink& Link() { return m_Link; }
    CTableView& View() { return m_View; }
    CMahjongClientObj* GameObject() { return m_Play.GameObject(); }

private:
    // The play needs the link before the link exists: this forwards.
    struct LateFrame;

    CGdiTileRenderer m_Renderer;
    std::unique_ptr<LateFrame> m_pLate;
    CTablePlay m_Play;
    CTableView m_View;
    CTableLink m_Link;
};
