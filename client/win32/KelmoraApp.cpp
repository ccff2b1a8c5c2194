#include "client/win32/KelmoraApp.h"

#include "client/win32/AppNotices.h"
#include "table/GameSounds.h"

#include "client/win32/AppProfileStore.h"
#include "ui/win32/LoadingDlg.h"
#include "platform/log/LogFile.h"
#include "client/win32/MainFrame.h"
#include "odctrls/win32/ODInit.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/net/win32/QVNetHost.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVResDll.h"
#include "platform/util/QVStartParams.h"
#include "platform/integration/win32/QVThemePaths.h"
#include "ui/win32/QVTimedMsgBox.h"
#include "ui/win32/QVLoginWait.h"
#include "graphics/win32/CodecBinders.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/WindowUtil.h"
#include "client/LangRscData.h"
#include "kelmfc/WindowPlacement.h"
#include "client/LoginUrl.h"
#include "platform/util/win32/QVFiles.h"
#include "platform/util/QVIPv4.h"
#include "ui/sound/win32/QVSoundMgr.h"
#include "ui/sound/win32/SoundQueue.h"
#include "ui/win32/CoolButton.h"
#include "client/StartRole.h"
#include "platform/relay/win32/QVServerIps.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include <cstring>
#include <new>

#include "base/LittleEndian.h"
#include "base/win32/AnsiText.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"

