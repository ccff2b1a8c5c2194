// The frame's commands: ready for the next hand, pass, listen and win
// (the result window's start button and its countdown come here as the
// ready command too), the snapshot, the window's minimise and close, and
// the player's watch and sound settings; then the windows' commands: the
// fan help and the study film, the theme-sound chooser, screen recording,
// and the day's user data file they keep.
#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameItems.h"

#include "client/FrameTimers.h"
#include "client/KelmoraSettings.h"
#include "client/ScreenRecording.h"
#include "client/UserDat.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/PopupOverResult.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/QVSoundObject.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/net/QVPlatformMsg.h"
#include "platform/util/QVDateTime.h"
#include "platform/util/QVStartParams.h"
#include "platform/util/win32/QVFiles.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "table/GameMessageList.h"
#include "table/GameMessages.h"
#include "ui/win32/HelpWnd.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "ui/win32/ToolTipObj.h"
#include "windows/SocketNoticeHooks.h"
#include "windows/ThemePhrases.h"
#include "windows/win32/DlgConfig.h"
#include "windows/win32/HandEndWindowSet.h"
#include "windows/win32/PlayFlashDlg.h"
#include "windows/win32/ResultWnd.h"
#include "windows/win32/ScoreWnd.h"
#include "windows/win32/ThemeSoundWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <shlwapi.h>
#include <shellapi.h>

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
    steps.refreshSeats = [this] { m_pSeats->RefreshSeats(); };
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
    m_pButtons->ApplyButtonStates(kCmdWatchable);
    m_pButtons->SetSettingTip(kCmdWatchable, m_Settings.nWatchable != 0);
    const std::uint32_t seat = KelmoraApp()->m_nOwnSeat & 3u;
    if (QVMsgFramePtr frame = GameMsg::Words(GameMsg::kWatcherCopy, 0, {seat, static_cast<std::uint32_t>(m_Settings.nWatchable)}))
        SendGameMsg(frame.get());
}

void CMainFrame::OnSoundCommand()
{
    m_Settings.nSoundOn = m_Settings.nSoundOn != 0 ? 0 : 1;
    KelmoraApp()->SaveSettings(m_Settings);
    m_pButtons->ApplyButtonStates(kCmdSound);
    m_pButtons->SetSettingTip(kCmdSound, m_Settings.nSoundOn != 0);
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
    m_pButtons->ApplyButtonStates(kCmdSound);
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
    m_pButtons->EnableCommandButton(kCmdTrustee, false);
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
    const std::string& address = m_pHandEnd->State().webAddress[2];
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

// ================================================================ the fan help and the study film
// The fan help and the study film: the help window is one of the frame's
// popups, made hidden with the frame; the study film plays in the
// tutorial window that comes with the game's windows. Each command hides
// its window when it is shown and shows it otherwise.

namespace {

// The help opened with no fan.
constexpr int kNoFan = -1;

bool IsShown(CWnd* wnd)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowVisible();
}

} // namespace

bool CMainFrame::CreateHelpWindow()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (theme == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】no theme: the frame goes without its fan help");
        return true;
    }
    auto help = std::make_unique<CHelpWnd>(0, *theme);
    if (!help->Create(this)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】create the help window failed");
        return false;
    }
    m_pHelpWnd = std::move(help);
    return true;
}

void CMainFrame::DestroyHelpWindow()
{
    if (m_pHelpWnd != nullptr && m_pHelpWnd->GetSafeHwnd() != nullptr)
        m_pHelpWnd->DestroyWindow();
    m_pHelpWnd.reset();
}

void CMainFrame::SetHelpTitle(const char* text)
{
    if (m_pHelpWnd != nullptr && m_pHelpWnd->GetSafeHwnd() != nullptr)
        m_pHelpWnd->SetTitle(text);
}

void CMainFrame::OnHelpCommand()
{
    if (m_pHelpWnd == nullptr || m_pHelpWnd->GetSafeHwnd() == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::OnHelpCommand】no help window");
        return;
    }
    if (IsShown(m_pHelpWnd.get()))
        m_pHelpWnd->ShowWindow(SW_HIDE);
    else
        m_pHelpWnd->ShowFanHelp(kNoFan);
}

void CMainFrame::OnStudyCommand()
{
    // The tutorial window is made with the game's windows; before them the
    // command has nothing to show.
    auto* study = dynamic_cast<CPlayFlashDlg*>(GetGameBaseWindow(GameBaseWindow::PlayFlash));
    if (study == nullptr || study->GetSafeHwnd() == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::OnStudyCommand】no study window yet");
        return;
    }
    if (IsShown(study))
        study->ShowWindow(SW_HIDE);
    else
        study->PlayStudy();
}

// ================================================================ the day's user data
// The per-day user data file beside the program: the user's face packages
// kept for the rest of the day, enciphered with the frame's record cipher.

