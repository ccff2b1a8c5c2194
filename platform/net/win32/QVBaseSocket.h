// The platform's socket: one TCP connection to a game server carrying
// message frames. On top of CSocket it reassembles frames on receipt (one
// per read notification), refuses oversized frames on sending, inflates
// compressed bodies, keeps ten reply-wait slots, connects on a worker thread
// (directly or through a SOCKS 4/4a/5 proxy), logs in, handles the
// platform's own messages and applies the stream transforms that the server
// installs. Everything runs on the UI thread; waits pump its message loop.
//
// Operations return 1/0 and leave the reason in the socket's last error:
// WinSock codes and the program's own 10200-10203 and 10300.
#pragma once

#include <afxsock.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/QVLogin.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/net/QVFrameAssembler.h"
#include "platform/net/QVPlatformMsg.h"
#include "platform/net/QVStreamTransform.h"
#include "platform/net/QVWaitSlots.h"
#include "base/win32/KernelHandles.h"

struct QVStartParams;
struct QVConnectJob;

class CQVBaseSocket : public CSocket {
public:
    // The message-box hooks of the application: by text and by string id;
    // each returns the button pressed.
    using MsgBoxStrHook = std::function<int(const char* text, std::uint32_t type, int countdown)>;
    using MsgBoxIdHook = std::function<int(std::uint32_t stringId, std::uint32_t type, int countdown)>;
    // Where notices, tips and score records go (subsystem windows).
    using NoticeSink = std::function<void(const char* text)>;
    using TipSink = std::function<void(const QVTip& tip)>;
    // Deletes the tip popup the sink made.
    using TipCloser = std::function<void()>;
    using PlayerListSink = std::function<void(const char* name, std::uint32_t value)>;

    static constexpr int kDefaultTimeout = 30;

    CQVBaseSocket();
    ~CQVBaseSocket() override;

    void SetMsgBoxHooks(MsgBoxStrHook byText, MsgBoxIdHook byId);
    void SetNoticeSink(NoticeSink sink) { m_NoticeSink = std::move(sink); }
    // The tip popup lives from the first tip the sink shows until Close,
    // which hands it to the closer.
    void SetTipSink(TipSink sink, TipCloser closer = nullptr)
    {
        m_TipSink = std::move(sink);
        m_TipCloser = std::move(closer);
    }
    void SetPlayerList(PlayerListSink sink) { m_PlayerList = std::move(sink); }

    // ---- frames and waits ----

    // Sends a frame (may be null: then only waits, and replyId is required).
    // wait 0: do not wait; 1: wait for the reply and drop it; with pReply
    // given: wait and hand the reply over (the caller owns it). replyId 0
    // means the frame's id with bit 31 set.
    virtual int SendMsg(const QVMsgFrame* pFrame, int wait = 0, std::uint32_t replyId = 0,
                        QVMsgFramePtr* pReply = nullptr);
    // Platform messages first: 1 when consumed, 0 when the game must handle
    // the frame. The frame stays with the caller.
    virtual int OnMessage(QVMsgFrame* pFrame);

    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    // Reads exactly nLength bytes, waiting with the usual rules.
    int ReceiveAll(void* lpBuf, int nLength, int nFlags = 0);
    // One step of every wait: 1 go on, 0 stop (time-out refused, cancelled).
    // A "Yes" to the time-out question restarts the wait from now.
    int WaitTick(DWORD& dwStart, int bPump);

    int SetTimeout(int seconds);
    std::uint32_t* SetCancelFlag(std::uint32_t* pFlag);
    std::uint32_t* GetCancelFlag() const { return m_pCancelFlag; }
    bool IsCancelled() const { return m_bCancelled; }
    void SetAskOnTimeout(bool ask) { m_bAskOnTimeout = ask; }

    QVMsgFramePtr Decompress(const QVMsgFrame* pFrame);
    QVMsgFramePtr Compress(const QVMsgFrame* pFrame);
    void Reset();
    // Bytes of the frame being received: held, or header + body length.
    std::size_t GetReceivingSize() const { return m_Assembler.FrameSize(); }
    // Bytes held of a frame not yet whole (0: none), and its id once the
    // header's first two words are in (else 0).
    std::size_t GetReceivedBytes() const { return m_Assembler.Held(); }
    std::uint32_t GetReceivingId() const { return m_Assembler.Held() >= 8 ? m_Assembler.HeldId() : 0; }

    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    void Close() override;
    // A peer that closes right after its last frames leaves them unread in
    // the socket when the close is reported. Every OnClose override calls
    // this first: it reads and dispatches those frames. True means the close
    // is not to be handled now: a frame ended the connection itself, or
    // reading is held and the close is handled when reading comes back.
    bool ReadPendingBeforeClose(int nErrorCode);
    // A send failed for good (the keep-alive into a dead connection): the
    // close path runs now, or when reading comes back if it is held, as
    // some hosts never report a close that happened while it was.
    void ConnectionLost(int error);
    // Whether the peer has closed or the connection has failed, seen
    // without taking any byte.
    bool PeerHasClosed();

