#include "table/win32/TableLink.h"

#include <memory>

#include "table/GameSounds.h"
#include "table/win32/GbkText.h"
#include "table/win32/TableView.h"
#include "graphics/win32/Foreground.h"
#include "base/win32/GdiHandles.h"

CTableLink::CTableLink(HWND wnd, CTableView& view, ITileRenderer& renderer, TableLinkHooks hooks)
    : m_hWnd(wnd), m_View(view), m_Renderer(renderer), m_Hooks(std::move(hooks))
{
}

void CTableLink::RunPosted(LPARAM lParam)
{
    std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lParam));
    if (task && *task)
        (*task)();
}

bool CTableLink::SendGameMsg(const QVMsgFrame& frame)
{
    return m_Hooks.send && m_Hooks.send(frame);
}

void CTableLink::HoldReading()
{
    if (m_Hooks.holdReading)
        m_Hooks.holdReading();
}

void CTableLink::ReleaseReading()
{
    if (m_Hooks.releaseReading)
        m_Hooks.releaseReading();
}

void CTableLink::PauseReading(std::uint32_t ms)
{
    if (m_Hooks.pauseReading)
        m_Hooks.pauseReading(ms);
}

void CTableLink::ScheduleNextDiceThrow(std::uint32_t ms)
{
    // The first throw may start on the tick thread, at the end of the
    // walls' animation; the timer belongs to the window's thread.
    if (m_Hooks.nextDiceThrow)
        PostToUi([hook = m_Hooks.nextDiceThrow, ms]() { hook(ms); });
    else
        PauseReading(ms);
}

void CTableLink::PostToUi(std::function<void()> task)
{
    auto* owned = new std::function<void()>(std::move(task));
    if (!m_hWnd || !PostMessageA(m_hWnd, kRunPostedMsg, 0, reinterpret_cast<LPARAM>(owned)))
        delete owned;
}

bool CTableLink::PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack)
{
    return m_Hooks.sound && kel::IsForegroundProcess() && m_Hooks.sound(type, id, variant, pack);
}

bool CTableLink::DelayListenDiscard(std::uint32_t ms)
{
    if (!m_Hooks.listenDiscard)
        return false;
    PauseReading(ms);
    m_Hooks.listenDiscard(ms);
    return true;
}

