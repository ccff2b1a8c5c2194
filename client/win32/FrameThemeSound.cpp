// The frame's theme-sound chooser: made hidden with the frame's popups,
// toggled by command 182 when the platform has no sound object, sending
// the chosen phrase for the own seat and keeping the recent phrases and
// the "ThemeSound" switch in the application's profile.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include "client/KelmoraSettings.h"
#include "client/win32/TableWindow.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/integration/win32/QVRegistry.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "ui/win32/ToolTipObj.h"
#include "windows/ThemePhrases.h"
#include "windows/win32/ThemeSoundWnd.h"
#include "table/GameMessageList.h"

namespace {

constexpr char kHistoryKey[] = "History";
// The leading separator joins this path to the folder from QVExeFolder.
constexpr char kPhraseFile[] = "\\sound\\sound00.ini";

} // namespace

// Needs the table's theme, so it must run after the table window exists; without one it leaves no
// chooser and no hook. The callbacks capture the frame, which owns the window through
// m_pThemeSoundWnd.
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
        // Seat, user name and game object are read at each send, not when the chooser is made, so
        // a later seat change is followed.
        const std::uint32_t seat = app->m_nOwnSeat & 3u;
        CMahJongObj* obj = CurrentGameObject();
        const CMahJongPlayer* own = obj != nullptr ? obj->GetPlayer(std::int32_t(seat)) : nullptr;
        // With no game object or no player at the seat the message carries 0.
        const std::uint32_t newValue = own != nullptr ? std::uint32_t(own->GetNewValue()) : 0;
        const std::vector<std::uint8_t> body =
            BuildPhraseMessage(seat, app->UserName(), newValue, std::uint32_t(phrase));
        if (QVMsgFramePtr msg = QVMsgFrame::Make(GameMsg::kSeatEffect, 0, body.data(), body.size()))
            SendGameMsg(msg.get());
    };
    host.themeSoundOn = [this] { return m_Settings.nThemeSound != 0; };
    host.flipThemeSound = [this] {
        // Any nonzero setting turns to 0 and 0 turns to 1, and the result is saved at once.
        m_Settings.nThemeSound = m_Settings.nThemeSound != 0 ? 0 : 1;
        KelmoraApp()->SaveSettings(m_Settings);
    };
    host.setTip = [](HWND button, const char* text) {
        CToolTipObj& tip = KelmoraApp()->ToolTip();
        // Without a tooltip window the button simply has no tip.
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
    // The hook is installed only after the window is created and stored, so the command never
    // reaches a half-made chooser.
    m_WindowHooks.toggleThemeSound = [this] { ToggleThemeSoundChooser(); };
}

void CMainFrame::ToggleThemeSoundChooser()
{
    // The cast gives null both for an empty pointer and for another window type, so one test
    // covers both.
    auto* chooser = dynamic_cast<CThemeSoundWnd*>(m_pThemeSoundWnd.get());
    if (chooser == nullptr || chooser->GetSafeHwnd() == nullptr)
        return;
    // While the frame itself is hidden the command only hides, so the chooser never appears
    // without its frame.
    if (chooser->IsWindowVisible() || !IsWindowVisible()) {
        chooser->ShowWindow(SW_HIDE);
        return;
    }
    // Placing it before showing avoids a glimpse at the old position. SW_SHOWNA shows it without
    // activating it, so the active window keeps the keyboard.
    chooser->Reposition();
    chooser->ShowWindow(SW_SHOWNA);
}
