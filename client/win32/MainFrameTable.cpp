// The main frame's table: the table window's play, view and input wired to
// the frame's sending, reading holds and sounds.
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameChat.h"
#include "client/win32/FrameSeatTips.h"

#include <functional>
#include <new>

#include "client/GameDispatch.h"
#include "client/win32/FrameTableHost.h"
#include "client/win32/KelmoraApp.h"
#include "platform/log/LogFile.h"
#include "client/win32/TableWindow.h"
#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "windows/win32/DlgCallSetup.h"
#include "windows/win32/HandEndWindowSet.h"
#include "platform/util/QVStartParams.h"
#include "ui/win32/QVMsgBoxDlg.h"

#include <cstring>
#include <string>

bool CMainFrame::CreateTable()
{
    if (m_pTable != nullptr)
        return true;
    if (m_pTableHost == nullptr)
        m_pTableHost.reset(new (std::nothrow) kel::FrameTableHost(*this));
    if (m_pTableHost == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::CreateTable】malloc failed!");
        return false;
    }
    // The table draws from the application's one theme store once start-up
    // has loaded it; a frame made without it lets the table load its own.
    CKelmoraApp* app = KelmoraApp();
    CThemeResource* theme = app->Theme().GetDrawDC() != nullptr ? &app->Theme() : nullptr;
    m_pTable = new (std::nothrow) CTableWindow(GetSafeHwnd(), m_pTableHost.get(), m_pTableHost.get(), theme);
    if (m_pTable == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::CreateTable】malloc failed!");
        return false;
    }
    const bool spectator = app->m_bWatcher != 0;
    m_pTable->SetStart(static_cast<std::int32_t>(app->m_nOwnSeat) + (spectator ? 4 : 0), spectator);
    m_pTable->SetNoPlayRole(app->m_bNoPlayRole != 0);
    int width = CKelmoraApp::kFrameWidth;
    int height = CKelmoraApp::kFrameHeight;
    app->GetFrameSize(width, height);
    if (!m_pTable->Create(width, height)) {
        CLogFile::Log(nullptr, "【CMainFrame::CreateTable】the table view could not be created");
        DestroyTable();
        return false;
    }
    m_pTable->InstallHandlers(m_Dispatcher);
    // The frame adds its own part once the table has made its game object.
    const CGameDispatcher::Handler made = m_Dispatcher.GetHandler(GameMsg::kReqBaseInfo);
    m_Dispatcher.SetHandler(GameMsg::kReqBaseInfo, [this, made](QVMsgFrame* f) {
        if (made)
            made(f);
        OnGameObjectMade();
    });
    // A deal starts the hand: the game object drops the seats' ready marks,
    // and so does the frame's copy.
    const CGameDispatcher::Handler deal = m_Dispatcher.GetHandler(GameMsg::kDeal);
    m_Dispatcher.SetHandler(GameMsg::kDeal, [this, deal](QVMsgFrame* f) {
        if (deal)
            deal(f);
        m_pSeats->SetReadyMarks(0);
    });
    // The table panel and the status line read the resource DLL's strings.
    m_pTable->View().SetStringSource([](std::uint32_t id) { return std::string(QVLoadResString(id)); });
    m_pTable->View().SetLanguage(m_Settings.nLanguage);
    // The name plates show the seats' avatar figures.
    m_pTable->View().SetAvatarPainter(
        [this](std::int32_t seat, HDC dc, const RECT& box) { return m_pChat->Figures().Paint(seat, dc, box); });
    const QVStartParams& start = QVGetStartParams();
    auto text = [](const char* field, std::size_t size) { return std::string(field, ::strnlen(field, size)); };
    m_pTable->View().SetStatusNames(text(start.m_szUserName, sizeof start.m_szUserName),
                                    text(start.m_szNickName, sizeof start.m_szNickName));
    ApplyWindowRegion();
    return true;
}

CMahjongClientObj* CMainFrame::TableObject() const
{
    return m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
}

void CMainFrame::OnGameObjectMade()
{
    if (TableObject() == nullptr)
        return;
    // A spectator has no seat of its own to ready, lend to watchers or
    // leave to the server.
    if (KelmoraApp()->m_bWatcher) {
        for (UINT id : {kCmdReady, kCmdWatchable, kCmdTrustee})
            m_pButtons->ShowCommandButton(id, false);
    }
    m_pSeatTips->ShowOwnMoodHint();
}

void CMainFrame::DestroyTable()
{
    if (m_pDlgCallSetup != nullptr) {
        m_pDlgCallSetup->DestroyWindow();
        delete m_pDlgCallSetup;
        m_pDlgCallSetup = nullptr;
    }
    delete m_pTable;
    m_pTable = nullptr;
}

void CMainFrame::PaintTable(HDC hDC)
{
    if (m_pTable == nullptr)
        return;
    const int saved = ::SaveDC(hDC);
    ExcludeChildren(hDC);
    m_pTable->Paint(hDC);
    ::RestoreDC(hDC, saved);
}

BOOL CMainFrame::OnTableMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_pTable != nullptr && m_pTable->OnMouse(message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT CMainFrame::OnTableTask(WPARAM, LPARAM lParam)
{
    if (m_pTable != nullptr)
        m_pTable->RunPosted(lParam);
    else
        delete reinterpret_cast<std::function<void()>*>(lParam);  // the table is gone: drop the task
    return 0;
}

bool CMainFrame::CreateCallSetup()
{
    if (m_pDlgCallSetup != nullptr)
        return true;
    m_pDlgCallSetup = new (std::nothrow) CDlgCallSetup();
    if (m_pDlgCallSetup == nullptr || !m_pDlgCallSetup->Create(this)) {
        CLogFile::Log(nullptr, "【CMainFrame::CreateCallSetup】the listen-setup popup could not be created");
        delete m_pDlgCallSetup;
        m_pDlgCallSetup = nullptr;
        return false;
    }
    return true;
}

bool CMainFrame::CreateHandPopups()
{
    // A theme or resource that cannot make one of the hand-end popups ends
    // the start-up here rather than leaving a hand without its window. The
    // listen-setup dialog needs the platform's dialog skin: without it the
    // table still plays, and the dialog is tried again when first shown.
    CreateCallSetup();
    auto* set = dynamic_cast<CHandEndWindowSet*>(HandEndWindows());
    if (set == nullptr || set->MultipleScore() == nullptr || set->Award() == nullptr || set->WinFail() == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】the hand's popups could not be created");
        return false;
    }
    return true;
}

void CMainFrame::ShowCallSetup(bool show)
{
    if (!show) {
        if (m_pDlgCallSetup != nullptr)
            m_pDlgCallSetup->ShowAt(FALSE, this, POINT{}, false);
        return;
    }
    if (!CreateCallSetup())
        return;
    const kel::QVPoint at = KelmoraApp()->Theme().Layout().ptCallSetupWnd;
    CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
    m_pDlgCallSetup->ShowAt(TRUE, this, POINT{at.x, at.y}, obj != nullptr && obj->GetSelfDrawRule() != 0);
}
