// The one top-level window of the game: a borderless 1024 x 740 popup that
// holds the table and receives every server message through its
// dispatcher. It sends for everyone else, and it alone decides when the
// socket may deliver the next server message.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "base/WindowMessages.h"
#include "client/GameBaseBuild.h"
#include "client/GameDispatch.h"
#include "client/win32/FrameHandEnd.h"
#include "client/KelmoraSettings.h"
#include "client/win32/MainFrameInterfaces.h"
#include "client/win32/OwnedPopups.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/util/RC6Cipher.h"
#include "client/ReadingControl.h"
#include "client/ReadyCommand.h"
#include "client/FrameTimers.h"
#include "client/win32/FrameSeats.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "client/PlatformNotices.h"
#include "table/CommandButtons.h"
#include "ui/win32/SkinButton.h"
#include "client/SeatClicks.h"
#include "client/SeatTips.h"
#include "client/ItemRules.h"
#include "ui/win32/TipBubble.h"
#include "ui/win32/QVFloatNotice.h"

#include <functional>
#include <memory>
#include <string>

namespace kel {
struct PopupOverResult;
}
class CLoadingDlg;
class CMahJongObj;
class CMahJongPlayer;
class CMahjongClientObj;
class CMahjongClientPlayer;
class CTableWindow;
class CDlgCallSetup;
class CThemeResource;
class CHelpWnd;
class CItem;
namespace kel {
class FrameAnimations;
class FrameChat;
class FrameChatHost;
class FrameClose;
class FrameCloseHost;
class FrameGifts;
class FrameGiftsHost;
class FrameHandEndHost;
class FrameItems;
class FrameMyInfo;
class FrameSeatsHost;
class FrameTableHost;
class ScreenRecording;
class ShopHost;
}
struct CFrameGifts;

// Frame timers.
constexpr UINT_PTR kTimerResumeReading = 1;
constexpr UINT_PTR kTimerWatchdog = 2;
constexpr UINT_PTR kTimerKeepAlive = 7;
constexpr UINT_PTR kTimerBlink = 3;
constexpr UINT_PTR kTimerTurnTimeout = 4;
constexpr UINT_PTR kTimerDiceThrow = 5;
constexpr UINT_PTR kTimerRoundAck = 6;
constexpr UINT_PTR kTimerNotices = 8;
constexpr UINT_PTR kTimerGiftSend = 9;
constexpr UINT_PTR kTimerPropSend = 10;
constexpr UINT_PTR kTimerCloseRetry = 11;
constexpr UINT_PTR kTimerListenDiscard = 12;

// Commands of a hand: ready for the next one, pass and win.
constexpr UINT kCmdReady = 169;
constexpr UINT kCmdResultRefresh = 40008;
constexpr UINT kCmdPass = 170;
constexpr UINT kCmdWin = 171;
// The listen button: declare a ready hand.
constexpr UINT kCmdListen = 179;
// Window commands of the caption buttons.
constexpr UINT kCmdSnapshot = 172;
constexpr UINT kCmdMinimise = 174;
constexpr UINT kCmdClose = 175;
// The player's own settings: let others watch, play sounds.
constexpr UINT kCmdWatchable = 177;
constexpr UINT kCmdSound = 178;
constexpr UINT kCmdSettings = 185;
// The windows' commands: the fan help, the study film, the voice packs,
// the seat played by the server, the score sheet and the shop.
constexpr UINT kCmdHelp = 173;
constexpr UINT kCmdStudy = 176;
constexpr UINT kCmdVoicePack = 182;
constexpr UINT kCmdTrustee = 183;
constexpr UINT kCmdScore = 184;
// The third web address the game-UI command stores (its sub-code 14).
constexpr UINT kCmdGameAddress = 187;
constexpr UINT kCmdShop = 205;
// Screen recording: open the last recording, start or stop one.
constexpr UINT kCmdOpenRecordFolder = 180;
constexpr UINT kCmdRecord = 181;
constexpr UINT kCmdUpgrade = 202;

