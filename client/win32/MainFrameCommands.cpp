// The frame's commands: ready for the next hand, pass, listen and win
// (the result window's start button and its countdown come here as the
// ready command too), the snapshot, the window's minimise and close, and
// the player's watch and sound settings.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameItems.h"
#include "platform/net/QVPlatformMsg.h"
#include "client/win32/PopupOverResult.h"

#include "table/GameMessages.h"
#include "platform/log/LogFile.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "client/win32/TableWindow.h"
#include "platform/util/win32/QVFiles.h"
#include "windows/SocketNoticeHooks.h"
#include "windows/win32/DlgConfig.h"
#include "windows/win32/HandEndWindowSet.h"
#include "windows/win32/ResultWnd.h"
#include "windows/win32/ScoreWnd.h"
#include "client/FrameTimers.h"
#include "graphics/win32/QVSoundObject.h"

#include <functional>
#include <string>

#include <shlwapi.h>

namespace {

constexpr std::uint32_t kTrusteeState = 0x20;
constexpr UINT kSnapshotSavedString = 13105;
constexpr int kSnapshotQuality = 80;

} // namespace

bool CMainFrame::OwnSeatInTrustee() const
{
    const CMahJongPlayer* own = CurrentOwnPlayer();
    return own != nullptr && (own->GetState() & kTrusteeState) != 0;
}

void CMainFrame::OnReadyCommand()
{
    kel::ReadyCommandSteps steps;
    steps.ownSeatInTrustee = [this] { return OwnSeatInTrustee(); };
    // A seat the server played for may not sit down for another hand: the
    // player is asked to leave, and the frame closes once the box is gone.
    steps.leaveTable = [this] {
        CLogFile::Log(nullptr, "【CMainFrame::OnReadyCommand】the own seat is in trustee: leaving");
        // The player is leaving already: a close from the server while the
        // box is up (its wait for the ready ran out) needs no second box.
        KelmoraApp()->Socket().SetShowMessageBoxes(false);
        ShowPromptBox(kel::SocketNoticeHooks::kTrusteeExitText);
        KelmoraApp()->Socket().Disconnect();
        PostMessage(WM_KEL_CLOSEFRAME, 0, 0);
    };
    steps.sendReady = [this] {
        if (m_pTable != nullptr)
            m_pTable->WithTimeline([this] { m_pTable->Play().SendReady(); });
    };
    steps.resetAward = [this] { HandEndWindows()->ResetAward(); };
    steps.refreshSeats = [this] { RefreshSeats(); };
    m_ReadyCommand.Run(steps);
}

void CMainFrame::OnPassCommand()
{
    if (m_pTable == nullptr)
        return;
    m_pTable->WithTimeline([this] { m_pTable->Play().PassCommand(); });
}

void CMainFrame::OnListenCommand()
{
    if (m_pTable == nullptr)
        return;
    m_pTable->WithTimeline([this] { m_pTable->Play().ListenCommand(); });
}

void CMainFrame::OnWinCommand()
{
    if (m_pTable == nullptr)
        return;
    m_pTable->WithTimeline([this] { m_pTable->Play().WinCommand(); });
}

int CMainFrame::ShowPromptBox(const char* text)
{
    return KelmoraApp()->SocketNotices().ShowNow(text, 0, 0, 0, 0);
}

void CMainFrame::OnSnapshotCommand()
{
    // Announced only when the picture is really on disk.
    CString name;
    if (!KelmoraApp()->SaveSnapshot(name, kSnapshotQuality) || !::PathFileExistsA(name)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnSnapshotCommand】the snapshot was not saved");
        return;
    }
    // The resource text names the file where it says %s.
    std::string line = static_cast<const char*>(QVLoadResString(kSnapshotSavedString));
    const std::size_t at = line.find("%s");
    if (at == std::string::npos)
        line += static_cast<const char*>(name);
    else
        line.replace(at, 2, static_cast<const char*>(name));
    AppendSystemLine(line);
}

void CMainFrame::OnWatchableCommand()
{
    m_Settings.nWatchable = m_Settings.nWatchable != 0 ? 0 : 1;
    KelmoraApp()->SaveSettings(m_Settings);
    ApplyButtonStates(kCmdWatchable);
    SetSettingTip(kCmdWatchable, m_Settings.nWatchable != 0);
    const std::uint32_t seat = KelmoraApp()->m_nOwnSeat & 3u;
    if (QVMsgFramePtr frame = GameMsg::Words(GameMsg::kWatcherCopy, 0, {seat, static_cast<std::uint32_t>(m_Settings.nWatchable)}))
        SendGameMsg(frame.get());
}

void CMainFrame::OnSoundCommand()
{
    m_Settings.nSoundOn = m_Settings.nSoundOn != 0 ? 0 : 1;
    KelmoraApp()->SaveSettings(m_Settings);
    ApplyButtonStates(kCmdSound);
    SetSettingTip(kCmdSound, m_Settings.nSoundOn != 0);
}

