/*
 * Connects to a game server directly or through the relay, and serves as host to the connect
 * policy and the speed engine, which receive *this to act on the socket. During a relay connect
 * m_LinkPhase changes two methods: ReadProxySettings presents the relay as the proxy, and Send
 * notices the first outgoing bytes. A background thread has RunPathTest executed through the
 * hidden window, and its results feed the engine's averages. Closing stops that thread before
 * clearing the samples.
 */
#include "platform/relay/win32/QVSocket.h"

#include <cstdarg>
#include <cstdio>

#include "platform/relay/win32/QVSpeedProbe.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/relay/QVRelayWire.h"
#include "base/win32/KernelHandles.h"

namespace {
constexpr char kShareKey[] = "Software\\Quorvane\\Game\\Share";

std::uint32_t ReadP80Mode()
{
    kel::RegKey key;
    if (!key.Open(HKEY_CURRENT_USER, kShareKey, KEY_QUERY_VALUE))
        return 0;
    DWORD value = 0, size = sizeof value, type = 0;
    const LONG rc =
        RegQueryValueExA(key.Get(), "Use80PortSvr", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    // Only a DWORD of full size is accepted; a missing value or one of another type, such as a
    // string, means mode 0.
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : 0;
}
} // namespace

CQVSocket::CQVSocket()
{
    LoadSettings(QVSharePath(), ReadP80Mode());
}

CQVSocket::~CQVSocket()
{
    // The thread's log callback and the window's test callback both hold this, so they must be
    // stopped before the members go.
    StopTestThread();
}

void CQVSocket::LoadSettings(const std::string& shareFolder, std::uint32_t p80Mode)
{
    m_ShareFolder = QVRelayShareFolder(shareFolder);
    m_p80Mode = p80Mode;
    m_Relay = QVRelayLangFile(m_ShareFolder).ReadSettings();
    m_State.relayPort = m_Relay.port;
    const QVRelayStore store(m_ShareFolder);
    m_Debug = store.ReadDebug();
    // Open keeps a file that is already open, so closing first lets a reload move the log to
    // another folder or switch it off.
    m_Log.Close();
    if (m_Debug.log && store.HasFile())
        m_Log.Open(m_ShareFolder + "RezaDediv.log");
}

void CQVSocket::Log(const char* format, ...)
{
    if (!m_Log.IsOpen())
        return;
    // vsnprintf cuts the text at 1024 characters plus the terminator; WriteLog has no such limit.
    char text[1025] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    m_Log.Write(text);
}

void CQVSocket::WriteLog(const std::string& line)
{
    m_Log.Write(line);
}

// ------------------------------------------------------------------ connecting

QVConnectInputs CQVSocket::GatherInputs(const std::string& host, std::uint32_t port)
{
    // Fresh objects make every connection see the current files. The port-80 address and the relay
    // lines share this one object, and so one reading of the section. The scramble flag, however,
    // still dates from LoadSettings.
    const QVRelayLangFile lang(m_ShareFolder);
    const QVRelayStore store(m_ShareFolder);
    QVConnectInputs in;
    in.otherProxy = m_bOtherProxy;
    in.p80Mode = m_p80Mode;
    if (m_p80Mode != 0)
        in.p80RelayIp = lang.ReadP80RelayIp();
    in.useRelay = store.ReadUseRelay(m_Debug.scramble);
    in.relayLines = lang.ReadRelayLines();
    in.serverMarked = store.IsMarked(host, port, m_Debug.scramble);
    return in;
}

int CQVSocket::Connect(const char* host, std::uint32_t port, int showBoxes)
{
    return ConnectServer(host, port, showBoxes);
}

int CQVSocket::ConnectServer(const char* host, std::uint32_t port, int showBoxes)
{
    const std::string server = host ? host : "";
    // Every connection starts without a port override: one left behind by an
    // earlier relay connect must not redirect this one.
    SetPortOverride(0, 0);
    // In the Idle phase this asks the base class, so the flag reflects the configured proxy and
    // not the relay. It must be set before GatherInputs copies it.
    m_bOtherProxy = ReadProxySettings().enabled;
    return QVConnectServer(m_State, GatherInputs(server, port), server, port, showBoxes != 0, *this);
}

int CQVSocket::ConnectDirect(const char* host, std::uint32_t port, int showBoxes)
{
    return QVConnectDirect(m_State, host ? host : "", port, showBoxes != 0, *this);
}

int CQVSocket::ConnectRelay(const char* host, std::uint32_t port, int showBoxes, int sendPortReport)
{
    return QVConnectRelay(m_State, host ? host : "", port, showBoxes != 0, sendPortReport != 0, *this);
}

bool CQVSocket::LinkDirect(const std::string& host, std::uint32_t port, bool showBoxes)
{
    SetPortOverride(0, 0);
    return CQVBaseSocket::Connect(host.c_str(), port, showBoxes ? 1 : 0) == 1;
}

QVRelayLink CQVSocket::LinkRelay(const std::string& relay, std::uint32_t relayPort, const std::string& host,
                                 std::uint32_t targetPort, const std::function<void()>& connected)
{
    // The relay is this connection's SOCKS 5 proxy: the base connect reaches
    // it and asks it for the game server, quietly and with a short time-out.
    SetPortOverride(-1, 0);
    const int oldTimeout = SetTimeout(10);
    m_State.relayAddress = relay;
    m_State.relayPort = relayPort;
    m_OnRelayConnected = connected;
    // From here until the phase returns to Idle, ReadProxySettings answers with the relay's
    // address and login, so m_State must already hold the relay given to this call.
    m_LinkPhase = LinkPhase::Connecting;
    const bool ok = CQVBaseSocket::Connect(host.c_str(), targetPort, 0) == 1;
    // The phase is saved before the reset because it tells how far a failed attempt came. The
    // callback, time-out and port override are then restored for success and failure alike.
    const LinkPhase reached = m_LinkPhase;
    m_LinkPhase = LinkPhase::Idle;
    m_OnRelayConnected = nullptr;
    SetTimeout(oldTimeout);
    SetPortOverride(0, 0);
    if (ok)
        return QVRelayLink::Ok;
    // Bytes had gone out, so the relay was reached but the connect still failed: the socket is
    // closed. If the phase never left Connecting, nothing was sent and the failure counts as not
    // reaching the relay.
    if (reached == LinkPhase::Handshake) {
        Close();
        return QVRelayLink::HandshakeFailed;
    }
    return QVRelayLink::ConnectFailed;
}

QVProxySettings CQVSocket::ReadProxySettings()
{
    if (m_LinkPhase == LinkPhase::Idle)
        return CQVBaseSocket::ReadProxySettings();
    QVProxySettings relay;
    relay.enabled = true;
    relay.server = m_State.relayAddress;
    relay.port = m_State.relayPort;
    relay.version = 5;
    relay.user = m_Relay.user;
    relay.password = m_Relay.password;
    return relay;
}

int CQVSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    // The first bytes sent while reaching the relay open the handshake: the
    // relay has accepted the connection.
    if (m_LinkPhase == LinkPhase::Connecting) {
        // Moving the phase on before the callback makes it run once per attempt, even if the
        // callback itself sends something.
        m_LinkPhase = LinkPhase::Handshake;
        if (m_OnRelayConnected)
            m_OnRelayConnected();
    }
    return CQVBaseSocket::Send(lpBuf, nBufLen, nFlags);
}

