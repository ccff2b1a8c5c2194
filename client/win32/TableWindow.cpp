/*
 * Joins the table's play, view, renderer and window link into one object. Messages from the
 * dispatcher, mouse input and posted tasks all enter through WithTimeline, so they reach the play
 * one at a time with the timeline held. Drawing goes through a renderer whose target can change,
 * which lets the view and link be built before it is known whether a theme will load. Create picks
 * theme or plain drawing and then makes the canvas; Destroy releases the game object before the
 * view.
 */
#include "client/win32/TableWindow.h"

#include <windowsx.h>

#include <new>

#include "client/GameDispatch.h"
#include "table/GameMessageList.h"
#include "platform/log/LogFile.h"
#include "graphics/win32/ThemeResource.h"
#include "table/ThemeTableLayout.h"
#include "table/win32/ThemeTileRenderer.h"

// Gives the view and the link one renderer object that stays the same for their whole life, while
// the drawing behind it can change. Each call goes straight to target without a null check, so
// target must be set before anything draws, and whatever it points to must outlive the drawing.
struct CTableWindow::SwitchRenderer : ITileRenderer {
    ITileRenderer* target = nullptr;

    void DrawTile(HDC dc, const CTileSprite& tile) override { target->DrawTile(dc, tile); }
    void DrawTileBlended(HDC dc, const CTileSprite& tile, std::uint8_t alpha) override
    {
        target->DrawTileBlended(dc, tile, alpha);
    }
    void DrawCurrentBacking(HDC dc, const kel::QVRect& box, std::uint8_t alpha) override
    {
        target->DrawCurrentBacking(dc, box, alpha);
    }
    void DrawSeatMarks(HDC dc, std::int32_t o, std::int32_t cell, std::int32_t win) override
    {
        target->DrawSeatMarks(dc, o, cell, win);
    }
    void DrawDie(HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell) override
    {
        target->DrawDie(dc, x, y, cell);
    }
    std::int32_t ClaimEffectFrames(std::int32_t kind) override { return target->ClaimEffectFrames(kind); }
    void DrawClaimEffect(HDC dc, std::int32_t kind, std::int32_t frame, std::int32_t x, std::int32_t y) override
    {
        target->DrawClaimEffect(dc, kind, frame, x, y);
    }
    void DrawWinShow(HDC dc, std::int32_t orientation, std::int32_t frame) override
    {
        target->DrawWinShow(dc, orientation, frame);
    }
};

// Members are built in the order the class declares them, not the order written here. The layout
// and renderer must stay declared ahead of the view and link that take them, and the link ahead of
// the play.
CTableWindow::CTableWindow(HWND wnd, ITableFrame* frame, ITableReading* reading, CThemeResource* theme)
    : m_pTheme(theme), m_Layout(DefaultTableLayout()), m_pRenderer(new SwitchRenderer),
      m_View(m_Layout, *m_pRenderer), m_Link(wnd, m_View, *m_pRenderer, frame, reading), m_Play(m_Link)
{
    m_pRenderer->target = &m_GdiRenderer;
    m_View.SetPlay(&m_Play);
    m_Link.SetLayout(&m_Layout);
    m_View.SetOverlay([this](HDC dc) { m_Link.DrawButtons(dc); });
}

CTableWindow::~CTableWindow()
{
    Destroy();
}

bool CTableWindow::UseTheme(int width, int height)
{
    // A theme store handed to the constructor is used as it is. One loaded here is recorded in
    // m_pTheme only after Init succeeds, so after a failed load a later Create tries again.
    if (!m_pTheme) {
        m_pOwnTheme.reset(new (std::nothrow) CThemeResource);
        if (!m_pOwnTheme)
            return false;
        if (!m_pOwnTheme->Init(&m_View, width, height)) {
            CLogFile::Log(nullptr, "【CTableWindow::Create】Theme initial failed!");
            m_pOwnTheme.reset();
            return false;
        }
        m_pTheme = m_pOwnTheme.get();
    }
    // The layout is filled in before the tile renderer is made from it, and is assigned in place,
    // so the pointer the link was given stays good.
    m_Layout = TableLayoutFromThemeStore(*m_pTheme);
    m_pThemeRenderer.reset(new (std::nothrow) CThemeTileRenderer(*m_pTheme, m_Layout));
    if (!m_pThemeRenderer)
        return false;
    // Switched only once the theme renderer exists; until then the GDI renderer remains the
    // target.
    m_pRenderer->target = m_pThemeRenderer.get();
    m_View.SetTheme(m_pTheme);
    return true;
}

