// How a connection to a game server is made: directly, or through the
// platform's relay (a SOCKS 5 server that forwards to the game server). The
// rules look at the proxy and firewall settings, the relay table, the user's
// switch and the server's mark; a failed direct connect falls back to the
// relay and a failed relay to direct. The socket supplies the steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a connection was decided to be.
enum QVConnType : std::uint32_t {
    kQVConnNone = 0,
    kQVConnOtherProxy = 1,      // another proxy is configured: direct
    kQVConnP80NoRelay = 2,      // port-80 mode without a relay address: direct
    kQVConnP80Port80 = 3,       // port-80 mode, server port 80: relay, no port report
    kQVConnP80Mapped = 4,       // port-80 mode, another port: relay with port report
    kQVConnUserOff = 5,         // relay switched off by the user: direct
    kQVConnNoRelayLine = 6,     // no relay serves this port: direct
    kQVConnUnmarked = 7,        // relay available, server not marked: direct
    kQVConnDirectFailed = 8,    // direct failed, retried through the relay
    kQVConnMarked = 9,          // server marked for the relay: relay
    kQVConnRelayFailed = 10,    // relay connect failed: back to direct
    kQVConnHandshakeFailed = 11,// relay SOCKS 5 failed: back to direct
    kQVConnRelaySlower = 12,    // the relay proved slower (speed test)
};

// The state of the current connection, shared with the speed test.
struct QVConnState {
    std::uint32_t type = kQVConnNone;
    bool onRelay = false;
    bool tryRelay = true;
    std::string serverHost;
    std::uint32_t serverPort = 0;
    std::string relayAddress;
    std::uint32_t relayPort = 80;
};

// The settings the rules look at, gathered for one connection.
struct QVConnectInputs {
    bool otherProxy = false;
    std::uint32_t p80Mode = 0;
    std::string p80RelayIp;      // "80PortIP"
    bool useRelay = true;        // the user's switch ("UseZidoDid")
    std::vector<std::string> relayLines;
    bool serverMarked = false;   // the server's mark in the settings file
};

enum class QVRoute { Direct, DirectThenRelay, Relay };

struct QVConnectPlan {
    std::uint32_t type = kQVConnNone;
    QVRoute route = QVRoute::Direct;
    bool sendPortReport = false;
    std::string relayAddress;
};

using QVLogFn = std::function<void(const std::string&)>;

// The first rule that applies, with its log lines.
QVConnectPlan QVPlanConnection(const QVConnectInputs& in, std::uint32_t port, const std::string& host,
                               const QVLogFn& log);

enum class QVRelayLink { Ok, ConnectFailed, HandshakeFailed };

class QVConnectSteps {
public:
    virtual ~QVConnectSteps() = default;
    // The socket's own connect to host:port.
    virtual bool LinkDirect(const std::string& host, std::uint32_t port, bool showBoxes) = 0;
    // Connects to the relay quietly (no boxes, a short time-out) and asks it
    // for host:targetPort by SOCKS 5 with the relay user; `connected` runs
    // once the relay accepted the connection, before the handshake.
    virtual QVRelayLink LinkRelay(const std::string& relay, std::uint32_t relayPort, const std::string& host,
                                  std::uint32_t targetPort, const std::function<void()>& connected) = 0;
    // Whether the user cancelled the wait that ended the last attempt.
    virtual bool LastCloseCancelled() = 0;
    virtual void ClearCancelFlag() = 0;
    // Message 0x663: the game-server port behind a mapped port.
    virtual void SendRelayPort(std::uint32_t serverPort) = 0;
    // The port-80 table: the port that serves serverPort, 0 for none.
    virtual int MappedPort(std::uint32_t serverPort) = 0;
    virtual void WriteLog(const std::string& line) = 0;
};

// The whole decision for one connection: 1 connected, 0 not.
int QVConnectServer(QVConnState& st, const QVConnectInputs& in, const std::string& host, std::uint32_t port,
                    bool showBoxes, QVConnectSteps& steps);
int QVConnectDirect(QVConnState& st, const std::string& host, std::uint32_t port, bool showBoxes,
                    QVConnectSteps& steps);
// Through st.relayAddress:st.relayPort. A relay that fails falls back to
// direct; a cancel by the user ends the attempt.
int QVConnectRelay(QVConnState& st, const std::string& host, std::uint32_t port, bool showBoxes,
                   bool sendPortReport, QVConnectSteps& steps);