// The emote window.
constexpr UINT kCmdFaceWnd = 201;
// Sent to the frame to have the chat control's user list refreshed.
constexpr short kCmdRefreshChatUsers = -100;

// What the timers need of frame features built with their own windows:
// each is optional and skipped until set.
struct FrameTimerHooks
{
    std::function<void()> sendRoundAck;      // timer 6: show and acknowledge the result
    std::function<void()> scrollNotices;     // timer 8: the moving notices
};

// The windows other parts of the program build for the frame's commands:
// each is optional, and a command without its window is only logged.
struct FrameWindowHooks
{
    std::function<void()> toggleThemeSound;  // 182 without the platform's sound object
    std::function<void(const char* address)> openShop;
};

class CMainFrame : public CFrameWnd, public CMainFrameMsgSink, public CMainFrameCallback
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    // The table's host reaches the frame's tips, popups, timers and reading.
    friend class kel::FrameTableHost;
    friend class kel::FrameGiftsHost;

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Sending: a spectator sends only the seat-change request; a failed
    // send is retried while the connection lasts.
    int SendMsg(const QVMsgFrame* pBlock, int nFlag) override;
    int SendGameMsg(const QVMsgFrame* pBlock);
    int OnRequest(int nCode, std::intptr_t nArgument, void* pBlock, std::intptr_t nExtra) override;

    // Reading control: holds are counted (see CReadingControl).
    void SetReading(int bFlag);
    void PauseReading(int nMilliseconds);
    CReadingControl& Reading() { return m_Reading; }

    // The socket's default handler and its close handler.
    void OnGameMessage(QVMsgFrame* pFrame);
    // The table's ready declaration whose discard waits for its call ends
    // now.
    void PlayListenDiscard();
    // Ctrl + right double-click: read what is pending and ask the server
    // for the table again.
    void ResyncTable();
    void OnSocketClosed(std::uint32_t nOldState);

    // The game object: the frame owns it; a new one replaces the old only
    // after everything that points into the old one has let go of it.
    CMahJongObj* GetGameObject() const { return m_pGameObj; }
    void SetGameObject(CMahJongObj* pGameObj);

    // Non-zero when the sound went to the sound queue.
    int PlayGameSound(int nType, int nId, int nVariant, int nPack = 0, int nOption = 0);

    // The game's popups built on the first game-UI message: each window
    // class registers how it is made; a second call makes what is missing.
    using GameBaseFactory = CWnd* (*)(CMainFrame* pFrame);
    static void SetGameBaseFactory(GameBaseWindow window, GameBaseFactory factory);
    void CreatForGameBase();
    CWnd* GetGameBaseWindow(GameBaseWindow window) const;

    // The table: play, view and input (MainFrameTable.cpp). CreateTable runs
    // in OnCreate after RegisterHandlers (it replaces the game-flow
    // handlers), DestroyTable in OnDestroy; WM_PAINT, the mouse messages
    // and WM_KEL_TABLETASK are forwarded.
    bool CreateTable();
    void DestroyTable();
    CTableWindow* Table() const { return m_pTable; }
    void PaintTable(HDC hDC);
    BOOL OnTableMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnTableTask(WPARAM wParam, LPARAM lParam);
    // The listen-setup popup offered with a ready hand.
    void ShowCallSetup(bool show);
    // The popups of a hand (listen setup, multiple score, award, win/fail),
    // made hidden in OnCreate: false when one cannot be made.
    bool CreateHandPopups();
    // The frame's own parts of painting and layout (MainFrameLayout.cpp):
    // visible children clipped out of the table's painting, the window's
    // outline from the theme's frame bitmap, and the caption band's hit test
    // that lets the player drag the borderless window.
    void ExcludeChildren(HDC hDC);
    // Run on every mouse activation: a frame whose size differs from the
    // one its outline was made for is sized, centred, outlined and laid out
    // again.
    void ApplyWindowRegion();
    // The frame's windows at their theme places; LayoutPopups gives the
    // buttons and popups their look again after a change of frame width.
    void ApplyLayout(const kel::ThemeLayout& layout);
    void LayoutPopups();
    // The 22 command buttons (MainFrameLayout.cpp): made from the theme's
    // strips and rectangles in OnCreate, then shown, hidden, enabled and
    // disabled by command id. The table's operation buttons (1 pass, 2 win,
    // 10 listen) are the buttons of the same index.
    bool CreateCommandButtons();
    CSkinButton* CommandButton(UINT id);
    void SkinCommandButton(std::int32_t index, CThemeResource& theme);
    void ShowCommandButton(UINT id, bool show);
    void EnableCommandButton(UINT id, bool enable);
    void ShowOperationButton(std::int32_t index, bool show);
    void ApplyButtonStates(UINT id);
    // A table closed to watchers (its game information says so) hides the
    // watch button and puts the sound button in its place, for every later
    // layout as well.
    void CloseToWatchers();
    void PlaceSideButton(const kel::ThemeLayout& layout);
    bool m_bClosedToWatchers = false;
    // The button's state frames for its setting on or off, whatever the
    // setting itself holds.
    void SetButtonLook(UINT id, bool on);
    // Button i's tip from the resource strings (at most 64 bytes); 1 when
    // there is one. UpdateButtonTip gives the button its current tip.
    static constexpr int kButtonTipBytes = 64;
    int GetButtonTipText(std::int32_t index, char* buffer);
    void UpdateButtonTip(std::int32_t index);
    // A setting button's tip after its command flipped the setting.
    void SetSettingTip(UINT id, bool on);
    // A command button's tip: resource string `stringId`.
    void SetButtonTip(UINT id, std::uint32_t stringId);
    void OnSnapshotCommand();
    // A system line for the chat window; the table's own notices are red
    // at size 10.
    void AppendChatText(const char* text, COLORREF colour, int size);
    void AppendSystemLine(const std::string& text);
    void OnWatchableCommand();
    void OnSoundCommand();
    void OnSettingsCommand();
    void OnMinimiseCommand();
    void OnCloseCommand();
    LRESULT OnNcHitTest(CPoint point);

    // The shop, the gift and prop menu and the shop's flower health
    // (FrameGifts).
    void OpenShop(const char* url);
    kel::ShopHost& ShopHost();
    bool OwnFloraHealth(int& value, std::string& name) const;
    void PassNameToShop(std::int32_t seat);
    void ShowItemWnd(int x, int y);
    void HideItemWnd();
    // Clicks on the seats' plates and the hand cursor over the players'
    // names (MainFrameSeatClicks.cpp). The areas come from the theme by
    // screen seat; seatOfView gets the game seat at each view, -1 for none.
    kel::SeatClickAreas SeatClickAreasNow(std::int32_t seatOfView[4]) const;
    void OnSeatMouse(UINT message, int x, int y);
    // True when the cursor is over a seated player's name and shows the hand.
    bool SetNameCursor();
    // A watcher is told to open the shop in the game.
    void PromptShopInGame();
    // The day's user data file (MainFrameCommands.cpp): the face packages,
    // enciphered with m_userDatCipher. A damaged file is refused with a
    // log line and changes nothing; another day's or user's is ignored.
    static std::string UserDatPath();
    bool SaveUserDat(const std::string& path = UserDatPath());
    bool LoadUserDat(const std::string& path = UserDatPath());
    // The fan help and the study film (MainFrameCommands.cpp): the help window
    // is made hidden in OnCreate (false when it cannot be) and titled by the
    // server; 173 and 176 hide a shown window or show it.
    bool CreateHelpWindow();
    void DestroyHelpWindow();
    void SetHelpTitle(const char* text);
    CHelpWnd* HelpWindow() const { return m_pHelpWnd.get(); }
    void OnHelpCommand();
    void OnStudyCommand();
    // The windows' commands (MainFrameCommands.cpp).
    void OnVoicePackCommand();
    void OnTrusteeCommand();
    void OnScoreCommand();
    void OnShopCommand();
    void HideItemWindows();
    FrameWindowHooks m_WindowHooks;

    // Screen recording (MainFrameCommands.cpp).
    void OnRecordCommand();
    void OnOpenRecordFolderCommand();
    std::string MakeRecordFileName();
    void StopRecord(int mode);
    void OnRecordDone(int code);
    bool IsRecording() const;
    kel::ScreenRecording& Recording();

    // Tips and moods (MainFrameTips.cpp).
    void ShowUserTip(int x, int y);
    void ShowUserTipAtScreen(int x, int y);
    void ShowNoviceTip(const kel::QVRect& rcTip);
    void ShowHunTip(int x, int y);
    void ShowSeatBubble(const char* text, int anchorMode, int delayMs, int clickMode);
    void ClickMood(int x, int y);
    void ClickMoodAtScreen(int x, int y);
    CTipBubble& SeatBubble(int seat) { return m_SeatBubbles[seat & 3]; }
    CTipBubble& HunTipBubble() { return m_HunTipBubble; }
    CTipBubble& UserTipBubble() { return m_UserTipBubble; }

    KelmoraSettings& Settings() { return m_Settings; }
    CGameDispatcher& Dispatcher() { return m_Dispatcher; }
    HACCEL GetAccelerators() const { return m_hAccel; }
    HANDLE GetResultShownEvent() const { return m_pHandEnd->ResultShownEvent(); }

    // The handler of every id of the server-message table, in table order.
    struct HandlerEntry
    {
        std::uint32_t id;
        void (CMainFrame::*handler)(QVMsgFrame*);
    };
    static const HandlerEntry* HandlerTable(std::size_t* count);

    CLoadingDlg* m_pLoadingDlg = nullptr;

    // Timers and activation (MainFrameTimers.cpp); the close is FrameClose.
    void StartBlink();
    void StartTurnTimeout();
    // Sends the block 1500 ms from now (slot 0 gifts, 1 props); a block
    // still waiting in that slot is sent first, never dropped.
    void SendDeferred(int nSlot, QVMsgFramePtr pBlock);
    void StartWatchdog();
    void AddSystemMenuItem();
    // The close and its exit check (FrameClose), the frame its host.
    ConfirmExitInput ExitCheckInput() const;
    friend class kel::FrameCloseHost;
    std::unique_ptr<kel::FrameCloseHost> m_pCloseHost;
    std::unique_ptr<kel::FrameClose> m_pClose;
    BOOL IsAppActive() const { return m_bActive; }
    FrameTimerHooks m_TimerHooks;
    // The game object: the frame's own, else the table's.
    CMahJongObj* CurrentGameObject() const;
    // The own seat's record in that game object; null without one.
    CMahJongPlayer* CurrentOwnPlayer() const;

    // Platform notices (MainFramePlatform.cpp). The socket's own notices
    // (seats offline and back, trustee) float up over the table.
    void CreateFloatNotice();
    void DestroyFloatNotice();
    int FindSeatByName(const char* name) const;
    void UpdateChatUserValues();
    // The chat control's user list afresh: every seated player's value,
    // then the names with their seats (command -100).
    void RefreshChatUsers();
    bool GetTrusteeFlag() const { return m_Platform.trustee; }
    void SetTrusteeFlag(bool on) { m_Platform.trustee = on; }
    void SetMembershipNotice(bool on) { m_Platform.membershipNotice = on; }
    // Starts a seat's view afresh in its place and redraws the table.
    void ResetSeat(std::int32_t seat, std::int32_t value);
    bool OwnSeatInTrustee() const;
    const FramePlatformState& PlatformState() const { return m_Platform; }

    // The end of a hand (FrameHandEnd): its handlers, what the frame keeps
    // of it, the windows it shows it in (logged until set), the delayed
    // result with its acknowledgement, and the seat tip, which returns its
    // length in ms.
    friend class kel::FrameHandEndHost;
    std::unique_ptr<kel::FrameHandEndHost> m_pHandEndHost;
    std::unique_ptr<kel::FrameHandEnd> m_pHandEnd;
    kel::FrameHandEnd& EndOfHand() { return *m_pHandEnd; }
    CHandEndWindows* HandEndWindows() { return m_pHandEnd->Windows(); }
    std::uint32_t ShowSeatTip(std::int32_t seat, std::uint32_t kind, std::uint32_t repeats)
    {
        return m_pHandEnd->ShowSeatTip(seat, kind, repeats);
    }

    // The seats (FrameSeats): players' records, ready marks, seat actions,
    // seat buttons and the rising notices of timer 8.
    friend class kel::FrameSeatsHost;
    std::unique_ptr<kel::FrameSeatsHost> m_pSeatsHost;
    std::unique_ptr<kel::FrameSeats> m_pSeats;
    void KickUser(const char* userName) { m_pSeats->KickUser(userName); }
    void RefreshSeats() { m_pSeats->RefreshSeats(); }
    void AddNotice(const char* text) { m_pSeats->AddNotice(text); }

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
    void OnMood(QVMsgFrame* pFrame);
    void OnFanHelperSwitch(QVMsgFrame* pFrame);
    void OnFloraInfo(QVMsgFrame* pFrame);
    void OnTrusteeLeft(QVMsgFrame* pFrame);
    void OnTrusteeSwitch(QVMsgFrame* pFrame);
    void OnWealthResult(QVMsgFrame* pFrame);
    void OnWealthTransferResult(QVMsgFrame* pFrame);
    void OnHighFanList(QVMsgFrame* pFrame);
    afx_msg void OnUpgradeCommand();

    // The item service link (FrameItems): made in OnCreate, connected when
    // the server turns items on.
    void CreateItemLink();
    kel::FrameItems& Items() { return *m_pItems; }
    CItem* ItemLink() const;
    // Emotes, gifts and props (FrameGifts).
    kel::FrameGifts& Gifts() { return *m_pGifts; }
    void ShowGiftFlash(std::uint32_t seat, std::uint32_t giftId);
    void HideGiftFlash(std::uint32_t seat);
    // Command 201: the emote window, made on first use, then shown or hidden.
    afx_msg void OnFaceCommand();
    // The seat's screen position (0 without a game object).
    std::int32_t GetSeatView(std::uint32_t seat) const;
    CFrameGifts& GiftState();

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
    // The chat control's kick event.
    DECLARE_EVENTSINK_MAP()

