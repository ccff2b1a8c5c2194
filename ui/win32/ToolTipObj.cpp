/*
 * Drives one popup window from relayed mouse messages and two timers. RelayEvent passes cursor
 * moves to m_Motion and arms the show timer; when that fires, OnMessage looks up the tool under
 * the cursor and Show copies it to m_Current, measures it, shapes the window and arms the hide
 * timer. Paint later draws from m_Current and m_Box, so both must be set before the window
 * appears. Create has to succeed first: without m_hWnd, RelayEvent and Show return at once.
 */
#include "ui/win32/ToolTipObj.h"

#include "base/WindowMessages.h"
#include "base/win32/GdiHandles.h"
#include "graphics/win32/WindowRegion.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr char kClassName[] = "ToolTipObjWnd";

HWND AsHwnd(kel::ToolWnd w)
{
    return static_cast<HWND>(w);
}

// The live window tree for the hit test.
class Win32ToolTree : public kel::ToolWindowTree {
public:
    kel::ToolWnd WindowFromPoint(kel::QVPoint p) const override { return ::WindowFromPoint(POINT{p.x, p.y}); }
    kel::ToolWnd VisibleChildAt(kel::ToolWnd wnd, kel::QVPoint p) const override
    {
        POINT pt{p.x, p.y};
        ::ScreenToClient(AsHwnd(wnd), &pt);
        HWND child = ::ChildWindowFromPointEx(AsHwnd(wnd), pt, CWP_SKIPINVISIBLE);
        // ChildWindowFromPointEx answers wnd itself when the point lies in it but on no child, and
        // null when the point is outside. IsWindowVisible also fails for a window with a hidden
        // ancestor.
        return child != nullptr && ::IsWindowVisible(child) ? child : nullptr;
    }
    kel::QVPoint ScreenToClient(kel::ToolWnd wnd, kel::QVPoint p) const override
    {
        POINT pt{p.x, p.y};
        ::ScreenToClient(AsHwnd(wnd), &pt);
        return {pt.x, pt.y};
    }
    kel::ToolWnd Parent(kel::ToolWnd wnd) const override { return ::GetParent(AsHwnd(wnd)); }
    void AskRect(TOOLOBJINFO& tool) const override
    {
        // SendMessage returns after the notify window has handled the message, so the record can
        // be read again right away.
        if (tool.hNotify != nullptr)
            ::SendMessageA(AsHwnd(tool.hNotify), WM_KEL_TIPASKRECT, 0, reinterpret_cast<LPARAM>(&tool));
    }
};

kel::QVRect ToQV(const RECT* rc)
{
    return rc != nullptr ? kel::ToQVRect(*rc) : kel::QVRect{};
}

} // namespace

CToolTipObj::CToolTipObj()
    : m_hDesktop(::GetDesktopWindow()), m_FrameBrush(::CreateSolidBrush(0xD0C0C0)),
      m_FillBrush(::CreateSolidBrush(0xE8E8E8))
{
}

CToolTipObj::~CToolTipObj()
{
    // The window goes before the class, since Windows refuses to unregister a class that still has
    // windows. If the owner was destroyed earlier it took this popup along, and WM_NCDESTROY has
    // already cleared m_hWnd.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    if (m_bClassRegistered)
        ::UnregisterClassA(kClassName, ::GetModuleHandleA(nullptr));
}

BOOL CToolTipObj::Create(HWND hParent, HFONT hFont)
{
    m_hParent = hParent;
    m_hFont = hFont;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &CToolTipObj::WndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    // Registration fails when the name is already taken in this module, as by a second object.
    // Creation still goes on with the existing class, and the flag leaves unregistering to the
    // object that registered it.
    if (::RegisterClassExA(&wc) != 0)
        m_bClassRegistered = true;
    // The last argument carries this object to WM_NCCREATE, where WndProc stores it.
    m_hWnd = ::CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 0, 0, hParent, nullptr, wc.hInstance, this);
    return m_hWnd != nullptr;
}

LRESULT CALLBACK CToolTipObj::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<CToolTipObj*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, or after WM_NCDESTROY has cleared the slot, find null here
    // and get the default handling.
    if (self == nullptr)
        return ::DefWindowProcA(hWnd, msg, wParam, lParam);
    return self->OnMessage(hWnd, msg, wParam, lParam);
}