void CTableLink::InvalidateTable(std::uint32_t level)
{
    m_View.MarkDirty(level);
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

CAnimTimeline* CTableLink::GetTimeline()
{
    return &m_View.Timeline();
}

bool CTableLink::IsForeground() const
{
    return kel::IsForegroundProcess() || kel::IsActiveInItsThread(m_hWnd);
}

RECT CTableLink::ButtonRect(std::int32_t index)
{
    // Right of the own hand: pass, win, listen.
    const int slot = index == 1 ? 0 : index == 2 ? 1 : 2;
    const int left = 900 + 0 * slot;
    const int top = 520 + 40 * slot;
    return RECT{left, top, left + 96, top + 32};
}

void CTableLink::DrawButtons(HDC dc) const
{
    if (m_Hooks.showButton)
        return;
    static const struct {
        std::int32_t index;
        const char* text;
    } kButtons[] = {{1, "过"}, {2, "胡"}, {10, "听"}};
    for (const auto& b : kButtons) {
        if (!IsOperationButtonShown(b.index))
            continue;
        RECT r = ButtonRect(b.index);
        const kel::BrushHandle face(CreateSolidBrush(RGB(200, 60, 40)));
        FillRect(dc, &r, face.Get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawGbkText(dc, b.text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

std::int32_t CTableLink::ButtonAt(std::int32_t x, std::int32_t y) const
{
    if (m_Hooks.showButton)
        return -1;
    for (std::int32_t index : {1, 2, 10}) {
        const RECT r = ButtonRect(index);
        const POINT p{x, y};
        if (IsOperationButtonShown(index) && PtInRect(&r, p))
            return index;
    }
    return -1;
}

void CTableLink::ShowOperationButton(std::int32_t index, bool show)
{
    if (index < 0 || index >= 32 || (m_bSpectator && index <= 10))
        return;
    m_bShown[index] = show;
    if (m_Hooks.showButton) {
        // Windows are shown on their own thread; the deal thread posts.
        DWORD pid = 0;
        if (!m_hWnd || GetWindowThreadProcessId(m_hWnd, &pid) == GetCurrentThreadId())
            m_Hooks.showButton(index, show);
        else
            PostToUi([hook = m_Hooks.showButton, index, show]() { hook(index, show); });
        return;
    }
    InvalidateTable(kRedrawHands);
}

bool CTableLink::IsOperationButtonShown(std::int32_t index) const
{
    return index >= 0 && index < 32 && m_bShown[index];
}

void CTableLink::FlashIfInactive()
{
    if (!kel::IsForegroundProcess() && m_hWnd && GetForegroundWindow() != m_hWnd)
        FlashWindow(m_hWnd, TRUE);
}

bool CTableLink::CanSendActions() const
{
    return !m_Hooks.canSendActions || m_Hooks.canSendActions();
}

bool CTableLink::CanDiscard() const
{
    return !m_Hooks.canDiscard || m_Hooks.canDiscard();
}

void CTableLink::CloseItemWindows()
{
    if (m_Hooks.closeItemWindows)
        m_Hooks.closeItemWindows();
}

void CTableLink::ShowListenSetup(bool show)
{
    if (m_Hooks.showListenSetup)
        m_Hooks.showListenSetup(show);
}

void CTableLink::GetListenChoices(std::uint32_t& selfDrawOnly, std::uint32_t& kongAllowed) const
{
    selfDrawOnly = 0;
    kongAllowed = 0;
    if (m_Hooks.listenChoices)
        m_Hooks.listenChoices(selfDrawOnly, kongAllowed);
}

void CTableLink::Quit(int code)
{
    if (m_Hooks.quit)
        m_Hooks.quit(code);
    else
        PostQuitMessage(code);
}

void CTableLink::ShowSeatEffect(std::int32_t seat, std::uint32_t effectId, std::int32_t pack)
{
    m_View.ShowSeatEffect(seat, effectId, m_Hooks.phraseText ? m_Hooks.phraseText(pack, effectId) : std::string());
}

std::uint32_t CTableLink::ShowSeatTip(std::int32_t seat, std::int32_t kind, std::int32_t times)
{
    return m_Hooks.seatTip ? m_Hooks.seatTip(seat, kind, times) : 0;
}

void CTableLink::ShowWildTip(std::int32_t x, std::int32_t y)
{
    if (m_Hooks.wildTip)
        m_Hooks.wildTip(x, y);
}

void CTableLink::HideGeneralTip()
{
    if (m_Hooks.hideGeneralTip)
        m_Hooks.hideGeneralTip();
}

void CTableLink::ShowSeatScore(std::int32_t seat, const std::string& text)
{
    if (m_Hooks.seatScore)
        m_Hooks.seatScore(seat, text);
}

void CTableLink::StartTurnCountdown(std::int32_t orientation, std::int32_t seconds)
{
    // The countdown ends on the tick thread; the time-out runs on the UI
    // thread.
    std::function<void()> timeout;
    if (m_Hooks.turnTimeout)
        timeout = [this]() { PostToUi(m_Hooks.turnTimeout); };
    // A player whose time runs out is called back to the table.
    std::function<void()> warning;
    if (!m_bSpectator) {
        warning = [this]() {
            PostToUi([this]() {
                FlashIfInactive();
                PlayGameSound(kel::GameSound::kTypeFrame, kel::GameSound::kTurnWarning, -1, 0);
            });
        };
    }
    m_View.StartTurnCountdown(orientation, seconds, std::move(timeout), std::move(warning));
}

void CTableLink::StartWaitSign()
{
    m_View.StartWaitSign();
}

void CTableLink::StopTurnCountdown()
{
    m_View.StopTurnCountdown();
}

void CTableLink::ShowClaimWord(std::int32_t orientation, std::int32_t kind, std::uint32_t ms)
{
    m_View.ShowClaimWord(orientation, kind, ms);
}

void CTableLink::ShowListenWord(std::int32_t orientation)
{
    m_View.ShowListenWord(orientation);
}

void CTableLink::AppendChatNotice(std::uint32_t stringId, const std::string& argument)
{
    if (m_Hooks.chatNotice)
        m_Hooks.chatNotice(stringId, argument);
}
