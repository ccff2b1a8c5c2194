/*
 * Chooses the path to a game server and carries the attempt out. QVConnectServer resets the
 * connection state, has QVPlanConnection turn the settings into a plan without touching any
 * socket, then runs the plan through QVConnectDirect and QVConnectRelay. Those two act only
 * through QVConnectSteps and record the outcome in QVConnState, which the speed test reads later.
 * Fallbacks can chain: an unmarked server may see a direct try, a relay try and a second direct
 * try before the call gives up.
 */
#include "platform/relay/QVConnectPolicy.h"

#include "platform/relay/QVRelayTable.h"
#include "platform/relay/QVRelayWire.h"

namespace {

int Port(std::uint32_t port)
{
    return static_cast<int>(port);
}

} // namespace

// Rules are tested in order of rank and the first match returns. A plan starts out as a direct
// route with no relay address, so the rules that refuse the relay only set the type.
QVConnectPlan QVPlanConnection(const QVConnectInputs& in, std::uint32_t port, const std::string& host,
                               const QVLogFn& log)
{
    QVConnectPlan plan;
    if (in.otherProxy) {
        log("[连接]当前使用了其它代理服务器，互联代理不启用。");
        plan.type = kQVConnOtherProxy;
        return plan;
    }
    log("[连接]当前没有使用其它代理服务器");

    // Port-80 mode outranks the user's switch, the relay table and the server's mark; none of them
    // is looked at once this branch is entered.
    if (in.p80Mode != 0) {
        log(QVRelayFormat("[连接]当前使用了突破防火墙功能，Port=%d", Port(port)));
        if (in.p80RelayIp.empty()) {
            log("[连接]当前使用了破突防火墙功能，但配置中没有找到对应的互联代理IP地址");
            plan.type = kQVConnP80NoRelay;
            return plan;
        }
        log(QVRelayFormat("[连接]找到互联代理的IP地址：%s", in.p80RelayIp.c_str()));
        plan.route = QVRoute::Relay;
        plan.relayAddress = in.p80RelayIp;
        if (port != 80) {
            log(QVRelayFormat("[连接]当前使用了破突防火墙功能，GameList已配置成使用P80服务, Port:%d", Port(port)));
            plan.type = kQVConnP80Mapped;
            plan.sendPortReport = true;
        } else {
            log("[连接]当前使用了破突防火墙功能，但GameList中配置还是使用了80端口");
            plan.type = kQVConnP80Port80;
        }
        return plan;
    }
    log("[连接]当前没有使用突破防火墙功能");

    if (!in.useRelay) {
        log("[连接]当前手动禁用了互联代理功能");
        plan.type = kQVConnUserOff;
        return plan;
    }
    log("[连接]当前没有手动禁用互联代理功能");

    const std::string relay = QVFindRelayAddress(in.relayLines, port);
    if (relay.empty()) {
        log(QVRelayFormat("[连接]当前游戏没有配置支持互联代理，%s:%d", host.c_str(), Port(port)));
        plan.type = kQVConnNoRelayLine;
        return plan;
    }
    log("[连接]当前游戏配置了支持互联代理");
    // Set even for an unmarked server, because the relay retry after a failed direct connect takes
    // its address from the state that is filled from this plan.
    plan.relayAddress = relay;

    if (in.serverMarked) {
        log("[连接]此游戏服务器连接使用互联代理方式");
        plan.type = kQVConnMarked;
        plan.route = QVRoute::Relay;
        plan.sendPortReport = true;
        return plan;
    }
    log(QVRelayFormat("[连接]游戏配置了支持互联代理，但此台游戏服务器不支持，%s:%d", host.c_str(), Port(port)));
    plan.type = kQVConnUnmarked;
    plan.route = QVRoute::DirectThenRelay;
    return plan;
}

int QVConnectServer(QVConnState& st, const QVConnectInputs& in, const std::string& host, std::uint32_t port,
                    bool showBoxes, QVConnectSteps& steps)
{
    st.type = kQVConnNone;
    // The speed test clears this flag after its one relay comparison, so each new connection has
    // to set it again.
    st.tryRelay = true;
    st.onRelay = false;
    const QVLogFn log = [&steps](const std::string& line) { steps.WriteLog(line); };
    log(QVRelayFormat("[连接]客户端创建连接，%s:%d", host.c_str(), Port(port)));

    const QVConnectPlan plan = QVPlanConnection(in, port, host, log);
    st.type = plan.type;
    // Both routes that use the relay carry a non-empty address; a direct plan without one leaves
    // the earlier address standing.
    if (!plan.relayAddress.empty())
        st.relayAddress = plan.relayAddress;

    switch (plan.route) {
    case QVRoute::Direct:
        return QVConnectDirect(st, host, port, showBoxes, steps);
    case QVRoute::Relay:
        return QVConnectRelay(st, host, port, showBoxes, plan.sendPortReport, steps);
    case QVRoute::DirectThenRelay:
        break;
    }
    // Message boxes are held back here because a failure is not final yet: the relay is still to
    // be tried, and that attempt gets the caller's showBoxes.
    if (QVConnectDirect(st, host, port, false, steps))
        return 1;
    if (steps.LastCloseCancelled()) {
        log(QVRelayFormat("[连接]手动取消了与游戏服务器直连操作，%s:%d", host.c_str(), Port(port)));
        return 0;
    }
    log(QVRelayFormat("[连接]直连游戏服务器失败，使用互联代理再次尝试连接，%s:%d", host.c_str(), Port(port)));
    steps.ClearCancelFlag();
    // Set before the relay attempt, which overwrites it only if the relay fails too. If the relay
    // succeeds the type stays, and the speed test then leaves the server's mark alone.
    st.type = kQVConnDirectFailed;
    return QVConnectRelay(st, host, port, showBoxes, true, steps);
}

