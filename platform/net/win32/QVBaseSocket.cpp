// Frames, reply waits and the receive path of the platform socket.
#include "platform/net/win32/QVBaseSocket.h"

#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "platform/net/QVFrameZip.h"
#include "platform/net/win32/QVNetHost.h"
#include "platform/net/QVNetLog.h"
#include "platform/net/QVTextFormat.h"
#include "platform/net/win32/QVZipDll.h"

namespace {
// String ids for MsgBoxRes: SendMsg shows this one for a frame over kQVMaxFrameSize, and WaitTick
// asks the next one when the time-out expires.
constexpr std::uint32_t kFrameTooLargeBox = 29674;
constexpr std::uint32_t kTimeoutQuestion = 29910;

// While the reply to one of these requests is awaited, SendMsg refuses every further call.
bool IsLoginRequest(std::uint32_t id)
{
    return id == 0x100 || id == kQVLoginId;
}

void DecrementDepth(std::uint32_t& depth)
{
    // A Close inside a nested wait or dispatch resets the depths; the
    // unwinding must not wrap them.
    if (depth > 0)
        --depth;
}
}  // namespace

CQVBaseSocket::CQVBaseSocket() = default;

CQVBaseSocket::~CQVBaseSocket()
{
    m_bClosing = true;
    KillConnectThread();
    // The qualified call goes straight to the MFC close and bypasses this class's own Close.
    CAsyncSocket::Close();
    Reset();
}

void CQVBaseSocket::SetMsgBoxHooks(MsgBoxStrHook byText, MsgBoxIdHook byId)
{
    m_BoxTextHook = std::move(byText);
    m_BoxIdHook = std::move(byId);
}

// Seconds allowed for a whole wait. A negative value turns the time-out off, and 0 expires at the
// first WaitTick. The old value is returned so that a caller can restore it.
int CQVBaseSocket::SetTimeout(int seconds)
{
    const int old = m_nTimeout;
    m_nTimeout = seconds;
    return old;
}

// The flag is borrowed, so it must outlive its use here. It is cleared on installation; WaitTick
// stops when it becomes nonzero and sets it to 1 itself when the time-out question is declined.
std::uint32_t* CQVBaseSocket::SetCancelFlag(std::uint32_t* pFlag)
{
    std::uint32_t* old = m_pCancelFlag;
    m_pCancelFlag = pFlag;
    if (pFlag != nullptr)
        *pFlag = 0;
    return old;
}

// Forgets the state of one connection without closing the handle, so the socket must be closed
// first. The time-out, cancel flag, m_bCancelled and hooks survive. A SendMsg still waiting finds
// its slot empty and the handle invalid and returns 0; its depth decrement then meets a counter
// that is already 0.
void CQVBaseSocket::Reset()
{
    m_Slots.Clear();
    m_Assembler.Reset();
    m_SendTransform.reset();
    m_RecvTransform.reset();
    m_nSendState = 0;
    m_nRecvState = 0;
    m_nLastError = kQVErrReset;
    m_bReadEnabled = true;
    m_bReceiveDeferred = false;
    m_bCloseDeferred = false;
    m_nHold = 0;
    m_bLoginWaitPending = false;
    m_nWaitDepth = 0;
    m_bProxyEnabled = false;
    m_nDispatchDepth = 0;
    m_hSocket = INVALID_SOCKET;
}

// ---------------------------------------------------------------- send path

int CQVBaseSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    if (!m_SendTransform)
        return CSocket::Send(lpBuf, nBufLen, nFlags);
    // Kept away from the copy below, where a negative length cast to an unsigned size would become
    // huge.
    if (nBufLen <= 0)
        return CSocket::Send(lpBuf, nBufLen, nFlags);
    // The transform works on a copy: the caller's frame stays as it was.
    // Without memory for it the connection ends quietly; the caller sees
    // nothing sent.
    std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(nBufLen)]);
    if (!copy) {
        QVNetLog("no memory to transform %d bytes for sending; closing the connection", nBufLen);
        OnClose(-1);
        return 0;
    }
    std::memcpy(copy.get(), lpBuf, static_cast<std::size_t>(nBufLen));
    m_SendTransform->Transform(copy.get(), static_cast<std::uint32_t>(nBufLen), &m_nSendState);
    return CSocket::Send(copy.get(), nBufLen, nFlags);
}

