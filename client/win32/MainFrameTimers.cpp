// The main frame's timers, activation, display change and system menu; its
// close lives in FrameClose.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/FrameChat.h"
#include "client/win32/FrameClose.h"
#include "client/win32/FrameItems.h"
#include "client/win32/ResString.h"

#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "table/MahjongClientPlayer.h"
#include "ui/win32/QVAboutDlg.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/integration/win32/QVVersionInfo.h"
#include "client/win32/TableWindow.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"

#include <mutex>
#include <string>

#include "table/GameMessageList.h"

namespace {

constexpr UINT kBlinkMs = 5000;
constexpr UINT kTurnTimeoutMs = 10;
constexpr UINT kDeferredSendMs = 1500;
constexpr UINT kWatchdogMs = 1000;
constexpr UINT kAboutCommand = 16;
constexpr UINT kAboutIcon = 122;
constexpr UINT kAboutMenuString = 2;
constexpr std::uint32_t kTimeoutTrustee = 2;
constexpr char kServerStalledNotice[] = "服务器的消息没有传完，正在等待服务器...";

CMahJongPlayer* OwnPlayer(CMahJongObj* obj)
{
    if (obj == nullptr)
        return nullptr;
    return obj->GetPlayer(static_cast<std::int32_t>(KelmoraApp()->m_nOwnSeat & 3u));
}

} // namespace

CMahJongObj* CMainFrame::CurrentGameObject() const
{
    if (m_pGameObj != nullptr)
        return m_pGameObj;
    return m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
}

CMahJongPlayer* CMainFrame::CurrentOwnPlayer() const
{
    return OwnPlayer(CurrentGameObject());
}

// ---------------------------------------------------------------- starting timers

void CMainFrame::StartWatchdog()
{
    SetTimer(kTimerWatchdog, kWatchdogMs, nullptr);
}

void CMainFrame::StartBlink()
{
    m_Blink.Start();
    SetTimer(kTimerBlink, kBlinkMs, nullptr);
}

void CMainFrame::StartTurnTimeout()
{
    SetTimer(kTimerTurnTimeout, kTurnTimeoutMs, nullptr);
}

void CMainFrame::SendDeferred(int nSlot, QVMsgFramePtr pBlock)
{
    if ((nSlot != 0 && nSlot != 1) || !pBlock)
        return;
    const UINT_PTR timer = nSlot == 0 ? kTimerGiftSend : kTimerPropSend;
    // A use made while the previous one still waits: the previous one goes
    // now, so what the player was shown and charged for reaches the server.
    if (m_Deferred[nSlot]) {
        KillTimer(timer);
        QVMsgFramePtr waiting = std::move(m_Deferred[nSlot]);
        SendGameMsg(waiting.get());
    }
    m_Deferred[nSlot] = std::move(pBlock);
    SetTimer(timer, kDeferredSendMs, nullptr);
}

void CMainFrame::SendDeferredNow(int nSlot)
{
    QVMsgFramePtr block = std::move(m_Deferred[nSlot & 1]);
    if (block)
        SendGameMsg(block.get());
}

