// Connecting (directly or through a SOCKS proxy), the login and the gating
// of read notifications.
#include "platform/net/win32/QVBaseSocket.h"

#include <lmcons.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/net/win32/QVNetHost.h"
#include "platform/net/QVNetLog.h"
#include "platform/net/QVSocks.h"
#include "platform/util/QVStartParams.h"
#include "base/LittleEndian.h"

namespace {
// Both keys are opened under HKEY_CURRENT_USER, so the settings belong to the Windows user who
// runs the client.
constexpr char kProxyKey[] = "Software\\Quorvane\\Game\\Share\\Proxy";
constexpr char kShareKey[] = "Software\\Quorvane\\Game\\Share";
// The two wait ids go to QVNetLoginProgress. The three box ids are string resources for MsgBoxRes.
constexpr std::uint32_t kWaitConnectText = 29908;
constexpr std::uint32_t kWaitLoginText = 29913;
constexpr std::uint32_t kLoginRefusedBox = 29915;
constexpr std::uint32_t kLoginFailedBox = 29914;
constexpr std::uint32_t kStartParamsBox = 29912;

// The highest Winsock version the system offers, as SocketInit found it. Connect uses it to decide
// on SO_LINGER and Disconnect to choose its way of closing. Version 1.1 reads 0x0101 and so falls
// below the 0x0200 tests.
std::uint16_t g_wsaHighVersion = 0x0202;

// The values of a registry key opened for reading.
class RegValues {
public:
    // A key that cannot be opened leaves the object false, so callers test it before they read a
    // value.
    RegValues(HKEY root, const char* path) { m_Key.Open(root, path, KEY_READ); }
    explicit operator bool() const { return static_cast<bool>(m_Key); }