// Goes through Send, so an installed send transform applies here too. A short count is a failure
// just like SOCKET_ERROR; the rest is not sent later.
int CQVBaseSocket::SendRaw(const std::vector<std::uint8_t>& bytes)
{
    const int n = Send(bytes.data(), static_cast<int>(bytes.size()), 0);
    if (n != static_cast<int>(bytes.size())) {
        m_nLastError = WSAGetLastError();
        return 0;
    }
    return 1;
}

// Sends the frame, then takes a reply slot and pumps messages through WaitTick until OnReceive
// routes a matching frame into that slot. Handlers run during the wait, so other frames can be
// dispatched, and the connection can close, before this returns.
int CQVBaseSocket::SendMsg(const QVMsgFrame* pFrame, int wait, std::uint32_t replyId, QVMsgFramePtr* pReply)
{
    if (m_hSocket == INVALID_SOCKET)
        return 0;
    if (m_bLoginWaitPending) {
        QVNetLog("send of 0x%X refused: the login reply is awaited", pFrame ? pFrame->Id() : 0u);
        return 0;
    }
    const bool waits = wait != 0 || pReply != nullptr;
    // Without a frame there is no id to derive the reply id from, so a pure wait must name it.
    if (pFrame == nullptr && (!waits || replyId == 0))
        return 0;
    if (pFrame != nullptr) {
        const std::size_t size = pFrame->Size();
        if (size > kQVMaxFrameSize) {
            QVNetLog("frame 0x%X of %zu bytes exceeds the frame limit; not sent", pFrame->Id(), size);
            MsgBoxRes(kFrameTooLargeBox, MB_ICONINFORMATION, 0);
            return 0;
        }
        const int n = Send(pFrame->Data(), static_cast<int>(size), 0);
        if (n != static_cast<int>(size)) {
            const int err = WSAGetLastError();
            // These errors are temporary and leave the connection open; any other error ends it.
            if (err != WSAEWOULDBLOCK && err != WSAEINPROGRESS && err != WSAEINTR && err != WSAENOBUFS)
                ConnectionLost(err);
            // Stored after ConnectionLost, so the caller finds the send's own error whatever the
            // close path left there.
            m_nLastError = err;
            return 0;
        }
    }
    if (!waits)
        return 1;

    // A request 0x174 without an explicit reply id waits for 0x80000174.
    const std::uint32_t expected = replyId != 0 ? replyId : (pFrame->Id() | kQVFrameCodeBit);
    const bool wantsData = pReply != nullptr;
    const int slot = m_Slots.Acquire(expected, wantsData);
    if (slot < 0) {
        QVNetLog("no free reply slot for 0x%X; closing the connection", expected);
        OnClose(m_nLastError);
        return 0;
    }
    const bool loginWait = pFrame != nullptr && IsLoginRequest(pFrame->Id());
    if (loginWait)
        m_bLoginWaitPending = true;

    DWORD start = GetTickCount();
    ++m_nWaitDepth;
    // Done is tested before the handle, so a completed slot leaves the loop normally; the handle
    // is checked once more after it. Each way out must release the slot, clear the login flag if
    // this call set it, and lower the depth.
    while (!m_Slots.IsDone(slot)) {
        if (m_hSocket == INVALID_SOCKET) {
            m_Slots.Release(slot);
            if (loginWait)
                m_bLoginWaitPending = false;
            DecrementDepth(m_nWaitDepth);
            return 0;
        }
        if (!WaitTick(start, 1)) {
            m_Slots.Release(slot);
            // A failed login wait must not refuse every later send.
            if (loginWait)
                m_bLoginWaitPending = false;
            QVNetLog("wait for 0x%X failed (%d)", expected, m_nLastError);
            // Only a caller that wanted the reply's data loses the connection; a failed wait for a
            // mere acknowledgement leaves it open.
            if (wantsData)
                OnClose(m_nLastError);
            DecrementDepth(m_nWaitDepth);
            // Set last, because the log and close calls above may change WinSock's error.
            WSASetLastError(kQVErrWaitFailed);
            return 0;
        }
    }
    QVMsgFramePtr reply = m_Slots.TakeReply(slot);
    m_Slots.Release(slot);
    if (loginWait)
        m_bLoginWaitPending = false;
    DecrementDepth(m_nWaitDepth);
    // The connection may have closed after the reply arrived. The call then fails, the reply is
    // dropped and *pReply stays untouched.
    if (m_hSocket == INVALID_SOCKET)
        return 0;
    if (pReply != nullptr)
        *pReply = std::move(reply);
    return 1;
}