// ---------------------------------------------------------------- WM_TIMER

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // Each timer's work; a one-shot timer is killed before its work runs.
    struct Timer {
        UINT_PTR id;
        bool oneShot;
        void (*run)(CMainFrame& frame, UINT_PTR id);
    };
    constexpr auto sendDeferred = [](CMainFrame& f, UINT_PTR id) { f.SendDeferredNow(id == kTimerGiftSend ? 0 : 1); };
    static const Timer kTimers[] = {
        {kTimerResumeReading, false, [](CMainFrame& f, UINT_PTR) { f.m_Reading.OnPauseTimer(); }},
        {kTimerWatchdog, false, [](CMainFrame& f, UINT_PTR) { f.OnWatchdogTick(); }},
        {kTimerBlink, false,
         [](CMainFrame& f, UINT_PTR) {
             const CFrameBlink::Tick t = f.m_Blink.OnTick();
             if (t.redraw)
                 f.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
             if (t.stop)
                 f.KillTimer(kTimerBlink);
         }},
        {kTimerTurnTimeout, true, [](CMainFrame& f, UINT_PTR) { f.OnTurnTimeout(); }},
        {kTimerListenDiscard, false, [](CMainFrame& f, UINT_PTR) { f.PlayListenDiscard(); }},
        // The next waiting throw flies; after the last, the hand's
        // multiple-score choice is due.
        {kTimerDiceThrow, true,
         [](CMainFrame& f, UINT_PTR) {
             if (f.m_pTable != nullptr) {
                 f.m_pTable->WithTimeline([&f] {
                     if (f.m_pTable->Play().QueuedDice() == 0)
                         f.HandEndWindows()->MultipleChoiceDue();
                     else
                         f.m_pTable->Play().PlayNextDiceThrow();
                 });
             }
         }},
        {kTimerRoundAck, true,
         [](CMainFrame& f, UINT_PTR) {
             if (f.m_TimerHooks.sendRoundAck)
                 f.m_TimerHooks.sendRoundAck();
         }},
        {kTimerKeepAlive, false,
         [](CMainFrame& f, UINT_PTR) {
             CGameSocket& socket = KelmoraApp()->Socket();
             if (!socket.IsOpen())
                 f.KillTimer(kTimerKeepAlive);
             else
                 socket.SendMsg201();
         }},
        {kTimerNotices, false,
         [](CMainFrame& f, UINT_PTR) {
             if (f.m_TimerHooks.scrollNotices)
                 f.m_TimerHooks.scrollNotices();
         }},
        {kTimerGiftSend, true, sendDeferred},
        {kTimerPropSend, true, sendDeferred},
    };
    if (nIDEvent == kTimerCloseRetry) {
        KillTimer(kTimerCloseRetry);
        // May destroy the frame (and this object with it): nothing after.
        m_pClose->OnCloseRequest();
        return;
    }
    for (const Timer& t : kTimers) {
        if (t.id != nIDEvent)
            continue;
        if (t.oneShot)
            KillTimer(nIDEvent);
        t.run(*this, nIDEvent);
        break;
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnWatchdogTick()
{
    CGameSocket& socket = KelmoraApp()->Socket();
    // Only a frame that stops growing while it is being read is the
    // server's: one whose rest waits unread under a hold is not.
    const bool reading = socket.IsOpen() && socket.IsNotifyEnabled() && m_Reading.IsReading();
    const CFrameWatchdog::Tick t =
        m_Watchdog.OnTick(QVGetIdleSecond(), m_Dispatcher.m_nSilence, reading ? socket.GetReceivedBytes() : 0);
    if (t.sendKeepAlive && socket.IsOpen())
        socket.SendMsg201();
    if (t.partialStalled) {
        // The connection stays: the rest of the frame may still come.
        CLogFile::Log(nullptr, "【CMainFrame::OnTimer】message 0x%X stalled: %u of its %u bytes held for %d s",
                      socket.GetReceivingId(), static_cast<unsigned>(socket.GetReceivedBytes()),
                      static_cast<unsigned>(socket.GetReceivingSize()), m_Watchdog.StalledSeconds());
        if (m_FloatNotice.GetSafeHwnd() != nullptr)
            m_FloatNotice.AddText(kServerStalledNotice);
    }
    if (t.reArm && socket.IsOpen()) {
        if (m_Reading.ReArm()) {
            CLogFile::Log(nullptr, "【CMainFrame::OnTimer】reading re-armed after %d silent seconds",
                          m_Dispatcher.m_nSilence);
        } else {
            // A hold in progress (an animation, the deal) is never broken by
            // the watchdog: reading comes back when its owner releases it.
            CLogFile::Log(nullptr, "【CMainFrame::OnTimer】%d silent seconds while reading is held (%d holds)",
                          m_Dispatcher.m_nSilence, m_Reading.Holds());
        }
    }
}

void CMainFrame::OnTurnTimeout()
{
    if (m_pTable != nullptr)
        m_pTable->WithTimeline([this] { OnTurnTimeoutLocked(); });
}

void CMainFrame::OnTurnTimeoutLocked()
{
    CKelmoraApp* app = KelmoraApp();
    CMahjongClientObj* obj = m_pTable->GameObject();
    CMahJongPlayer* own = OwnPlayer(obj);
    if (own == nullptr)
        return;
    TurnTimeoutInput in;
    in.spectator = app->m_bWatcher != 0;
    in.itemWindowsExist = m_pItems->WindowsExist();
    in.ownState = own->GetState();
    in.stateWord = obj->GetStateWord();
    const TurnTimeoutDecision d = DecideTurnTimeout(in);
    // An item window left open when the time ran out closes as its own
    // button would, giving the item back.
    if (d.closeItemWindows)
        m_pItems->ClosePopups();
    if (d.clearHandFlags) {
        if (auto* view = dynamic_cast<CMahjongClientPlayer*>(own))
            view->ResetSelection();
    }
    switch (d.action) {
    case TurnTimeoutAction::Nothing:
        return;
    case TurnTimeoutAction::Pass:
        m_pTable->Play().PassCommand();
        return;
    case TurnTimeoutAction::TimeoutTrustee: {
        const auto body = BuildTrusteeRequestBody(kTimeoutTrustee, app->UserName());
        QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kTrusteeRequest, 0, body.data(), body.size());
        if (frame)
            m_pTable->Play().SendActionAndReset(*frame);
        return;
    }
    }
}