    // `out` changes only when exactly four bytes were read, so a caller's default survives a
    // missing value. A longer value fails in the query itself, and a shorter one is caught by the
    // size test.
    bool Dword(const char* name, std::uint32_t& out) const
    {
        DWORD value = 0, size = sizeof value, type = 0;
        if (RegQueryValueExA(m_Key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            size != sizeof value)
            return false;
        out = value;
        return true;
    }
    // A text of at most `capacity` bytes with its terminator.
    bool Text(const char* name, std::size_t capacity, std::string& out) const
    {
        // One zeroed byte more than the query may fill: the registry does not promise a
        // terminator, and this byte supplies it. With capacity 40 the buffer has 41 bytes, and a
        // value longer than 40 fails instead of being cut.
        std::vector<char> buf(capacity + 1, 0);
        DWORD size = static_cast<DWORD>(capacity), type = 0;
        if (RegQueryValueExA(m_Key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) !=
            ERROR_SUCCESS)
            return false;
        out.assign(buf.data(), strnlen(buf.data(), capacity));
        return true;
    }

private:
    kel::RegKey m_Key;
};

// Gives the user id for the SOCKS4 request. If Windows cannot tell the name, the request goes out
// with an empty one.
std::string LocalUserName()
{
    char name[UNLEN + 1] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string();
}

// The application's wait cursor, held from its making to its end.
class LoginWaitCursor {
public:
    LoginWaitCursor() { QVNetWaitCursor(true); }
    ~LoginWaitCursor() { QVNetWaitCursor(false); }
    // A copy's destructor would switch the cursor off while the first holder still wants it on.
    LoginWaitCursor(const LoginWaitCursor&) = delete;
    LoginWaitCursor& operator=(const LoginWaitCursor&) = delete;
};
}  // namespace

// The connect worker's shared record. The worker touches nothing else, so
// the socket object may give up on it (time-out, cancel, close) at any time:
// the socket closes the worker's handle, which ends a pending connect, and
// the worker finishes on its own.
struct QVConnectJob {
    // Host, port and viaProxy are filled in before the thread starts and only read afterwards, so
    // they need no lock.
    std::string host;
    std::uint16_t port = 0;
    bool viaProxy = false;
    // Guards `sock` and `abandoned`, which the worker and the socket object both change.
    std::mutex lock;
    // Whoever closes or takes this handle sets it to INVALID_SOCKET under the lock. That keeps one
    // handle from being closed twice, when its number might already belong to another socket.
    SOCKET sock = INVALID_SOCKET;
    // Set once the socket object has given up. The worker looks at it after creating its socket
    // and again after connecting.
    bool abandoned = false;
    std::atomic<int> state{1};  // 1 in progress, 0 failed, 2 connected
    // Written before `state` becomes 0, so a reader that sees the failure also finds its code.
    std::atomic<int> error{0};
};

namespace {
// Runs the blocking steps (name lookup and connect) off the caller's thread. The parameter is a
// heap-allocated shared_ptr. The worker copies it and deletes the original, so the record lives
// until both the worker and the socket object have let go of it.
DWORD WINAPI ConnectWorker(LPVOID param)
{
    std::shared_ptr<QVConnectJob> job(*static_cast<std::shared_ptr<QVConnectJob>*>(param));
    delete static_cast<std::shared_ptr<QVConnectJob>*>(param);

    // Closes the socket only while the record still holds it. After AbandonConnectJob the handle
    // is already closed, and only the error and the state are written.
    auto fail = [&](int error) {
        std::lock_guard<std::mutex> guard(job->lock);
        if (job->sock != INVALID_SOCKET) {
            closesocket(job->sock);
            job->sock = INVALID_SOCKET;
        }
        job->error = error;
        job->state = 0;
    };

    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        fail(WSAGetLastError());
        return 0;
    }
    {
        // While the socket was being made, the record held no handle that AbandonConnectJob could
        // close. If the connect was abandoned in that gap, the worker must close the new socket
        // itself.
        std::lock_guard<std::mutex> guard(job->lock);
        if (job->abandoned) {
            closesocket(s);
            return 0;
        }
        job->sock = s;
    }
    // Address and port stay zero, so Winsock picks the local interface and a free port.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) == SOCKET_ERROR) {
        fail(WSAGetLastError());
        return 0;
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(job->port);
    std::array<std::uint8_t, 4> dotted{};
    if (QVParseDottedAddress(job->host.c_str(), dotted)) {
        std::memcpy(&remote.sin_addr, dotted.data(), 4);
    } else {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(job->host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
            // The fallback keeps the error from being 0. OnClose takes 0 for an orderly close and
            // would show no connect failure as such.
            fail(WSAGetLastError() != 0 ? WSAGetLastError() : WSAHOST_NOT_FOUND);
            return 0;
        }
        // Only the first address of the list is tried, and it is copied out before the list is
        // freed.
        remote.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
    }
    if (connect(s, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == SOCKET_ERROR) {
        const int err = WSAGetLastError();
        // Through a proxy, the hop that failed is the one to the proxy and not to the game server,
        // so a code of its own stands for it.
        fail(job->viaProxy ? kQVErrProxyConnect : err);
        return 0;
    }
    // The final check and the change to state 2 happen under one lock, so an abandon comes either
    // wholly before or wholly after. On success the handle stays in the record until Connect takes
    // it.
    std::lock_guard<std::mutex> guard(job->lock);
    if (job->abandoned || job->sock == INVALID_SOCKET) {
        job->state = 0;
        return 0;
    }
    job->state = 2;
    return 0;
}
}  // namespace

// One value for all sockets of the process, taken from the last accepted login.
std::uint32_t CQVBaseSocket::s_nServerCodePage = 0;

int CQVBaseSocket::SocketInit()
{
    WSADATA data{};
    if (!AfxSocketInit(&data))
        return 0;
    g_wsaHighVersion = data.wHighVersion;
    return 1;
}

// Reads the user's SOCKS settings. The proxy counts as enabled only when all four values could be
// read and QVProxyUsable accepts them. A missing key returns the defaults without a log line.
QVProxySettings CQVBaseSocket::ReadProxySettings()
{
    QVProxySettings proxy;
    RegValues key(HKEY_CURRENT_USER, kProxyKey);
    if (!key)
        return proxy;
    // Remembers which values were read, so that QVProxyIgnoredReason can name the cause for the
    // log.
    QVProxyReadout read;
    read.enableRead = key.Dword("ProxyEnable", read.enable);
    read.serverRead = key.Text("SocksServer", 40, read.server);
    read.portRead = key.Dword("SocksPort", read.port);
    read.versionRead = key.Dword("SocksVersion", read.version);
    proxy.server = read.server;
    proxy.port = read.port;
    proxy.version = read.version;
    const bool allRead = read.enableRead && read.serverRead && read.portRead && read.versionRead;
    proxy.enabled = QVProxyUsable(allRead, read.enable, proxy.server, proxy.port, proxy.version);
    if (const char* why = QVProxyIgnoredReason(read))
        QVNetLog("proxy settings ignored, connecting directly: %s", why);
    if (proxy.enabled) {
        // The credentials are optional: a missing one leaves its field as it was, and the proxy
        // stays enabled.
        key.Text("UserName", 64, proxy.user);
        key.Text("Password", 64, proxy.password);
    }
    return proxy;
}

// Gives up on a running connect without waiting for its thread. Closing the handle makes a blocked
// connect return. If the worker has not stored a socket yet, the flag tells it to close its own.
void CQVBaseSocket::AbandonConnectJob()
{
    if (m_ConnectJob) {
        std::lock_guard<std::mutex> guard(m_ConnectJob->lock);
        m_ConnectJob->abandoned = true;
        if (m_ConnectJob->sock != INVALID_SOCKET) {
            // Ends a connect in progress; the worker leaves the handle alone.
            closesocket(m_ConnectJob->sock);
            m_ConnectJob->sock = INVALID_SOCKET;
        }
    }
    // The guard's block has ended by now. This may be the last reference to the record, and the
    // mutex inside it must not be destroyed while locked.
    m_ConnectJob.reset();
    m_hConnectThread.Reset();
}

// The thread is not terminated. It is cut loose from this object and ends by itself, holding its
// own reference to the record.
void CQVBaseSocket::KillConnectThread()
{
    AbandonConnectJob();
    m_nConnectState = 0;
}

// The common way out for a failed Connect. OnClose runs before m_bShowBoxes is restored, so the
// error box obeys the showBoxes argument of this connect. The error comes in by value because
// Close, inside OnClose, resets m_nLastError.
int CQVBaseSocket::FailConnect(int error, bool showBoxesSaved)
{
    KillConnectThread();
    m_bConnectInProgress = false;
    OnClose(error);
    m_bShowBoxes = showBoxesSaved;
    return 0;
}

// Connects synchronously from the caller's view: a worker makes the TCP connection while this
// thread waits in ticks, then the socket is attached, the proxy handshake is run if there is one,
// and a changed port is reported. Returns 1 when the connection is ready for frames, otherwise 0
// with everything closed through FailConnect.
int CQVBaseSocket::Connect(const char* host, std::uint32_t port, int showBoxes)
{
    // A call made while an earlier one still waits is turned away, so it cannot close the
    // connection being built.
    if (m_bConnectInProgress)
        return 0;
    // Close also runs Reset, so the state of the new connect is set only after it.
    Close();
    m_bConnectInProgress = true;
    m_nCloseReason = 0;
    m_bCancelled = false;

    const QVProxySettings proxy = ReadProxySettings();
    // The relay table applies to this connect only, unless the caller set
    // an override of its own.
    int portOverride = m_nPortOverride;
    if (portOverride == 0)
        portOverride = QVNetP80Port(static_cast<int>(port));
    // Three cases. A positive override replaces the port, 0 leaves the choice to the relay table,
    // and a negative one skips the table and keeps the given port. If the table answers 8080 for
    // port 5000, the connection goes to 8080 and 5000 is reported later.
    const std::uint16_t targetPort = static_cast<std::uint16_t>(portOverride > 0 ? portOverride : port);

    m_ConnectHost = host ? host : "";
    m_nConnectPort = port;
    auto job = std::make_shared<QVConnectJob>();
    job->viaProxy = proxy.enabled;
    // With a proxy the worker connects to the proxy. The real host and targetPort are needed again
    // for the handshake.
    job->host = proxy.enabled ? proxy.server : m_ConnectHost;
    job->port = proxy.enabled ? static_cast<std::uint16_t>(proxy.port) : targetPort;
    QVNetLog("connecting to %s:%u%s", job->host.c_str(), job->port, proxy.enabled ? " (proxy)" : "");

    const bool savedShowBoxes = m_bShowBoxes;
    m_bShowBoxes = showBoxes != 0;
    m_nConnectState = 1;
    m_ConnectJob = job;
    // The thread takes one raw pointer, so a heap copy of the shared_ptr carries its reference
    // across. The worker deletes it; if no thread was started, this function must.
    auto* arg = new std::shared_ptr<QVConnectJob>(job);
    m_hConnectThread.Reset(CreateThread(nullptr, 0, ConnectWorker, arg, 0, nullptr));
    if (!m_hConnectThread) {
        delete arg;
        return FailConnect(static_cast<int>(GetLastError()), savedShowBoxes);
    }

    DWORD start = GetTickCount();
    while (job->state == 1) {
        if (!WaitTick(start, m_bPumpWhileConnecting ? 1 : 0))
            return FailConnect(m_nLastError, savedShowBoxes);
        // Close during the wait drops m_ConnectJob. The local `job` still keeps the record alive,
        // so the comparison and the reads of its state remain valid.
        if (m_ConnectJob != job)  // closed meanwhile
            return FailConnect(m_nLastError, savedShowBoxes);
    }
    // Takes the handle out of the record. From here until Attach succeeds, this function must
    // close it on every failure.
    SOCKET s = INVALID_SOCKET;
    {
        std::lock_guard<std::mutex> guard(job->lock);
        if (job->state == 2) {
            s = job->sock;
            job->sock = INVALID_SOCKET;
        }
    }
    m_hConnectThread.Reset();
    m_ConnectJob.reset();
    if (s == INVALID_SOCKET) {
        m_nLastError = job->error;
        QVNetLog("connect to %s:%u failed (%d)", job->host.c_str(), job->port, m_nLastError);
        return FailConnect(m_nLastError, savedShowBoxes);
    }
    m_nConnectState = 2;

    if (g_wsaHighVersion >= 0x0200) {
        // closesocket on a blocking socket now waits up to five seconds for unsent data.
        // Disconnect and SendMsg203 rely on this to get their last frame out.
        linger lg{1, 5};
        setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&lg), sizeof lg);
    }
    // Attach selects window notifications, which also makes the socket non-blocking. Once it
    // succeeds, the object owns the handle and FailConnect closes it.
    if (!Attach(s, kAllEvents)) {
        m_nLastError = WSAGetLastError();
        closesocket(s);
        return FailConnect(m_nLastError, savedShowBoxes);
    }
    m_bProxyEnabled = proxy.enabled;
    // The handshake must be finished before any frame is sent or read, because the proxy's answers
    // are not frames.
    if (proxy.enabled) {
        const char* target = m_ConnectHost.c_str();
        const int ok = proxy.version == 4 ? Socks4Handshake(target, targetPort)
                                          : Socks5Handshake(target, targetPort, proxy);
        if (!ok) {
            // A cancel keeps its own error. Anything else becomes the handshake error, from which
            // ShowConnectError picks its text.
            if (!m_bCancelled)
                m_nLastError = kQVErrProxyHandshake;
            QVNetLog("proxy handshake with %s:%u failed (%d)", proxy.server.c_str(), proxy.port, m_nLastError);
            return FailConnect(m_nLastError, savedShowBoxes);
        }
    }
    // Tells the server which port was asked for, since the connection came in on another. Both
    // values are little-endian: port 5000 (0x1388) is sent as 88 13 00 00, followed by the
    // companion value.
    if (portOverride > 0) {
        std::uint8_t body[8];
        kel::WriteU32LE(body, port);
        kel::WriteU32LE(body + 4, m_nPortCompanion);
        auto report = QVMsgFrame::Make(kQVMsgPortReport, 0, body, sizeof body);
        SendMsg(report.get(), 0);
    }
    m_bShowBoxes = savedShowBoxes;
    m_bConnectInProgress = false;
    QVNetLog("connected to %s:%u", m_ConnectHost.c_str(), port);
    return 1;
}