int CQVSocket::MappedPort(std::uint32_t serverPort)
{
    return QVGetP80Port(static_cast<int>(serverPort));
}

void CQVSocket::ClearCancelFlag()
{
    if (std::uint32_t* flag = GetCancelFlag())
        *flag = 0;
}

void CQVSocket::SendRelayPort(std::uint32_t serverPort)
{
    const QVBody8 body = QVRelayPortBody(serverPort);
    auto frame = QVMsgFrame::Make(kQVMsgRelayPort, 0, body.data(), body.size());
    SendMsg(frame.get(), 0);
}

void CQVSocket::Close()
{
    // The order matters: a test finishing after the samples were cleared would add a result from
    // the old connection to the next one's average.
    StopTestThread();
    m_Engine.ClearSamples();
    m_bCancelledAtClose = IsCancelled();
    CQVBaseSocket::Close();
}

void CQVSocket::OnClose(int nErrorCode)
{
    // When this returns true the close isn't carried out here: the test thread, the samples and
    // the base class are left as they are.
    if (ReadPendingBeforeClose(nErrorCode))
        return;
    StopTestThread();
    m_Engine.ClearSamples();
    CQVBaseSocket::OnClose(nErrorCode);
    WriteLog("[连接]收到OnClose消息网络断开");
}

// ------------------------------------------------------------- relay switch

int CQVSocket::GetUseZidoDid()
{
    // This getter can write: a missing or negative entry is stored as "1" before 1 is returned.
    return QVRelayStore(m_ShareFolder).ReadUseRelay(m_Debug.scramble) ? 1 : 0;
}

void CQVSocket::SetUseZidoDid(int on)
{
    QVRelayStore(m_ShareFolder).WriteUseRelay(on != 0, m_Debug.scramble);
}