    // ---- connecting and login ----

    virtual int Connect(const char* host, std::uint32_t port, int showBoxes);
    // Connects and logs in with the process's start parameters (the seat
    // word one-based, as handed over).
    int ConnectFromStartParams();
    // Connects and logs in with a start block whose seat is zero-based.
    int ConnectWithParams(QVStartParams& params);
    void Disconnect();

    void EnableNotify();
    void DisableNotify();
    void Hold();
    void Unhold();
    void Reselect();
    bool IsNotifyEnabled() const { return m_bReadEnabled; }

    int SetOption(int selector, int value);
    void SetPortOverride(int port, std::uint32_t companion);
    void KillConnectThread();
    void SetPumpWhileConnecting(bool pump) { m_bPumpWhileConnecting = pump; }

    // ---- platform messages sent by the client ----
    int SendMsg201();
    int SendMsg203();
    int SendMsg208();
    int SendMsg174(std::uint32_t flag, std::uint32_t value);
    // The trustee-exit request 0x21A with the start parameters' user name:
    // the server takes over the seat. 0 when the socket is closed.
    int SendMsg21A();

    // ---- state ----
    int GetLastSocketError() const { return m_nLastError; }
    int GetConnectState() const { return m_nConnectState; }
    bool IsConnecting() const { return m_bConnectInProgress; }
    bool IsOpen() const { return m_hSocket != INVALID_SOCKET; }
    bool IsLoginWaitPending() const { return m_bLoginWaitPending; }
    std::uint32_t GetCloseReason() const { return m_nCloseReason; }
    // The close reason, cleared so that a later close does not report it again.
    std::uint32_t TakeCloseReason()
    {
        const std::uint32_t reason = m_nCloseReason;
        m_nCloseReason = 0;
        return reason;
    }
    std::uint32_t GetFlagA() const { return m_nFlagA; }
    std::uint32_t GetFlagB() const { return m_nFlagB; }
    std::uint32_t GetValueC() const { return m_nValueC; }
    bool IsExitOrdered() const { return m_nExitOrdered != 0; }
    void SetTipsAllowed(bool allowed) { m_bTipsAllowed = allowed; }
    void SetShowMessageBoxes(bool show) { m_bShowBoxes = show; }
    const std::uint32_t* GetPlayerInfo() const { return m_PlayerInfo; }
    void SetPlayerInfoName(const char* name);
    const QVLoginReply& GetLoginResults() const { return m_Login; }
    // The code page the server announced at the last login (process-wide).
    static std::uint32_t GetServerCodePage() { return s_nServerCodePage; }
    std::uint32_t GetDispatchDepth() const { return m_nDispatchDepth; }
    std::uint32_t GetWaitDepth() const { return m_nWaitDepth; }
    const char* GetOwnUserName() const { return m_szOwnName; }
    void SetOwnUserName(const char* name);
    // Process-wide WinSock start-up (the WinSock version decides the
    // graceful close and the linger option).
    static int SocketInit();

protected:
    // Notifications of the platform messages; the game's socket overrides
    // them to reach its windows.
    virtual void OnUrlOpened(int flag);
    virtual void OnUserOffline(QVMsgFrame* pFrame);
    virtual void OnUserBack(QVMsgFrame* pFrame);
    virtual void OnTrusteeNotice(QVMsgFrame* pFrame);
    virtual void OnTrusteeQuit(QVMsgFrame* pFrame);
    virtual void OnKickedOut();
    virtual void RegisterProcess(QVMsgFrame* pFrame);
    virtual void OnTipMessage(QVMsgFrame* pFrame);

