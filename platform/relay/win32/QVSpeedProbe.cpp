/*
 * Times one echo to the game server over a socket made for this test alone, either straight or
 * with the relay posing as its SOCKS 5 proxy. The probe socket hands over the relay when the base
 * class asks for proxy settings, so the same Connect call serves both ways. Two echoes follow on
 * the open connection, and only the second yields the delay. Each failing step logs a line, closes
 * the socket and returns -1.
 */
#include "platform/relay/win32/QVSpeedProbe.h"

#include "platform/net/win32/QVBaseSocket.h"
#include "platform/relay/QVRelayWire.h"

namespace {

// A base socket whose "proxy" is the relay when the test goes through it.
class CQVProbeSocket : public CQVBaseSocket {
public:
    explicit CQVProbeSocket(const QVProbeTarget& t)
    {
        if (t.viaRelay) {
            m_Relay.enabled = true;
            m_Relay.server = t.relay;
            m_Relay.port = t.relayPort;
            m_Relay.version = 5;
            m_Relay.user = t.user;
            m_Relay.password = t.password;
        }
    }

protected:
    QVProxySettings ReadProxySettings() override
    {
        // A direct probe keeps the proxy settings of the base class, so direct means without the
        // relay, not necessarily without a proxy.
        return m_Relay.enabled ? m_Relay : CQVBaseSocket::ReadProxySettings();
    }

private:
    QVProxySettings m_Relay;
};

bool Echo(CQVProbeSocket& sock, std::uint32_t previous, std::uint32_t* echoed)
{
    // The send tick travels in the body and comes back in the reply, so the start time need not be
    // kept here.
    const QVBody8 body = QVEchoBody(previous, GetTickCount());
    auto frame = QVMsgFrame::Make(kQVMsgEcho, 0, body.data(), body.size());
    QVMsgFramePtr reply;
    if (!sock.SendMsg(frame.get(), 1, kQVMsgEcho, &reply) || !reply)
        return false;
    if (echoed != nullptr)
        return QVEchoedTick(reply->Body(), reply->BodyLength(), *echoed);
    return true;
}

} // namespace

std::int32_t QVRunSpeedProbe(const QVProbeTarget& t, std::uint32_t previous,
                             const std::function<void(const std::string&)>& log)
{
    const char* way = t.viaRelay ? "互联" : "直连";
    const int serverPort = static_cast<int>(t.serverPort);
    CQVProbeSocket sock(t);
    sock.SetShowMessageBoxes(false);
    sock.SetTimeout(10);

    bool connected = false;
    if (t.viaRelay) {
        sock.SetPortOverride(-1, 0);
        // With serverPort 7000 and mappedPort 80 the connection is made to port 80, and 7000
        // follows in the port message before the first echo.
        const std::uint32_t target = t.mappedPort > 0 ? static_cast<std::uint32_t>(t.mappedPort) : t.serverPort;
        connected = sock.Connect(t.serverHost.c_str(), target, 0) == 1;
        if (connected && t.mappedPort > 0) {
            const QVBody8 body = QVRelayPortBody(t.serverPort);
            auto report = QVMsgFrame::Make(kQVMsgRelayPort, 0, body.data(), body.size());
            sock.SendMsg(report.get(), 0);
        }
    } else {
        connected = sock.Connect(t.serverHost.c_str(), t.serverPort, 0) == 1;
    }
    if (!connected) {
        log(QVRelayFormat("[线程]与游戏服务器%s测速失败 %s:%d", way, t.serverHost.c_str(), serverPort));
        sock.Close();
        return -1;
    }
    // Any one-time cost of the fresh path falls on this exchange and stays out of the measured
    // one.
    if (!Echo(sock, previous, nullptr)) {
        log(QVRelayFormat("[线程]发送第一次%s测速消息失败 %s:%d", way, t.serverHost.c_str(), serverPort));
        sock.Close();
        return -1;
    }
    std::uint32_t echoed = 0;
    if (!Echo(sock, previous, &echoed)) {
        log(QVRelayFormat("[线程]发送第二次%s测速消息失败 %s:%d", way, t.serverHost.c_str(), serverPort));
        sock.Close();
        return -1;
    }
    const std::int32_t delay = QVEchoDelay(GetTickCount(), echoed);
    log(QVRelayFormat("[线程]%sGS单次返回值 = %d", way, delay));
    sock.Close();
    return delay;
}
