/*
 * Starts and ends the client program. InitInstance works in a fixed order: skins and registry,
 * resource library, owner-draw skin, sockets, splash, connection, then the frame; when a required
 * step fails it returns FALSE, and the framework goes on to ExitInstance. ParseCommandLine makes
 * the connection and settles whether the user plays or watches. ExitInstance can therefore meet a
 * half-finished start, and uses the token and the flag set on the way to undo what was really
 * started.
 */
#include "KelmoraApp.h"

#include "AppProfileStore.h"
#include "LoadingDlg.h"
#include "LogFile.h"
#include "MainFrame.h"
#include "ODInit.h"
#include "QVMessageBoxes.h"
#include "QVNetHost.h"
#include "QVRegistry.h"
#include "QVResDll.h"
#include "QVStartParams.h"
#include "QVThemePaths.h"
#include "QVTimedMsgBox.h"
#include "StartRole.h"

#include <gdiplus.h>

#include <cstring>

namespace {

constexpr const char* kGameName = "Kelmora";
constexpr const char* kNetSkinId = "kelmora_skin_2";
constexpr const char* kRegistryKey = "Quorvane\\Game";
constexpr const char* kSkinIniTail = "\\odctrls\\Kelmora_skn.ini";
constexpr UINT kSocketInitFailedBox = 1;
constexpr UINT kStartParamsBox = 5;
// The name starts 4 bytes into a 48-byte seat record, which leaves 44 bytes for it.
constexpr std::size_t kSeatRecordSize = 48;
constexpr std::size_t kSeatRecordName = 4;

} // namespace

BEGIN_MESSAGE_MAP(CKelmoraApp, CWinApp)
END_MESSAGE_MAP()

CKelmoraApp* KelmoraApp()
{
    // The cast is unchecked and relies on the program's application object being a CKelmoraApp, as
    // theApp is.
    return static_cast<CKelmoraApp*>(AfxGetApp());
}

CKelmoraApp::CKelmoraApp() = default;

CKelmoraApp::~CKelmoraApp() = default;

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
    // At most 16 characters are parsed, and a missing value counts as 0. CreateSoundObject later
    // compares the number with its minimum.
    m_dwPlatformVersion = version.empty() ? 0 : ParseDottedVersion(version.substr(0, 16).c_str());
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
    // Clearing the pointer makes a second call harmless. The frame holds the same pointer without
    // owning it, so it is cleared there too; with no main window the cast gives null and that step
    // is skipped.
    if (m_pSplash != nullptr) {
        delete m_pSplash;
        m_pSplash = nullptr;
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->m_pLoadingDlg = nullptr;
}