// One request and one reply of fixed size. The reply is read in full, so the next byte on the
// stream belongs to the server.
int CQVBaseSocket::Socks4Handshake(const char* host, std::uint16_t port)
{
    if (!SendRaw(QVSocks4Request(host, port, LocalUserName().c_str())))
        return 0;
    std::uint8_t reply[kQVSocks4ReplySize];
    if (!ReceiveAll(reply, sizeof reply))
        return 0;
    if (QVSocks4Granted(reply, sizeof reply))
        return 1;
    QVNetLog("SOCKS4 proxy refused the connection: code 0x%02X (%s)", reply[1], QVSocks4ReplyText(reply[1]));
    return 0;
}

// Greeting, choice of method, login if the proxy asks for one, then the connect request. A failure
// at any step returns 0, and Connect closes the connection.
int CQVBaseSocket::Socks5Handshake(const char* host, std::uint16_t port, const QVProxySettings& proxy)
{
    if (!SendRaw(QVSocks5Greeting()))
        return 0;
    std::uint8_t method[2];
    if (!ReceiveAll(method, sizeof method))
        return 0;
    if (method[1] == kQVSocks5UserPass) {
        const std::vector<std::uint8_t> auth = QVSocks5AuthRequest(proxy.user, proxy.password);
        // An empty vector means that no request could be built from these values; nothing is sent
        // and the handshake fails.
        if (auth.empty() || !SendRaw(auth))
            return 0;
        std::uint8_t status[2];
        if (!ReceiveAll(status, sizeof status))
            return 0;
        if (status[1] != 0) {
            QVNetLog("SOCKS5 proxy refused the user name or password (status %u)", status[1]);
            return 0;
        }
    } else if (method[1] != kQVSocks5NoAuth) {
        QVNetLog("SOCKS5 proxy accepts none of the offered authentication methods (0x%02X)", method[1]);
        return 0;
    }
    const std::vector<std::uint8_t> request = QVSocks5ConnectRequest(host, port);
    if (request.empty() || !SendRaw(request))
        return 0;
    // The reply's length depends on its address type: read exactly that, so
    // no byte of it is left to be taken for a frame.
    std::uint8_t reply[4 + 1 + 255 + 2];
    // The buffer holds the longest possible reply: 4 fixed bytes, 1 length byte, a name of 255 and
    // 2 for the port, 262 in all.
    if (!ReceiveAll(reply, kQVSocks5ReplyHeadSize))
        return 0;
    // Gives the length of the whole reply, which for an IPv4 address is 4 + 4 + 2 = 10 bytes. A
    // result below the head size marks an unknown address type. Rejecting it here also keeps the
    // unsigned subtraction below from wrapping.
    const std::size_t size = QVSocks5ReplySize(reply);
    if (size < kQVSocks5ReplyHeadSize) {
        QVNetLog("SOCKS5 reply with unknown address type %u", reply[3]);
        return 0;
    }
    if (!ReceiveAll(reply + kQVSocks5ReplyHeadSize, static_cast<int>(size - kQVSocks5ReplyHeadSize)))
        return 0;
    if (reply[1] == 0)
        return 1;
    QVNetLog("SOCKS5 proxy could not connect: code %u (%s)", reply[1], QVSocks5ReplyText(reply[1]));
    return 0;
}