// ---------------------------------------------------------------- activation, display, menu

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (bActive && m_nWndWidth > 0 && m_nWndHeight > 0)
        SetWindowPos(nullptr, 0, 0, m_nWndWidth, m_nWndHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bActive = bActive;
    Invalidate(FALSE);
}

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    SetReading(0);
    // The turn's countdown and the waiting sign go; the next hand update
    // starts what is due again.
    if (m_pTable != nullptr)
        m_pTable->View().RemoveTurnMarks();
    // The table keeps its fixed size on any display: shown again at its own
    // size rather than maximised over the new screen.
    ShowWindow(SW_SHOW);
    if (m_nWndWidth > 0 && m_nWndHeight > 0)
        SetWindowPos(nullptr, 0, 0, m_nWndWidth, m_nWndHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetReading(1);
    return 1;
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0u) == kAboutCommand) {
        // The frame is not closed under the About box.
        ++m_nModalDepth;
        CQVAboutDlg about(kAboutIcon, this);
        about.DoModal();
        --m_nModalDepth;
        return;
    }
    CFrameWnd::OnSysCommand(nID, lParam);
}

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The item cursor, while an item is aimed.
    if (m_pItems->OnMouse(WM_SETCURSOR, 0, 0))
        return TRUE;
    // A seated player's name is a link to the gift page.
    if (pWnd == this && nHitTest == HTCLIENT && m_pSeatTips->SetNameCursor())
        return TRUE;
    return CFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CMainFrame::AddSystemMenuItem()
{
    const std::string text = kel::ResString(kAboutMenuString);
    if (text.empty())
        return;
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, kAboutCommand, text.c_str());
    }
}

// ---------------------------------------------------------------- closing

// A modal box runs its own message loop: the socket must not deliver the
// next server message into the middle of the handler that shows it, and the
// frame must not be destroyed under it (a close request waits for it).
int CMainFrame::ModalBox(UINT stringId, UINT type, int seconds)
{
    m_Reading.Hold();
    ++m_nModalDepth;
    const int button = QVMessageBoxRes(stringId, type, seconds);
    --m_nModalDepth;
    m_Reading.Release();
    return button;
}

int CMainFrame::ModalText(const char* text, UINT type, int seconds)
{
    m_Reading.Hold();
    ++m_nModalDepth;
    const int button = QVMessageBox(text, type, seconds);
    --m_nModalDepth;
    m_Reading.Release();
    return button;
}

INT_PTR CMainFrame::ModalDialog(CDialog& dlg)
{
    m_Reading.Hold();
    ++m_nModalDepth;
    const INT_PTR answer = dlg.DoModal();
    --m_nModalDepth;
    m_Reading.Release();
    return answer;
}

void CMainFrame::OnClose()
{
    m_pClose->OnClose();
}

ConfirmExitInput CMainFrame::ExitCheckInput() const
{
    return m_pClose->ExitCheckInput();
}

void CMainFrame::RedrawHands()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}