// UseTheme can fail after it has already taken the theme's layout, which is why the built-in
// layout is put back on failure. The result depends on the canvas alone.
bool CTableWindow::Create(int width, int height)
{
    // Without a theme the table still plays, drawn plainly.
    if (!UseTheme(width, height))
        m_Layout = DefaultTableLayout();
    return m_View.CreateView(m_Link.Window(), width, height) != 0;
}

void CTableWindow::Destroy()
{
    WithTimeline([this] { m_Play.ReleaseGameObject(); });
    m_View.DestroyView();
}

void CTableWindow::Run(void (CTablePlay::*handler)(const QVMsgFrame*), const QVMsgFrame* msg)
{
    WithTimeline([&] { (m_Play.*handler)(msg); });
}

// The message list is expanded through the two macros into a static table, built once and shared
// by all instances. Each registered handler captures this, so the dispatcher must not call it
// after the table window is gone.
void CTableWindow::InstallHandlers(CGameDispatcher& dispatcher)
{
    struct Entry {
        std::uint32_t id;
        void (CTablePlay::*handler)(const QVMsgFrame*);
    };
    // The table's messages of the game's list.
#define KEL_TABLE_BINDING(name, id, handler) {id, &CTablePlay::handler},
#define KEL_TABLE_ENTRY(name, id, route, handler) KEL_GAME_ROUTE(Table, route, KEL_TABLE_BINDING, name, id, handler)
    static const Entry kEntries[] = {KEL_GAME_MESSAGES(KEL_TABLE_ENTRY)};
#undef KEL_TABLE_ENTRY
#undef KEL_TABLE_BINDING
    for (const Entry& e : kEntries) {
        auto handler = e.handler;
        dispatcher.SetHandler(e.id, [this, handler](QVMsgFrame* f) { Run(handler, f); });
    }
}

bool CTableWindow::OnMouse(UINT msg, WPARAM, LPARAM lParam)
{
    // These macros keep the sign, which matters when a captured mouse is left of or above the
    // window: a low word of 0xFFFB gives -5, where LOWORD would give 65531.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    // One hold covers both the button test and the command that follows, so the timeline cannot
    // advance between them.
    return WithTimeline([&] { return OnMouseLocked(msg, x, y); });
}

bool CTableWindow::OnMouseLocked(UINT msg, int x, int y)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        m_Play.OnMouseEvent(kMouseMove, 0, x, y);
        return true;
    case WM_LBUTTONDOWN:
        // Buttons lie over the table, so they are tried first. A press on button 2 becomes
        // WinCommand and never reaches the tiles; a result other than 1, 2 or 10 is treated as a
        // press on the table.
        switch (m_Link.ButtonAt(x, y)) {
        case 1:
            m_Play.PassCommand();
            return true;
        case 2:
            m_Play.WinCommand();
            return true;
        case 10:
            m_Play.ListenCommand();
            return true;
        default:
            m_Play.OnMouseEvent(kMouseLeftDown, 0, x, y);
            return true;
        }
    case WM_LBUTTONUP:
        m_Play.OnMouseEvent(kMouseLeftUp, 0, x, y);
        return true;
    case WM_LBUTTONDBLCLK:
        m_Play.OnMouseEvent(kMouseLeftDouble, 0, x, y);
        return true;
    case WM_RBUTTONDOWN:
        m_Play.OnRightButtonDown(x, y);
        return true;
    case WM_RBUTTONUP:
        m_Play.OnMouseEvent(kMouseRightUp, 0, x, y);
        return true;
    default:
        return false;
    }
}

void CTableWindow::RunPosted(LPARAM lParam)
{
    WithTimeline([lParam] { CTableLink::RunPosted(lParam); });
}
