/*
 * Runs the popup in which a player picks a score multiple before a countdown ends. ShowChoice
 * unpacks the offer into m_Choice, dresses the buttons from it and starts the timer. A click and
 * the timeout both end in Choose, which records the choice, sends it if asked to, hides the popup
 * and tells the host. Paint draws into the back buffer from the same m_Choice and m_Countdown, so
 * a change to either shows after the next Repaint.
 */
#include "windows/win32/DlgMultipleScore.h"

#include <algorithm>

#include "windows/win32/HandEndWindow.h"
#include "platform/log/LogFile.h"
#include "graphics/win32/ThemeResource.h"
#include "base/win32/RectConvert.h"
#include "base/ScopedLock.h"
#include "graphics/win32/GdiBlit.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

constexpr UINT_PTR kMultipleTimerCountdown = 1;
const COLORREF kLabelColor = RGB(128, 202, 233);
const COLORREF kTipColor = RGB(155, 199, 224);
constexpr std::int32_t kLevelForHigherMultiples = 10;

} // namespace

CDlgMultipleScore::~CDlgMultipleScore()
{
    // The window goes here, while this class's members and overrides still exist; in the base
    // destructor they would already be gone.
    DestroyIfCreated(*this);
}

int CDlgMultipleScore::OnCreate()
{
    if (m_Host.theme == nullptr)
        return -1;
    const kel::ThemeLayout::MultipleScore& L = m_Host.theme->Layout().multipleScore;
    ShapeToBitmap(GetSafeHwnd(), *m_Host.theme, "multiplescore.bmp", 20);
    // A failed back buffer is only logged, and Paint then returns early when it finds no DC. A
    // missing theme or a button that cannot be made ends creation with -1.
    if (!CreateBackBuffer(GetSafeHwnd(), m_Back, L.rcWnd.Width(), L.rcWnd.Height()))
        CLogFile::Log(nullptr, "CreateCompatibleBitmap Error!");
    for (std::int32_t i = 0; i < kMultipleButtons; ++i) {
        CSkinButton& b = m_Buttons[std::size_t(i)];
        // The buttons start hidden and disabled until ShowChoice sets their state. Their ids run
        // in step with the index, so button 2 has id 142.
        if (!b.Create("", WS_CHILD | BS_OWNERDRAW | WS_DISABLED, kel::ToWinRect(L.rcButton[i]), this,
                      UINT(kCmdMultipleFirst + i)))
            return -1;
    }
    Refresh();
    return 0;
}

void CDlgMultipleScore::Refresh()
{
    if (m_Host.theme == nullptr)
        return;
    for (CSkinButton& b : m_Buttons)
        if (b.GetSafeHwnd() != nullptr)
            b.SetSkin(m_Host.theme->GetBitmap("MultipleScoreBtn.bmp"), 4, 0, 250);
}

