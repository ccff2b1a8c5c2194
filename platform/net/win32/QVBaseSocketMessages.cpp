// The platform's own messages, the stream transforms and closing.
#include "base/WindowMessages.h"
#include "platform/net/win32/QVBaseSocket.h"

#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/net/win32/QVNetHost.h"
#include "platform/net/QVNetLog.h"
#include "platform/net/QVTextFormat.h"
#include "platform/util/QVStartParams.h"
#include "base/GbkText.h"

namespace {
constexpr char kMpidKey[] = "Software\\Quorvane\\Game\\Share\\Settings\\MPID";
// The title by which the other window is found.
constexpr char kSwitchWindow[] = "switch window";

// Used as the name of the registry value, so registering and unregistering address the same entry.
// A path without a backslash is returned whole.
std::string ProgramFileName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// Passes 1 after registering and 0 after unregistering. The message is posted, so this does not
// wait for the other window, and nothing happens when there is none.
void PostSwitchWindow(WPARAM registered)
{
    if (HWND wnd = FindWindowA(nullptr, kSwitchWindow))
        PostMessageA(wnd, WM_KEL_SWITCHWINDOW, registered, 0);
}
}  // namespace

// Returns 1 when the frame is used up here. It returns 0 for a null frame, for an id that belongs
// to the game, and for a platform id that was handled here but is not classed as Consumed, so 0
// does not mean that nothing was done.
int CQVBaseSocket::OnMessage(QVMsgFrame* pFrame)
{
    if (pFrame == nullptr)
        return 0;
    // Whether the platform takes the id comes from its list; the switch
    // only does the work.
    const QVPlatformDisposition disposition = QVClassifyPlatformId(pFrame->Id(), m_bTipsAllowed);
    if (disposition == QVPlatformDisposition::Game)
        return 0;
    switch (pFrame->Id()) {
    case kQVMsgTransform:
        HandleTransform(pFrame);
        break;
    case kQVMsgRegisterProcess:
        RegisterProcess(pFrame);
        break;
    case kQVMsgPushedUrl:
        HandlePushedUrl(pFrame);
        break;
    case kQVMsgUserOffline: {
        // The notice is shown first; OnUserOffline then adds a box and pauses reading for it.
        const std::string name = QVBodyText(*pFrame, 63);
        ShowNotice(QVFormatText("[%s] 断线了...", {name}).c_str());
        OnUserOffline(pFrame);
        break;
    }
    case kQVMsgUserBack: {
        const std::string name = QVBodyText(*pFrame, 63);
        ShowNotice(QVFormatText("[%s] 断线后回来了", {name}).c_str());
        OnUserBack(pFrame);
        break;
    }
    case kQVMsgFlagA: {
        // A body too short for the value leaves m_nFlagA as it was.
        std::uint32_t value = 0;
        if (QVFrameBody(pFrame).U32At(0, value))
            m_nFlagA = value;
        else
            QVNetLog("message 0x22D without its value; ignored");
        break;
    }
    case kQVMsgBoxRequest:
        HandleBoxRequest(pFrame);
        break;
    case kQVMsgLocalAddress:
        HandleLocalAddress();
        break;
    case kQVMsgServerBox:
        HandleServerBox(pFrame);
        break;
    case kQVMsgPlayerInfo:
        HandlePlayerInfo(pFrame);
        break;
    case kQVMsgTip:
        OnTipMessage(pFrame);
        break;
    case kQVMsgLogoutReply:
        HandleLogoutReply(pFrame);
        break;
    case kQVMsgKickedOut:
        OnKickedOut();
        break;
    case kQVMsgTrusteeQuit:
        HandleTrusteeQuit(pFrame);
        break;
    case kQVMsgTrusteeNotice:
        HandleTrusteeNotice(pFrame);
        break;
    case kQVMsgValueC:
        m_nValueC = pFrame->Code();
        break;
    case kQVMsgScoreNotice:
        HandleScoreNotice(pFrame);
        break;
    case kQVMsgServerClose:
        HandleServerClose(pFrame);
        break;
    default:
        QVNetLog("platform message 0x%08X is listed but has no handling", pFrame->Id());
        break;
    }
    return disposition == QVPlatformDisposition::Consumed ? 1 : 0;
}