void CMainFrame::OnSettingsCommand()
{
    ConfigChoices choices = ConfigChoices::FromSettings(m_Settings.nAnimationOn, m_Settings.nSoundOn,
                                                        m_Settings.szSnapshotPath, m_Settings.szRecordPath);
    CDlgConfig dlg(choices, this);
    if (dlg.DoModal() != IDOK)
        return;
    KelmoraSettings copy = m_Settings;
    choices.ToSettings(copy.nAnimationOn, copy.nSoundOn, copy.szSnapshotPath, copy.szRecordPath,
                       [](const std::string& folder) { return QVDirExists(folder.c_str()) != 0; });
    m_Settings = copy;
    KelmoraApp()->SaveSettings(m_Settings);
    ApplyButtonStates(kCmdSound);
}

void CMainFrame::OnMinimiseCommand()
{
    ShowWindow(SW_SHOWMINIMIZED);
}

void CMainFrame::OnCloseCommand()
{
    PostMessage(WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------- the windows' commands

namespace {

constexpr const char* kShopForPlayersText = "请在游戏中打开商城！";
constexpr UINT kNoTrusteeString = 13210;
constexpr UINT kScoreTitleString = 13233;
constexpr int kNoTrusteeBoxSeconds = 10;
constexpr int kVoicePackChooser = 3;

// Runs a window hook, or logs that the window is not part of this build.
void RunHook(const std::function<void()>& hook, const char* what)
{
    if (hook)
        hook();
    else
        CLogFile::Log(nullptr, "【CMainFrame::OnCommand】%s: no such window in this build", what);
}

} // namespace

void CMainFrame::OnVoicePackCommand()
{
    if (IQVSoundObject* sound = KelmoraApp()->SoundObject()) {
        sound->ShowChooser(kVoicePackChooser);
        return;
    }
    RunHook(m_WindowHooks.toggleThemeSound, "theme sounds");
}

void CMainFrame::OnShopCommand()
{
    if (KelmoraApp()->m_bWatcher != 0) {
        PromptShopInGame();
        return;
    }
    OpenShop("");
}

void CMainFrame::PromptShopInGame()
{
    ShowPromptBox(kShopForPlayersText);
}

void CMainFrame::OnTrusteeCommand()
{
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr)
        return;
    if ((KelmoraApp()->Socket().GetValueC() & 1u) == 0) {
        ModalBox(kNoTrusteeString, MB_ICONEXCLAMATION, kNoTrusteeBoxSeconds);
        return;
    }
    const bool enter = !OwnSeatInTrustee();
    const auto body = BuildTrusteeRequestBody(enter ? 1u : 0u, KelmoraApp()->UserName());
    QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kTrusteeRequest, 0, body.data(), body.size());
    if (!frame)
        return;
    if (enter)
        HideItemWindows();
    SendGameMsg(frame.get());
    // The server's answer (OnTrusteeSwitch) gives the button back.
    EnableCommandButton(kCmdTrustee, false);
}

void CMainFrame::HideItemWindows()
{
    // First as their own buttons close them (the item in use is given
    // back), then whatever still shows.
    m_pItems->ClosePopups();
    for (GameBaseWindow w : {GameBaseWindow::ItemDlgYesno, GameBaseWindow::ItemDlgMopai}) {
        CWnd* wnd = GetGameBaseWindow(w);
        if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowVisible())
            wnd->ShowWindow(SW_HIDE);
    }
}

kel::PopupOverResult CMainFrame::PopupOverResultFor(CWnd* popup)
{
    kel::PopupOverResult p;
    p.popup = popup != nullptr ? popup->GetSafeHwnd() : nullptr;
    auto* set = dynamic_cast<CHandEndWindowSet*>(HandEndWindows());
    CResultWnd* result = set != nullptr ? set->Result() : nullptr;
    p.result = result != nullptr ? result->GetSafeHwnd() : nullptr;
    const std::string title = static_cast<const char*>(QVLoadResString(kScoreTitleString));
    p.titled = title.empty() ? nullptr : ::FindWindowA(nullptr, title.c_str());
    return p;
}

void CMainFrame::OnScoreCommand()
{
    auto* set = dynamic_cast<CHandEndWindowSet*>(HandEndWindows());
    CScoreWnd* score = set != nullptr ? set->Score() : nullptr;
    if (score == nullptr || score->GetSafeHwnd() == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::OnScoreCommand】no score window");
        return;
    }
    kel::PopupOverResult p = PopupOverResultFor(score);
    p.show = [score] { score->ShowAt(); };
    kel::TogglePopupOverResult(p, m_bResultHiddenByScore);
}

void CMainFrame::OnGameAddressCommand()
{
    // Web pages only, as with the platform's pushed addresses.
    const std::string& address = m_HandEnd.webAddress[2];
    if (!QVIsWebUrl(address)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnGameAddressCommand】address \"%s\" refused", address.c_str());
        return;
    }
    ::ShellExecuteA(GetSafeHwnd(), "open", "explorer", address.c_str(), nullptr, SW_SHOW);
}

void CMainFrame::ResetSeat(std::int32_t seat, std::int32_t value)
{
    if (m_pTable == nullptr)
        return;
    // The table marks itself for redrawing; the frame around it repaints.
    if (m_pTable->WithTimeline([&] { return m_pTable->Play().ResetSeat(seat, value); }))
        Invalidate(FALSE);
}