int CQVBaseSocket::ConnectFromStartParams()
{
    // The record holds the seat zero-based before and after: the argument
    // form is read again (its parse takes the 1 off once more), the mapping
    // form is not.
    QVStartParams& params = QVGetStartParams();
    // __argc counts the program name, so this is the form with 13 or 14 arguments. With any other
    // count the record is used as it stands.
    if ((__argc == 14 || __argc == 15) && !params.Parse()) {
        if (m_bShowBoxes)
            MsgBoxRes(kStartParamsBox, MB_ICONHAND, 0);
        return 0;
    }
    if (!params.IsSeatAllowed()) {
        QVNetLog("start parameters carry seat %d; not connecting", static_cast<int>(params.m_nSeat));
        if (m_bShowBoxes)
            MsgBoxRes(kStartParamsBox, MB_ICONHAND, 0);
        return 0;
    }
    return ConnectWithParams(params);
}

// Connects and logs in. Returns 1 only for an accepted login, and then leaves reading disabled:
// frames that follow the reply wait in the socket until EnableNotify is called.
int CQVBaseSocket::ConnectWithParams(QVStartParams& params)
{
    // The login frame is built from the raw bytes of the record, so the memory layout of
    // QVStartParams matters here.
    const auto* block = reinterpret_cast<const std::uint8_t*>(&params);
    SetOwnUserName(params.m_szUserName);
    QVNetLog("logging in as %s", m_szOwnName);
    // The wait dialog shows while the connect runs; the wait cursor lasts
    // the whole login.
    QVNetLoginProgress(m_bShowProgress ? kWaitConnectText : kQVLoginWaitNoText);
    const LoginWaitCursor waitCursor;

    // The address field may fill all 40 bytes without a terminator; the 41st byte stays zero and
    // ends the string.
    char host[41] = {};
    std::memcpy(host, params.m_szServerAddr, 40);
    if (!Connect(host, params.m_wServerPort, 1)) {
        QVNetLoginProgress(0);
        return 0;
    }
    // The dialog says the login goes out and closes before it does: the
    // splash and the wait cursor stay while the server answers.
    if (m_bShowProgress)
        QVNetLoginProgress(kWaitLoginText);
    QVNetLoginProgress(0);
    QVMsgFramePtr login = QVBuildLoginFrame(block);
    QVMsgFramePtr reply;
    if (!SendMsg(login.get(), 1, kQVLoginReplyId, &reply) || !reply)
        return 0;
    // Stops notifications before the reply is even parsed, so no later frame is handled ahead of
    // the login data.
    DisableNotify();

    QVLoginReply parsed;
    std::string why;
    if (!QVParseLoginReply(*reply, parsed, &why)) {
        QVNetLog("login reply refused: %s", why.c_str());
        Close();
        if (m_bShowBoxes)
            MsgBoxRes(kLoginFailedBox, MB_ICONHAND, 0);
        return 0;
    }
    if (parsed.result == kQVLoginOk) {
        // The records are converted to the local code page before they are stored, so readers of
        // m_Login need not convert them. Without a host converter, null is passed.
        s_nServerCodePage = parsed.serverCodePage;
        const QVNetHost& host = QVGetNetHost();
        if (host.convertCodePage)
            QVConvertLoginRecords(parsed, QVNetLocalCodePage(), host.convertCodePage);
        else
            QVConvertLoginRecords(parsed, QVNetLocalCodePage(), nullptr);
        m_Login = parsed;
        m_LoginReply = std::move(reply);
        return 1;
    }
    QVNetLog("login refused by the server (code 0x%X)", parsed.code);
    m_Login = parsed;
    Close();
    if (m_bShowBoxes)
        MsgBoxRes(parsed.result == kQVLoginRefused ? kLoginRefusedBox : kLoginFailedBox, MB_ICONHAND, 0);
    return 0;
}