LRESULT CToolTipObj::OnMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCHITTEST:
        // The box never stands between the mouse and the tool under it.
        return HTTRANSPARENT;
    case WM_DESTROY:
        ::KillTimer(hWnd, kShowTimer);
        ::KillTimer(hWnd, kHideTimer);
        break;
    case WM_NCDESTROY:
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hWnd, &ps);
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        {
            // The inner block ends before EndPaint, so the old font goes back while the DC is
            // still valid.
            const kel::SelectGuard font(dc, m_hFont);
            const COLORREF oldColor = ::SetTextColor(dc, m_crText);
            Paint(dc);
            ::SetTextColor(dc, oldColor);
        }
        ::SetBkMode(dc, oldMode);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    // Win32 timers repeat, so killing the one that fired makes it a single shot. The cursor is
    // read afresh, since it may have left the tool after the timer was set.
    case WM_TIMER:
        ::KillTimer(hWnd, wParam);
        if (wParam == kShowTimer) {
            POINT pt{};
            ::GetCursorPos(&pt);
            if (m_Motion.ShouldShow(kel::QVPoint{pt.x, pt.y})) {
                Win32ToolTree tree;
                if (const TOOLOBJINFO* tool = m_Tools.HitTest(tree, kel::QVPoint{pt.x, pt.y}))
                    Show(*tool, pt);
            }
        } else if (wParam == kHideTimer) {
            HideWindow();
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

void CToolTipObj::AddTool(HWND hWnd, const char* text, HWND hNotify)
{
    m_Tools.AddWindowTool(hWnd, text, true, nullptr, false, 0, hNotify);
}

void CToolTipObj::AddImageTool(HWND hWnd, HBITMAP hBitmap, HWND hNotify)
{
    m_Tools.AddWindowTool(hWnd, nullptr, false, hBitmap, true, 0, hNotify);
}

void CToolTipObj::AddTextImageTool(HWND hWnd, const char* text, HBITMAP hBitmap, int placement, HWND hNotify)
{
    m_Tools.AddWindowTool(hWnd, text, true, hBitmap, true, placement, hNotify);
}

void CToolTipObj::UpdateTool(HWND hWnd, int id, const RECT* rc, const char* text, HWND hNotify)
{
    // A null rc reaches the registry as a default rectangle, not as a null pointer.
    const kel::QVRect r = ToQV(rc);
    m_Tools.AddRectTool(hWnd, id, &r, text, true, nullptr, false, 0, hNotify);
}

void CToolTipObj::SetToolRect(HWND hWnd, int id, const RECT* rc, HBITMAP hBitmap, HWND hNotify)
{
    const kel::QVRect r = ToQV(rc);
    m_Tools.AddRectTool(hWnd, id, &r, nullptr, false, hBitmap, true, 0, hNotify);
}

void CToolTipObj::SetRectTextImageTool(HWND hWnd, int id, const RECT* rc, const char* text, HBITMAP hBitmap,
                                       int placement, HWND hNotify)
{
    const kel::QVRect r = ToQV(rc);
    m_Tools.AddRectTool(hWnd, id, &r, text, true, hBitmap, true, placement, hNotify);
}

void CToolTipObj::RemoveTool(HWND hWnd, int id)
{
    Win32ToolTree tree;
    m_Tools.RemoveTool(tree, hWnd, id, m_hParent, m_hDesktop);
}

void CToolTipObj::RelayEvent(const MSG* pMsg)
{
    // The range test drops other messages early; button-up and double-click messages inside it
    // fall to the default case.
    if (pMsg == nullptr || m_hWnd == nullptr || pMsg->message < WM_MOUSEMOVE || pMsg->message > WM_MBUTTONDOWN)
        return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE: {
        POINT pt{};
        ::GetCursorPos(&pt);
        const kel::QVPoint cursor{pt.x, pt.y};
        // Windows also sends WM_MOUSEMOVE when the mouse has not moved, for instance after a
        // window appears or goes under it. Acting on those could disturb a tip over a resting
        // mouse.
        if (cursor.x == m_Motion.Last().x && cursor.y == m_Motion.Last().y)
            return;
        Win32ToolTree tree;
        const kel::ToolTipMotion::Step step = m_Motion.OnMouseMove(cursor, m_Tools.HitTest(tree, cursor) != nullptr);
        if (step.bHide)
            HideWindow();
        // The pending hide goes too, or a timer left from the previous tip could close the next
        // one early.
        if (step.bRestartShow) {
            ::KillTimer(m_hWnd, kShowTimer);
            ::KillTimer(m_hWnd, kHideTimer);
            ::SetTimer(m_hWnd, kShowTimer, UINT(m_nShowDelay), nullptr);
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        HideWindow();
        break;
    default:
        break;
    }
}

void CToolTipObj::ShowTextAt(HWND hWnd, const char* text, HWND hNotify, int x, int y)
{
    m_nHideDelay = 1000;
    // A temporary registry builds the record the same way as for a registered tool. Show copies it
    // into m_Current, so it need not outlive this call.
    kel::ToolRegistry one;
    one.AddWindowTool(hWnd, text, true, nullptr, false, 0, hNotify);
    Show(one.Tools().front(), POINT{x, y});
}

void CToolTipObj::ShowImageAt(HWND hWnd, HBITMAP hBitmap, HWND hNotify, int x, int y)
{
    m_nHideDelay = 500;
    kel::ToolRegistry one;
    one.AddWindowTool(hWnd, nullptr, false, hBitmap, true, 0, hNotify);
    Show(one.Tools().front(), POINT{x, y});
}

void CToolTipObj::HideWindow()
{
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CToolTipObj::Show(const TOOLOBJINFO& tool, POINT screen)
{
    if (m_hWnd == nullptr)
        return;
    m_Current = tool;
    // Bit value 2 in either kind means content to be asked for: text kind 1 with image kind 2
    // gives 3 & 2 = 2. The notify window gets the copy, not the registered tool, and must fill it
    // before the measuring below.
    if (((m_Current.nTextKind | m_Current.nImageKind) & 2) != 0 && m_Current.hNotify != nullptr)
        ::SendMessageA(AsHwnd(m_Current.hNotify), WM_KEL_TIPASKCONTENT, 0, reinterpret_cast<LPARAM>(&m_Current));

    kel::QVPoint text{}, bitmap{};
    // DT_CALCRECT draws nothing and sizes the rectangle to the text. The font must be the one
    // WM_PAINT selects, or the box would not fit.
    if (m_Current.nTextKind != 0) {
        const kel::WindowDC dc(m_hWnd);
        const kel::SelectGuard font(dc.Get(), m_hFont);
        RECT rc{0, 0, 0, 0};
        ::DrawTextA(dc.Get(), m_Current.strText.c_str(), -1, &rc, DT_CALCRECT);
        text = {rc.right - rc.left, rc.bottom - rc.top};
    }
    BITMAP bm{};
    const bool hasBitmap = m_Current.nImageKind != 0 && m_Current.hBitmap != nullptr &&
                           ::GetObjectA(static_cast<HBITMAP>(m_Current.hBitmap), sizeof bm, &bm) != 0;
    if (hasBitmap)
        bitmap = {bm.bmWidth, bm.bmHeight};
    // Just the size is used here, so the rectangle is empty; Paint arranges again inside
    // m_Box.rcContent to get the positions.
    const kel::ToolTipContent content =
        kel::ArrangeToolTipContent(m_Current.nPlacement, text, bitmap, hasBitmap, kel::QVRect{});
    m_Box = kel::PlaceToolTipBox(kel::QVPoint{screen.x, screen.y}, content.size.x, content.size.y);

    const kel::QVRect& b = m_Box.rcBody;
    // Body and pointer triangle are merged into one region, set before the window is shown so that
    // it appears in its shape. After the move, shape must not be used.
    kel::RegionHandle shape(::CreateRoundRectRgn(b.left, b.top, b.right, b.bottom, 12, 10));
    const POINT pointer[3] = {{m_Box.ptTip.x, m_Box.ptTip.y},
                              {m_Box.ptBase1.x, m_Box.ptBase1.y},
                              {m_Box.ptBase2.x, m_Box.ptBase2.y}};
    kel::RegionHandle tail(::CreatePolygonRgn(pointer, 3, ALTERNATE));
    ::CombineRgn(shape.Get(), shape.Get(), tail.Get(), RGN_OR);
    kel::GiveWindowRegion(m_hWnd, std::move(shape), false);
    ::SetWindowPos(m_hWnd, HWND_TOP, m_Box.ptWindow.x, m_Box.ptWindow.y, m_Box.nWidth, m_Box.nHeight + 10,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // A delay of 0 or less starts no hide timer.
    if (m_nHideDelay > 0)
        ::SetTimer(m_hWnd, kHideTimer, UINT(m_nHideDelay), nullptr);
}

void CToolTipObj::Paint(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, m_FillBrush.Get());
    // GetWindowRgn copies into a region that must already exist, hence the empty one. Without a
    // window region it returns ERROR and no frame is drawn.
    kel::RegionHandle rgn(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(m_hWnd, rgn.Get()) != ERROR)
        ::FrameRgn(dc, rgn.Get(), m_FrameBrush.Get(), 2, 2);

    const kel::QVRect& c = m_Box.rcContent;
    BITMAP bm{};
    const bool hasBitmap = m_Current.nImageKind != 0 && m_Current.hBitmap != nullptr &&
                           ::GetObjectA(static_cast<HBITMAP>(m_Current.hBitmap), sizeof bm, &bm) != 0;
    const kel::ToolTipContent at = kel::ArrangeToolTipContent(
        m_Current.nPlacement, kel::QVPoint{}, kel::QVPoint{bm.bmWidth, bm.bmHeight}, hasBitmap, c);
    if (hasBitmap) {
        kel::MemoryDC mem(dc);
        // Declared after mem, so it ends first and the bitmap is released from the DC before that
        // goes away.
        const kel::SelectGuard selection(mem.Get(), m_Current.hBitmap);
        ::BitBlt(dc, at.ptBitmap.x, at.ptBitmap.y, bm.bmWidth, bm.bmHeight, mem.Get(), 0, 0, SRCCOPY);
    }
    if (m_Current.nTextKind != 0) {
        RECT rc{at.ptText.x, at.ptText.y, c.right, c.bottom};
        ::DrawTextA(dc, m_Current.strText.c_str(), -1, &rc, 0);
    }
}
