/*
 * Shows a scored result in a themed popup that goes away on a click or when its countdown runs
 * out. ShowResult must come after the window is created: it copies the result, has the host list
 * the fan lines, sets the scroll bar and starts a one-second timer. Each tick goes through
 * OnCountdown, which either repaints or hides. Paint draws into the back buffer from the stored
 * copy and the first line last reported by the scroll bar.
 */
#include "windows/win32/DlgWinFail.h"

#include <algorithm>

#include "windows/win32/HandEndWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "base/win32/RectConvert.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

constexpr UINT_PTR kWinFailTimerCountdown = 1;
const COLORREF kWinFailTextColor = RGB(205, 224, 238);
const COLORREF kWinFailPointsColor = RGB(255, 191, 0);

} // namespace

// The window has to go while this class is still whole; from a base destructor, its message
// handlers and members would no longer be there.
CDlgWinFail::~CDlgWinFail()
{
    DestroyIfCreated(*this);
}

// Returns -1 as soon as the theme, window shape, back buffer or scroll bar is missing. The bar
// starts hidden, as there are no lines yet.
int CDlgWinFail::OnCreate()
{
    if (m_Host.theme == nullptr)
        return -1;
    const kel::ThemeLayout::WinFail& L = m_Host.theme->Layout().winFail;
    if (!ShapeToBitmap(GetSafeHwnd(), *m_Host.theme, "WinFail.bmp", 20))
        return -1;
    if (!CreateBackBuffer(GetSafeHwnd(), m_Back, L.rcWnd.Width(), L.rcWnd.Height()))
        return -1;
    if (!m_ScrollBar.Create(this, kel::ToWinRect(L.rcScrollBar), 0, GetSafeHwnd(),
                            m_Host.theme->GetBitmap("Scrollbar.bmp")))
        return -1;
    m_ScrollBar.ShowWindow(SW_HIDE);
    return 0;
}

void CDlgWinFail::ShowResult(const FanResult& fan, std::int32_t seconds)
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    const kel::ThemeLayout::WinFail& L = m_Host.theme->Layout().winFail;
    PlaceOnOwner(*this, m_Host.frame, POINT{L.rcWnd.left, L.rcWnd.top}, L.rcWnd.Width(), L.rcWnd.Height());
    // A negative time means no countdown, and the timer below is then not started either.
    m_Countdown.Start(seconds < 0 ? SecondsCountdown::kNone : seconds);
    // The popup keeps its own copy: the caller's record may change or go
    // while it is shown.
    m_Fan = fan;
    m_bHasFan = true;
    // Emptied first so that lines of an earlier result cannot stay; without a host callback the
    // list is empty and just the total is shown.
    m_FanHits.clear();
    m_nFirstLine = 0;
    if (m_Host.recordFanHits)
        m_Host.recordFanHits(m_Fan, m_FanHits);
    SetFanListBar(m_ScrollBar, kLines, std::int32_t(m_FanHits.size()));
    ShowWindow(SW_SHOWNA);
    Repaint();
    // A result may arrive while an earlier one is still counting down. Stopping the old timer
    // gives the new one a full first second, and leaves none running when the time is negative.
    KillTimer(kWinFailTimerCountdown);
    if (seconds >= 0)
        SetTimer(kWinFailTimerCountdown, 1000, nullptr);
}

void CDlgWinFail::Hide()
{
    ShowWindow(SW_HIDE);
    KillTimer(kWinFailTimerCountdown);
}

void CDlgWinFail::OnCountdown()
{
    if (m_Countdown.Tick()) {
        Hide();
        return;
    }
    Repaint();
}

void CDlgWinFail::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || !m_bHasFan || m_Host.theme == nullptr)
        return;
    CThemeResource& theme = *m_Host.theme;
    const kel::ThemeLayout::WinFail& L = theme.Layout().winFail;
    DrawBackground(dc, theme, "WinFail.bmp");
    HFONT font = TextFont();
    const std::int32_t h = L.rcFans.Height();
    const FanLineSpan span = VisibleFanLines(std::int32_t(m_FanHits.size()), m_nFirstLine, kLines);
    for (std::int32_t i = span.first; i < span.end; ++i) {
        const FanHit& hit = m_FanHits[std::size_t(i)];
        // Rows repeat the height of the first box: with top 50 and height 20, the third visible
        // line starts at 90. Name and points share the box, one aligned left and the other right.
        const RECT box{L.rcFans.left, L.rcFans.top + (i - span.first) * h, L.rcFans.right,
                       L.rcFans.bottom + (i - span.first) * h};
        DrawTextIn(dc, box, FanName(hit.id), kWinFailTextColor, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font);
        DrawTextIn(dc, box, ResNumber(13103, "%d", hit.points), kWinFailPointsColor,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE, font);
    }
    DrawTextAt(dc, L.ptFan.x, L.ptFan.y, ResNumber(13103, "%d", m_Fan.total), kWinFailPointsColor, BoldFont());
    if (m_Countdown.Left() > 0)
        DrawTextAt(dc, L.ptTimer.x, L.ptTimer.y, std::to_string(m_Countdown.Left()), kWinFailTextColor, font);
}

BEGIN_MESSAGE_MAP(CDlgWinFail, CHandEndPopup)
    ON_WM_LBUTTONDOWN()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_KEL_SETFIRSTLINE, OnSetFirstLine)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgWinFail::OnLButtonDown(UINT, CPoint)
{
    Hide();
}

void CDlgWinFail::OnClose()
{
    if (m_Host.frame != nullptr)
        ::PostMessage(m_Host.frame, WM_CLOSE, 0, 0);
}

LRESULT CDlgWinFail::OnSetFirstLine(WPARAM wParam, LPARAM)
{
    // Kept as sent; Paint works out the visible span from it together with the number of lines.
    m_nFirstLine = std::int32_t(wParam);
    Repaint();
    return 0;
}

void CDlgWinFail::OnTimer(UINT_PTR id)
{
    if (id == kWinFailTimerCountdown)
        OnCountdown();
}

void CDlgWinFail::OnDestroy()
{
    KillTimer(kWinFailTimerCountdown);
    CHandEndPopup::OnDestroy();
}