// Says goodbye and closes. Without an open socket it does nothing.
void CQVBaseSocket::Disconnect()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    auto bye = QVMsgFrame::Make(kQVMsgLogout);
    SendMsg(bye.get(), 0);
    if (g_wsaHighVersion < 0x0200) {
        // Connect set no linger on such an old Winsock, so a fixed pause gives the logout frame
        // time to leave.
        Sleep(2000);
    } else {
        // Detach ends the notifications, without which the socket could not be made blocking
        // again. Only then does closesocket wait for the logout frame under the linger set in
        // Connect. The Close below finds no handle and just resets the object.
        SOCKET s = Detach();
        u_long blocking = 0;
        ioctlsocket(s, FIONBIO, &blocking);
        closesocket(s);
    }
    Close();
}

// ---------------------------------------------------------------- read gating

void CQVBaseSocket::Reselect()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    // Reading needs both the flag and a hold count of zero, so lifting one of them alone changes
    // nothing.
    if (m_bReadEnabled && m_nHold == 0) {
        AsyncSelect(kAllEvents);
        if (m_bCloseDeferred) {
            // The close came while reading was held: the frames before it
            // are read first, then the close is handled.
            m_bCloseDeferred = false;
            // The flags are cleared before the call, because handling a frame may suspend and
            // resume reading and come back here. A deferred receive needs no call of its own:
            // OnClose(0) reads what is pending first.
            m_bReceiveDeferred = false;
            OnClose(0);
        } else if (m_bReceiveDeferred) {
            m_bReceiveDeferred = false;
            OnReceive(0);
        } else if (PeerHasClosed()) {
            // A close while selection was off may never be reported.
            OnClose(0);
        }
    }
}