bool CQVSocket::IsServerMarked(const char* host, std::uint32_t port) const
{
    // A null host becomes an empty one, which is never marked.
    return QVRelayStore(m_ShareFolder).IsMarked(host ? host : "", port, m_Debug.scramble);
}

void CQVSocket::SetServerMark(bool marked)
{
    // The mark goes to the game server held in m_State, not to the relay, even while the
    // connection runs through the relay.
    QVRelayStore(m_ShareFolder).SetMarked(m_State.serverHost, m_State.serverPort, marked, m_Debug.scramble);
}

// --------------------------------------------------------------- speed test

void CQVSocket::SetSpeedParams(int enable, int valve, int roomCount, int serverCount, int interval,
                               int statInterval)
{
    m_Engine.SetSpeedParams(m_State, *this, enable != 0, valve, roomCount, serverCount, interval, statInterval,
                            m_Debug.overrides);
}

int CQVSocket::CheckSwitch(int roomSample)
{
    return m_Engine.CheckSwitch(m_State, *this, roomSample);
}

void CQVSocket::SendSpeedStat(const QVBody8& body)
{
    auto frame = QVMsgFrame::Make(kQVMsgSpeedStat, 0, body.data(), body.size());
    SendMsg(frame.get(), 0);
}

std::uint32_t CQVSocket::NowSeconds()
{
    // Counts seconds since the system started, not the time of day, so it suits intervals only and
    // clock changes don't disturb it.
    return static_cast<std::uint32_t>(GetTickCount64() / 1000);
}

void CQVSocket::StartTestThread()
{
    // A running thread is left alone, so a changed interval takes effect only after a stop and a
    // new start.
    if (m_Thread.IsRunning())
        return;
    // The window object is made once and reused, while Create makes a new system window after each
    // stop. Call this on the UI thread, since that is where the window will then run its tests.
    if (!m_ProxyWnd)
        m_ProxyWnd = std::make_unique<CQVProxyWnd>([this](int previous, bool onRelay) {
            return RunPathTest(previous, onRelay);
        });
    if (!m_ProxyWnd->Create()) {
        WriteLog("[线程]CQVSocket线程操作窗口创建失败");
        return;
    }
    const int tick = m_Engine.Params().gsTestTick;
    if (!m_Thread.Start(m_ProxyWnd->GetSafeHwnd(), tick, m_State.onRelay,
                        [this](const std::string& line) { WriteLog(line); }))
        return;
    // The log names the path being measured, which is the opposite of the one in use: on the relay
    // it is the game server, otherwise the relay.
    if (m_State.onRelay)
        WriteLog(QVRelayFormat("[线程]直连测速线程启动%s:%d", m_State.serverHost.c_str(),
                               static_cast<int>(m_State.serverPort)));
    else
        WriteLog(QVRelayFormat("[线程]互联测速线程启动%s:%d", m_State.relayAddress.c_str(),
                               static_cast<int>(m_State.relayPort)));
}

void CQVSocket::StopTestThread()
{
    // Both parts are checked separately, so this may be called repeatedly or before a start; Close
    // and the destructor rely on that.
    if (m_Thread.IsRunning()) {
        WriteLog("[线程]终止后台测速线程");
        if (m_Thread.Stop() == CQVSpeedThread::Stopped::Terminated)
            WriteLog("[线程]强行终止测速线程");
    }
    // The window goes after the thread, because the thread was given its handle for requesting
    // tests. The object itself stays for the next start.
    if (m_ProxyWnd)
        m_ProxyWnd->Destroy();
}

int CQVSocket::RunPathTest(int previous, bool onRelay)
{
    // The -1 makes the window procedure hand the previous result back to the thread, and no sample
    // is added.
    if (m_Thread.IsStopping() || m_State.serverHost.empty())
        return -1;
    QVProbeTarget target;
    target.serverHost = m_State.serverHost;
    target.serverPort = m_State.serverPort;
    // The test takes the path not in use: with onRelay false the probe goes through the relay and
    // needs its address, login and mapped port; with true it needs only the server.
    target.viaRelay = !onRelay;
    if (target.viaRelay) {
        target.relay = m_State.relayAddress;
        target.relayPort = m_State.relayPort;
        target.user = m_Relay.user;
        target.password = m_Relay.password;
        target.mappedPort = MappedPort(m_State.serverPort);
    }
    const std::int32_t value = QVRunSpeedProbe(target, static_cast<std::uint32_t>(previous),
                                               [this](const std::string& line) { WriteLog(line); });
    // Failed probes stay out of the average, so one lost test doesn't distort the comparison.
    if (value >= 0)
        m_Engine.AddPathSample(value);
    return value;
}