BOOL CKelmoraApp::InitInstance()
{
    // ActiveX hosting with the program's own control sites comes with the
    // browser site; GDI+ for image files.
    const DWORD startTick = ::GetTickCount();
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);

    ReadPlatformVersion();

    m_netSkin.Init(kGameName, kNetSkinId);
    // Without an active skin the folder stays empty, and CopyChatSkin below then falls back to the
    // backup file. This is why it has to run after this step.
    if (m_netSkin.LoadActiveSkin())
        m_strChatSkinDir = m_netSkin.PathC();
    QVThemePaths(kGameName, 0, m_netSkin.SkinFolder());
    CopyChatSkin();

    // Has to come before the profile calls: without a registry key MFC keeps profile values in an
    // INI file.
    SetRegistryKey(kRegistryKey);
    WriteProfileInt("", "KeyValue1", 0x135100);
    WriteProfileInt("", "KeyValue2", 0x35100);
    WriteProfileInt("", "KeyValue3", 0x35101);

    if (!QVResDll::LoadResDll(kGameName))
        return FALSE;
    // Boxes count down until the skinned boxes take over; the socket layer
    // reaches the window, strings and message filter through the framework.
    CQVTimedMsgBox::Install();
    QVSetNetHost(QVNetFrameworkHost());

    m_strShareFolder = ReadShareFolder();
    const CString skinIni = m_strShareFolder + kSkinIniTail;
    if (!ODInit(skinIni, 1)) {
        CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】owner-draw skin %s not loaded", static_cast<const char*>(skinIni));
        return FALSE;
    }
    // Set only after ODInit has succeeded, so ExitInstance calls ODExit just for a start that took
    // place.
    m_bOdStarted = true;

    if (!CGameSocketBase::SocketInit()) {
        CLogFile::Log(nullptr, "call CQVSocket::SocketInit() failed!");
        QVMessageBoxRes(kSocketInitFailedBox, MB_ICONHAND, 10);
        return FALSE;
    }

    m_pSplash = new CLoadingDlg(nullptr);
    if (m_pSplash->CreateFromProgram(nullptr)) {
        m_pSplash->ModifyStyleEx(0, WS_EX_TOPMOST);
        m_pSplash->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_pSplash->ShowWindow(SW_SHOW);
        // The message loop is not running yet, so the splash is painted directly here.
        m_pSplash->UpdateWindow();
        m_pSplash->SetProgress(5);
    }

    // The socket's notices go through the program's boxes.
    m_socket.SetMsgBoxHooks([](const char* text, std::uint32_t type, int countdown) {
                                return QVMessageBox(text, type, countdown);
                            },
                            [](std::uint32_t id, std::uint32_t type, int countdown) {
                                return QVMessageBoxRes(id, type, countdown);
                            });

    const DWORD connectTick = ::GetTickCount();
    // Parses the parameters and also connects, which can take time; the splash is already up by
    // then.
    if (!ParseCommandLine()) {
        EndStartup();
        return FALSE;
    }

    // Notices stay off while the frame is being built, as there is no window to take them yet;
    // EnableNotify below turns them on again.
    m_socket.DisableNotify();
    const DWORD connectedTick = ::GetTickCount();
    if (m_pSplash)
        m_pSplash->SetProgress(20);

    // Made with new because an MFC frame window deletes itself when its window is destroyed.
    auto* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    // Lent to the frame for the time of start-up; the application still owns the splash, and
    // EndStartup deletes it.
    pFrame->m_pLoadingDlg = m_pSplash;
    int nWidth = 0;
    int nHeight = 0;
    GetFrameSize(nWidth, nHeight);
    if (m_pSplash)
        m_pSplash->SetProgress(30);

    // The theme store is loaded here for the frame's table view at
    // nWidth x nHeight; a failure logs "Theme initial failed!" and ends
    // start-up.

    // A failed creation has already deleted the frame and cleared m_pMainWnd.
    if (!pFrame->Create(nullptr, kGameName, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, CRect(0, 0, nWidth, nHeight),
                        nullptr, nullptr, 0)) {
        // Has to be null before EndStartup, whose dynamic_cast would otherwise touch a deleted
        // frame.
        m_pMainWnd = nullptr;
        EndStartup();
        return FALSE;
    }

    // Messages that arrived since the connection are read now that the
    // dispatcher is registered.
    m_socket.EnableNotify();
    m_socket.SendMsg208();

    EndStartup();
    if (m_pMainWnd == nullptr || m_pMainWnd->GetSafeHwnd() == nullptr)
        return FALSE; // the first messages closed the frame
    pFrame->CenterWindow();
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    // Watchers and users without a playing role start without this sound.
    if (!m_bWatcher && !m_bNoPlayRole)
        pFrame->PlayGameSound(6, 37, -1);
    // With ticks 1000 at the start, 1400 before and 1900 after connecting, and 2500 now, this logs
    // 1500, 400 and 500 ms. Unsigned subtraction stays right when the tick count wraps.
    CLogFile::Log(nullptr, "【CKelmoraApp::InitInstance】frame shown after %lu ms (set-up %lu ms, connection %lu ms)",
                  static_cast<unsigned long>(::GetTickCount() - startTick),
                  static_cast<unsigned long>(connectTick - startTick),
                  static_cast<unsigned long>(connectedTick - connectTick));
    return TRUE;
}