namespace {

constexpr const char* kUserDatName = "\\User.dat";

std::uint32_t Today()
{
    std::tm local{};
    QVLocalTime(std::time(nullptr), &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

std::string OwnUserName()
{
    const char* name = KelmoraApp()->UserName();
    return std::string(name, ::strnlen(name, sizeof QVGetStartParams().m_szUserName));
}

}  // namespace

std::string CMainFrame::UserDatPath()
{
    return QVExeFolder() + kUserDatName;
}

bool CMainFrame::SaveUserDat(const std::string& path)
{
    kel::UserDat data;
    data.date = Today();
    data.userName = OwnUserName();
    data.packages = m_pGifts->State().packages;
    const std::vector<std::uint8_t> bytes = kel::EncodeUserDat(m_userDatCipher, data);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        CLogFile::Log(nullptr, "【CMainFrame::SaveUserDat】%s could not be made", path.c_str());
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        // A half-written file would be refused on reading: none is better.
        std::remove(path.c_str());
        CLogFile::Log(nullptr, "【CMainFrame::SaveUserDat】%s could not be written", path.c_str());
        return false;
    }
    return true;
}

bool CMainFrame::LoadUserDat(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    kel::UserDat data;
    std::string why;
    if (!kel::DecodeUserDat(m_userDatCipher, bytes, data, why)) {
        CLogFile::Log(nullptr, "【CMainFrame::LoadUserDat】%s refused: %s", path.c_str(), why.c_str());
        return false;
    }
    if (!kel::UserDatIsCurrent(data, Today(), OwnUserName()))
        return false;
    m_pGifts->State().packages = std::move(data.packages);
    return true;
}

// ================================================================ screen recording
// Screen recording (commands 180 and 181): the platform's recorder, loaded
// from the program's folder in OnCreate, records the frame into the
// program's Video folder while the frame stays top-most; the end of the
// hand's result and the frame's close stop it.

namespace {

// The recorder's entries, bound by name on each use.
using RecordDoneProc = void (*)(void* context, int code);
using StartRecordProc = int (*)(int left, int top, int right, int bottom, int mode, int flags, const char* file,
                                RecordDoneProc done, void* context);
using StopRecordProc = void (*)(int mode);

constexpr COLORREF kRecordLineColor = 0xFF0000;
constexpr int kRecordLineSize = 10;
constexpr DWORD kShutdownStopWaitMs = 500;

// Called by the recorder, possibly on its own thread: the frame hears of
// it through its message queue.
void RecordDone(void* context, int code)
{
    auto* frame = static_cast<CMainFrame*>(context);
    if (frame == nullptr)
        return;
    HWND wnd = frame->GetSafeHwnd();
    if (wnd != nullptr && ::IsWindow(wnd))
        ::PostMessageA(wnd, WM_KEL_RECORDDONE, static_cast<WPARAM>(code), 0);
}

} // namespace

kel::ScreenRecording& CMainFrame::Recording()
{
    if (m_pRecording)
        return *m_pRecording;
    kel::RecordHooks h;
    h.recorderLoaded = [this] { return m_hRecordDll.Get() != nullptr; };
    h.hasStartEntry = [this] { return ::GetProcAddress(m_hRecordDll.Get(), "StartRecord") != nullptr; };
    h.makeFileName = [this] { return MakeRecordFileName(); };
    h.start = [this](const std::string& file) {
        auto start = reinterpret_cast<StartRecordProc>(reinterpret_cast<void (*)()>(::GetProcAddress(m_hRecordDll.Get(), "StartRecord")));
        RECT rc{};
        if (start == nullptr || !::GetWindowRect(GetSafeHwnd(), &rc))
            return false;
        const bool started = start(rc.left, rc.top, rc.right, rc.bottom, 1, 0, file.c_str(), &RecordDone, this) != 0;
        CLogFile::Log(nullptr, started ? "【CMainFrame::Recording】recording to %s" : "【CMainFrame::Recording】the recorder refused %s",
                      file.c_str());
        return started;
    };
    h.stop = [this](int mode) {
        CLogFile::Log(nullptr, "【CMainFrame::Recording】the recording stops (mode %d)", mode);
        if (auto stop = reinterpret_cast<StopRecordProc>(reinterpret_cast<void (*)()>(::GetProcAddress(m_hRecordDll.Get(), "StopRecord"))))
            stop(mode);
        // At shutdown the recorder gets a moment to close its file before
        // the process goes.
        if (mode == kel::kRecordStopShutdown)
            ::Sleep(kShutdownStopWaitMs);
    };
    h.setTopMost = [this](bool on) {
        if (GetSafeHwnd() != nullptr)
            ::SetWindowPos(GetSafeHwnd(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    };
    h.sendStarted = [this] {
        const std::uint32_t seat = KelmoraApp()->m_nOwnSeat & 3u;
        if (QVMsgFramePtr frame = GameMsg::Words(GameMsg::kGameUiCommand, 0, {kel::kRecordStartedWord, seat}))
            SendGameMsg(frame.get());
    };
    h.chat = [this](const std::string& line) { AppendChatText(line.c_str(), kRecordLineColor, kRecordLineSize); };
    h.setTip = [this](const char* text) {
        CSkinButton* button = m_pButtons->CommandButton(kCmdRecord);
        CToolTipObj& tip = KelmoraApp()->ToolTip();
        if (button != nullptr && button->GetSafeHwnd() != nullptr && tip.GetSafeHwnd() != nullptr)
            tip.AddTool(button->GetSafeHwnd(), text);
    };
    m_pRecording = std::make_unique<kel::ScreenRecording>(std::move(h));
    return *m_pRecording;
}

std::string CMainFrame::MakeRecordFileName()
{
    const std::string folder = QVExeFolder() + "\\Video";
    if (!QVDirExists(folder.c_str()))
        QVMakeDirs(folder.c_str());
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    std::string name = kel::NextRecordFileName(folder, now.wYear, now.wMonth, now.wDay,
                                               [](const std::string& f) { return ::PathFileExistsA(f.c_str()) != 0; });
    if (name.empty())
        AppendChatText(kel::FormatRecordLine(kel::kRecordFolderFullLine, folder).c_str(), kRecordLineColor,
                       kRecordLineSize);
    return name;
}

void CMainFrame::OnRecordCommand()
{
    Recording().OnRecord();
}

void CMainFrame::StopRecord(int mode)
{
    if (m_pRecording)
        m_pRecording->StopRecord(mode);
}

LRESULT CMainFrame::OnRecordDoneMsg(WPARAM wParam, LPARAM)
{
    OnRecordDone(static_cast<int>(wParam));
    return 0;
}

void CMainFrame::OnRecordDone(int code)
{
    CLogFile::Log(nullptr, "【CMainFrame::OnRecordDone】the recorder is done (code %d)", code);
    Recording().OnRecordDone(code);
}

bool CMainFrame::IsRecording() const
{
    return m_pRecording && m_pRecording->IsRecording();
}

void CMainFrame::OnOpenRecordFolderCommand()
{
    if (!m_pRecording || m_pRecording->LastFile().size() <= 1)
        return;
    ::ShellExecuteA(GetSafeHwnd(), "open", "explorer", m_pRecording->LastFile().c_str(), "", SW_SHOW);
}

// ================================================================ the theme-sound chooser
// The frame's theme-sound chooser: made hidden with the frame's popups,
// toggled by command 182 when the platform has no sound object, sending
// the chosen phrase for the own seat and keeping the recent phrases and
// the "ThemeSound" switch in the application's profile.

namespace {

constexpr char kHistoryKey[] = "History";
constexpr char kPhraseFile[] = "\\sound\\sound00.ini";

} // namespace

void CMainFrame::CreateThemeSoundChooser()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (theme == nullptr)
        return;
    ThemeSoundHost host;
    host.frame = GetSafeHwnd();
    host.theme = theme;
    host.phraseFile = QVExeFolder() + kPhraseFile;
    host.readHistory = [] {
        return std::string(static_cast<const char*>(KelmoraApp()->GetProfileString(kSettingsSection, kHistoryKey, "")));
    };
    host.writeHistory = [](const std::string& history) {
        KelmoraApp()->WriteProfileString(kSettingsSection, kHistoryKey, history.c_str());
    };
    host.sendPhrase = [this](std::int32_t phrase) {
        CKelmoraApp* app = KelmoraApp();
        const std::uint32_t seat = app->m_nOwnSeat & 3u;
        CMahJongObj* obj = CurrentGameObject();
        const CMahJongPlayer* own = obj != nullptr ? obj->GetPlayer(std::int32_t(seat)) : nullptr;
        const std::uint32_t newValue = own != nullptr ? std::uint32_t(own->GetNewValue()) : 0;
        const std::vector<std::uint8_t> body =
            BuildPhraseMessage(seat, app->UserName(), newValue, std::uint32_t(phrase));
        if (QVMsgFramePtr msg = QVMsgFrame::Make(GameMsg::kSeatEffect, 0, body.data(), body.size()))
            SendGameMsg(msg.get());
    };
    host.themeSoundOn = [this] { return m_Settings.nThemeSound != 0; };
    host.flipThemeSound = [this] {
        m_Settings.nThemeSound = m_Settings.nThemeSound != 0 ? 0 : 1;
        KelmoraApp()->SaveSettings(m_Settings);
    };
    host.setTip = [](HWND button, const char* text) {
        CToolTipObj& tip = KelmoraApp()->ToolTip();
        if (tip.GetSafeHwnd() != nullptr)
            tip.AddTool(button, text);
    };
    auto wnd = std::make_unique<CThemeSoundWnd>(host);
    if (!wnd->CreateHidden()) {
        // The table goes on without it; the command says so in the log.
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】the theme-sound chooser could not be created");
        return;
    }
    m_pThemeSoundWnd = std::move(wnd);
    m_WindowHooks.toggleThemeSound = [this] { ToggleThemeSoundChooser(); };
}

void CMainFrame::ToggleThemeSoundChooser()
{
    auto* chooser = dynamic_cast<CThemeSoundWnd*>(m_pThemeSoundWnd.get());
    if (chooser == nullptr || chooser->GetSafeHwnd() == nullptr)
        return;
    if (chooser->IsWindowVisible() || !IsWindowVisible()) {
        chooser->ShowWindow(SW_HIDE);
        return;
    }
    chooser->Reposition();
    chooser->ShowWindow(SW_SHOWNA);
}