int QVConnectDirect(QVConnState& st, const std::string& host, std::uint32_t port, bool showBoxes,
                    QVConnectSteps& steps)
{
    st.serverHost = host;
    st.serverPort = port;
    st.onRelay = false;
    steps.WriteLog(QVRelayFormat("[连接]当前使用直连方式连接 GSIP:%s:%d", host.c_str(), Port(port)));
    const bool ok = steps.LinkDirect(host, port, showBoxes);
    steps.WriteLog(QVRelayFormat(ok ? "[连接]直连方式连接成功 GSIP:%s:%d" : "[连接]直连方式连接失败 GSIP:%s:%d",
                                 host.c_str(), Port(port)));
    return ok ? 1 : 0;
}

int QVConnectRelay(QVConnState& st, const std::string& host, std::uint32_t port, bool showBoxes,
                   bool sendPortReport, QVConnectSteps& steps)
{
    st.serverHost = host;
    st.serverPort = port;
    // Cleared first and set again only at the very end, so every failing or cancelled return
    // leaves it false.
    st.onRelay = false;
    const std::string relay = st.relayAddress;
    const int relayPort = Port(st.relayPort);
    steps.WriteLog(QVRelayFormat("[连接]准备与互联代理进行连接 %s:%d", relay.c_str(), relayPort));

    // The relay is asked for the mapped port when there is one. If server port 7000 maps to 80,
    // the target is host:80 while st.serverPort stays 7000; with no mapping (0) the target is 7000
    // itself.
    const int mapped = steps.MappedPort(port);
    const std::uint32_t target = mapped > 0 ? static_cast<std::uint32_t>(mapped) : port;
    const QVRelayLink link = steps.LinkRelay(relay, st.relayPort, host, target, [&] {
        steps.WriteLog(QVRelayFormat("[连接]互联代理服务器连接成功 %s:%d", relay.c_str(), relayPort));
    });

    if (link == QVRelayLink::ConnectFailed) {
        // A cancel by the user ends the attempt: falling back to direct
        // would start the very connect the user just gave up on.
        if (steps.LastCloseCancelled()) {
            steps.WriteLog(QVRelayFormat("[连接]手动取消了与互联代理服务器连接操作，%s:%d", relay.c_str(), relayPort));
            return 0;
        }
        // The type records why the connection ended up direct. With this value, or the handshake
        // one below, the speed test makes no further relay comparison on the direct connection.
        st.type = kQVConnRelayFailed;
        steps.WriteLog(QVRelayFormat("[连接]连接互联代理服务器失败切回直连方式 %s:%d", relay.c_str(), relayPort));
        steps.ClearCancelFlag();
        return QVConnectDirect(st, host, port, showBoxes, steps);
    }
    if (link == QVRelayLink::HandshakeFailed) {
        if (steps.LastCloseCancelled()) {
            steps.WriteLog(QVRelayFormat("[连接]手动取消了向互联代理服务发送Socket5消息操作，%s:%d", host.c_str(),
                                         Port(target)));
            return 0;
        }
        st.type = kQVConnHandshakeFailed;
        steps.WriteLog(QVRelayFormat("[连接]Socket5代理协议发送失败切回直连方式 %s:%d", host.c_str(), Port(target)));
        steps.ClearCancelFlag();
        return QVConnectDirect(st, host, port, showBoxes, steps);
    }

    steps.WriteLog(QVRelayFormat("[连接]Socket5代理协议发送成功 %s:%d", host.c_str(), Port(target)));
    // The report carries the original port, not the target, so it is needed only when a mapping
    // replaced that port. It has to wait until the handshake has succeeded.
    if (sendPortReport && mapped > 0) {
        steps.SendRelayPort(port);
        steps.WriteLog(QVRelayFormat("[连接]发送了P80服务使用的消息头%d", Port(port)));
    }
    st.onRelay = true;
    steps.WriteLog(QVRelayFormat("[连接]当前使用互联代理连接 GSIP:%s:%d WPIP:%s:%d", host.c_str(), Port(port),
                                 relay.c_str(), relayPort));
    return 1;
}