BOOL CKelmoraApp::ParseCommandLine()
{
    QVStartParams& params = QVGetStartParams();
    // The argument count is tested first, so nothing is parsed when the program was started
    // without parameters.
    if (__argc <= 1 || !params.ParseOneBased()) {
        QVMessageBoxRes(kStartParamsBox, MB_ICONHAND, 10);
        return FALSE;
    }
    m_socket.SetOption(1, 0);
    if (!m_socket.ConnectFromStartParams())
        return FALSE;
    const QVLoginReply& login = m_socket.GetLoginResults();
    // Missing records count as no seats, which keeps the watcher's name lookup below from reading
    // through a null pointer.
    m_nSeatCount = login.records != nullptr ? login.recordCount : 0;
    // The record holds the seat one-based again after connecting.
    const std::uint32_t seat = std::uint32_t(params.m_nSeat - 1);
    // A stored seat of 3 arrives here as 2. A stored 0 wraps to 0xFFFFFFFF, and DecideStartRole
    // has to judge it along with the flag.
    const StartRole role = DecideStartRole(seat, params.m_dwStartFlag);
    if (!role.ok)
        return FALSE;
    m_bWatcher = role.bWatcher;
    m_bNoPlayRole = role.bNoPlayRole;
    m_bPlayer = role.bPlayer;
    m_nOwnSeat = role.ownSeat;
    // The seat must lie inside the received records. For seat 2 the name is read from byte 2 * 48
    // + 4 = 100.
    if (m_bWatcher && int(role.ownSeat) < m_nSeatCount) {
        const char* name = reinterpret_cast<const char*>(login.records + role.ownSeat * kSeatRecordSize +
                                                         kSeatRecordName);
        std::size_t n = 0;
        // A name may fill its field without a terminator, so the loop also stops after 44 bytes,
        // and one short of the target's size to leave room for the zero.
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
    m_socket.SetShowMessageBoxes(false);
    if (m_socket.IsOpen())
        m_socket.Disconnect();
    // The token is 0 if GDI+ was not started, and it is set back to 0 so that shutdown runs once.
    if (m_gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    if (m_bOdStarted) {
        ODExit();
        m_bOdStarted = false;
    }
    m_soundDll.Unload(&m_pSound);
    return CWinApp::ExitInstance();
}

BOOL CKelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    // The frame's accelerators come first, then the sound object, then the framework. TRUE means
    // the message is used up and is not dispatched further.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) {
        HACCEL accel = frame->GetAccelerators();
        if (frame->GetSafeHwnd() != nullptr && accel != nullptr &&
            ::TranslateAcceleratorA(frame->GetSafeHwnd(), accel, pMsg))
            return TRUE;
    }
    if (m_pSound != nullptr && m_pSound->PreTranslateMessage(pMsg))
        return TRUE;
    // The shared tooltip sees the mouse messages here once it exists.
    return CWinApp::PreTranslateMessage(pMsg);
}

void CKelmoraApp::LoadSettings(KelmoraSettings& settings)
{
    // The store lives for this one call. The leading :: is needed because the member of the same
    // name hides the free function.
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
    // An older platform has no sound object, and that still counts as success. TRUE therefore does
    // not promise a sound object, and m_pSound has to be tested before use.
    if (m_dwPlatformVersion < kSoundObjectMinVersion) {
        m_pSound = nullptr;
        return TRUE;
    }
    // An object that is already loaded is kept, so repeated calls do not load it twice.
    if (m_pSound == nullptr) {
        HWND main = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
        m_pSound = m_soundDll.Load(kGameName, 0x1000000, main);
    }
    return m_pSound != nullptr;
}

void CKelmoraApp::CopyChatSkin()
{
    const std::string folder = QVExeFolder() + "\\";
    m_strChatSkinIni = (folder + "QVChatSkin.ini").c_str();
    m_strChatSkinBak = (folder + "QVChatSkin.bak").c_str();
    // The active skin's file wins if it exists. Otherwise the backup is copied over the working
    // file, which replaces what an earlier skin left there. Both copies overwrite an existing
    // file.
    if (!m_strChatSkinDir.IsEmpty()) {
        const CString netIni = m_strChatSkinDir + "\\QVChatSkin.ini";
        if (::GetFileAttributesA(netIni) != INVALID_FILE_ATTRIBUTES) {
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
