// The connect policy: its decision table, the relay target and its log lines.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVConnectPolicy.h"
#include "tests/platform/relay/RelayLogLines.h"

namespace {

using kel::test::HasLine;

// Records the steps the policy takes; each attempt's outcome is scripted.
class FakeSteps : public QVConnectSteps {
public:
    bool directOk = true;
    QVRelayLink relayResult = QVRelayLink::Ok;
    // Answers LastCloseCancelled for whichever attempt the policy asks about, which lets the same
    // switch play a cancelled direct try and a cancelled relay try.
    bool cancelled = false;
    int mapped = 0;
    std::string path;  // "D" per direct attempt, "R" per relay attempt
    std::vector<std::uint32_t> portReports;
    std::vector<std::string> log;
    std::string relayHost;
    std::uint32_t relayPort = 0, relayTarget = 0;
    // Starts as true, so a false found after a run can only have come from a LinkDirect call.
    bool directBoxes = true;
    int cancelClears = 0;

    bool LinkDirect(const std::string&, std::uint32_t, bool showBoxes) override
    {
        path += "D";
        directBoxes = showBoxes;
        return directOk;
    }
    QVRelayLink LinkRelay(const std::string& relay, std::uint32_t port, const std::string&, std::uint32_t target,
                          const std::function<void()>& connected) override
    {
        path += "R";
        relayHost = relay;
        relayPort = port;
        relayTarget = target;
        // A handshake can fail only on a connection that already stands, so HandshakeFailed still
        // calls connected first. LogLinesFollowTheRules depends on this: it expects the relay's
        // connect line before the Socket5 failure line.
        if (relayResult != QVRelayLink::ConnectFailed)
            connected();
        return relayResult;
    }
    bool LastCloseCancelled() override { return cancelled; }
    void ClearCancelFlag() override { ++cancelClears; }
    void SendRelayPort(std::uint32_t port) override { portReports.push_back(port); }
    // One answer for each port asked; 0 stands for a port without a mapping.
    int MappedPort(std::uint32_t) override { return mapped; }
    void WriteLog(const std::string& line) override { log.push_back(line); }
};

// The rows are positional aggregates: input, then the scripted outcomes, then what must come out.
// A field added in the middle shifts the later values of all rows.
struct PolicyRow {
    const char* name;
    QVConnectInputs in;
    std::uint32_t port;
    bool directOk;
    QVRelayLink relay;
    bool cancelled;
    int mapped;
    // expected
    int result;
    std::uint32_t type;
    const char* path;
    bool portReport;
    bool onRelay;
};

QVConnectInputs Inputs(bool otherProxy, std::uint32_t p80, const char* p80Ip, bool useRelay, bool marked)
{
    QVConnectInputs in;
    in.otherProxy = otherProxy;
    in.p80Mode = p80;
    in.p80RelayIp = p80Ip;
    in.useRelay = useRelay;
    in.relayLines = {"10.9.9.9;6000", "10.8.8.8;7000;7001"};
    in.serverMarked = marked;
    return in;
}

// Runs one connect per row with fresh steps and state. The path string gives the order of attempts
// as well as their number: "RD" is a relay try followed by the direct fallback, "DR" the reverse,
// and the cancelled rows stop after one letter.
TEST(ConnectPolicy, DecisionTable)
{
    const auto ok = QVRelayLink::Ok;
    const auto noConnect = QVRelayLink::ConnectFailed;
    const auto noSocks = QVRelayLink::HandshakeFailed;
    // Rows leave lower-ranked switches on to show which rule wins: "other proxy" also sets port-80
    // mode, the user switch and the mark, yet must go direct with type 1. Failures are told apart
    // by type: unmarked with a failing direct try gives "DR" and 8, an unreachable relay "RD" and
    // 10, a refused handshake "RD" and 11.
    const PolicyRow rows[] = {
        {"other proxy", Inputs(true, 1, "10.1.1.1", true, true), 7000, true, ok, false, 0, 1, 1, "D", false, false},
        {"port-80 mode without address", Inputs(false, 1, "", true, true), 7000, true, ok, false, 0, 1, 2, "D", false,
         false},
        {"port-80 mode, port 80", Inputs(false, 1, "10.1.1.1", true, false), 80, true, ok, false, 80, 1, 3, "R", false,
         true},
        {"port-80 mode, mapped port", Inputs(false, 1, "10.1.1.1", true, false), 7000, true, ok, false, 80, 1, 4, "R",
         true, true},
        {"port-80 mode, unmapped port", Inputs(false, 1, "10.1.1.1", true, false), 7000, true, ok, false, 0, 1, 4,
         "R", false, true},
        {"switched off by the user", Inputs(false, 0, "", false, true), 7000, true, ok, false, 0, 1, 5, "D", false,
         false},
        {"no relay line", Inputs(false, 0, "", true, true), 7002, true, ok, false, 0, 1, 6, "D", false, false},
        {"unmarked, direct works", Inputs(false, 0, "", true, false), 7000, true, ok, false, 0, 1, 7, "D", false,
         false},
        {"unmarked, direct fails", Inputs(false, 0, "", true, false), 7000, false, ok, false, 0, 1, 8, "DR", false,
         true},
        {"unmarked, direct cancelled", Inputs(false, 0, "", true, false), 7000, false, ok, true, 0, 0, 7, "D", false,
         false},
        {"marked", Inputs(false, 0, "", true, true), 7001, true, ok, false, 0, 1, 9, "R", false, true},
        {"marked and mapped", Inputs(false, 0, "", true, true), 7001, true, ok, false, 80, 1, 9, "R", true, true},
        {"relay unreachable", Inputs(false, 0, "", true, true), 7001, true, noConnect, false, 0, 1, 10, "RD", false,
         false},
        {"relay refuses the handshake", Inputs(false, 0, "", true, true), 7001, true, noSocks, false, 0, 1, 11, "RD",
         false, false},
        {"both paths fail", Inputs(false, 0, "", true, true), 7001, false, noConnect, false, 0, 0, 10, "RD", false,
         false},
        {"relay connect cancelled", Inputs(false, 0, "", true, true), 7001, true, noConnect, true, 0, 0, 9, "R", false,
         false},
        {"relay handshake cancelled", Inputs(false, 0, "", true, true), 7001, true, noSocks, true, 0, 0, 9, "R",
         false, false},
    };
    for (const PolicyRow& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSteps steps;
        steps.directOk = row.directOk;
        steps.relayResult = row.relay;
        steps.cancelled = row.cancelled;
        steps.mapped = row.mapped;
        QVConnState st;
        st.relayPort = 1080;
        // Starts from leftovers that no row expects, tryRelay off and type 12, so a connect that
        // forgot to set them would show up.
        st.tryRelay = false;
        st.type = 12;
        EXPECT_EQ(row.result, QVConnectServer(st, row.in, "10.0.0.5", row.port, true, steps));
        EXPECT_EQ(row.type, st.type);
        EXPECT_EQ(std::string(row.path), steps.path);
        EXPECT_EQ(row.portReport ? 1u : 0u, steps.portReports.size());
        if (row.portReport) {
            // The report carries the port the caller asked for, such as 7000, even though the
            // relay is asked for the mapped 80.
            EXPECT_EQ(row.port, steps.portReports[0]);
        }
        EXPECT_EQ(row.onRelay, st.onRelay);
        EXPECT_TRUE(st.tryRelay) << "every connection may try the relay again";
        EXPECT_EQ("10.0.0.5", st.serverHost);
        EXPECT_EQ(row.port, st.serverPort);
    }
}

TEST(ConnectPolicy, RelayTargetAndQuietDirectAttempt)
{
    FakeSteps steps;
    steps.mapped = 80;
    QVConnState st;
    st.relayPort = 1080;
    ASSERT_EQ(1, QVConnectServer(st, Inputs(false, 1, "10.1.1.1", true, false), "gs.example", 7000, true, steps));
    EXPECT_EQ("10.1.1.1", steps.relayHost);
    EXPECT_EQ(1080u, steps.relayPort);
    EXPECT_EQ(80u, steps.relayTarget) << "the relay is asked for the mapped port";

    FakeSteps plain;
    QVConnState st2;
    ASSERT_EQ(1, QVConnectServer(st2, Inputs(false, 0, "", true, true), "gs.example", 7000, true, plain));
    EXPECT_EQ("10.8.8.8", plain.relayHost) << "the relay of the line that lists the port";
    EXPECT_EQ(7000u, plain.relayTarget);

    // relayResult is left at Ok, so this connect makes both tries, "DR"; the cancel flag must be
    // cleared once over the two.
    FakeSteps quiet;
    quiet.directOk = false;
    QVConnState st3;
    QVConnectServer(st3, Inputs(false, 0, "", true, false), "gs.example", 7000, true, quiet);
    EXPECT_FALSE(quiet.directBoxes) << "the first direct try of an unmarked server shows no boxes";
    EXPECT_EQ(1, quiet.cancelClears);
}

TEST(ConnectPolicy, LogLinesFollowTheRules)
{
    FakeSteps steps;
    steps.relayResult = QVRelayLink::HandshakeFailed;
    QVConnState st;
    st.relayPort = 1080;
    QVConnectServer(st, Inputs(false, 0, "", true, true), "10.0.0.5", 7001, true, steps);
    const std::vector<std::string> expected = {
        "[连接]客户端创建连接，10.0.0.5:7001",
        "[连接]当前没有使用其它代理服务器",
        "[连接]当前没有使用突破防火墙功能",
        "[连接]当前没有手动禁用互联代理功能",
        "[连接]当前游戏配置了支持互联代理",
        "[连接]此游戏服务器连接使用互联代理方式",
        "[连接]准备与互联代理进行连接 10.8.8.8:1080",
        "[连接]互联代理服务器连接成功 10.8.8.8:1080",
        "[连接]Socket5代理协议发送失败切回直连方式 10.0.0.5:7001",
        "[连接]当前使用直连方式连接 GSIP:10.0.0.5:7001",
        "[连接]直连方式连接成功 GSIP:10.0.0.5:7001",
    };
    // The whole list is compared, so an extra, missing or moved line fails the test.
    EXPECT_EQ(expected, steps.log);

    FakeSteps cancel;
    cancel.relayResult = QVRelayLink::ConnectFailed;
    cancel.cancelled = true;
    QVConnState st2;
    st2.relayPort = 1080;
    QVConnectServer(st2, Inputs(false, 0, "", true, true), "10.0.0.5", 7001, true, cancel);
    EXPECT_TRUE(HasLine(cancel.log, "[连接]手动取消了与互联代理服务器连接操作，10.8.8.8:1080"));
    // The word also occurs in the fallback line and in both direct-connect lines above, so one
    // search covers them all.
    EXPECT_FALSE(HasLine(cancel.log, "直连方式")) << "a cancel never starts the direct connect";
}

} // namespace
