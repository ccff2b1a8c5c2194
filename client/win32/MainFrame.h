// The game's one top-level window, a borderless 1024 x 740 popup over the table: it takes every
// server message through its dispatcher, sends for everyone, and alone lets the socket read on.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/WindowMessages.h"
#include "base/win32/KernelHandles.h"
#include "client/FrameTimers.h"
#include "client/GameBaseBuild.h"
#include "client/GameDispatch.h"
#include "client/KelmoraSettings.h"
#include "client/PlatformNotices.h"
#include "client/ReadingControl.h"
#include "client/ReadyCommand.h"
#include "client/win32/FrameHandEnd.h"
#include "client/win32/FrameHooks.h"
#include "client/win32/FrameIds.h"
#include "client/win32/FrameSeats.h"
#include "client/win32/MainFrameInterfaces.h"
#include "client/win32/OwnedPopups.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/util/RC6Cipher.h"
#include "ui/win32/QVFloatNotice.h"

class CLoadingDlg;
class CMahJongObj;
class CMahJongPlayer;
class CMahjongClientObj;
class CTableWindow;
class CDlgCallSetup;
class CHelpWnd;
class CItem;
namespace kel {
struct PopupOverResult;
class FrameAnimations;
class FrameButtons;
class FrameChat;
class FrameChatHost;
class FrameClose;
class FrameCloseHost;
class FrameGifts;
class FrameGiftsHost;
class FrameHandEndHost;
class FrameItems;
class FrameMyInfo;
class FrameSeatTips;
class FrameSeatTipsHost;
class FrameSeatsHost;
class FrameTableHost;
class ScreenRecording;
}

