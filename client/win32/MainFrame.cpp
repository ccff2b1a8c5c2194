#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"

#include "windows/win32/GiftPropPopup.h"

#include <windowsx.h>

#include <mutex>

#include "ui/win32/LoadingDlg.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVLogin.h"
#include "client/UserDat.h"
#include "client/win32/FrameAnimations.h"
#include "client/win32/FrameChat.h"
#include "client/win32/FrameChatHost.h"
#include "client/win32/FrameClose.h"
#include "client/win32/FrameCloseHost.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/FrameGiftsHost.h"
#include "table/MahjongClientObj.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "base/LittleEndian.h"
#include "graphics/win32/Foreground.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/integration/win32/QVRegistry.h"
#include "client/ScreenRecording.h"
#include "table/GameMessageList.h"
#include "table/GameMessages.h"
#include "client/SendRetry.h"
#include "table/TableMessages.h"
#include "ui/sound/win32/SoundQueue.h"
#include "table/win32/TableLink.h"
#include "client/win32/FrameFanHelper.h"
#include "client/win32/FramePlayFlash.h"
#include "ui/win32/HelpWnd.h"
#include "client/win32/FrameItemHost.h"
#include "client/win32/FrameItems.h"
#include "client/win32/FrameTableHost.h"
#include "client/win32/FrameHandEndHost.h"
#include "client/win32/FrameMyInfo.h"
#include "client/win32/FrameSeatsHost.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/FrameSeatTipsHost.h"
#include "windows/Item.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"
#include "windows/win32/ItemFindInfo.h"
#include "windows/win32/HandEndWindowSet.h"
#include "windows/win32/ResultWnd.h"
#include "windows/win32/ScoreWnd.h"
#include "client/win32/FrameUpgrade.h"
#include "client/win32/PopupOverResult.h"
#include "client/win32/TableWindow.h"
#include "ui/win32/ToolTipObj.h"
#include "graphics/win32/ThemeResource.h"

namespace {

// The table's colour until the theme paints it.
constexpr COLORREF kTableColor = RGB(0, 72, 36);
constexpr UINT kAcceleratorTable = 116;
constexpr UINT kFrameIcon = 122;
constexpr UINT kFrameTitleString = 100;

CReadingControl::Services ReadingServices(CMainFrame* frame)
{
    CReadingControl::Services s;
    s.disable = [] { KelmoraApp()->Socket().DisableNotify(); };
    s.enable = [] { KelmoraApp()->Socket().EnableNotify(); };
    s.startPauseTimer = [frame](std::uint32_t ms) { frame->SetTimer(kTimerResumeReading, ms, nullptr); };
    s.stopPauseTimer = [frame] { frame->KillTimer(kTimerResumeReading); };
    return s;
}

CMainFrame::GameBaseFactory g_gameBaseFactories[static_cast<int>(GameBaseWindow::Count)] = {};

} // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCHITTEST()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_KEL_CLOSEFRAME, OnCloseRequest)
    ON_MESSAGE(WM_KEL_SETREADING, OnSetReading)
    ON_MESSAGE(WM_KEL_PLAYSOUND, OnPlaySoundMsg)
    ON_MESSAGE(WM_KEL_ANIMDONE, OnAnimDone)
    ON_MESSAGE(WM_KEL_RECORDDONE, OnRecordDoneMsg)
    ON_WM_ACTIVATEAPP()
    ON_WM_SYSCOMMAND()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_MESSAGE(WM_KEL_TABLETASK, OnTableTask)
    ON_MESSAGE(WM_KEL_CHATINPUT, OnChatInput)
    ON_MESSAGE(WM_KEL_CHATLINE, OnChatLine)
    ON_COMMAND(kCmdReady, OnReadyCommand)
    ON_COMMAND(kCmdResultRefresh, OnResultRefresh)
    ON_COMMAND(kCmdPass, OnPassCommand)
    ON_COMMAND(kCmdListen, OnListenCommand)
    ON_COMMAND(kCmdWin, OnWinCommand)
    ON_COMMAND(kCmdSnapshot, OnSnapshotCommand)
    ON_COMMAND(kCmdMinimise, OnMinimiseCommand)
    ON_COMMAND(kCmdClose, OnCloseCommand)
    ON_COMMAND(kCmdWatchable, OnWatchableCommand)
    ON_COMMAND(kCmdUpgrade, OnUpgradeCommand)
    ON_COMMAND(kCmdSound, OnSoundCommand)
    ON_COMMAND(kCmdSettings, OnSettingsCommand)
    ON_COMMAND(kCmdOpenRecordFolder, OnOpenRecordFolderCommand)
    ON_COMMAND(kCmdRecord, OnRecordCommand)
    ON_COMMAND(kCmdHelp, OnHelpCommand)
    ON_COMMAND(kCmdStudy, OnStudyCommand)
    ON_COMMAND(kCmdVoicePack, OnVoicePackCommand)
    ON_COMMAND(kCmdTrustee, OnTrusteeCommand)
    ON_COMMAND(kCmdScore, OnScoreCommand)
    ON_COMMAND(kCmdShop, OnShopCommand)
    ON_COMMAND(kCmdKickSeat, OnKickSeat)
    ON_COMMAND(kCmdSitSeat, OnSitSeat)
    ON_COMMAND(kCmdWatchSeat, OnWatchSeat)
    ON_COMMAND(kCmdFaceWnd, OnFaceCommand)
    ON_COMMAND(kCmdGameAddress, OnGameAddressCommand)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMainFrame, CFrameWnd)
    ON_EVENT(CMainFrame, kel::FrameChat::kControlId, CQVChatEx::kKickEvent, KickUser, VTS_BSTR)