namespace {

constexpr const char* kGameName = "Kelmora";
constexpr const char* kNetSkinId = "kelmora_skin_2";
constexpr const char* kRegistryKey = "Quorvane\\Game";
constexpr const char* kSkinIniTail = "\\odctrls\\Kelmora_skn.ini";
constexpr UINT kSocketInitFailedBox = 1;
constexpr UINT kStartParamsBox = 5;
constexpr std::size_t kSeatRecordSize = 48;
constexpr std::size_t kSeatRecordName = 4;

// The room client's shared record.
constexpr const char* kRoomRecordName = "QV_ROOM_REC";
constexpr std::size_t kRoomRecordSize = 42536;
constexpr std::size_t kRoomHostAt = 13156;
constexpr std::size_t kRoomHostSize = 40;
constexpr std::size_t kRoomPortAt = 13196;
constexpr std::size_t kRoomCredentialAt = 23720;
constexpr std::size_t kRoomCredentialSize = 128;

std::string BoundedText(const std::uint8_t* p, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && p[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// What the room client's shared record holds for the register servers; all
// empty when the room client is not running.
struct RoomRecordData
{
    std::string host;
    std::uint32_t port = 0;
    std::uint8_t block[kRoomCredentialSize] = {};
};

RoomRecordData ReadRoomRecord()
{
    RoomRecordData data;
    kel::MappedView room;
    if (!room.Open(kRoomRecordName, FILE_MAP_ALL_ACCESS, kRoomRecordSize))
        return data;
    const auto* rec = static_cast<const std::uint8_t*>(room.Get());
    data.host = BoundedText(rec + kRoomHostAt, kRoomHostSize);
    data.port = kel::ReadU32LE(rec + kRoomPortAt);
    std::memcpy(data.block, rec + kRoomCredentialAt, sizeof data.block);
    return data;
}

LoginUrlServices MakeUrlServices(CKelmoraApp& app)
{
    LoginUrlServices services;
    services.urlEscape = [](const std::string& text) {
        char out[1024] = {};
        DWORD size = sizeof out;
        if (FAILED(::UrlEscapeA(text.c_str(), out, &size, URL_ESCAPE_SEGMENT_ONLY)))
            return std::string();
        return std::string(out);
    };
    services.toUtf8 = [](const std::string& text) {
        return kel::AnsiFromWide(kel::WideFromAnsi(text).c_str(), CP_UTF8);
    };
    services.getTicket = [&app](std::string& ticket) {
        CString value;
        if (!app.GetTicket(value))
            return false;
        ticket = static_cast<const char*>(value);
        return true;
    };
    return services;
}

} // namespace

BEGIN_MESSAGE_MAP(CKelmoraApp, CWinApp)
END_MESSAGE_MAP()

CKelmoraApp* KelmoraApp()
{
    return static_cast<CKelmoraApp*>(AfxGetApp());
}

CKelmoraApp::CKelmoraApp() = default;

CKelmoraApp::~CKelmoraApp()
{
    // Controls made after this get the framework's plain sites.
    if (m_pOccManager)
        AfxEnableControlContainer(nullptr);
}

void CKelmoraApp::GetFrameSize(int& nWidth, int& nHeight) const
{
    nWidth = kFrameWidth;
    nHeight = kFrameHeight;
}

const char* CKelmoraApp::UserName() const
{
    return QVGetStartParams().m_szUserName;
}

BOOL CKelmoraApp::ReadPlatformVersion()
{
    const std::string version = QVRegReadString(kQVShareKey, "version", "");
    m_dwPlatformVersion = version.empty() ? 0 : QVParseIPv4(version.substr(0, 16).c_str());
    return TRUE;
}

CString CKelmoraApp::ReadShareFolder()
{
    // "Path" of the platform's own key, read by pointing the profile at
    // "Share" for the one call.
    return CString(QVShareProfileString("", "Path").c_str());
}

void CKelmoraApp::EndStartup()
{
    // Notices queued during start-up show now: a start that ends has no
    // message loop to show them later.
    m_SocketNotices.RunPending();
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        m_SocketNotices.SetStartingUp(false);
    if (m_pSplash != nullptr) {
        delete m_pSplash;
        m_pSplash = nullptr;
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->m_pLoadingDlg = nullptr;
}

BOOL CKelmoraApp::InitInstance()
{
    const DWORD startTick = ::GetTickCount();
    // ActiveX hosting with the program's own control sites. Without memory
    // for the manager the framework's plain sites serve. The page-facing
    // window.external object comes with the hosted pages.
    m_pOccManager.reset(new (std::nothrow) CCustomOccManager);
    AfxEnableControlContainer(m_pOccManager.get());
    // GDI+ for image files; version 1, its own background thread, no codecs.
    Gdiplus::GdiplusStartupInput gdiplusInput;
    if (Gdiplus::GdiplusStartup(&m_GdiplusToken, &gdiplusInput, nullptr) != Gdiplus::Ok)
        m_GdiplusToken = 0;

    ReadPlatformVersion();

    m_NetSkin.Init(kGameName, kNetSkinId);
    if (m_NetSkin.LoadActiveSkin()) {
        m_strChatSkinDir = m_NetSkin.PathC();
        m_strSkinFolder = m_NetSkin.PathA();
    }
    QVThemePaths(kGameName, 0, m_NetSkin.SkinFolder());
    CopyChatSkin();
    // The theme's pictures are read on threads of their own while the
    // program starts and connects; the theme takes them when it loads.
    m_Theme.SetSkinFolder(m_strSkinFolder);
    m_Theme.PrefetchImages();

    SetRegistryKey(kRegistryKey);
    WriteProfileInt("", "KeyValue1", 0x135100);
    WriteProfileInt("", "KeyValue2", 0x35100);
    WriteProfileInt("", "KeyValue3", 0x35101);

    if (!QVResDll::LoadResDll(kGameName))
        return FALSE;
    // The theme paths took the skin's choice of module already; read it
    // again now that the resource DLL is the resource module, so a skin that
    // names the resource DLL gets it and not the executable. Without a
    // module the skinned dialogs' files serve.
    if (!UseThemeResDll(kGameName)) {
        CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】the skin's theme resource DLL did not load: its files serve");
    } else if (HMODULE themeDll = QVGetThemePaths().themeDll) {
        char name[MAX_PATH] = {};
        ::GetModuleFileNameA(themeDll, name, MAX_PATH);
        CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】the skinned dialogs take their pictures from %s", name);
    }
    // Boxes count down until the skinned boxes take over; the socket layer
    // reaches the window, strings and message filter through the framework.
    CQVTimedMsgBox::Install();
    QVNetHost netHost = QVNetFrameworkHost();
    netHost.loginProgress = [](std::uint32_t textId) { kel::QVLoginProgress(textId); };
    QVSetNetHost(netHost);

    m_strShareFolder = ReadShareFolder();
    const CString skinIni = m_strShareFolder + kSkinIniTail;
    if (!ODInit(skinIni, 1)) {
        CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】owner-draw skin %s not loaded", static_cast<const char*>(skinIni));
        return FALSE;
    }
    m_bOdStarted = true;

    if (!CGameSocketBase::SocketInit()) {
        CLogFile::Log(nullptr, "call CQVSocket::SocketInit() failed!");
        QVMessageBoxRes(kSocketInitFailedBox, MB_ICONHAND, 10);
        return FALSE;
    }

    m_pSplash = new CLoadingDlg(nullptr);
    if (m_pSplash->CreateFromProgram(nullptr)) {
        // Top-most and shown in one move, without taking activation from
        // anyone.
        m_pSplash->ModifyStyleEx(0, WS_EX_TOPMOST);
        m_pSplash->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_pSplash->UpdateWindow();
        m_pSplash->SetProgress(5);
    }

    // The socket's notices go through the game's hooks and its notice box.
    // Until the table is up, failures the hooks would drop still show.
    if (m_SocketNotices.Create(MakeSocketNoticeHost(*this), [this]() -> HANDLE {
            auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
            return frame != nullptr ? frame->GetResultShownEvent() : nullptr;
        })) {
        m_SocketNotices.SetStartingUp(true);
        m_Socket.SetMsgBoxHooks(
            [this](const char* text, std::uint32_t type, int helpId) { return m_SocketNotices.OnText(text, type, helpId); },
            [this](std::uint32_t id, std::uint32_t type, int helpId) { return m_SocketNotices.OnId(id, type, helpId); });
    } else {
        CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】the socket notices' window was not made: plain boxes serve");
    }

    // The server's tip pages open over the table once it is up, and close
    // with the connection.
    m_Socket.SetTipSink([this](const QVTip& tip) { m_ServerTips.Show(tip, m_pMainWnd); },
                        [this] { m_ServerTips.Close(); });

    const DWORD connectTick = ::GetTickCount();
    if (!ParseCommandLine()) {
        EndStartup();
        return FALSE;
    }

    m_Socket.DisableNotify();
    const DWORD connectedTick = ::GetTickCount();
    if (m_pSplash)
        m_pSplash->SetProgress(20);

    // The table's sounds; the music player is started from the platform's
    // sound folder once the platform's sound object exists.
    SoundQueue().MusicClient().SetPlatformSoundQuery([this] { return m_pSound != nullptr; });
    // Skinned buttons' hover and press sounds are wave resources.
    CCoolButton::SetWavePlayer([](int waveId) { QVSoundMgr().PlayWave(waveId); });
    if (!SoundQueue().Start()) {
        EndStartup();
        return FALSE;
    }

    auto* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    pFrame->m_pLoadingDlg = m_pSplash;
    int nWidth = 0;
    int nHeight = 0;
    GetFrameSize(nWidth, nHeight);
    if (m_pSplash)
        m_pSplash->SetProgress(30);

    if (!InitTheme(pFrame, nWidth, nHeight)) {
        // The frame object never got a window: it is ours to delete.
        m_pMainWnd = nullptr;
        delete pFrame;
        EndStartup();
        return FALSE;
    }

    // Made where it will show: the popups made with it are placed on it
    // once, not moved again when it is centred.
    const CRect rcFrame(kelmfc::CenteredOnWorkArea(SIZE{nWidth, nHeight}));
    // A failed creation has already deleted the frame and cleared m_pMainWnd.
    if (!pFrame->Create(nullptr, kGameName, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, rcFrame, nullptr, nullptr, 0)) {
        m_pMainWnd = nullptr;
        EndStartup();
        return FALSE;
    }

    // Messages that arrived since the connection are read now that the
    // dispatcher is registered.
    m_Socket.EnableNotify();
    m_Socket.SendMsg208();

    EndStartup();
    if (m_pMainWnd == nullptr || m_pMainWnd->GetSafeHwnd() == nullptr)
        return FALSE; // the first messages closed the frame
    pFrame->CenterWindow();
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    if (!m_bWatcher && !m_bNoPlayRole)
        pFrame->PlayGameSound(kel::GameSound::kTypeFrame, kel::GameSound::kStart, -1);
    CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】frame shown after %lu ms (set-up %lu ms, connection %lu ms)",
                  static_cast<unsigned long>(::GetTickCount() - startTick),
                  static_cast<unsigned long>(connectTick - startTick),
                  static_cast<unsigned long>(connectedTick - connectTick));
    // Where it stands, and the screen Wine reports: a frame in a corner
    // shows whether the screen's size was known when it was placed.
    RECT rcShown{};
    if (m_pMainWnd != nullptr && ::GetWindowRect(m_pMainWnd->GetSafeHwnd(), &rcShown))
        CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】the frame stands at (%ld,%ld) on a screen of %dx%d",
                      static_cast<long>(rcShown.left), static_cast<long>(rcShown.top),
                      ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return TRUE;
}

BOOL CKelmoraApp::InitTheme(CMainFrame* pFrame, int nWidth, int nHeight)
{
    m_Theme.SetSkinFolder(m_strSkinFolder);
    m_Theme.SetPlayerCount(m_nPlayerCount);
    // The table view lives inside the frame and is made with its window, so
    // the store is given the frame that owns it.
    if (!m_Theme.Init(pFrame, nWidth, nHeight)) {
        CLogFile::Log(nullptr, "Theme initial failed!");
        return FALSE;
    }
    return TRUE;
}

BOOL CKelmoraApp::ParseCommandLine()
{
    QVStartParams& params = QVGetStartParams();
    if (__argc <= 1 || !params.Parse()) {
        QVMessageBoxRes(kStartParamsBox, MB_ICONHAND, 10);
        return FALSE;
    }
    m_Socket.SetOption(1, 0);
    if (!m_Socket.ConnectFromStartParams())
        return FALSE;
    const QVLoginReply& login = m_Socket.GetLoginResults();
    m_nSeatCount = login.records != nullptr ? login.recordCount : 0;
    // The table has at most four players; a login without seat records
    // leaves the full table.
    if (m_nSeatCount > 0)
        m_nPlayerCount = m_nSeatCount < 4 ? m_nSeatCount : 4;
    const std::uint32_t seat = std::uint32_t(params.m_nSeat);
    const StartRole role = DecideStartRole(seat, params.m_dwStartFlag);
    if (!role.ok)
        return FALSE;
    m_bWatcher = role.bWatcher;
    m_bNoPlayRole = role.bNoPlayRole;
    m_bPlayer = role.bPlayer;
    m_nOwnSeat = role.ownSeat;
    if (m_bWatcher && int(role.ownSeat) < m_nSeatCount) {
        const char* name = reinterpret_cast<const char*>(login.records + role.ownSeat * kSeatRecordSize +
                                                         kSeatRecordName);
        std::size_t n = 0;
        while (n < sizeof m_szWatchedUser - 1 && n < kSeatRecordSize - kSeatRecordName && name[n] != '\0')
            ++n;
        std::memcpy(m_szWatchedUser, name, n);
        m_szWatchedUser[n] = '\0';
    }
    return TRUE;
}

int CKelmoraApp::ExitInstance()
{
    // Leaving the table is no error to report: the socket closes quietly.
    m_Socket.SetShowMessageBoxes(false);
    if (m_Socket.IsOpen())
        m_Socket.Disconnect();
    m_SocketNotices.Destroy();
    m_ServerTips.Close();
    FreeThemeResDll();
    if (m_GdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_GdiplusToken);
        m_GdiplusToken = 0;
    }
    if (m_bOdStarted) {
        ODExit();
        m_bOdStarted = false;
    }
    SoundQueue().Stop();
    m_SoundDll.Unload(&m_pSound);
    QueueLog().Clear();
    return CWinApp::ExitInstance();
}

BOOL CKelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) {
        HACCEL accel = frame->GetAccelerators();
        if (frame->GetSafeHwnd() != nullptr && accel != nullptr &&
            ::TranslateAcceleratorA(frame->GetSafeHwnd(), accel, pMsg))
            return TRUE;
    }
    if (m_pSound != nullptr && m_pSound->PreTranslateMessage(pMsg))
        return TRUE;
    // The shared tooltip sees every mouse message of the thread.
    m_ToolTip.RelayEvent(pMsg);
    return CWinApp::PreTranslateMessage(pMsg);
}

