/*
 * Shows a cell's full text in a popup over the cell when the cell is too narrow for it. Show
 * measures the text and stores what Paint draws. Input that reaches the popup goes through
 * RelayEvent or OnMouseMove, which hide it and pass the input on, so the grid behaves as if no tip
 * were there. One timer serves both the fade and the reset after hiding, and m_nAlpha tells the
 * two apart.
 */
#include "odctrls/lists/win32/ODListTipCtrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "odctrls/lists/win32/ODListCtrl.h"
#include "base/win32/GdiHandles.h"

namespace {

constexpr const char* kListTipClassName = "MFCODListTipCtrl";
constexpr UINT_PTR kResetDelayMs = 100;

using SetLayeredAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// The functions are looked up at run time, so the program still starts where USER32 lacks them.
// Both must be found, or the tip is shown without a fade.
struct LayeredApi {
    bool available = false;
    SetLayeredAttributesFn setAttributes = nullptr;
};

// Looked up once for the process: the window counts as layered only where
// the system has layered windows.
const LayeredApi& Layered()
{
    static const LayeredApi api = [] {
        LayeredApi found;
        if (const HMODULE user = ::GetModuleHandleA("USER32.DLL")) {
            found.available = ::GetProcAddress(user, "UpdateLayeredWindow") != nullptr;
            found.setAttributes =
                reinterpret_cast<SetLayeredAttributesFn>(
                    reinterpret_cast<void (*)()>(::GetProcAddress(user, "SetLayeredWindowAttributes")));
        }
        found.available = found.available && found.setAttributes != nullptr;
        return found;
    }();
    return api;
}

// The class is shared by all tips, so only the first one registers it. A failure throws, out of
// the constructor as well.
void RegisterTipClass()
{
    WNDCLASSA wc{};
    if (::GetClassInfoA(AfxGetInstanceHandle(), kListTipClassName, &wc))
        return;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    wc.lpszClassName = kListTipClassName;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
}

}  // namespace

CODListTipCtrl::CODListTipCtrl() : m_dwDblClickTime(::GetDoubleClickTime())
{
    RegisterTipClass();
    m_bLayered = Layered().available;
}

BOOL CODListTipCtrl::Create(CWnd* pOwner)
{
    m_pOwner = pOwner;
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (m_bLayered ? WS_EX_LAYERED : 0), kListTipClassName, nullptr,
                    WS_POPUP | WS_BORDER, 0, 0, 0, 0, pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, nullptr);
}

int CODListTipCtrl::CellMargin() const
{
    const auto* list = dynamic_cast<const CODListCtrl*>(m_pOwner);
    return list != nullptr ? list->GetCellMargin() : 6;
}

void CODListTipCtrl::ApplyAlpha()
{
    // Only LWA_ALPHA is passed, so the colour given here has no effect.
    if (m_bLayered && GetSafeHwnd() != nullptr)
        Layered().setAttributes(GetSafeHwnd(), RGB(255, 0, 255), static_cast<BYTE>(m_nAlpha), LWA_ALPHA);
}

// Returns whether the tip is on screen. The rectangle is in the owner's client coordinates, and
// the font must stay alive as long as the tip may paint, since only its handle is kept.
BOOL CODListTipCtrl::Show(const RECT& cell, LPCSTR lpszText, CFont* pFont)
{
    // GetFocus gives null when no window of this thread has the focus, as when another program is
    // in front.
    if (GetSafeHwnd() == nullptr || m_pOwner == nullptr || ::IsRectEmpty(&cell) || ::GetFocus() == nullptr) {
        Hide();
        return FALSE;
    }
    RECT screen = cell;
    ::MapWindowPoints(m_pOwner->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
    // The same cell is not measured again, so a changed text is taken up only after Hide has
    // cleared m_rcCell.
    if (::EqualRect(&screen, &m_rcCell))
        return IsWindowVisible();
    m_rcCell = screen;
    Invalidate();
    UpdateWindow();
    const int margin = CellMargin();
    // In the tip's client coordinates and sized by the cell, not by the text: a cell 100 wide with
    // a margin of 6 gives -7 to 107. Pointing at the part of the tip beyond that hides it.
    m_rcStay = RECT{-1 - margin, -1, cell.right - cell.left + 1 + margin, cell.bottom - cell.top + 1};
    m_strText = lpszText != nullptr ? lpszText : "";
    m_hFont = pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle())
                               : reinterpret_cast<HFONT>(m_pOwner->SendMessage(WM_GETFONT));
    SIZE extent{};
    {
        const kel::WindowDC dc(GetSafeHwnd());
        const kel::SelectGuard keep(dc.Get(), m_hFont);
        ::GetTextExtentPoint32A(dc.Get(), m_strText.c_str(), static_cast<int>(m_strText.size()), &extent);
    }
    const int textEnd = screen.left + margin + extent.cx;
    // For a cell from 100 to 200 on screen with a margin of 6, a text of 90 ends at 196 and needs
    // no tip. A text of 110 ends at 216, and the tip runs from 94 to 222. HideWindow keeps
    // m_rcCell, so a cell whose text fits is not measured at each mouse move.
    if (textEnd <= screen.right) {
        HideWindow();
        return FALSE;
    }
    // Shown without activation, so the grid keeps the focus and goes on receiving the keys.
    const RECT place{screen.left - margin, screen.top, textEnd + margin, screen.bottom};
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    if (m_bLayered) {
        ApplyAlpha();
        if (m_nAlpha < 255)
            SetTimer(kFadeTimer, kFadeStepMs, nullptr);
    }
    Invalidate();
    UpdateWindow();
    return TRUE;
}