void CDlgMultipleScore::ShowChoice(std::uint32_t packed, std::int32_t seconds)
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    // Without an ownLevel callback the player does not count as low level. With one, level 9 is
    // low and level 10 is not.
    const bool lowLevel = m_Host.ownLevel && m_Host.ownLevel() < kLevelForHigherMultiples;
    const MultipleOffer offer = MultipleOffer::Unpack(packed);
    m_Choice.Offer(offer, lowLevel);
    // The font is made at the first showing and kept for later ones.
    if (!m_Font)
        m_Font.Reset(::CreateFontA(MultipleButtonFontHeight(m_Host.theme->IsWin9x()), 0, 0, 0, 1000, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    for (std::int32_t i = 0; i < kMultipleButtons; ++i) {
        CSkinButton& b = m_Buttons[std::size_t(i)];
        // The label lives in a member, so the pointer passed to SetText still points to valid text
        // after this call.
        m_Labels[std::size_t(i)] = "x" + std::to_string(m_Choice.Current().Multiple(i));
        b.SetText(m_Labels[std::size_t(i)].c_str(), m_Font.Get(), kLabelColor);
        const MultipleButton state = m_Choice.Button(i);
        b.EnableWindow(state == MultipleButton::Enabled);
        b.ShowWindow(state == MultipleButton::Hidden ? SW_HIDE : SW_SHOWNA);
    }
    m_strTip = ResNumber(13220, "x%d", std::int32_t(m_Choice.Current().Multiple(m_Choice.Current().current)));
    // The second tip is for low-level players only, and only when the offer's highest entry
    // differs from the current one.
    if (lowLevel && m_Choice.Current().highest != m_Choice.Current().current)
        m_strTip += ResText(13221, "");
    const kel::QVRect& r = m_Host.theme->Layout().multipleScore.rcWnd;
    PlaceOnOwner(*this, m_Host.frame, POINT{r.left, r.top}, r.Width(), r.Height());
    // SW_SHOWNA shows the popup without taking the activation from the window in use.
    ShowWindow(SW_SHOWNA);
    m_Countdown.Start(std::max(seconds, 0));
    SetTimer(kMultipleTimerCountdown, 1000, nullptr);
    Repaint();
}

void CDlgMultipleScore::SendChoice()
{
    // The mask keeps the seat within 0 to 3. Nothing is sent while no choice has been made.
    if (m_Host.send && m_Choice.Chosen() != MultipleChoice::kNone)
        m_Host.send(GameMsg::kMultipleScoreChoice, BuildMultipleChoice(std::uint32_t(m_Host.ownSeat & 3), m_Choice.Chosen()));
}

void CDlgMultipleScore::Choose(std::int32_t index)
{
    // A choice that m_Choice refuses changes nothing here: the popup stays up and nothing is sent.
    if (!m_Choice.Choose(index))
        return;
    if (m_bSendOnChoice) {
        SendChoice();
        // The flag serves one choice; the caller has to set it again for the next. While it is
        // off, the choice is only stored and SendChoice can send it later.
        m_bSendOnChoice = false;
    }
    for (auto& b : m_Buttons) {
        b.ShowWindow(SW_HIDE);
        b.EnableWindow(FALSE);
    }
    if (m_Host.frame != nullptr && ::IsIconic(m_Host.frame))
        ::ShowWindow(m_Host.frame, SW_RESTORE);
    ShowWindow(SW_HIDE);
    if (m_Host.afterMultipleChoice)
        m_Host.afterMultipleChoice();
    KillTimer(kMultipleTimerCountdown);
}

void CDlgMultipleScore::OnCountdown()
{
    const bool wasRunning = m_Countdown.Left() >= 1;
    m_Countdown.Tick();
    // Only the tick that takes the count from at least 1 down to 0 chooses. A countdown that was
    // already at 0 just repaints and waits for a click.
    if (wasRunning && m_Countdown.Left() <= 0) {
        KillTimer(kMultipleTimerCountdown);
        Choose(m_Choice.Chosen());
        return;
    }
    Repaint();
}

void CDlgMultipleScore::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || m_Host.theme == nullptr)
        return;
    CThemeResource& theme = *m_Host.theme;
    // A theme switch on another thread frees the bitmaps drawn here.
    kel::ScopedLock<CThemeResource> lock(theme);
    const kel::ThemeLayout::MultipleScore& L = theme.Layout().multipleScore;
    DrawBackground(dc, theme, "multiplescore.bmp");
    HBITMAP digits = theme.GetBitmap("timernumber.bmp");
    DrawStripCell(dc, L.rcTimer.left, L.rcTimer.top, digits, 10, m_Countdown.Tens());
    // The units digit stands one digit width to the right of the tens.
    DrawStripCell(dc, L.rcTimer.left + L.rcTimer.Width(), L.rcTimer.top, digits, 10, m_Countdown.Units());
    const std::int32_t chosen = m_Choice.Chosen();
    if (chosen >= 0 && chosen < kMultipleButtons) {
        const kel::QVRect& b = L.rcButton[chosen];
        const kel::QVRect& g = L.rcFlagDistance;
        HBITMAP flag = theme.GetBitmap("autoflag.bmp");
        const SIZE s = GetBitmapDimension(flag);
        kel::MemoryDC src(dc);
        kel::SelectGuard sel(src.Get(), flag);
        // Each flag distance is added to the matching edge of the button: a left edge of 100 with
        // a distance of -4 puts the flag's left at 96. The bitmap is stretched to the result, and
        // a missing one has width 0 and is skipped.
        if (s.cx > 0)
            ::TransparentBlt(dc, b.left + g.left, b.top + g.top, (b.right + g.right) - (b.left + g.left),
                             (b.bottom + g.bottom) - (b.top + g.top), src.Get(), 0, 0, s.cx, s.cy, kKey);
    }
    DrawTextAt(dc, L.ptTip.x, L.ptTip.y, m_strTip, kTipColor, TextFont());
}

void CDlgMultipleScore::ClipChildren(HDC dc)
{
    ClipButtons(dc, m_Buttons);
}

BEGIN_MESSAGE_MAP(CDlgMultipleScore, CHandEndPopup)
    ON_CONTROL_RANGE(BN_CLICKED, kCmdMultipleFirst, kCmdMultipleFirst + kMultipleButtons - 1, OnChoiceButton)
    ON_WM_CLOSE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CDlgMultipleScore::OnChoiceButton(UINT id)
{
    Choose(std::int32_t(id - kCmdMultipleFirst));
}

void CDlgMultipleScore::OnClose()
{
    // The base is not called, so the default handling does not destroy the popup.
    if (m_Host.frame != nullptr)
        ::PostMessage(m_Host.frame, WM_CLOSE, 0, 0);
}

void CDlgMultipleScore::OnTimer(UINT_PTR id)
{
    if (id == kMultipleTimerCountdown)
        OnCountdown();
}
