/*
 * Shows a popup that lists the fans of a result with their points, the total and an optional
 * countdown. CreateHidden makes an unsized, invisible window, whose creation message prepares the
 * back buffer and scroll bar; ShowResult then fills the members, places the window and shows it.
 * Drawing has two stages: Paint renders the members into m_Back, and WM_PAINT merely copies that
 * buffer, so a changed member becomes visible through Refresh. A click or the end of the countdown
 * hides the window without destroying it, so ShowResult can bring it back.
 */
#include "DlgWinFail.h"

#include <algorithm>

#include "LogFile.h"
#include "ThemeResource.h"

using namespace HandEndPaint;

namespace {

constexpr UINT_PTR kTimerCountdown = 1;
const COLORREF kTextColour = RGB(205, 224, 238);
const COLORREF kPointsColour = RGB(255, 191, 0);

RECT ToRect(const kel::QVRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace

CDlgWinFail::~CDlgWinFail()
{
    // Destroyed here and not left to the base destructor, so that WM_DESTROY still reaches this
    // class's WindowProc and stops the timer.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CDlgWinFail::CreateHidden()
{
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, cls, "WinFail", WS_POPUP, 0, 0, 0, 0, m_Host.frame, nullptr);
}

int CDlgWinFail::OnCreate()
{
    // A -1 from here travels back through WM_CREATE and makes CreateEx fail, so CreateHidden
    // returns FALSE.
    if (m_Host.theme == nullptr)
        return -1;
    const kel::ThemeLayout::WinFail& L = m_Host.theme->Layout().winFail;
    HBITMAP background = m_Host.theme->GetBitmap("WinFail.bmp");
    if (background == nullptr)
        return -1;
    m_Host.theme->SetWindowRgnFromBitmap(GetSafeHwnd(), background, 20, kKey);
    HDC screen = ::GetDC(GetSafeHwnd());
    const bool ok = m_Back.Create(screen, L.rcWnd.Width(), L.rcWnd.Height());
    ::ReleaseDC(GetSafeHwnd(), screen);
    if (!ok)
        return -1;
    if (!m_ScrollBar.Create(this, ToRect(L.rcScrollBar), 0, GetSafeHwnd(), m_Host.theme->GetBitmap("Scrollbar.bmp")))
        return -1;
    return 0;
}

void CDlgWinFail::ShowResult(const FanResult& fan, std::int32_t seconds)
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    const kel::ThemeLayout::WinFail& L = m_Host.theme->Layout().winFail;
    POINT at{L.rcWnd.left, L.rcWnd.top};
    if (m_Host.frame != nullptr)
        ::ClientToScreen(m_Host.frame, &at);
    SetWindowPos(nullptr, at.x, at.y, L.rcWnd.Width(), L.rcWnd.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Negative seconds mean no time limit: the countdown gets kNone and no timer is set further
    // down.
    m_Countdown.Start(seconds < 0 ? SecondsCountdown::kNone : seconds);
    // The popup keeps its own copy: the caller's record may change or go
    // while it is shown.
    m_Fan = fan;
    m_bHasFan = true;
    m_FanHits.clear();
    m_nFirstLine = 0;
    // The host splits the fan record into rows. Without this callback the list stays empty and
    // only the total is drawn.
    if (m_Host.recordFanHits)
        m_Host.recordFanHits(m_Fan, m_FanHits);
    const std::int32_t count = std::int32_t(m_FanHits.size());
    if (FanListNeedsScroll(count, kLines)) {
        m_ScrollBar.SetRange(kLines, count);
        m_ScrollBar.SetPos(0, true);
        m_ScrollBar.ShowWindow(SW_SHOWNA);
    } else {
        m_ScrollBar.ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_SHOWNA);
    Refresh();
    // The old timer goes first: a result without a limit would otherwise still be ticked by the
    // one before it.
    KillTimer(kTimerCountdown);
    if (seconds >= 0)
        SetTimer(kTimerCountdown, 1000, nullptr);
}

void CDlgWinFail::Refresh()
{
    Paint();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CDlgWinFail::Hide()
{
    ShowWindow(SW_HIDE);
    KillTimer(kTimerCountdown);
}

void CDlgWinFail::OnTimer()
{
    // A true result ends the countdown; until then each tick repaints to show the new number.
    if (m_Countdown.Tick()) {
        Hide();
        return;
    }
    Refresh();
}

void CDlgWinFail::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || !m_bHasFan || m_Host.theme == nullptr)
        return;
    CThemeResource& theme = *m_Host.theme;
    const kel::ThemeLayout::WinFail& L = theme.Layout().winFail;
    theme.Lock();
    DrawBitmap(dc, 0, 0, theme.GetBitmap("WinFail.bmp"));
    theme.Unlock();
    HFONT font = TextFont();
    const std::int32_t h = L.rcFans.Height();
    const FanLineSpan span = VisibleFanLines(std::int32_t(m_FanHits.size()), m_nFirstLine, kLines);
    for (std::int32_t i = span.first; i < span.end; ++i) {
        const FanHit& hit = m_FanHits[std::size_t(i)];
        // rcFans describes the first row only, and later rows move down by its height. With top 40
        // and bottom 56, the third visible row runs from 72 to 88. Counting from span.first keeps
        // a scrolled list at the top of the area.
        const RECT box{L.rcFans.left, L.rcFans.top + (i - span.first) * h, L.rcFans.right,
                       L.rcFans.bottom + (i - span.first) * h};
        DrawTextIn(dc, box, FanName(hit.id), kTextColour, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font);
        DrawTextIn(dc, box, ResNumber(13103, "%d", hit.points), kPointsColour, DT_RIGHT | DT_VCENTER | DT_SINGLELINE,
                   font);
    }
    DrawTextAt(dc, L.ptFan.x, L.ptFan.y, ResNumber(13103, "%d", m_Fan.total), kPointsColour, BoldFont());
    // At zero or below no number is drawn.
    if (m_Countdown.Left() > 0)
        DrawTextAt(dc, L.ptTimer.x, L.ptTimer.y, std::to_string(m_Countdown.Left()), kTextColour, font);
}

LRESULT CDlgWinFail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CWnd::WindowProc(message, wParam, lParam) == -1) {
            CLogFile::Log(nullptr, "【CDlgWinFail::OnCreate】call CWnd::OnCreate() failed");
            return -1;
        }
        return OnCreate();
    case WM_LBUTTONDOWN:
        Hide();
        return 0;
    case WM_CLOSE:
        // The close request is handed to the frame. Returning without the default handling keeps
        // this window alive.
        if (m_Host.frame != nullptr)
            ::PostMessage(m_Host.frame, WM_CLOSE, 0, 0);
        return 0;
    case WM_KEL_SETFIRSTLINE:
        m_nFirstLine = std::int32_t(wParam);
        Refresh();
        return 0;
    case WM_TIMER:
        if (wParam == kTimerCountdown)
            OnTimer();
        return 0;
    case WM_ERASEBKGND:
        // Claims the erase as done, because the buffer copy paints over the background and erasing
        // first would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
        m_Back.CopyTo(dc);
        ::EndPaint(GetSafeHwnd(), &ps);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(kTimerCountdown);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