void CKelmoraApp::LoadSettings(KelmoraSettings& settings)
{
    CAppProfileStore store(*this);
    ::LoadSettings(store, QVExeFolder().c_str(), UserName(), settings);
}

void CKelmoraApp::SaveSettings(const KelmoraSettings& settings)
{
    CAppProfileStore store(*this);
    ::SaveSettings(store, UserName(), settings);
}

BOOL CKelmoraApp::CreateSoundObject()
{
    if (m_dwPlatformVersion < kSoundObjectMinVersion) {
        m_pSound = nullptr;
        return TRUE;
    }
    if (m_pSound == nullptr) {
        HWND main = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
        m_pSound = m_SoundDll.Load(kGameName, 0x1000000, main);
    }
    return m_pSound != nullptr;
}

void CKelmoraApp::CopyChatSkin()
{
    // The program's folder, its backslash kept.
    char folder[MAX_PATH] = {};
    QVGetModulePath(folder, nullptr);
    m_strChatSkinIni = CString(folder) + "QVChatSkin.ini";
    m_strChatSkinBak = CString(folder) + "QVChatSkin.bak";
    if (!m_strChatSkinDir.IsEmpty()) {
        const CString netIni = m_strChatSkinDir + "\\QVChatSkin.ini";
        if (QVFileExists(netIni)) {
            ::CopyFileA(netIni, m_strChatSkinIni, FALSE);
            return;
        }
    }
    ::CopyFileA(m_strChatSkinBak, m_strChatSkinIni, FALSE);
}

