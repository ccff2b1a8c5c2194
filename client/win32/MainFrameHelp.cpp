// The fan help and the study film: the help window is one of the frame's
// popups, made hidden with the frame; the study film plays in the
// tutorial window that comes with the game's windows. Each command hides
// its window when it is shown and shows it otherwise.
#include "client/win32/MainFrame.h"

#include "client/win32/TableWindow.h"
#include "platform/log/LogFile.h"
#include "ui/win32/HelpWnd.h"
#include "windows/win32/PlayFlashDlg.h"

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