// ---------------------------------------------------------------- transforms

void CQVBaseSocket::HandleTransform(QVMsgFrame* pFrame)
{
    // Everything is parsed into this local object first, so a refused message leaves the present
    // transforms untouched.
    QVTransformInstall install;
    std::string why;
    bool parsed = false;
    try {
        parsed = QVParseTransformInstall(pFrame->Body(), pFrame->BodyLength(), install, &why);
    } catch (const std::bad_alloc&) {
        // As a lost connection: closed without an error box.
        QVNetLog("no memory for the transforms; closing the connection");
        // Any code other than 0 keeps OnClose from reading the bytes still pending, which could
        // not be decoded.
        OnClose(-1);
        return;
    }
    if (!parsed) {
        // Bytes from here on would be read with a transform we do not have.
        QVNetLog("transform message refused: %s; closing the connection", why.c_str());
        OnClose(WSAECONNABORTED);
        return;
    }
    // States and transforms are replaced together, before the next frame is read, since the bytes
    // after this message depend on them.
    m_nSendState = install.sendState;
    m_nRecvState = install.recvState;
    m_SendTransform = std::move(install.send);
    m_RecvTransform = std::move(install.recv);
}

// ---------------------------------------------------------------- handlers

void CQVBaseSocket::HandlePushedUrl(QVMsgFrame* pFrame)
{
    // One message can ask for up to four things, done in this order: a box, opening an address,
    // closing the connection and a notification. Each has its own flag or id, so any of them may
    // be absent.
    QVPushedUrl push;
    if (!QVParsePushedUrl(*pFrame, push)) {
        QVNetLog("pushed address with a %u-byte body refused", pFrame->BodyLength());
        return;
    }
    bool openAllowed = true;
    // 0xFFFFFFFF means no box, 0 means the text sent along, and any other value is a string id,
    // looked up in the host's language strings first and in the resources after that.
    if (push.textId != 0xFFFFFFFFu) {
        std::string text;
        if (push.textId == 0) {
            text = push.text;
            const std::uint32_t local = QVNetLocalCodePage();
            const QVNetHost& host = QVGetNetHost();
            if (push.codePage != local && host.convertCodePage) {
                // Room for four bytes per source byte and some spare. The converter is told one
                // byte less, so the zeroed last byte always ends the text: 10 bytes give a buffer
                // of 56, of which it may use 55. If the conversion fails, the text is shown as it
                // came.
                std::vector<char> converted(text.size() * 4 + 16, 0);
                if (host.convertCodePage(text.c_str(), converted.data(), converted.size() - 1, push.codePage, local))
                    text = converted.data();
            }
        } else {
            text = QVNetLangString(push.textId);
            if (text.empty())
                text = ResText(push.textId, {});
        }
        const bool was = SuspendReading();
        const int button = MsgBoxText(text.c_str(), push.style, 0);
        ResumeReading(was);
        // Any other button only stops the address from being opened. The close and the
        // notification below still happen.
        if (button != static_cast<int>(push.expectedButton))
            openAllowed = false;
    }
    if (push.openFlag != 0xFFFFFFFFu && openAllowed) {
        // ShellExecute starts programs and opens files as readily as web pages, so only what
        // QVIsWebUrl accepts is handed to it.
        if (QVIsWebUrl(push.url))
            OpenUrl(push.url);
        else
            QVNetLog("pushed address is no web address; not opened: %.200s", push.url.c_str());
    }
    if (push.closeFlag != 0)
        Close();
    // If closeFlag has already closed the connection, OnUrlOpened finds no open socket and does
    // nothing. Otherwise it closes with reason 6.
    if (push.notifyFlag != 0) {
        m_nFlagA = 1;
        m_nFlagB = 1;
        OnUrlOpened(0);
    }
}