void CKelmoraApp::SetUserIds(std::uint32_t a, std::uint32_t b)
{
    m_nUserA = a;
    m_nUserB = b;
}

BOOL CKelmoraApp::SaveSnapshot(CString& fileName, int nQuality)
{
    CWnd* main = AfxGetMainWnd();
    HWND wnd = main != nullptr ? main->GetSafeHwnd() : nullptr;
    if (wnd == nullptr || !::IsWindow(wnd))
        return FALSE;
    RECT rc{};
    ::GetWindowRect(wnd, &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    kel::BitmapHandle bitmap;
    {
        const kel::WindowDC windowDc = kel::WindowDC::WholeWindow(wnd);
        if (!windowDc)
            return FALSE;
        const kel::MemoryDC memDc(windowDc.Get());
        bitmap.Reset(::CreateCompatibleBitmap(windowDc.Get(), width, height));
        if (memDc && bitmap) {
            const kel::SelectGuard selection(memDc.Get(), bitmap.Get());
            ::BitBlt(memDc.Get(), 0, 0, width, height, windowDc.Get(), 0, 0, SRCCOPY);
        }
    }
    if (!bitmap)
        return FALSE;
    // The clipboard keeps what it is given, so it gets a copy of its own.
    kel::BitmapHandle copy(static_cast<HBITMAP>(::CopyImage(bitmap.Get(), IMAGE_BITMAP, 0, 0, 0)));
    if (copy && SetClipboardBitmap(copy.Get()))
        copy.Release();
    HGLOBAL dib = BitmapToPackedDIB(bitmap.Get(), BI_RGB, nullptr);
    bitmap.Reset();
    if (dib == nullptr)
        return FALSE;
    KelmoraSettings settings;
    LoadSettings(settings);
    if (!::PathFileExistsA(settings.szSnapshotPath))
        QVMakeDirs(settings.szSnapshotPath);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const std::string name = SnapshotFileName(settings.szSnapshotPath, now.wYear, now.wMonth, now.wDay, now.wHour,
                                              now.wMinute, now.wSecond, now.wMilliseconds);
    fileName = name.c_str();
    // Only a file that was written is reported as saved.
    const int written = QVJpg::WriteDibToJpeg(dib, name.c_str(), nQuality);
    ::GlobalFree(dib);
    return written && ::PathFileExistsA(name.c_str()) ? TRUE : FALSE;
}

CString CKelmoraApp::MakeLoginUrl(const char* url)
{
    const QVStartParams& params = QVGetStartParams();
    return CString(
        ::MakeLoginUrl(url ? url : "", params.m_szUserName, params.m_szNickName, MakeUrlServices(*this)).c_str());
}

CString CKelmoraApp::ExpandUserUrl(const char* url)
{
    LoginUrlServices services = MakeUrlServices(*this);
    // The ticket put in is kept with the application.
    services.getTicket = [this](std::string& ticket) {
        m_strTicket.Empty();
        if (!GetTicket(m_strTicket))
            return false;
        ticket = static_cast<const char*>(m_strTicket);
        return true;
    };
    return CString(::ExpandUserAndTicket(url ? url : "", UserName(), services).c_str());
}

BOOL CKelmoraApp::GetTicket(CString& ticket)
{
    const std::string share = QVRegReadString(kQVShareKey, "Path", "").substr(0, MAX_PATH - 1);
    const RoomRecordData room = ReadRoomRecord();
    const std::string credential = BoundedText(room.block, sizeof room.block);
    QVRegisterResult result;
    if (!BuildServerIpList(&result, room.host.c_str(), room.port, UserName(), credential.c_str(), share.c_str()))
        return FALSE;
    ticket = result.text.c_str();
    return TRUE;
}

void CKelmoraApp::ReadLangRsc()
{
    const std::string share = ShareFolderAbove(QVExeFolder());
    m_strLangRscPath = (share + "\\LangRsc.ini").c_str();
    char section[4096] = {};
    const DWORD got = ::GetPrivateProfileSectionA("P80Port", section, sizeof section, m_strLangRscPath);
    m_nRelayPort = RelayPortFromSection(section, got);
    const RoomRecordData room = ReadRoomRecord();
    std::memcpy(m_RoomBlock, room.block, sizeof m_RoomBlock);
    // The register servers are reached through the room client now: asked
    // from here, none of them answers.
    char addresses[4096] = {};
    ::GetPrivateProfileSectionA("RegisterIP", addresses, sizeof addresses, m_strLangRscPath);
    std::string list;
    for (const char* line = addresses; *line != '\0'; line += std::strlen(line) + 1) {
        const char* value = std::strchr(line, '=');
        list += std::string(list.empty() ? "" : ",") + (value != nullptr ? value + 1 : line);
    }
    m_strRegisteredAddr = FirstRegisteredAddress(list, [](const std::string&) { return std::string(); }).c_str();
}

CString CKelmoraApp::UserDataFolder()
{
    char documents[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        return CString();
    CString folder;
    folder.Format("%s\\Velmoor\\Kelmora", documents);
    QVMakeDirs(folder);
    return folder;
}
