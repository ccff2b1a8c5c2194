// The application object of the game client: start-up from the room
// client's parameters to a connected, shown table window, the settings
// and platform hand-offs, and the orderly exit.
#pragma once

#include "client/win32/GameSocket.h"

#include <afxwin.h>

#include <cstdint>
#include <memory>

#include "ui/win32/CustomControlSite.h"
#include "ui/win32/ToolTipObj.h"
#include "client/KelmoraSettings.h"
#include "client/win32/ServerTipHost.h"
#include "platform/integration/win32/QVNetSkin.h"
#include "graphics/win32/QVSoundDll.h"
#include "graphics/win32/ThemeResource.h"
#include "windows/win32/SocketNoticeWnd.h"

class CLoadingDlg;
class CMainFrame;

class CKelmoraApp : public CWinApp
{
public:
    static constexpr int kFrameWidth = 1024;
    static constexpr int kFrameHeight = 740;

    CKelmoraApp();
    ~CKelmoraApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The size of the frame window and of the table's drawing surface.
    void GetFrameSize(int& nWidth, int& nHeight) const;

    // Settings of the registry profile ("Settings" and the user's section).
    void LoadSettings(KelmoraSettings& settings);
    void SaveSettings(const KelmoraSettings& settings);
    // The platform sound object, when the platform is new enough; 0 only
    // when it should exist and could not be made.
    BOOL CreateSoundObject();
    void CopyChatSkin();
    void SetUserIds(std::uint32_t a, std::uint32_t b);
    // The frame window as a JPEG under the snapshot folder; TRUE only when
    // the file was written. The picture also goes to the clipboard.
    BOOL SaveSnapshot(CString& fileName, int nQuality);
    // A web address with the user's name, nickname and ticket put in.
    CString MakeLoginUrl(const char* url);
    // The short form: only the user's name and the ticket put in.
    CString ExpandUserUrl(const char* url);
    // A sign-on ticket from the platform's register servers.
    BOOL GetTicket(CString& ticket);
    // The installation's "LangRsc.ini" two levels above the program: the
    // relay port, the room client's credential block and the first register
    // server that answers.
    void ReadLangRsc();
    // "<documents>\Velmoor\Kelmora", made when missing; empty when the
    // documents folder is unknown.
    CString UserDataFolder();

    CGameSocket& Socket() { return m_Socket; }
    // The socket's message-box hooks and the game's notice box.
    CSocketNoticeWnd& SocketNotices() { return m_SocketNotices; }
    // The one theme store of the table and the game windows, loaded during
    // start-up before the frame window is created.
    CThemeResource& Theme() { return m_Theme; }
    IQVSoundObject* SoundObject() const { return m_pSound; }
    // The one tooltip of the program; the frame creates its window.
    CToolTipObj& ToolTip() { return m_ToolTip; }
    const char* UserName() const;

    int m_bWatcher = 0;
    int m_bNoPlayRole = 0;
    int m_bPlayer = 0;
    int m_nSeatCount = 0;
    std::uint32_t m_nOwnSeat = 0;
    char m_szWatchedUser[32] = {};
    std::uint32_t m_nUserA = 0;
    std::uint32_t m_nUserB = 1;
    std::uint32_t m_dwPlatformVersion = 0;
    CString m_strChatSkinDir;
    CString m_strChatSkinIni;
    CString m_strChatSkinBak;
    CString m_strShareFolder;
    CString m_strTicket;
    CString m_strLangRscPath;
    CString m_strRegisteredAddr;
    int m_nRelayPort = 0;
    std::uint8_t m_RoomBlock[128] = {};
    // The platform skin's folder when the skin lookup found one, else empty;
    // the theme store looks for its images there first.
    CString m_strSkinFolder;
    // Players at the table; the theme store places the seats from it.
    int m_nPlayerCount = 4;

    DECLARE_MESSAGE_MAP()

private:
    // Start-up pieces; each returns FALSE when start-up must end.
    BOOL ParseCommandLine();
    BOOL InitTheme(CMainFrame* pFrame, int nWidth, int nHeight);
    BOOL ReadPlatformVersion();
    CString ReadShareFolder();
    void EndStartup();

    // Hosted controls get the program's own sites; handed to the framework
    // at start-up and kept for the process's life.
    std::unique_ptr<CCustomOccManager> m_pOccManager;
    CThemeResource m_Theme;
    CToolTipObj m_ToolTip;
    CGameSocket m_Socket;
    CSocketNoticeWnd m_SocketNotices;
    kel::ServerTipHost m_ServerTips;
    IQVSoundObject* m_pSound = nullptr;
    CQVSoundDll m_SoundDll;
    QVNetSkin m_NetSkin;
    CLoadingDlg* m_pSplash = nullptr;
    ULONG_PTR m_GdiplusToken = 0;
    bool m_bOdStarted = false;
};

// The one application object.
CKelmoraApp* KelmoraApp();