END_EVENTSINK_MAP()

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<short>(LOWORD(wParam)) == kCmdRefreshChatUsers) {
        RefreshChatUsers();
        return TRUE;
    }
    m_pSeats->TakeSeatButtonClick(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    return CFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOVE:
        // The frame's popups keep their places on it.
        m_OwnedPopups.OwnerMoved(GetSafeHwnd());
        m_pSeatTips->FollowFrame();
        break;
    case WM_MOUSEMOVE: {
        m_pItems->OnMouse(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The table sees the move first: the tips ask it for the tile under
        // the mouse.
        const BOOL used = OnTableMouse(message, wParam, lParam);
        m_pSeatTips->ShowUserTip(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (used)
            return 0;
        break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        m_pSeatTips->OnSeatMouse(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // While an item is aimed the release picks its target.
        if (m_pItems->OnMouse(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            return 0;
        // The table sees the release first; a left release on the own mood
        // mark then opens the set-mood dialog.
        const BOOL used = OnTableMouse(message, wParam, lParam);
        if (message == WM_LBUTTONUP)
            m_pSeatTips->ClickMood(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (used)
            return 0;
        break;
    }
    case WM_RBUTTONDBLCLK:
        if ((wParam & MK_CONTROL) != 0)
            ResyncTable();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        // A click on the table puts the emote picker away.
        if (message == WM_LBUTTONDOWN)
            m_pGifts->HideEmotePicker();
        if (message != WM_LBUTTONDBLCLK)
            m_pSeatTips->OnSeatMouse(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (OnTableMouse(message, wParam, lParam))
            return 0;
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

CMainFrame::CMainFrame()
    : m_pSeatsHost(std::make_unique<kel::FrameSeatsHost>(*this)),
      m_pSeats(std::make_unique<kel::FrameSeats>(*m_pSeatsHost)),
      m_Reading(ReadingServices(this)),
      m_pItems(std::make_unique<kel::FrameItems>(std::make_unique<kel::FrameItemHost>(this))),
      m_pGifts(std::make_unique<kel::FrameGifts>(std::make_unique<kel::FrameGiftsHost>(*this)))
{
    m_pButtons = std::make_unique<kel::FrameButtons>(*this);
    m_pChatHost = std::make_unique<kel::FrameChatHost>(*this);
    m_pChat = std::make_unique<kel::FrameChat>(*m_pChatHost);
    m_pCloseHost = std::make_unique<kel::FrameCloseHost>(*this);
    m_pClose = std::make_unique<kel::FrameClose>(*m_pCloseHost);
    m_pHandEndHost = std::make_unique<kel::FrameHandEndHost>(*this);
    m_pHandEnd = std::make_unique<kel::FrameHandEnd>(*m_pHandEndHost);
    m_pSeatTipsHost = std::make_unique<kel::FrameSeatTipsHost>(*this);
    m_pSeatTips = std::make_unique<kel::FrameSeatTips>(*m_pSeatTipsHost);
    m_TimerHooks.sendRoundAck = [this] { m_pHandEnd->SendRoundAck(); };
    kel::KeyUserDatCipher(m_userDatCipher);
}

CMainFrame::~CMainFrame()
{
    SetGameObject(nullptr);
    for (CWnd*& wnd : m_pGameBaseWnds) {
        if (wnd == nullptr)
            continue;
        if (wnd->GetSafeHwnd() != nullptr)
            wnd->DestroyWindow();
        delete wnd;
        wnd = nullptr;
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return TRUE;
}

void CMainFrame::SplashProgress(int percent)
{
    if (m_pLoadingDlg != nullptr)
        m_pLoadingDlg->SetProgress(percent);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    SplashProgress(60);
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pGifts->CreateShop();
    // The window's outline from the theme's frame bitmap and the shared
    // tooltip come with the theme store and the tooltip object.
    CRect rc;
    GetWindowRect(&rc);
    m_nWndWidth = rc.Width();
    m_nWndHeight = rc.Height();
    char title[256] = {};
    if (::LoadStringA(AfxGetResourceHandle(), kFrameTitleString, title, sizeof title) > 0)
        SetWindowText(title);
    RegisterWithSocket();
    // The table's play and view bind the table's ids of the list.
    if (!CreateTable())
        return -1;
    SetTimer(kTimerKeepAlive, 1000, nullptr);
    SplashProgress(70);

    KelmoraApp()->LoadSettings(m_Settings);
    m_pButtons->Create();
    m_pSeats->CreateSeatButtons();
    CreateItemLink();
    if (!m_pChat->CreateControl(*this))
        return -1;
    // The tooltips are created here as they are added.
    m_hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAcceleratorTable));
    SplashProgress(80);
    // The game's popups and the layout pass follow.
    if (!CreateHelpWindow() || !CreateHandPopups())
        return -1;
    m_pChat->CreateAdvert(*this);
    SplashProgress(90);
    // The sound queue starts here.
    if (!CreateSoundObject())
        return -1;
    if (HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFrameIcon))) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    AddSystemMenuItem();
    // The shared tooltip, in the theme's text font, takes the buttons' tips.
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    HFONT font = theme != nullptr ? theme->GetFont(CThemeResource::kTextFont) : nullptr;
    if (font == nullptr)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!KelmoraApp()->ToolTip().Create(GetSafeHwnd(), font))
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】the tooltip window could not be created");
    m_pButtons->AddTips();
    if (!m_pSeatTips->Create())
        return -1;
    CreateFloatNotice();
    // After the tooltip window: the chooser's switch registers its tip.
    CreateThemeSoundChooser();
    // The recorder is loaded only from the program's own folder, never from
    // the current directory.
    const std::string recorder = QVExeFolder() + "\\ScreenRecord.dll";
    m_hRecordDll.Reset(::LoadLibraryA(recorder.c_str()));
    // Without the recorder there is nothing to record with.
    if (m_hRecordDll.Get() == nullptr)
        m_pButtons->EnableCommandButton(kCmdRecord, false);
    m_pMyInfo = std::make_unique<kel::FrameMyInfo>(*this);
    m_pMyInfo->Create(m_pTable != nullptr ? m_pTable->Theme() : nullptr);
    SplashProgress(100);
    Invalidate(FALSE);
    return 0;
}

void CMainFrame::RegisterWithSocket()
{
    RegisterHandlers();
    CGameSocket& socket = KelmoraApp()->Socket();
    socket.m_OnClose = [this](std::uint32_t state) { OnSocketClosed(state); };
    auto dispatch = [this](QVMsgFrame* f) { OnGameMessage(f); };
    socket.m_OnDefault = dispatch;
    socket.m_OnUserOffline = dispatch;
    socket.m_OnUserBack = dispatch;
    socket.m_OnTrustee = dispatch;
    socket.m_OnTrusteeQuit = dispatch;
}

void CMainFrame::CreateItemLink()
{
    m_pItems->CreateLink(m_Dispatcher);
}

CItem* CMainFrame::ItemLink() const
{
    return m_pItems->Link();
}

void CMainFrame::OpenShop(const char* url)
{
    m_pGifts->OpenShop(url);
}

std::uint32_t CMainFrame::ShowSeatTip(std::int32_t seat, std::uint32_t kind, std::uint32_t repeats)
{
    return m_pHandEnd->ShowSeatTip(seat, kind, repeats);
}

void CMainFrame::OnFaceCommand()
{
    m_pGifts->OnFaceCommand();
}

void CMainFrame::RegisterHandlers()
{
    // The frame's own messages of the game's list; the table window binds
    // the table's, each collaborator its own.
#define KEL_FRAME_BINDING(name, id, handler) m_Dispatcher.SetHandler(id, [this](QVMsgFrame* f) { handler(f); });
#define KEL_FRAME_ENTRY(name, id, route, handler) KEL_GAME_ROUTE(Frame, route, KEL_FRAME_BINDING, name, id, handler)
    KEL_GAME_MESSAGES(KEL_FRAME_ENTRY)
#undef KEL_FRAME_ENTRY
#undef KEL_FRAME_BINDING
    m_pHandEnd->Bind(m_Dispatcher);
    m_pItems->Bind(m_Dispatcher);
    m_pChat->Bind(m_Dispatcher);
    m_pGifts->Bind(m_Dispatcher);
    m_pSeats->Bind(m_Dispatcher);
    m_pSeatTips->Bind(m_Dispatcher);
    m_Dispatcher.m_SoundObject = [](QVMsgFrame* f) {
        if (IQVSoundObject* sound = KelmoraApp()->SoundObject())
            sound->OnMessageBlock(f->Data());
    };
    m_Dispatcher.m_Unhandled = [](const GameDispatchEntry& e) {
        CLogFile::Log(nullptr, "【CMainFrame::OnGameMessage】no handler for 0x%08X (%s)", e.id, e.name);
    };
}

void CMainFrame::ResyncTable()
{
    // Ctrl and a right double-click: the player's way out of a table that
    // looks stuck. Whatever is pending is read, and the server is asked for
    // the table again, by a spectator too.
    try {
        if (m_pTable != nullptr)
            m_pTable->WithTimeline([this] { m_pTable->Play().ResetSelectionForResync(); });
        m_Reading.ReArm();
        static const std::uint8_t kEmpty[12] = {};
        if (QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kResync, 0, kEmpty, sizeof kEmpty))
            KelmoraApp()->Socket().SendMsg(frame.get(), 0, 0);
        if (m_pTable != nullptr)
            m_pTable->View().MarkDirty(0x80000000u);
        Invalidate(FALSE);
    } catch (...) {
        CLogFile::Log(nullptr, "[exception]CMainFrame::OnRButtonDblClk");
    }
}

void CMainFrame::OnGameMessage(QVMsgFrame* pFrame)
{
    // A ready declaration's discard that still waits for its call comes
    // before anything the server said after it.
    PlayListenDiscard();
    m_Dispatcher.Dispatch(pFrame);
    if (m_pMyInfo)
        m_pMyInfo->Refresh();
}

void CMainFrame::PlayListenDiscard()
{
    if (m_pTable == nullptr)
        return;
    m_pTable->WithTimeline([this] {
        if (!m_pTable->Play().HasListenDiscard())
            return;
        KillTimer(kTimerListenDiscard);
        m_pTable->Play().PlayListenDiscard();
    });
}

void CMainFrame::OnSocketClosed(std::uint32_t)
{
    KillTimer(kTimerWatchdog);
    KelmoraApp()->SetUserIds(0, 1);
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_CLOSE, 0, 0);
}

int CMainFrame::SendMsg(const QVMsgFrame* pBlock, int)
{
    if (pBlock == nullptr)
        return 0;
    CKelmoraApp* app = KelmoraApp();
    CGameSocket& socket = app->Socket();
    SendRetryServices s;
    s.send = [&socket, pBlock] { return socket.SendMsg(pBlock, 0, 0); };
    s.isOpen = [&socket] { return socket.IsOpen(); };
    s.sleep = [](std::uint32_t ms) { ::Sleep(ms); };
    s.logFailure = [](std::uint32_t id) {
        CLogFile::Log(nullptr, "【CMainFrame::SendMsg】发送消息(0x%08X)失败！", id);
    };
    return SendWithRetry(pBlock->Id(), app->m_bWatcher != 0, s);
}

int CMainFrame::SendGameMsg(const QVMsgFrame* pBlock)
{
    CMainFrameMsgSink* sink = this;
    return sink->SendMsg(pBlock, 0);
}

int CMainFrame::OnRequest(int nCode, std::intptr_t, void* pBlock, std::intptr_t)
{
    switch (nCode) {
    case 1: {
        const auto* req = static_cast<const SeatBubbleRequest*>(pBlock);
        if (req == nullptr || (req->flags & kSeatBubbleShow) == 0)
            return 1;
        return m_pChat->ShowSeatBubble(req->seat, req->text) ? 1 : 0;
    }
    case 2:
        return pBlock != nullptr ? SendGameMsg(static_cast<const QVMsgFrame*>(pBlock)) : 0;
    default:
        return nCode;
    }
}

void CMainFrame::SetReading(int bFlag)
{
    SendMessage(WM_KEL_SETREADING, WPARAM(bFlag), 0);
}

void CMainFrame::PauseReading(int nMilliseconds)
{
    m_Reading.Pause(nMilliseconds);
}

LRESULT CMainFrame::OnSetReading(WPARAM wParam, LPARAM)
{
    m_Reading.OnSetReading(wParam);
    return 1;
}

void CMainFrame::SetGameObject(CMahJongObj* pGameObj)
{
    if (pGameObj == m_pGameObj)
        return;
    // Nothing may keep pointing into the old object once it is gone.
    ReleaseGameObjectViews();
    if (m_pGameObj != nullptr) {
        m_pGameObj->ExitInstance();
        delete m_pGameObj;
    }
    m_pGameObj = pGameObj;
}

void CMainFrame::ReleaseGameObjectViews()
{
    // The hint tile sprites and the claim groups live with the table's play,
    // made on the play's own game object, and the play lets go of them
    // before it replaces that object. Nothing of the frame points into an
    // object set here.
}

int CMainFrame::PlayGameSound(int nType, int nId, int nVariant, int nPack, int nOption)
{
    // Only for the table in front of the user, with sound on and connected.
    if (m_Settings.nSoundOn == 0 || !kel::IsForegroundProcess() || !KelmoraApp()->Socket().IsOpen())
        return 0;
    SoundRecord record;
    record.type = static_cast<std::uint32_t>(nType);
    record.id = static_cast<std::uint32_t>(nId);
    record.variant = nVariant;
    record.pack = static_cast<std::uint32_t>(nPack);
    record.option = static_cast<std::uint32_t>(nOption);
    return SoundQueue().Play(record);
}

LRESULT CMainFrame::OnPlaySoundMsg(WPARAM wParam, LPARAM lParam)
{
    // wParam is the sound's type, lParam its id.
    PlayGameSound(int(wParam), int(lParam), -1);
    return 0;
}

LRESULT CMainFrame::OnAnimDone(WPARAM wParam, LPARAM lParam)
{
    m_pGifts->OnItemFlightDone(wParam, lParam);
    return 0;
}

LRESULT CMainFrame::OnCloseRequest(WPARAM, LPARAM)
{
    // A notice on screen is read before the table goes.
    if (KelmoraApp()->SocketNotices().HoldClose())
        return 1;
    // May destroy the frame: nothing after.
    m_pClose->OnCloseRequest();
    return 1;
}

void CMainFrame::SetGameBaseFactory(GameBaseWindow window, GameBaseFactory factory)
{
    const int i = static_cast<int>(window);
    if (i >= 0 && i < static_cast<int>(GameBaseWindow::Count))
        g_gameBaseFactories[i] = factory;
}

bool CMainFrame::HeldGameBaseWindow(GameBaseWindow window, CWnd*& wnd) const
{
    // The hand's result and score sheet belong to the hand-end windows (the
    // result is made on first asking), the item dialogs to the item link.
    auto* handEnd = dynamic_cast<CHandEndWindowSet*>(m_pHandEnd->ShownWindows());
    switch (window) {
    case GameBaseWindow::Result:
        wnd = handEnd != nullptr ? static_cast<CWnd*>(handEnd->Result()) : nullptr;
        return true;
    case GameBaseWindow::Score:
        wnd = handEnd != nullptr ? static_cast<CWnd*>(handEnd->Score()) : nullptr;
        return true;
    case GameBaseWindow::ItemFindInfo:
        wnd = m_pItems->FindInfo();
        return true;
    case GameBaseWindow::ItemDlgYesno:
        wnd = m_pItems->Yesno();
        return true;
    case GameBaseWindow::ItemDlgMopai:
        wnd = m_pItems->Mopai();
        return true;
    default:
        wnd = nullptr;
        return false;
    }
}

CWnd* CMainFrame::GetGameBaseWindow(GameBaseWindow window) const
{
    const int i = static_cast<int>(window);
    if (i < 0 || i >= static_cast<int>(GameBaseWindow::Count))
        return nullptr;
    CWnd* held = nullptr;
    if (HeldGameBaseWindow(window, held))
        return held != nullptr && held->GetSafeHwnd() != nullptr ? held : nullptr;
    return m_pGameBaseWnds[i];
}

bool CMainFrame::CreateGameBaseWindow(GameBaseWindow window)
{
    const int i = static_cast<int>(window);
    CWnd* held = nullptr;
    if (HeldGameBaseWindow(window, held)) {
        HandEndWindows();
        return GetGameBaseWindow(window) != nullptr;
    }
    GameBaseFactory factory = g_gameBaseFactories[i];
    CWnd* wnd = factory != nullptr ? factory(this) : nullptr;
    if (wnd == nullptr)
        return false;
    if (wnd->GetSafeHwnd() == nullptr) {
        const CRect empty(0, 0, 0, 0);
        LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, nullptr, nullptr, nullptr);
        if (!wnd->CreateEx(0, cls, GameBaseWindowName(window), WS_POPUP, empty, this, 0)) {
            delete wnd;
            return false;
        }
    }
    m_pGameBaseWnds[i] = wnd;
    return true;
}

void CMainFrame::CreatForGameBase()
{
    SetGameBaseFactory(GameBaseWindow::FanHelper, &MakeFrameFanHelper);
    SetGameBaseFactory(GameBaseWindow::PlayFlash, &MakeFramePlayFlash);
    SetGameBaseFactory(GameBaseWindow::Upgrade, &MakeFrameUpgrade);
    SetTimer(kTimerWatchdog, 1000, nullptr);
    // The hint tile sprites and the meld groups are made here with the
    // table's sprites, on the current game object.
    CKelmoraApp* app = KelmoraApp();
    if (IQVSoundObject* sound = app->SoundObject()) {
        const std::uint32_t seat = app->m_nOwnSeat;
        if (!app->m_bWatcher) {
            std::uint32_t info = 0;
            const QVLoginReply& login = app->Socket().GetLoginResults();
            if (login.records != nullptr && seat < login.recordCount)
                info = kel::ReadU32LE(login.records + seat * kQVLoginRecordSize + kQVLoginRecordInfoOffset);
            sound->Notify(4, INT_PTR((info << 8) | seat), &app->Socket());
        }
        sound->Notify(3, reinterpret_cast<INT_PTR>(static_cast<CMainFrameCallback*>(this)), nullptr);
    }
    GameBaseSteps steps;
    steps.exists = [this](GameBaseWindow w) { return GetGameBaseWindow(w) != nullptr; };
    steps.create = [this](GameBaseWindow w) { return CreateGameBaseWindow(w); };
    steps.log = [](const char* line) { CLogFile::Log(nullptr, "%s", line); };
    steps.quit = [] { ::PostQuitMessage(1); };
    if (!CreateGameBaseWindows(steps))
        return;
    m_pSeatTips->SendStoredOwnMood();
}

int CMainFrame::CreateSoundObject()
{
    return KelmoraApp()->CreateSoundObject();
}

void CMainFrame::OnPaint()
{
    CPaintDC dc(this);
    if (m_pTable != nullptr) {
        PaintTable(dc.GetSafeHdc());
        m_pSeats->DrawNotices(dc.GetSafeHdc());
        m_FloatNotice.Draw(dc.GetSafeHdc());
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, kTableColor);
}

BOOL CMainFrame::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CMainFrame::OnDestroy()
{
    KillTimer(kTimerWatchdog);
    KillTimer(kTimerKeepAlive);
    KillTimer(kTimerResumeReading);
    KillTimer(kTimerNotices);
    KillTimer(kTimerListenDiscard);
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    if (tip.GetSafeHwnd() != nullptr)
        tip.RemoveTool(GetSafeHwnd(), -1);
    m_pSeatTips->Hide();
    DestroyFloatNotice();
    m_pGifts->DestroyShop();
    KelmoraApp()->SaveSettings(m_Settings);
    StopRecord(kel::kRecordStopShutdown);
    m_hRecordDll.Reset();
    // The socket must not call into a frame that is gone.
    CGameSocket& socket = KelmoraApp()->Socket();
    socket.m_OnClose = nullptr;
    socket.m_OnDefault = nullptr;
    socket.m_OnUserOffline = nullptr;
    socket.m_OnUserBack = nullptr;
    socket.m_OnTrustee = nullptr;
    socket.m_OnTrusteeQuit = nullptr;
    m_pGifts->Destroy();
    // The item link reaches into the table: it goes first. The table's view
    // and tick thread go before the window they draw on.
    m_pItems->DestroyLink();
    // The help window and the own info panel draw from the table's theme.
    DestroyHelpWindow();
    m_pMyInfo.reset();
    DestroyTable();
    CFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------- server messages

void CMainFrame::OnSeatsAndTable(QVMsgFrame* pFrame)
{
    const kel::SeatsAndTable info = kel::ReadSeatsAndTable(pFrame);
    CKelmoraApp* app = KelmoraApp();
    // The table is between hands until the server says otherwise.
    app->SetUserIds(0, 1);
    m_pButtons->EnableCommandButton(kCmdTrustee, app->m_bWatcher == 0 && info.trusteeButton);
    if (!info.watchControl)
        m_pButtons->CloseToWatchers();
    std::uint32_t ready = 0;
    for (std::int32_t s = 0; s < HandEnd::kSeats; ++s) {
        m_pHandEnd->State().readyMarks.Set(s, info.ready[s]);
        if (info.panelFlags[s] != 0)
            ready |= 1u << s;
    }
    m_pSeats->SetReadyMarks(ready);
    // Such a table's result window has its fan list, scores and names lower
    // down: the theme moves them once for the whole run.
    static bool s_bResultLayoutShifted = false;
    if ((info.flags & kel::SeatsAndTable::kShiftResultLayout) && !s_bResultLayoutShifted) {
        s_bResultLayoutShifted = true;
        app->Theme().ShiftLayoutY();
    }
    // Then the table takes the game information.
    if (m_pTable != nullptr)
        m_pTable->Run(&CTablePlay::OnSeatsAndTable, pFrame);
    // A player whose seat has not readied yet starts the hand with the start
    // button (a table that readies its seats at once hides it again when the
    // server marks the seat).
    if (app->m_bWatcher == 0 && app->m_bNoPlayRole == 0) {
        CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
        if (obj != nullptr && obj->GetPanelFlag(std::int32_t(app->m_nOwnSeat)) == 0)
            m_pButtons->ShowCommandButton(kCmdReady, true);
    }
    // The chat is set up for the chat server once the table's data came.
    m_pChat->InitControl(m_hWnd);
}

void CMainFrame::OnUserValues(QVMsgFrame* pFrame)
{
    kel::QVBodyReader body = QVFrameBody(pFrame);
    if (!body.Has(0, 8)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnUserValues】body of %u bytes refused", pFrame ? pFrame->BodyLength() : 0u);
        return;
    }
    KelmoraApp()->SetUserIds(body.U32(0), body.U32(4));
}

void CMainFrame::OnFanHelperSwitch(QVMsgFrame* pFrame)
{
    SwitchFrameFanHelper(pFrame, m_pGameBaseWnds[static_cast<int>(GameBaseWindow::FanHelper)], ItemLink());
}

void CMainFrame::OnHighFanList(QVMsgFrame* pFrame)
{
    FillFrameUpgrade(pFrame, GetGameBaseWindow(GameBaseWindow::Upgrade));
}

void CMainFrame::OnUpgradeCommand()
{
    CWnd* upgrade = GetGameBaseWindow(GameBaseWindow::Upgrade);
    if (!AimFrameUpgradeAtOwnSeat(upgrade))
        return;
    kel::PopupOverResult p = PopupOverResultFor(upgrade);
    p.show = [upgrade] { ShowFrameUpgrade(upgrade); };
    kel::TogglePopupOverResult(p, m_bResultHiddenByUpgrade);
}


// ---------------------------------------------------------------- the chat

void CMainFrame::AppendChatText(const char* text, COLORREF colour, int size)
{
    m_pChat->AppendText(text, colour, size);
}

void CMainFrame::AppendSystemLine(const std::string& text)
{
    m_pChat->AppendSystemLine(text);
}

void CMainFrame::RefreshChatUsers()
{
    UpdateChatUserValues();
    if (CurrentGameObject() != nullptr)
        m_pChat->RefreshUsers();
}

void CMainFrame::ReinitChatControl(const char* userText)
{
    m_pChat->ReinitControl(userText);
}

void CMainFrame::UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info)
{
    m_pChat->UpdateAvatar(seat, info, *this);
}

LRESULT CMainFrame::OnChatInput(WPARAM, LPARAM lParam)
{
    m_pChat->OnChatInput(reinterpret_cast<const char*>(lParam));
    return 0;
}

LRESULT CMainFrame::OnChatLine(WPARAM, LPARAM lParam)
{
    m_pChat->OnChatLine(reinterpret_cast<const char*>(lParam));
    return 0;
}

// ---------------------------------------------------------------- the frame's animations

kel::FrameAnimations& CMainFrame::FrameAnims()
{
    if (!m_pFrameAnims)
        m_pFrameAnims = std::make_unique<kel::FrameAnimations>(this);
    return *m_pFrameAnims;
}

std::uint32_t CMainFrame::QueueFrameAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                              std::uint32_t target)
{
    if (m_pTable == nullptr || steps == 0)
        return 0;
    kel::FrameAnimations& anims = FrameAnims();
    AnimEntry e;
    e.order = 5;
    e.interval = periodMs;
    // Each of the steps shows for a whole period: the entry goes when the
    // clock reaches the frame after the last one, period x steps after its
    // start, the time the callers pause reading for.
    e.lastFrame = steps;
    e.endMode = kAnimEndRemove;
    e.group = kind;
    e.user = target;
    e.eventMask = kel::FrameAnimations::EventMask(kind);
    e.listener = &anims;
    return m_pTable->WithTimeline([&] {
        CAnimTimeline& timeline = m_pTable->View().Timeline();
        const std::uint32_t id = timeline.Add(&e);
        if (id != 0)
            timeline.Play(id);
        return id;
    });
}

void CMainFrame::RemoveFrameAnimation(std::uint32_t& id)
{
    if (id != 0 && m_pTable != nullptr)
        m_pTable->View().Timeline().Remove(id);
    id = 0;
}

void CMainFrame::RedrawTable()
{
    if (m_pTable != nullptr)
        m_pTable->Link().InvalidateTable(kRedrawAll);
    Invalidate(FALSE);
}