// ---------------------------------------------------------------- waiting

int CQVBaseSocket::WaitTick(DWORD& dwStart, int bPump)
{
    // Unsigned subtraction survives the wrap of the tick counter: start 0xFFFFFC18 and now 1000
    // give 2000 ms, thus 2. Division drops the fraction, so a limit of 30 is reached at 30000 ms,
    // not at 29999.
    const DWORD elapsed = (GetTickCount() - dwStart) / 1000;
    if (m_nTimeout >= 0 && elapsed >= static_cast<DWORD>(m_nTimeout)) {
        if (!m_bShowBoxes && !m_bAskOnTimeout) {
            m_nLastError = WSAETIMEDOUT;
            return 0;
        }
        const int answer = MsgBoxRes(kTimeoutQuestion, MB_YESNO | MB_ICONQUESTION, m_BoxIdHook ? -1 : 0);
        if (answer == IDYES) {
            // dwStart belongs to the caller, so the new start holds for its following ticks as
            // well.
            dwStart = GetTickCount();
        } else {
            if (m_pCancelFlag != nullptr)
                *m_pCancelFlag = 1;
            m_bCancelled = true;
            m_nLastError = WSAETIMEDOUT;
            return 0;
        }
    }
    if (m_pCancelFlag != nullptr && *m_pCancelFlag != 0) {
        m_bCancelled = true;
        m_nLastError = kQVErrCancelled;
        return 0;
    }
    if (!bPump) {
        Sleep(10);
        return 1;
    }
    MSG msg;
    // GetMessageA blocks on an empty queue. Peeking first keeps the ticks coming, so the time-out
    // and the cancel flag are still tested when no message arrives.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        Sleep(1);
        return 1;
    }
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        // The application is quitting: leave the quit for the main loop and
        // end the wait.
        PostQuitMessage(static_cast<int>(msg.wParam));
        m_bCancelled = true;
        m_nLastError = kQVErrCancelled;
        return 0;
    }
    if (!QVNetPreTranslate(&msg)) {
        TranslateMessage(&msg);
        // Socket notifications arrive through this dispatch, so OnReceive and even a nested
        // SendMsg can run inside a tick.
        DispatchMessageA(&msg);
    }
    return 1;
}

