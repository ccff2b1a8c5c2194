/*
 * Joins the table's code, which may run on other threads, to the window, the view and an optional
 * frame. Work meant for the window's thread travels as a heap-allocated function from PostToUi to
 * RunPosted. A frame with turn controls runs the timers and shows the buttons; without one the
 * link pauses the reading, draws the buttons on the table and finds the one under a point.
 * Countdowns, words and seat effects are passed on to the view.
 */
#include "table/win32/TableLink.h"

#include <memory>

#include "table/GameSounds.h"
#include "table/win32/GbkText.h"
#include "table/win32/TableView.h"
#include "graphics/win32/Foreground.h"
#include "base/win32/GdiHandles.h"

CTableLink::CTableLink(HWND wnd, CTableView& view, ITileRenderer& renderer, ITableFrame* frame,
                       ITableReading* reading)
    : m_hWnd(wnd), m_View(view), m_Renderer(renderer), m_pFrame(frame), m_pReading(reading)
{
}

void CTableLink::RunPosted(LPARAM lParam)
{
    // The pointer takes ownership of the task, so it is freed even if the call throws.
    std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lParam));
    if (task && *task)
        (*task)();
}

void CTableLink::ScheduleNextDiceThrow(std::uint32_t ms)
{
    // The first throw may start on the tick thread, at the end of the
    // walls' animation; the timer belongs to the window's thread.
    if (HasTurnControls())
        PostToUi([this, ms]() { m_pFrame->StartDiceTimer(ms); });
    else
        Reading().PauseReading(ms);
}

void CTableLink::PostToUi(std::function<void()> task)
{
    // A successful post hands the copy over to RunPosted; if there is no window or the post fails,
    // it is freed here and the task never runs. Tasks that capture this need the link to be alive
    // when the message is handled.
    auto* owned = new std::function<void()>(std::move(task));
    if (!m_hWnd || !PostMessageA(m_hWnd, WM_KEL_TABLETASK, 0, reinterpret_cast<LPARAM>(owned)))
        delete owned;
}

bool CTableLink::PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack)
{
    return kel::IsForegroundProcess() && Frame().QueueGameSound(type, id, variant, pack);
}

bool CTableLink::DelayListenDiscard(std::uint32_t ms)
{
    // False tells the caller that no delay was set up: neither the reading pause nor the timer has
    // started.
    if (!HasTurnControls())
        return false;
    Reading().PauseReading(ms);
    m_pFrame->StartListenDiscardTimer(ms);
    return true;
}

void CTableLink::InvalidateTable(std::uint32_t level)
{
    // The level is marked before the window is invalidated, so the paint that follows finds it
    // dirty. FALSE leaves the window's background unerased.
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
    if (HasTurnControls())
        return;
    static const struct {
        std::int32_t index;
        const char* text;
    } kButtons[] = {{1, "过"}, {2, "胡"}, {10, "听"}};
    for (const auto& b : kButtons) {
        if (!IsOperationButtonShown(b.index))
            continue;
        // ButtonAt uses the same rectangle, so what is drawn and what can be clicked agree.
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
    if (HasTurnControls())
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
    // The upper bound is the size of m_bShown. For a spectator, indexes 0 to 10 are ignored for
    // hiding as well as showing.
    if (index < 0 || index >= 32 || (m_bSpectator && index <= 10))
        return;
    // The flag changes at once on the calling thread, while the frame's button may follow later
    // through a posted task.
    m_bShown[index] = show;
    if (HasTurnControls()) {
        // Windows are shown on their own thread; the deal thread posts.
        DWORD pid = 0;
        // Without a window a post would be dropped, so the frame is then called directly.
        if (!m_hWnd || GetWindowThreadProcessId(m_hWnd, &pid) == GetCurrentThreadId())
            m_pFrame->ShowFrameButton(index, show);
        else
            PostToUi([this, index, show]() { m_pFrame->ShowFrameButton(index, show); });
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

void CTableLink::Quit(int code)
{
    PostQuitMessage(code);
}

void CTableLink::ShowSeatEffect(std::int32_t seat, std::uint32_t effectId, std::int32_t pack)
{
    m_View.ShowSeatEffect(seat, effectId, Frame().PhraseText(pack, effectId));
}

void CTableLink::StartTurnCountdown(std::int32_t orientation, std::int32_t seconds)
{
    // The countdown ends on the tick thread; the time-out runs on the UI
    // thread.
    std::function<void()> timeout;
    // Without turn controls the time-out stays an empty function, which the view tests for before
    // calling.
    if (HasTurnControls())
        timeout = [this]() { PostToUi([this]() { m_pFrame->OnTurnTimeout(); }); };
    // A player whose time runs out is called back to the table.
    std::function<void()> warning;
    if (!m_bSpectator) {
        // The outer function runs where the view raises the warning; the inner one carries the
        // flash and the sound to the window's thread.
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