// Handles a failed send. The error is only logged; OnClose gets 0 so that frames already received
// are still read. Once a close is deferred, further failures are not logged again.
void CQVBaseSocket::ConnectionLost(int error)
{
    if (m_hSocket == INVALID_SOCKET || m_bClosing)
        return;
    if (!m_bCloseDeferred)
        QVNetLog("send failed (%d): the connection is lost", error);
    if (!m_bReadEnabled || m_nHold != 0) {
        // The frames that came before the loss are read first, when
        // reading resumes.
        m_bCloseDeferred = true;
        return;
    }
    OnClose(0);
}

// Peeks at one byte without taking it from the stream. A result of 0 is an orderly close by the
// peer and a positive one is waiting data. An error such as WSAECONNRESET also counts as closed,
// while WSAEWOULDBLOCK only means that nothing has arrived.
bool CQVBaseSocket::PeerHasClosed()
{
    if (m_hSocket == INVALID_SOCKET)
        return false;
    char byte = 0;
    const int n = recv(m_hSocket, &byte, 1, MSG_PEEK);
    if (n == 0)
        return true;
    if (n > 0)
        return false;
    const int err = WSAGetLastError();
    return err != WSAEWOULDBLOCK && err != WSAEINPROGRESS && err != WSAEINTR;
}