void CQVBaseSocket::OpenUrl(const std::string& url)
{
    ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

// Shows a box for the server and sends back which button was pressed. A malformed request or one
// without text gets no answer.
void CQVBaseSocket::HandleBoxRequest(QVMsgFrame* pFrame)
{
    QVBoxRequest request;
    switch (QVParseBoxRequest(*pFrame, request)) {
    case QVBoxRequestParse::Malformed:
        QVNetLog("box request with a %u-byte body refused", pFrame->BodyLength());
        return;
    case QVBoxRequestParse::NoText:
        return;
    case QVBoxRequestParse::Ok:
        break;
    }
    std::string input;
    // A box runs a message loop. With notifications off, no further frame is handled beneath it.
    const bool was = SuspendReading();
    const int button = AskBoxRequest(request.text.c_str(), request.style, static_cast<int>(request.countdown),
                                     request.wantsInput != 0, &input);
    ResumeReading(was);
    // The text goes along only if it was asked for and is not empty. The echo value from the
    // request is returned unchanged with the answer.
    const bool withInput = request.wantsInput != 0 && !input.empty();
    auto answer = QVBuildBoxAnswer(request.echo, static_cast<std::uint32_t>(button),
                                   withInput ? input.c_str() : nullptr);
    // The connection may have ended while the box was open.
    if (IsOpen())
        SendMsg(answer.get(), 0);
}

int CQVBaseSocket::AskBoxRequest(const char* text, std::uint32_t style, int countdown, bool wantsInput,
                                 std::string* input)
{
    return QVNetAskBox(text, style, countdown, wantsInput, input);
}

void CQVBaseSocket::HandleLocalAddress()
{
    sockaddr_in local{};
    int size = sizeof local;
    // The answer carries four address bytes, so only an IPv4 address can be reported.
    if (!GetSockName(reinterpret_cast<SOCKADDR*>(&local), &size) || local.sin_family != AF_INET) {
        QVNetLog("local address unknown (%d); no answer", WSAGetLastError());
        return;
    }
    std::uint8_t ip[4];
    std::memcpy(ip, &local.sin_addr, 4);
    // The port is passed on as getsockname gave it, in network order. Port 5000 (0x1388) lies in
    // memory as 13 88, which a little-endian machine reads as 0x8813.
    auto answer = QVBuildLocalAddressAnswer(ip, local.sin_port);
    if (IsOpen())
        SendMsg(answer.get(), 0);
}

void CQVBaseSocket::HandleServerBox(QVMsgFrame* pFrame)
{
    QVServerBox box;
    if (!QVParseServerBox(*pFrame, box)) {
        QVNetLog("server box with a %u-byte body refused", pFrame->BodyLength());
        return;
    }
    const bool was = SuspendReading();
    // String id 0 selects the text in the message. Either way, the pressed button is not reported
    // back.
    if (box.stringId == 0)
        MsgBoxText(box.text.c_str(), box.style, static_cast<int>(box.countdown));
    else
        MsgBoxRes(box.stringId, box.style, static_cast<int>(box.countdown));
    ResumeReading(was);
}

// Sets whose information HandlePlayerInfo keeps. Null or an empty name means the user's own.
void CQVBaseSocket::SetPlayerInfoName(const char* name)
{
    kel::CopyGbkField(m_szPlayerInfoName, sizeof m_szPlayerInfoName, name ? name : "");
}

void CQVBaseSocket::SetOwnUserName(const char* name)
{
    // The source may be a 20-byte field without a terminator, so at most 20 bytes are read and the
    // 21st stays zero.
    char field[21] = {};
    if (name != nullptr)
        std::memcpy(field, name, strnlen(name, 20));
    kel::CopyGbkField(m_szOwnName, sizeof m_szOwnName, field);
}

void CQVBaseSocket::HandlePlayerInfo(QVMsgFrame* pFrame)
{
    std::string name;
    std::uint32_t info[11] = {};
    if (!QVParsePlayerInfo(*pFrame, name, info)) {
        QVNetLog("player information with a %u-byte body refused", pFrame->BodyLength());
        return;
    }
    // Information about any other player is dropped without a log line.
    const char* wanted = m_szPlayerInfoName[0] != 0 ? m_szPlayerInfoName : m_szOwnName;
    // The size copied is that of the member, so m_PlayerInfo must not grow beyond the 11 values
    // parsed here.
    if (kel::GbkEqualNoCase(name.c_str(), wanted))
        std::memcpy(m_PlayerInfo, info, sizeof m_PlayerInfo);
}

void CQVBaseSocket::OnTipMessage(QVMsgFrame* pFrame)
{
    QVTip tip;
    if (!QVParseTip(*pFrame, tip)) {
        QVNetLog("tip with a %u-byte body refused", pFrame->BodyLength());
        return;
    }
    const bool was = SuspendReading();
    if (!tip.message.empty()) {
        if (m_TipSink) {
            // Set before the sink runs, so a Close from inside it already takes the popup down.
            m_bTipShown = true;
            m_TipSink(tip);
        } else
            QVNetLog("tip: %s", tip.message.c_str());
    }
    ResumeReading(was);
}

// There are three cases: another player's seat was left, the server orders this client to quit
// (own name with code 1), or the own name comes with another code and only a box appears.
void CQVBaseSocket::HandleTrusteeQuit(QVMsgFrame* pFrame)
{
    const std::string name = QVBodyText(*pFrame, 63);
    const bool was = SuspendReading();
    if (!kel::GbkEqualNoCase(name.c_str(), m_szOwnName)) {
        ShowNotice(QVFormatText("[%s] 托管退出了游戏", {name}).c_str());
        OnTrusteeQuit(pFrame);
    } else if (pFrame->Code() == 1) {
        QVNetLog("the server took this seat over and ordered the client to quit");
        m_nExitOrdered = 1;
        Close();
        PostCloseToMainWindow();
    } else {
        MsgBoxRes(29944, 0, 5);
    }
    // After the Close above there is no socket, so this only sets the read flag again.
    ResumeReading(was);
}

void CQVBaseSocket::HandleTrusteeNotice(QVMsgFrame* pFrame)
{
    QVTrusteeNotice notice;
    if (!QVParseTrusteeNotice(*pFrame, notice)) {
        QVNetLog("trustee notice with a %u-byte body refused", pFrame->BodyLength());
        return;
    }
    const bool was = SuspendReading();
    // Each box pauses reading, so a flood of notices would open one box
    // after another: notices read right after a box closed are coalesced
    // into it, and only logged.
    const bool ownBox = pFrame->Code() != 1 || kel::GbkEqualNoCase(notice.name.c_str(), m_szOwnName);
    // The flag is needed because a tick count of 0 cannot stand for "no box yet". The unsigned
    // subtraction survives the wrap of GetTickCount: closed at 0xFFFFFF00 and now at 0x00000100
    // gives 0x200, or 512 ms.
    const bool coalesced =
        ownBox && (m_bTrusteeBoxOpen ||
                   (m_bTrusteeBoxClosed && GetTickCount() - m_dwTrusteeBoxClosed < kTrusteeCoalesceMs));
    if (coalesced)
        QVNetLog("trustee notice (code %u, kind %u) coalesced into the box before it", pFrame->Code(), notice.kind);
    if (pFrame->Code() != 1) {
        // The answer to this seat's own request: the box first, then the frame.
        if (!coalesced) {
            if (notice.kind == 1)
                MsgBoxRes(29940, 0, 5);
            else if (notice.high != 0)
                MsgBoxText(ResText(29942, {std::to_string(notice.high)}).c_str(), 0, 5);
            else
                MsgBoxRes(29941, 0, 5);
            TrusteeBoxClosed();
        }
        // Called even when the box was coalesced, so the frame misses no change of state.
        OnTrusteeNotice(pFrame);
        ResumeReading(was);
        return;
    }
    // A change the server made: the frame hears of it and reading goes on
    // before any notice or box is shown.
    OnTrusteeNotice(pFrame);
    ResumeReading(was);
    if (!kel::GbkEqualNoCase(notice.name.c_str(), m_szOwnName)) {
        const char* format = notice.kind == 0   ? "[%s] 解除了托管状态"
                             : notice.kind == 2 ? "[%s] 因为超时进入了托管状态，现在由服务器暂时代他玩..."
                                                : "[%s] 进入了托管状态，现在由服务器暂时代他玩...";
        ShowNotice(QVFormatText(format, {notice.name}).c_str());
    } else if (!coalesced && MainWindowVisible()) {
        // Kind 0 (lifted) and kinds this client does not know share the
        // wording of a changed trustee state with the allowance left.
        const std::uint32_t id = notice.kind == 1 ? 29943 : notice.kind == 2 ? 29946 : 29947;
        const std::string text = ResText(id, {std::to_string(notice.low), std::to_string(notice.high)});
        // Reading goes on under this box: later notices must not stack boxes on it.
        m_bTrusteeBoxOpen = true;
        // Kinds 1 and 2 pass a countdown of 0, the others one of 5. The flag must be cleared
        // straight after the box, or every later notice for this seat would be coalesced.
        MsgBoxText(text.c_str(), MB_ICONINFORMATION, (notice.kind == 1 || notice.kind == 2) ? 0 : 5);
        m_bTrusteeBoxOpen = false;
        TrusteeBoxClosed();
    }
}

// Starts the kTrusteeCoalesceMs period in which further notices for this seat open no box.
void CQVBaseSocket::TrusteeBoxClosed()
{
    m_bTrusteeBoxClosed = true;
    m_dwTrusteeBoxClosed = GetTickCount();
}

void CQVBaseSocket::HandleScoreNotice(QVMsgFrame* pFrame)
{
    const std::vector<QVScoreRecord> records = QVParseScoreNotice(*pFrame);
    const bool was = SuspendReading();
    // The list is updated for every code, using value20. The box below appears for code 1 only and
    // uses value24.
    if (m_PlayerList) {
        for (const QVScoreRecord& r : records)
            m_PlayerList(r.name.c_str(), r.value20);
    }
    if (pFrame->Code() == 1 && MainWindowVisible()) {
        std::string text = ResText(29945, {});
        // value24 arrives unsigned but is shown signed: 0xFFFFFFF6 appears as -10.
        for (const QVScoreRecord& r : records)
            text += "[" + r.name + "] : " + std::to_string(static_cast<std::int32_t>(r.value24)) + "\n";
        MsgBoxText(text.c_str(), MB_ICONINFORMATION, 30);
    }
    ResumeReading(was);
}

void CQVBaseSocket::HandleLogoutReply(QVMsgFrame* pFrame)
{
    const std::string text = QVBodyText(*pFrame, 1023);
    Close();
    m_nCloseReason = 5;
    if (m_bShowBoxes)
        MsgBoxText(ResText(29919, {text}).c_str(), MB_ICONHAND, 0);
    // The socket is already closed here. This call unregisters the process and leaves -1 as the
    // last error, and being non-zero it does not try to read pending frames.
    OnClose(-1);
}

void CQVBaseSocket::HandleServerClose(QVMsgFrame* pFrame)
{
    const std::string text = QVBodyText(*pFrame, 1023);
    // The text is compared with the own name because QVMapServerClose also needs to know whether
    // the close concerns this user.
    const QVServerClose close = QVMapServerClose(pFrame->Code(), kel::GbkEqualNoCase(text.c_str(), m_szOwnName));
    m_nCloseReason = close.closeReason;
    QVNetLog("server closed the connection: reason %u", pFrame->Code());
    Close();
    if (m_bShowBoxes) {
        // Only some reasons have a place for the server's text in their string; withText says
        // which.
        const std::string box = close.withText ? ResText(close.stringId, {text}) : ResText(close.stringId, {});
        MsgBoxText(box.c_str(), MB_ICONHAND, 0);
    }
    OnClose(-1);
}

// ---------------------------------------------------------------- notifications

void CQVBaseSocket::OnUrlOpened(int)
{
    // Does nothing on a closed connection, so the close reason set by an earlier close is not
    // overwritten with 6.
    if (IsOpen()) {
        m_nCloseReason = 6;
        OnClose(-1);
    }
}

void CQVBaseSocket::OnUserOffline(QVMsgFrame* pFrame)
{
    const bool was = SuspendReading();
    MsgBoxText(ResText(29929, {QVBodyText(*pFrame, 63)}).c_str(), 0, 5);
    ResumeReading(was);
}

void CQVBaseSocket::OnUserBack(QVMsgFrame* pFrame)
{
    const bool was = SuspendReading();
    MsgBoxText(ResText(29930, {QVBodyText(*pFrame, 63)}).c_str(), 0, 5);
    ResumeReading(was);
}

// Empty here. HandleTrusteeNotice calls it for every notice that could be parsed, coalesced or
// not.
void CQVBaseSocket::OnTrusteeNotice(QVMsgFrame*) {}

// Called by HandleTrusteeQuit only when the name is another player's.
void CQVBaseSocket::OnTrusteeQuit(QVMsgFrame*) {}

void CQVBaseSocket::OnKickedOut()
{
    // Both flags are set before the box, so code that runs while it is open already sees them.
    m_nFlagA = 1;
    m_nFlagB = 1;
    if (m_bShowBoxes)
        MsgBoxRes(29934, MB_ICONINFORMATION, 0);
    PostCloseToMainWindow();
}

void CQVBaseSocket::RegisterProcess(QVMsgFrame*)
{
    // Set even if the registry cannot be written, so OnClose still tells the other window that
    // this process has gone.
    m_bProcessRegistered = true;
    kel::RegKey key;
    if (key.Create(HKEY_CURRENT_USER, kMpidKey, KEY_SET_VALUE)) {
        const DWORD pid = GetCurrentProcessId();
        RegSetValueExA(key.Get(), ProgramFileName().c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pid),
                       sizeof pid);
    }
    PostSwitchWindow(1);
}