// Reads the bytes directly and turns off m_bReadEnabled meanwhile, so that OnReceive, run by the
// pumping in WaitTick, cannot take them for the frame assembler. The time-out covers the whole
// read and is not restarted by partial progress. On failure lpBuf may already hold some bytes.
int CQVBaseSocket::ReceiveAll(void* lpBuf, int nLength, int nFlags)
{
    if (m_hSocket == INVALID_SOCKET)
        return 0;
    const bool wasEnabled = m_bReadEnabled;
    m_bReadEnabled = false;
    DWORD start = GetTickCount();
    ++m_nWaitDepth;
    auto* p = static_cast<char*>(lpBuf);
    int got = 0;
    bool ok = true;
    while (got < nLength) {
        if (m_hSocket == INVALID_SOCKET) {
            ok = false;
            break;
        }
        const int n = Receive(p + got, nLength - got, nFlags);
        if (n > 0) {
            got += n;
            continue;
        }
        if (n == 0) {
            // The peer closed: nothing more will come.
            m_nLastError = WSAECONNRESET;
            ok = false;
            break;
        }
        const int err = WSAGetLastError();
        if (err != WSAEWOULDBLOCK && err != WSAEINPROGRESS) {
            m_nLastError = err;
            ok = false;
            break;
        }
        if (!WaitTick(start, 1)) {
            ok = false;
            break;
        }
    }
    // Restores the earlier value rather than true, so reading that the caller had disabled stays
    // disabled.
    m_bReadEnabled = wasEnabled;
    DecrementDepth(m_nWaitDepth);
    // A read notification that arrived meanwhile was held back; selecting
    // again makes WinSock post it anew if bytes are waiting.
    if (m_bReceiveDeferred && m_bReadEnabled && m_nHold == 0 && m_hSocket != INVALID_SOCKET) {
        m_bReceiveDeferred = false;
        AsyncSelect(0);
        AsyncSelect(kAllEvents);
    }
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------- receive path

int CQVBaseSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    // CSocket's version would pump messages until data came. The CAsyncSocket one returns at once
    // with WSAEWOULDBLOCK, which ReceiveAll and OnReceive both expect.
    const int n = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
    if (n > 0 && m_RecvTransform)
        m_RecvTransform->Transform(static_cast<std::uint8_t*>(lpBuf), static_cast<std::uint32_t>(n), &m_nRecvState);
    return n;
}

// Null means not compressed, no zip library, or refused data. The input frame is left unchanged
// and stays with the caller.
QVMsgFramePtr CQVBaseSocket::Decompress(const QVMsgFrame* pFrame)
{
    if (pFrame == nullptr || !QVFrameIsZipped(pFrame->Id()))
        return nullptr;
    if (!QVZipDll())
        return nullptr;
    std::string why;
    QVMsgFramePtr out = QVInflateFrame(*pFrame, QVZipUncompressEntry(), &why);
    if (!out)
        QVNetLog("compressed frame 0x%X refused: %s", pFrame->Id(), why.c_str());
    return out;
}

QVMsgFramePtr CQVBaseSocket::Compress(const QVMsgFrame* pFrame)
{
    if (pFrame == nullptr || !QVZipDll())
        return nullptr;
    return QVDeflateFrame(*pFrame, QVZipCompressEntry());
}

// Makes at most one read per notification and passes on at most one frame: size the read, fill the
// assembler's buffer, commit, then inflate, route and dispatch. Bytes left in the socket bring
// another notification, since WinSock posts a new one after a read that leaves data.
void CQVBaseSocket::OnReceive(int nErrorCode)
{
    m_nLastError = nErrorCode;
    if (nErrorCode != 0) {
        OnClose(nErrorCode);
        return;
    }
    if (!m_bReadEnabled || m_nHold != 0) {
        // Only remembered here; nothing is read. ReceiveAll checks this flag when it ends and
        // selects again.
        m_bReceiveDeferred = true;
        return;
    }
    if (m_hSocket == INVALID_SOCKET)
        return;
    DWORD available = 0;
    if (!IOCtl(FIONREAD, &available)) {
        m_nLastError = WSAGetLastError();
        OnClose(m_nLastError);
        return;
    }
    if (available == 0) {
        // Nothing to read after a read notification: the peer may be gone.
        if (PeerHasClosed()) {
            OnClose(0);
            return;
        }
        AsyncSelect(0);
        AsyncSelect(kAllEvents);
        return;
    }
    const std::size_t want = m_Assembler.BytesToRead(available);
    if (want == 0)
        return;
    std::uint8_t* into = nullptr;
    try {
        into = m_Assembler.Prepare(want);
    } catch (const std::bad_alloc&) {
        QVNetLog("no memory for %zu received bytes; closing the connection", want);
        OnClose(m_nLastError);
        return;
    }
    const int n = Receive(into, static_cast<int>(want), 0);
    if (n == 0) {
        OnClose(WSAGetLastError());
        return;
    }
    if (n == SOCKET_ERROR) {
        const int err = WSAGetLastError();
        if (err == WSAEWOULDBLOCK || err == WSAEINPROGRESS)
            return;
        OnClose(err);
        return;
    }
    // Commits the count really read, which may be less than was asked for.
    const QVFrameAssembler::State state = m_Assembler.Commit(static_cast<std::size_t>(n));
    if (state == QVFrameAssembler::State::TooLarge) {
        QVNetLog("received header 0x%X announces %u body bytes, over the frame limit; closing the connection",
                 m_Assembler.HeldId(), m_Assembler.HeldBodyLength());
        // Comes after the log line, which still needs the held header.
        m_Assembler.Reset();
        OnClose(WSAECONNABORTED);
        return;
    }
    if (state != QVFrameAssembler::State::Complete)
        return;

    // The frame moves into a local pointer before any handler runs, because a handler that waits
    // pumps messages and can re-enter OnReceive.
    QVMsgFramePtr frame = m_Assembler.TakeFrame();
    // Cleared first, so a header shorter than the array leaves zeros behind it and not bytes of
    // the previous frame.
    std::memset(m_LastHeader, 0, sizeof m_LastHeader);
    std::memcpy(m_LastHeader, frame->Data(), frame->HeaderSize());
    if (QVFrameIsZipped(frame->Id())) {
        // Inflated before routing, so that the reply slots and the handlers see the inflated
        // frame.
        QVMsgFramePtr inflated = Decompress(frame.get());
        if (!inflated) {
            QVNetLog("compressed frame 0x%X could not be inflated; closing the connection", frame->Id());
            OnClose(m_nLastError);
            return;
        }
        frame = std::move(inflated);
        // Only the first two words are replaced; the rest stays as received.
        std::memcpy(m_LastHeader, frame->Data(), 8);
    }
    frame = m_Slots.Route(std::move(frame));
    if (frame)
        DispatchFrame(std::move(frame));
}