void CQVBaseSocket::EnableNotify()
{
    if (m_bReadEnabled)
        return;
    m_bReadEnabled = true;
    if (m_hSocket != INVALID_SOCKET)
        Reselect();
}

// Only the notifications stop. Bytes that arrive meanwhile stay in the socket's buffer.
void CQVBaseSocket::DisableNotify()
{
    m_bReadEnabled = false;
    if (m_hSocket != INVALID_SOCKET)
        AsyncSelect(0);
}

// Holds are counted and independent of m_bReadEnabled. After two Hold calls, one Unhold leaves the
// count at 1 and reading stays off.
void CQVBaseSocket::Hold()
{
    ++m_nHold;
    if (m_hSocket != INVALID_SOCKET)
        AsyncSelect(0);
}

void CQVBaseSocket::Unhold()
{
    // An Unhold without its Hold is ignored, so the count cannot wrap below zero.
    if (m_nHold == 0)
        return;
    --m_nHold;
    Reselect();
}

// Returns the former state for the matching ResumeReading. Pairs can nest: the inner one gets
// false, and its ResumeReading leaves reading off for the outer one.
bool CQVBaseSocket::SuspendReading()
{
    const bool was = m_bReadEnabled;
    DisableNotify();
    return was;
}

void CQVBaseSocket::ResumeReading(bool wasEnabled)
{
    // Reading that was off before the box (the login keeps it off until the
    // main window exists) stays off.
    if (wasEnabled)
        EnableNotify();
}

// Only selector 1 changes anything. Every selector returns the present value of the progress flag.
int CQVBaseSocket::SetOption(int selector, int value)
{
    if (selector == 1)
        m_bShowProgress = value != 0;
    return m_bShowProgress ? 1 : 0;
}

// Read by the next Connect, where 0 leaves the port to the relay table. The companion value
// travels in the port report.
void CQVBaseSocket::SetPortOverride(int port, std::uint32_t companion)
{
    m_nPortOverride = port;
    m_nPortCompanion = companion;
}

int QVGetIdleSecond()
{
    RegValues key(HKEY_CURRENT_USER, kShareKey);
    std::uint32_t seconds = 0;
    if (key && key.Dword("IdleSecond", seconds))
        return static_cast<int>(seconds);
    // Used when the key or the value is missing. A stored 0 is returned as 0.
    return 120;
}