void CODListTipCtrl::HideWindow()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_bLayered) {
        // The next tick starts the alpha again from 0 for the next fade.
        m_nAlpha = 255;
        SetTimer(kFadeTimer, kResetDelayMs, nullptr);
    }
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CODListTipCtrl::Hide()
{
    HideWindow();
    // Once hidden, the same cell may show the tip again.
    m_rcCell = RECT{};
}

void CODListTipCtrl::Paint()
{
    PAINTSTRUCT ps{};
    const HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    const kel::SelectGuard keep(dc, m_hFont);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
    ::TextOutA(dc, CellMargin() - 1, 1, m_strText.c_str(), static_cast<int>(m_strText.size()));
    ::EndPaint(GetSafeHwnd(), &ps);
}

// Call it after hiding the tip, so that WindowFromPoint finds the window below. If it finds none
// or the tip itself, the owner gets the message.
void CODListTipCtrl::PassOn(UINT clientMessage, UINT ncMessage, WPARAM keys, POINT screen)
{
    HWND under = ::WindowFromPoint(screen);
    if (under == nullptr || under == GetSafeHwnd())
        under = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr;
    if (under == nullptr)
        return;
    // The window says which part was hit. Its client area gets the client message in its own
    // coordinates, and other parts get the non-client message with the hit code and screen
    // coordinates.
    const LRESULT hit = ::SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTCLIENT) {
        POINT client = screen;
        ::ScreenToClient(under, &client);
        ::PostMessageA(under, clientMessage, keys, MAKELPARAM(client.x, client.y));
    } else {
        ::PostMessageA(under, ncMessage, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    }
}

// TRUE means that the message is used up. Keys and clicks are posted on to their new target, so
// the press that hides the tip is not lost.
BOOL CODListTipCtrl::RelayEvent(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        if (m_pOwner != nullptr)
            m_pOwner->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        POINT screen{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &screen);
        Hide();
        UINT client = pMsg->message;
        UINT nc = pMsg->message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                  : pMsg->message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                    : WM_NCMBUTTONDOWN;
        if (pMsg->message == WM_LBUTTONDOWN) {
            const DWORD now = pMsg->time != 0 ? pMsg->time : ::GetTickCount();
            // The tip's class lacks CS_DBLCLKS, so the system makes no double clicks for it and
            // they are timed here. At a limit of 500 ms, a second press after 300 ms is passed on
            // as a double click. The unsigned difference stays right when the tick count wraps,
            // and -1 stands for no earlier click.
            if (m_dwLastClick != static_cast<DWORD>(-1) && now - m_dwLastClick <= m_dwDblClickTime) {
                client = WM_LBUTTONDBLCLK;
                nc = WM_NCLBUTTONDBLCLK;
            }
            m_dwLastClick = now;
        }
        PassOn(client, nc, pMsg->wParam, screen);
        return TRUE;
    }
    default:
        if (::GetFocus() == nullptr) {
            Hide();
            return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }
}

BEGIN_MESSAGE_MAP(CODListTipCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CODListTipCtrl::OnTimer(UINT_PTR id)
{
    if (id != kFadeTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // Below 255 this is a step of the fade, capped at 255, where the timer stops. At 255 it is the
    // single tick set by HideWindow, which leaves 0 for the next fade.
    if (m_nAlpha < 255) {
        m_nAlpha = std::min<UINT>(m_nAlpha + kAlphaStep, 255);
        if (m_nAlpha == 255)
            KillTimer(kFadeTimer);
    } else {
        m_nAlpha = 0;
        KillTimer(kFadeTimer);
    }
    ApplyAlpha();
}

// Within the cell's area the tip stays. Outside, the move is handed to the window below, so the
// grid learns at once where the mouse is.
void CODListTipCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (::PtInRect(&m_rcStay, point))
        return;
    POINT screen = point;
    ::ClientToScreen(GetSafeHwnd(), &screen);
    Hide();
    PassOn(WM_MOUSEMOVE, WM_NCMOUSEMOVE, nFlags, screen);
}