// Holds the frame until OnMessage returns and stops exceptions here, so none escapes into the
// message loop that delivered the notification. The close runs after the catch blocks, with the
// depth already lowered.
void CQVBaseSocket::DispatchFrame(QVMsgFramePtr frame)
{
    ++m_nDispatchDepth;
    const char* failure = nullptr;
    std::string what;
    try {
        OnMessage(frame.get());
    } catch (const std::exception& e) {
        failure = "exception";
        what = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    DecrementDepth(m_nDispatchDepth);
    if (failure != nullptr) {
        QVNetLog("%s while handling message 0x%X: %s; closing the connection", failure, frame->Id(), what.c_str());
        OnClose(WSAECONNABORTED);
    }
}

// ---------------------------------------------------------------- boxes

int CQVBaseSocket::MsgBoxText(const char* text, std::uint32_t style, int countdown)
{
    // WM_CANCELMODE makes the main window's direct children give up modes such as mouse capture
    // before the box takes input. It is posted, so they handle it once messages are pumped again.
    if (HWND main = QVNetMainWindow()) {
        for (HWND child = GetWindow(main, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            PostMessageA(child, WM_CANCELMODE, 0, 0);
    }
    if (m_BoxTextHook)
        return m_BoxTextHook(text, style, countdown);
    return QVNetTextBox(text, style, countdown);
}

int CQVBaseSocket::MsgBoxRes(std::uint32_t stringId, std::uint32_t style, int countdown)
{
    if (HWND main = QVNetMainWindow()) {
        for (HWND child = GetWindow(main, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            PostMessageA(child, WM_CANCELMODE, 0, 0);
    }
    if (m_BoxIdHook)
        return m_BoxIdHook(stringId, style, countdown);
    return QVNetIdBox(stringId, style, countdown);
}

void CQVBaseSocket::ShowNotice(const char* text)
{
    if (m_NoticeSink)
        m_NoticeSink(text);
}

std::string CQVBaseSocket::ResText(std::uint32_t id, std::initializer_list<std::string> args)
{
    std::string format = QVNetResourceString(id);
    if (format.empty()) {
        // Without the resource library the box still says what happened.
        format = "#" + std::to_string(id);
        // One "%s" per argument, so none is lost: id 29910 with one argument "x" gives "#29910 x".
        for (std::size_t i = 0; i < args.size(); ++i)
            format += " %s";
    }
    return QVFormatText(format, args);
}