class CMainFrame : public CFrameWnd, public CMainFrameMsgSink, public CMainFrameCallback
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    // The collaborators' hosts reach the frame's own parts.
    friend class kel::FrameTableHost;
    friend class kel::FrameGiftsHost;
    friend class kel::FrameCloseHost;
    friend class kel::FrameHandEndHost;
    friend class kel::FrameSeatsHost;
    friend class kel::FrameSeatTipsHost;
    friend class kel::FrameChatHost;
    friend class kel::FrameButtons;

    CMainFrame();
    ~CMainFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // A spectator sends only the seat change; a failed send is retried while connected.
    int SendMsg(const QVMsgFrame* pBlock, int nFlag) override;
    int SendGameMsg(const QVMsgFrame* pBlock);
    int OnRequest(int nCode, std::intptr_t nArgument, void* pBlock, std::intptr_t nExtra) override;
    void SetReading(int bFlag);
    void PauseReading(int nMilliseconds);
    CReadingControl& Reading() { return m_Reading; }
    void OnGameMessage(QVMsgFrame* pFrame);
    void OnSocketClosed(std::uint32_t nOldState);
    // The table's ready declaration whose discard waits for its call ends now.
    void PlayListenDiscard();
    // Ctrl + right double-click: read what is pending and ask for the table again.
    void ResyncTable();

    // A new game object replaces the old once nothing points into the old one.
    void SetGameObject(CMahJongObj* pGameObj);
    // The game object (the frame's own, else the table's) and its own seat's record.
    CMahJongObj* CurrentGameObject() const;
    CMahJongPlayer* CurrentOwnPlayer() const;
    // Non-zero when the sound went to the sound queue.
    int PlayGameSound(int nType, int nId, int nVariant, int nPack = 0, int nOption = 0);

    // The game's popups made on the first game-UI message, each by its registered factory.
    using GameBaseFactory = CWnd* (*)(CMainFrame* pFrame);
    static void SetGameBaseFactory(GameBaseWindow window, GameBaseFactory factory);
    void CreatForGameBase();
    CWnd* GetGameBaseWindow(GameBaseWindow window) const;

    // The table (MainFrameTable.cpp), made in OnCreate once the handlers are bound.
    bool CreateTable();
    void DestroyTable();
    CTableWindow* Table() const { return m_pTable; }
    void PaintTable(HDC hDC);
    BOOL OnTableMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnTableTask(WPARAM wParam, LPARAM lParam);
    void ShowCallSetup(bool show);
    // The popups of a hand, made hidden in OnCreate: false when one cannot be.
    bool CreateHandPopups();

    // Painting and layout (MainFrameLayout.cpp).
    void ExcludeChildren(HDC hDC);
    void ApplyWindowRegion();
    void ApplyLayout(const kel::ThemeLayout& layout);
    void LayoutPopups();
    // A line for the chat window (the table's own notices red, at size 10).
    void AppendChatText(const char* text, COLORREF colour, int size);
    void AppendSystemLine(const std::string& text);
    LRESULT OnNcHitTest(CPoint point);

    // Commands (MainFrameCommands.cpp); a watcher is told to open the shop in the game.
    void OnSnapshotCommand();
    void OnWatchableCommand();
    void OnSoundCommand();
    void OnSettingsCommand();
    void OnMinimiseCommand();
    void OnCloseCommand();
    void OpenShop(const char* url);
    void PromptShopInGame();
    void OnVoicePackCommand();
    void OnTrusteeCommand();
    void OnScoreCommand();
    void OnShopCommand();
    void HideItemWindows();
    FrameWindowHooks m_WindowHooks;
    // The day's user data file of face packages; a damaged one is refused with a log line.
    static std::string UserDatPath();
    bool SaveUserDat(const std::string& path = UserDatPath());
    bool LoadUserDat(const std::string& path = UserDatPath());
    // The fan help and the study film: 173 and 176 show the help window or hide it.
    bool CreateHelpWindow();
    void DestroyHelpWindow();
    void SetHelpTitle(const char* text);
    CHelpWnd* HelpWindow() const { return m_pHelpWnd.get(); }
    void OnHelpCommand();
    void OnStudyCommand();
    // Screen recording.
    void OnRecordCommand();
    void OnOpenRecordFolderCommand();
    std::string MakeRecordFileName();
    void StopRecord(int mode);
    void OnRecordDone(int code);
    bool IsRecording() const;
    kel::ScreenRecording& Recording();
    KelmoraSettings& Settings() { return m_Settings; }
    CGameDispatcher& Dispatcher() { return m_Dispatcher; }
    HACCEL GetAccelerators() const { return m_hAccel; }
    HANDLE GetResultShownEvent() const { return m_pHandEnd->ResultShownEvent(); }
    CLoadingDlg* m_pLoadingDlg = nullptr;

    // Timers and activation (MainFrameTimers.cpp).
    void StartBlink();
    void StartTurnTimeout();
    // Sends the block in 1500 ms (slot 0 gifts, 1 props); one still waiting there goes first.
    void SendDeferred(int nSlot, QVMsgFramePtr pBlock);
    void StartWatchdog();
    void AddSystemMenuItem();
    ConfirmExitInput ExitCheckInput() const;
    FrameTimerHooks m_TimerHooks;

    // Platform notices (MainFramePlatform.cpp), floated up over the table.
    void CreateFloatNotice();
    void DestroyFloatNotice();
    int FindSeatByName(const char* name) const;
    void UpdateChatUserValues();
    // The chat control's user list afresh (command -100).
    void RefreshChatUsers();
    bool GetTrusteeFlag() const { return m_Platform.trustee; }
    void SetTrusteeFlag(bool on) { m_Platform.trustee = on; }
    void SetMembershipNotice(bool on) { m_Platform.membershipNotice = on; }
    // Starts a seat's view afresh in its place and redraws the table.
    void ResetSeat(std::int32_t seat, std::int32_t value);
    bool OwnSeatInTrustee() const;

    // The collaborators; each reaches the frame through its host.
    kel::FrameHandEnd& EndOfHand() { return *m_pHandEnd; }
    CHandEndWindows* HandEndWindows() { return m_pHandEnd->Windows(); }
    // The seat tip's animation; its length in ms.
    std::uint32_t ShowSeatTip(std::int32_t seat, std::uint32_t kind, std::uint32_t repeats);
    kel::FrameButtons& Buttons() { return *m_pButtons; }
    kel::FrameSeats& Seats() { return *m_pSeats; }
    kel::FrameSeatTips& SeatTips() { return *m_pSeatTips; }
    kel::FrameItems& Items() { return *m_pItems; }
    kel::FrameGifts& Gifts() { return *m_pGifts; }
    // The item service link: made in OnCreate, connected when items are on.
    void CreateItemLink();
    CItem* ItemLink() const;
    // The chat control's kick event.
    void KickUser(const char* userName) { m_pSeats->KickUser(userName); }

    // Server-message handlers.
    void OnResultAdvert(QVMsgFrame* pFrame);
    void OnUserOffline(QVMsgFrame* pFrame);
    void OnUserBack(QVMsgFrame* pFrame);
    void OnStateQuery(QVMsgFrame* pFrame);
    void OnPlatformEndGame(QVMsgFrame* pFrame);
    void OnValueText(QVMsgFrame* pFrame);
    void OnWealthChange(QVMsgFrame* pFrame);
    void OnChargeNotice(QVMsgFrame* pFrame);
    void OnSeatsAndTable(QVMsgFrame* pFrame);
    void OnUserValues(QVMsgFrame* pFrame);
    void OnFanHelperSwitch(QVMsgFrame* pFrame);
    void OnTrusteeLeft(QVMsgFrame* pFrame);
    void OnTrusteeSwitch(QVMsgFrame* pFrame);
    void OnWealthResult(QVMsgFrame* pFrame);
    void OnWealthTransferResult(QVMsgFrame* pFrame);
    void OnHighFanList(QVMsgFrame* pFrame);
    afx_msg void OnUpgradeCommand();
    // Command 201: the emote window, made on first use, then shown or hidden.
    afx_msg void OnFaceCommand();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetReading(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlaySoundMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnimDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecordDoneMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnReadyCommand();
    afx_msg void OnGameAddressCommand();
    afx_msg void OnPassCommand();
    afx_msg void OnListenCommand();
    // Command 40008: a double win's result shows the other winner.
    afx_msg void OnResultRefresh() { m_pHandEnd->RefreshResult(); }
    afx_msg void OnWinCommand();
    afx_msg void OnKickSeat() { m_pSeats->OnKickSeat(); }
    afx_msg void OnSitSeat() { m_pSeats->OnSitSeat(); }
    afx_msg void OnWatchSeat() { m_pSeats->OnWatchSeat(); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // The mouse messages go to the table first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A seat button's command acts on the seat of its view.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void SplashProgress(int percent);
    void RegisterWithSocket();
    void RegisterHandlers();
    // The listener of the frame's own timeline entries, made with the first.
    kel::FrameAnimations& FrameAnims();
    std::uint32_t QueueFrameAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                      std::uint32_t target);
    void RemoveFrameAnimation(std::uint32_t& id);
    void RedrawTable();
    void ReleaseGameObjectViews();
    int CreateSoundObject();
    bool CreateGameBaseWindow(GameBaseWindow window);
    // True for a game window another part of the frame owns, with it (or none) in `wnd`.
    bool HeldGameBaseWindow(GameBaseWindow window, CWnd*& wnd) const;
    bool CreateCallSetup();
    CMahjongClientObj* TableObject() const;
    // After 0x35101: a spectator loses the own seat's buttons; the mood tip shows.
    void OnGameObjectMade();
    // The theme's layout, null without a theme.
    const kel::ThemeLayout* TipLayout() const;
    int ShowPromptBox(const char* text);
    // The result and titled windows that a popup toggled over the result shares its place with.
    kel::PopupOverResult PopupOverResultFor(CWnd* popup);
    // The theme-sound chooser that 182 toggles without the platform's sound object.
    void CreateThemeSoundChooser();
    void ToggleThemeSoundChooser();
    void OnTurnTimeout();
    void OnTurnTimeoutLocked();
    void OnWatchdogTick();
    void SendDeferredNow(int nSlot);
    void RedrawHands();
    // Boxes and dialogs of a frame handler: no server message is read under them.
    int ModalBox(UINT stringId, UINT type, int seconds);
    int ModalText(const char* text, UINT type, int seconds);
    INT_PTR ModalDialog(CDialog& dlg);
    // The chat pane for a role (the watched player's name, or empty while playing).
    void ReinitChatControl(const char* userText);
    void UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info);
    LRESULT OnChatInput(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatLine(WPARAM wParam, LPARAM lParam);

    // Declared first, so that they go after everything else of the frame.
    std::unique_ptr<kel::FrameCloseHost> m_pCloseHost;
    std::unique_ptr<kel::FrameClose> m_pClose;
    std::unique_ptr<kel::FrameHandEndHost> m_pHandEndHost;
    std::unique_ptr<kel::FrameHandEnd> m_pHandEnd;
    std::unique_ptr<kel::FrameSeatsHost> m_pSeatsHost;
    std::unique_ptr<kel::FrameSeats> m_pSeats;
    CGameDispatcher m_Dispatcher;
    CRC6Cipher m_userDatCipher;
    CReadingControl m_Reading;
    KelmoraSettings m_Settings;
    CMahJongObj* m_pGameObj = nullptr;
    CTableWindow* m_pTable = nullptr;
    CDlgCallSetup* m_pDlgCallSetup = nullptr;
    SIZE m_SizeRegion{0, 0};  // the size the window region was made for
    kel::OwnedPopups m_OwnedPopups;
    HACCEL m_hAccel = nullptr;
    kel::ModuleHandle m_hRecordDll;
    std::unique_ptr<kel::ScreenRecording> m_pRecording;
    std::unique_ptr<kel::FrameAnimations> m_pFrameAnims;
    CWnd* m_pGameBaseWnds[static_cast<int>(GameBaseWindow::Count)] = {};
    int m_nWndWidth = 0;
    int m_nWndHeight = 0;
    std::unique_ptr<kel::FrameButtons> m_pButtons;
    std::unique_ptr<kel::FrameSeatTipsHost> m_pSeatTipsHost;
    std::unique_ptr<kel::FrameSeatTips> m_pSeatTips;
    kel::ReadyCommand m_ReadyCommand;
    bool m_bResultHiddenByScore = false;
    bool m_bResultHiddenByUpgrade = false;
    CFrameWatchdog m_Watchdog;
    CFrameBlink m_Blink;
    QVMsgFramePtr m_Deferred[2];
    BOOL m_bActive = FALSE;
    int m_nModalDepth = 0;  // modal boxes running inside frame handlers
    FramePlatformState m_Platform;
    CQVFloatNotice m_FloatNotice;
    std::unique_ptr<kel::FrameMyInfo> m_pMyInfo;
    // The frame's part of the table's host; it outlives the table.
    std::unique_ptr<kel::FrameTableHost> m_pTableHost;
    std::unique_ptr<kel::FrameItems> m_pItems;
    std::unique_ptr<kel::FrameChatHost> m_pChatHost;
    std::unique_ptr<kel::FrameChat> m_pChat;
    std::unique_ptr<CWnd> m_pThemeSoundWnd;
    std::unique_ptr<CHelpWnd> m_pHelpWnd;
    std::unique_ptr<kel::FrameGifts> m_pGifts;
};