private:
    void SplashProgress(int percent);
    void RegisterWithSocket();
    void RegisterHandlers();
    // The frame's own animations' listener, made on first use.
    kel::FrameAnimations& FrameAnims();
    std::uint32_t QueueFrameAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                      std::uint32_t target);
    void RemoveFrameAnimation(std::uint32_t& id);
    void RedrawTable();
    void ReleaseGameObjectViews();
    int CreateSoundObject();
    bool CreateGameBaseWindow(GameBaseWindow window);
    // The game's windows that other parts of the frame make and own: true
    // for one of them, with the window (none while not made) in `wnd`.
    bool HeldGameBaseWindow(GameBaseWindow window, CWnd*& wnd) const;
    bool CreateCallSetup();
    CMahJongPlayer* ShopPlayer() const;
    void TellShopOfFlora(int value, const char* name);
    void TellShopOfOwnFlora();

    CGameDispatcher m_Dispatcher;
    CRC6Cipher m_userDatCipher;
    kel::SeatClickTracker m_SeatClicks;
    std::int32_t m_nHandNameView = -1;  // the name the hand cursor is over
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
    // The listener of the frame's own timeline entries; made with the first.
    std::unique_ptr<kel::FrameAnimations> m_pFrameAnims;
    CWnd* m_pGameBaseWnds[static_cast<int>(GameBaseWindow::Count)] = {};
    int m_nWndWidth = 0;
    int m_nWndHeight = 0;
    CSkinButton m_Buttons[kel::kCommandButtonCount];

    // Tips and moods (MainFrameTips.cpp).
    bool CreateTips();
    void AddButtonTips();
    bool m_bOwnMoodSent = false;
    // The level-up mark of a seat whose flora level rose, on the table's
    // timeline.
    std::uint32_t m_nFloraLevelUpEntry = 0;
    void DestroyTips();
    void OnTipsMouseMove(int x, int y);
    void FollowFrameWithTips();
    const kel::ThemeLayout* TipLayout() const;
    bool RunMoodDialog(std::int32_t& id, std::string& text);
    void SendOwnMood(std::int32_t id, std::string text, std::uint32_t show);
    CTipBubble m_SeatBubbles[4];
    CTipBubble m_TipBubble;      // the general tip (ShowSeatBubble)
    CTipBubble m_UserTipBubble;  // the seat tips
    CTipBubble m_HunTipBubble;   // the wild-tile tip
    kel::SeatTipTracker m_SeatTip;

    // Commands (MainFrameCommands.cpp).
    int ShowPromptBox(const char* text);
    kel::ReadyCommand m_ReadyCommand;
    bool m_bResultHiddenByScore = false;
    bool m_bResultHiddenByUpgrade = false;
    // The result and titled windows that a popup toggled over the result shares its place with.
    kel::PopupOverResult PopupOverResultFor(CWnd* popup);

    // Timers and close.
    void OnTurnTimeout();
    void OnTurnTimeoutLocked();
    void OnWatchdogTick();
    void SendDeferredNow(int nSlot);
    void RedrawHands();
    int ModalBox(UINT stringId, UINT type, int seconds);
    int ModalText(const char* text, UINT type, int seconds);
    // Runs a dialog of a frame handler like a box: no server message is
    // read under it.
    INT_PTR ModalDialog(CDialog& dlg);
    CFrameWatchdog m_Watchdog;
    CFrameBlink m_Blink;
    QVMsgFramePtr m_Deferred[2];
    BOOL m_bActive = FALSE;
    int m_nModalDepth = 0;  // modal boxes running inside frame handlers
    FramePlatformState m_Platform;
    CQVFloatNotice m_FloatNotice;

    // The table's game object, null without a table.
    CMahjongClientObj* TableObject() const;

    // The own info panel at the lower right.
    std::unique_ptr<kel::FrameMyInfo> m_pMyInfo;

    // The frame's part of the table's host; it outlives the table.
    std::unique_ptr<kel::FrameTableHost> m_pTableHost;

    // Items.
    std::unique_ptr<kel::FrameItems> m_pItems;
    // After 0x35101 made the game object: a spectator loses the own seat's
    // buttons, and the mood tip shows.
    void OnGameObjectMade();
    // Hosted controls and the chat relay (FrameChat), the frame its host.
    friend class kel::FrameChatHost;
    std::unique_ptr<kel::FrameChatHost> m_pChatHost;
    std::unique_ptr<kel::FrameChat> m_pChat;
    // The theme-sound chooser that command 182 toggles when the platform
    // has no sound object.
    void CreateThemeSoundChooser();
    void ToggleThemeSoundChooser();
    std::unique_ptr<CWnd> m_pThemeSoundWnd;
    // The chat pane for a new role (userText: the watched player's name
    // while spectating, empty while playing), a seat's avatar and flora.
    void ReinitChatControl(const char* userText);
    void UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info);
    void TellChatOfFlora(std::uint32_t seat);
    LRESULT OnChatInput(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatLine(WPARAM wParam, LPARAM lParam);
    std::unique_ptr<CHelpWnd> m_pHelpWnd;
    // Emotes, gifts, props and the shop.
    std::unique_ptr<kel::FrameGifts> m_pGifts;
    // A claim option shown on the table lies under the client point.
    bool OverClaimGroup(int x, int y);
};