    // Boxes: the registered hook, else the plain box.
    int MsgBoxText(const char* text, std::uint32_t style, int countdown);
    int MsgBoxRes(std::uint32_t stringId, std::uint32_t style, int countdown);
    void ShowNotice(const char* text);
    // The box of a 0x230 request; input receives the text entered.
    virtual int AskBoxRequest(const char* text, std::uint32_t style, int countdown, bool wantsInput,
                              std::string* input);
    // Opens a pushed web address.
    virtual void OpenUrl(const std::string& url);
    // The proxy settings of the registry.
    virtual QVProxySettings ReadProxySettings();

private:
    void UnregisterProcess();
    void ShowConnectError(int error);
    std::string ResText(std::uint32_t id, std::initializer_list<std::string> args);
    bool SuspendReading();
    void ResumeReading(bool wasEnabled);
    bool MainWindowVisible() const;
    void PostCloseToMainWindow();
    void DispatchFrame(QVMsgFramePtr frame);
    int FailConnect(int error, bool showBoxesSaved);
    int Socks4Handshake(const char* host, std::uint16_t port);
    int Socks5Handshake(const char* host, std::uint16_t port, const QVProxySettings& proxy);
    int SendRaw(const std::vector<std::uint8_t>& bytes);
    void AbandonConnectJob();

    // Platform message handlers.
    void HandleTransform(QVMsgFrame* pFrame);
    void HandlePushedUrl(QVMsgFrame* pFrame);
    void HandleBoxRequest(QVMsgFrame* pFrame);
    void HandleLocalAddress();
    void HandleServerBox(QVMsgFrame* pFrame);
    void HandlePlayerInfo(QVMsgFrame* pFrame);
    void HandleTrusteeQuit(QVMsgFrame* pFrame);
    void HandleTrusteeNotice(QVMsgFrame* pFrame);
    void TrusteeBoxClosed();
    void HandleScoreNotice(QVMsgFrame* pFrame);
    void HandleLogoutReply(QVMsgFrame* pFrame);
    void HandleServerClose(QVMsgFrame* pFrame);

    MsgBoxStrHook m_BoxTextHook;
    MsgBoxIdHook m_BoxIdHook;
    NoticeSink m_NoticeSink;
    TipSink m_TipSink;
    TipCloser m_TipCloser;
    bool m_bTipShown = false;
    PlayerListSink m_PlayerList;

    bool m_bProxyEnabled = false;
    std::uint8_t m_LastHeader[12] = {};
    QVLoginReply m_Login;
    QVMsgFramePtr m_LoginReply;
    std::uint32_t m_nDispatchDepth = 0;
    bool m_bShowBoxes = true;
    kel::KernelHandle m_hConnectThread;
    std::shared_ptr<QVConnectJob> m_ConnectJob;
    std::uint32_t m_nCloseReason = 0;
    bool m_bAskOnTimeout = false;
    int m_nConnectState = 0;
    std::string m_ConnectHost;
    std::uint32_t m_nConnectPort = 0;
    int m_nLastError = 0;
    int m_nTimeout = kDefaultTimeout;
    std::uint32_t* m_pCancelFlag = nullptr;
    bool m_bCancelled = false;
    bool m_bReadEnabled = true;
    bool m_bReceiveDeferred = false;
    bool m_bCloseDeferred = false;
    // When the last trustee notice box closed; notices read while one is
    // open or within kTrusteeCoalesceMs of its close open no box of their own.
    static constexpr DWORD kTrusteeCoalesceMs = 1000;
    bool m_bTrusteeBoxOpen = false;
    bool m_bTrusteeBoxClosed = false;
    DWORD m_dwTrusteeBoxClosed = 0;
    bool m_bReadingPending = false;
    std::uint32_t m_nHold = 0;
    QVWaitSlots m_Slots;
    QVFrameAssembler m_Assembler;
    bool m_bClosing = false;
    std::uint32_t m_nWaitDepth = 0;
    bool m_bLoginWaitPending = false;
    // Stream transforms installed by the server.
    std::unique_ptr<QVStreamTransform> m_SendTransform;
    std::unique_ptr<QVStreamTransform> m_RecvTransform;
    std::uint32_t m_nSendState = 0;
    std::uint32_t m_nRecvState = 0;
    // Connecting.
    bool m_bConnectInProgress = false;
    bool m_bPumpWhileConnecting = true;
    int m_nPortOverride = 0;
    std::uint32_t m_nPortCompanion = 0;
    bool m_bShowProgress = true;
    // Platform messages.
    std::uint32_t m_nFlagA = 1;
    std::uint32_t m_nFlagB = 0;
    std::uint32_t m_nValueC = 0;
    std::uint32_t m_nExitOrdered = 0;
    bool m_bProcessRegistered = false;
    std::uint32_t m_PlayerInfo[11] = {};
    char m_szPlayerInfoName[20] = {};
    bool m_bTipsAllowed = true;
    char m_szOwnName[20] = {};

    static std::uint32_t s_nServerCodePage;
};

// The "IdleSecond" value of the platform's registry, 120 when missing.
int QVGetIdleSecond();