// Reverses RegisterProcess: removes the value named after the program and posts 0. The flag is
// cleared first, so OnClose does this once per registration.
void CQVBaseSocket::UnregisterProcess()
{
    m_bProcessRegistered = false;
    kel::RegKey key;
    if (key.Open(HKEY_CURRENT_USER, kMpidKey, KEY_SET_VALUE))
        RegDeleteValueA(key.Get(), ProgramFileName().c_str());
    PostSwitchWindow(0);
}

bool CQVBaseSocket::MainWindowVisible() const
{
    HWND main = QVNetMainWindow();
    return main != nullptr && IsWindowVisible(main);
}

// Posted rather than sent, so the running handler finishes before the main window starts to close.
void CQVBaseSocket::PostCloseToMainWindow()
{
    if (HWND main = QVNetMainWindow())
        PostMessageA(main, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------- closing

void CQVBaseSocket::ShowConnectError(int error)
{
    // Nobody needs to be told of a connect they cancelled themselves.
    if (!m_bShowBoxes || m_bCancelled)
        return;
    const std::uint32_t id = QVConnectErrorStringId(error);
    if (id != 0)
        MsgBoxRes(id, MB_ICONEXCLAMATION, m_BoxIdHook ? -1 : 0);
}

// Reads the frames that arrived before an orderly close. True tells OnClose to stop, because the
// close was put off or has already happened; false lets it go on. A non-zero error skips the
// reading.
bool CQVBaseSocket::ReadPendingBeforeClose(int nErrorCode)
{
    if (nErrorCode != 0 || m_bClosing || m_bReadingPending || m_hSocket == INVALID_SOCKET)
        return false;
    // Reading a frame can lead to OnClose again. This flag makes the inner call skip the reading
    // instead of recursing.
    m_bReadingPending = true;
    bool later = false;
    // Each step reads a header or a body; the bound only guards against a
    // peer that somehow never runs dry.
    for (int step = 0; step < 4096; ++step) {
        // Checked before each step, since the handler of the last frame may have paused reading.
        // Reselect finishes the close when reading resumes.
        if (!m_bReadEnabled || m_nHold != 0) {
            m_bCloseDeferred = true;
            later = true;
            break;
        }
        // FIONREAD tells how many bytes can be read at once; 0 means that the buffer is drained
        // and the close can proceed.
        DWORD available = 0;
        if (!IOCtl(FIONREAD, &available) || available == 0)
            break;
        OnReceive(0);
        if (m_hSocket == INVALID_SOCKET) {
            // A frame (or a fault while reading it) ended the connection.
            later = true;
            break;
        }
    }
    m_bReadingPending = false;
    return later;
}

// Every end of a connection that is not a plain Close comes through here: pending frames first,
// then unregistering, closing and, last, the error box.
void CQVBaseSocket::OnClose(int nErrorCode)
{
    if (ReadPendingBeforeClose(nErrorCode))
        return;
    if (m_bProcessRegistered)
        UnregisterProcess();
    m_nFlagA = 1;
    m_nLastError = nErrorCode;
    // A call that arrives while Close is running only records the flag and the error, so the
    // closing is not started twice.
    if (m_bClosing)
        return;
    CSocket::OnClose(nErrorCode);
    Close();
    // Close resets the last error; the reason of the close is what callers
    // want to see.
    m_nLastError = nErrorCode;
    ShowConnectError(nErrorCode);
}

// Ends whatever there is, be it a pending connect or an open socket, and resets the object. While
// m_bClosing is set, OnClose and ConnectionLost return early, so nothing triggered by the closing
// starts another one.
void CQVBaseSocket::Close()
{
    m_nFlagA = 1;
    m_bClosing = true;
    KillConnectThread();
    CAsyncSocket::Close();
    Reset();
    m_bClosing = false;
    // The tip popup goes with the connection.
    if (m_bTipShown) {
        // Cleared before the closer runs, so a Close from within it does not call the closer a
        // second time.
        m_bTipShown = false;
        if (m_TipCloser)
            m_TipCloser();
    }
}

// ---------------------------------------------------------------- messages sent

int CQVBaseSocket::SendMsg201()
{
    auto f = QVMsgFrame::Make(kQVMsg201);
    // The result is 0 on a closed connection, where nothing is sent.
    return IsOpen() ? SendMsg(f.get(), 0) : 0;
}

// Sends a last frame and ends the connection. As in Disconnect, the socket is detached and made
// blocking, so that closesocket waits for the frame under the linger option. The send result is
// kept from before the close.
int CQVBaseSocket::SendMsg203()
{
    if (!IsOpen())
        return 0;
    auto f = QVMsgFrame::Make(kQVMsg203);
    const int sent = SendMsg(f.get(), 0);
    SOCKET s = Detach();
    u_long blocking = 0;
    ioctlsocket(s, FIONBIO, &blocking);
    closesocket(s);
    Close();
    return sent;
}

int CQVBaseSocket::SendMsg208()
{
    auto f = QVMsgFrame::Make(kQVMsg208);
    return IsOpen() ? SendMsg(f.get(), 0) : 0;
}

int CQVBaseSocket::SendMsg21A()
{
    if (!IsOpen())
        return 0;
    // The start block's field need not end in a zero of its own.
    const char* field = QVGetStartParams().m_szUserName;
    // The length is bounded by the size of the field, so a name that fills it completely is not
    // read past its end.
    const std::string name(field, strnlen(field, sizeof QVGetStartParams().m_szUserName));
    const std::vector<std::uint8_t> body = QVBuild21ABody(name.c_str());
    auto f = QVMsgFrame::Make(kQVMsgTrusteeExit, 0, body.data(), body.size());
    return SendMsg(f.get(), 0);
}

int CQVBaseSocket::SendMsg174(std::uint32_t flag, std::uint32_t value)
{
    if (!IsOpen())
        return 0;
    const std::vector<std::uint8_t> body = QVBuild174Body(flag, value);
    auto f = QVMsgFrame::Make(kQVMsg174, 0, body.data(), body.size());
    // Goes out through Send directly instead of SendMsg. It counts as sent only if the whole frame
    // was taken, so a partial send returns 0.
    return Send(f->Data(), static_cast<int>(f->Size()), 0) == static_cast<int>(f->Size()) ? 1 : 0;
}
