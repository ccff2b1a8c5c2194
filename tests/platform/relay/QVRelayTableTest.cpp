// The portable rules of the relay policy and of the server ordering.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVConnectPolicy.h"
#include "platform/relay/QVRelayNames.h"
#include "platform/relay/QVRelayTable.h"
#include "platform/relay/QVRelayWire.h"
#include "platform/relay/QVServerOrder.h"
#include "platform/relay/QVSpeedEngine.h"
#include "platform/relay/QVSpeedParams.h"
#include "platform/relay/QVSpeedSamples.h"

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& l : lines) {
        if (l.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// ------------------------------------------------------------ connect policy

// Records the steps the policy takes; each attempt's outcome is scripted.
class FakeSteps : public QVConnectSteps {
public:
    bool directOk = true;
    QVRelayLink relayResult = QVRelayLink::Ok;
    bool cancelled = false;
    int mapped = 0;
    std::string path;  // "D" per direct attempt, "R" per relay attempt
    std::vector<std::uint32_t> portReports;
    std::vector<std::string> log;
    std::string relayHost;
    std::uint32_t relayPort = 0, relayTarget = 0;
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
        if (relayResult != QVRelayLink::ConnectFailed)
            connected();
        return relayResult;
    }
    bool LastCloseCancelled() override { return cancelled; }
    void ClearCancelFlag() override { ++cancelClears; }
    void SendRelayPort(std::uint32_t port) override { portReports.push_back(port); }
    int MappedPort(std::uint32_t) override { return mapped; }
    void WriteLog(const std::string& line) override { log.push_back(line); }
};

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

TEST(ConnectPolicy, DecisionTable)
{
    const auto ok = QVRelayLink::Ok;
    const auto noConnect = QVRelayLink::ConnectFailed;
    const auto noSocks = QVRelayLink::HandshakeFailed;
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
        st.tryRelay = false;
        st.type = 12;
        EXPECT_EQ(row.result, QVConnectServer(st, row.in, "10.0.0.5", row.port, true, steps));
        EXPECT_EQ(row.type, st.type);
        EXPECT_EQ(std::string(row.path), steps.path);
        EXPECT_EQ(row.portReport ? 1u : 0u, steps.portReports.size());
        if (row.portReport) {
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
    EXPECT_EQ(expected, steps.log);

    FakeSteps cancel;
    cancel.relayResult = QVRelayLink::ConnectFailed;
    cancel.cancelled = true;
    QVConnState st2;
    st2.relayPort = 1080;
    QVConnectServer(st2, Inputs(false, 0, "", true, true), "10.0.0.5", 7001, true, cancel);
    EXPECT_TRUE(HasLine(cancel.log, "[连接]手动取消了与互联代理服务器连接操作，10.8.8.8:1080"));
    EXPECT_FALSE(HasLine(cancel.log, "直连方式")) << "a cancel never starts the direct connect";
}

// -------------------------------------------------------------- relay table

TEST(RelayTable, LinesServeTheirListedPortsOnly)
{
    EXPECT_TRUE(QVRelayLineServes("a;7000;7001", 7000));
    EXPECT_TRUE(QVRelayLineServes("a;7000;7001", 7001));
    EXPECT_FALSE(QVRelayLineServes("a;7000;7001", 700));
    EXPECT_FALSE(QVRelayLineServes("a;7000;7001", 70001));
    EXPECT_FALSE(QVRelayLineServes("7000", 7000)) << "the address field is no port";
    EXPECT_FALSE(QVRelayLineServes("a;;x;", 0)) << "empty and text fields hold no value";
    EXPECT_TRUE(QVRelayLineServes("a; 7000", 7000));
    EXPECT_FALSE(QVRelayLineServes("a;99999999999", 0xFFFFFFFFu));

    const std::vector<std::string> lines = {"r1;6000", "r2;7000;7001", "r3;7001"};
    EXPECT_EQ("r2", QVFindRelayAddress(lines, 7001)) << "the first matching line wins";
    EXPECT_EQ("r1", QVFindRelayAddress(lines, 6000));
    EXPECT_EQ("", QVFindRelayAddress(lines, 8000));
    EXPECT_EQ("", QVFindRelayAddress({}, 7000));
}

// ------------------------------------------------------- samples and params

TEST(SpeedSamples, AveragesAndReplacement)
{
    QVSpeedSamples s;
    s.Add(10, 3);
    EXPECT_EQ(-1, s.Average(3)) << "fewer than N samples";
    s.Add(20, 3);
    EXPECT_EQ(15, s.Average(2));
    s.Add(90, 3);
    EXPECT_EQ(20, s.Average(3)) << "highest and lowest left out";
    s.Add(-5, 3);
    s.Add(7, 0);
    EXPECT_EQ(3u, s.Count()) << "negative values and capacities below 1 are ignored";
    s.Add(30, 3);  // replaces 10, the oldest
    EXPECT_EQ(3u, s.Count());
    EXPECT_EQ(30, s.Average(3));  // {30, 20, 90}
    s.Add(40, 3);  // replaces 20
    s.Add(50, 3);  // replaces 90
    EXPECT_EQ(40, s.Average(3));  // {30, 40, 50}
    s.Clear();
    EXPECT_EQ(-1, s.Average(0));

    QVSpeedSamples four;
    for (int v : {1, 2, 4, 100})
        four.Add(v, 4);
    EXPECT_EQ(3, four.Average(4)) << "(2 + 4) / 2";
}

TEST(SpeedParams, LowerBounds)
{
    const QVSpeedParams p = QVClampSpeedParams(10, 0, 0, 5, 60);
    EXPECT_EQ(30, p.valve);
    EXPECT_EQ(1, p.roomAvgCnt);
    EXPECT_EQ(1, p.gsAvgCnt);
    EXPECT_EQ(30, p.gsTestTick);
    EXPECT_EQ(300, p.nSendStat);
    const QVSpeedParams q = QVClampSpeedParams(100, 5, 6, 60, 900);
    EXPECT_EQ(100, q.valve);
    EXPECT_EQ(5, q.roomAvgCnt);
    EXPECT_EQ(6, q.gsAvgCnt);
    EXPECT_EQ(60, q.gsTestTick);
    EXPECT_EQ(900, q.nSendStat);
}

// ------------------------------------------------------------- speed engine

class FakeSpeedHost : public QVSpeedHost {
public:
    std::vector<std::string> log;
    std::vector<bool> marks;
    int starts = 0, stops = 0;
    std::vector<QVBody8> stats;
    std::uint32_t now = 1000;

    void WriteLog(const std::string& line) override { log.push_back(line); }
    void SetServerMark(bool marked) override { marks.push_back(marked); }
    void StartTestThread() override { ++starts; }
    void StopTestThread() override { ++stops; }
    void SendSpeedStat(const QVBody8& body) override { stats.push_back(body); }
    std::uint32_t NowSeconds() override { return now; }
};

class SpeedEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.type = kQVConnUnmarked;
        st.serverHost = "10.0.0.5";
        st.serverPort = 7000;
    }
    // Valve 30, averages over one sample, statistics every 300 s.
    void Start(bool enable = true) { engine.SetSpeedParams(st, host, enable, 30, 1, 1, 30, 300, {}); }
    void Warm()
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(-1, engine.CheckSwitch(st, host, 500));
    }

    QVConnState st;
    FakeSpeedHost host;
    QVSpeedEngine engine;
};

TEST_F(SpeedEngineTest, FirstThreeSamplesChangeNothing)
{
    Start();
    host.marks.clear();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(-1, engine.CheckSwitch(st, host, 500));
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(0, host.starts);
    EXPECT_EQ("[切换]第[3]个Room单次测速传入值 = 500，忽略", host.log.back());
    EXPECT_EQ(500, engine.CheckSwitch(st, host, 500));
}

TEST_F(SpeedEngineTest, NothingWithoutParamsServerOrForTypesOneAndFive)
{
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, 50)) << "no parameters yet";
    st.type = kQVConnUserOff;
    Start();
    EXPECT_TRUE(host.log.empty()) << "type 5 takes no parameters";
    st.type = kQVConnUnmarked;
    st.serverHost.clear();
    Start();
    EXPECT_TRUE(host.log.empty()) << "no server stored";
    st.serverHost = "10.0.0.5";
    Start();
    Warm();
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, -3));
    st.type = kQVConnOtherProxy;
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, 50));
}

TEST_F(SpeedEngineTest, DisabledClearsTheMark)
{
    Start(false);
    ASSERT_EQ(std::vector<bool>{false}, host.marks);
    EXPECT_EQ(-1, engine.Params().valve);
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, 50));
}

TEST_F(SpeedEngineTest, DebugOverridesWin)
{
    QVSpeedOverrides o;
    o.valve = 5;
    o.gsTick = 2;
    engine.SetSpeedParams(st, host, true, 100, 3, 3, 60, 600, o);
    EXPECT_EQ(5, engine.Params().valve) << "an override is not clamped";
    EXPECT_EQ(2, engine.Params().gsTestTick);
    EXPECT_EQ(3, engine.Params().roomAvgCnt);
    EXPECT_TRUE(HasLine(host.log, "[调试]重新设置阀值"));
    EXPECT_EQ("[设置]测速参数：Valve=5, RoomAvgCnt=3, GSAvgCnt=3, GSTestTick=2, nSendStat=600", host.log.back());
    EXPECT_EQ(0, host.starts) << "direct: the test starts only when the room is slow";
    st.onRelay = true;
    engine.SetSpeedParams(st, host, true, 100, 3, 3, 60, 600, o);
    EXPECT_EQ(1, host.starts);
}

TEST_F(SpeedEngineTest, DirectBelowValveChoosesDirect)
{
    Start();
    Warm();
    host.marks.clear();
    EXPECT_EQ(20, engine.CheckSwitch(st, host, 20));
    EXPECT_EQ(std::vector<bool>{false}, host.marks);
    EXPECT_EQ(kQVDecideDirect, engine.Decision());
    engine.CheckSwitch(st, host, 25);
    EXPECT_EQ(1u, host.marks.size()) << "a decision is written once";
}

TEST_F(SpeedEngineTest, DirectSlowAndRelayFasterMarksRelay)
{
    Start();
    Warm();
    host.marks.clear();
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_EQ(1, host.starts) << "slow room: the relay test starts";
    EXPECT_TRUE(host.marks.empty()) << "no relay result yet";
    engine.AddPathSample(40);
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_EQ(std::vector<bool>{true}, host.marks);
    EXPECT_EQ(kQVDecideRelay, engine.Decision());
    EXPECT_FALSE(st.tryRelay);
    EXPECT_EQ(kQVConnUnmarked, st.type);
    EXPECT_TRUE(HasLine(host.log, "[切换]直连方式 - 将10.0.0.5:7000切换为使用互联代理"));
}

TEST_F(SpeedEngineTest, DirectSlowAndRelaySlowerStaysDirect)
{
    Start();
    Warm();
    host.marks.clear();
    engine.AddPathSample(150);
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(kQVConnRelaySlower, st.type);
    EXPECT_FALSE(st.tryRelay);
    EXPECT_GE(host.stops, 1);
}

// Once the relay test has ended, a later slow room sample compares with the
// relay's measured average instead of a forced -1, so a relay that measured
// slower than the room is never chosen.
TEST_F(SpeedEngineTest, EndedRelayTestNeverChoosesASlowerRelay)
{
    Start();
    Warm();
    engine.AddPathSample(40);
    engine.CheckSwitch(st, host, 100);  // relay faster: marked
    ASSERT_EQ(kQVDecideRelay, engine.Decision());
    engine.CheckSwitch(st, host, 20);   // fast room: direct
    ASSERT_EQ(kQVDecideDirect, engine.Decision());
    host.marks.clear();
    EXPECT_EQ(35, engine.CheckSwitch(st, host, 35));  // slow again, but faster than the relay's 40
    EXPECT_TRUE(host.marks.empty()) << "the slower relay must not be marked";
    EXPECT_EQ(kQVDecideDirect, engine.Decision());
    EXPECT_EQ(kQVConnRelaySlower, st.type);
    EXPECT_EQ(1, host.starts) << "the relay is not tried again";
}

TEST_F(SpeedEngineTest, OnRelayComparesWithTheDirectTestAndReportsStatistics)
{
    st.type = kQVConnMarked;
    st.onRelay = true;
    Start();
    Warm();
    host.marks.clear();
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_TRUE(host.marks.empty()) << "no direct result yet";
    EXPECT_TRUE(host.stats.empty()) << "the first statistics call only notes the time";
    engine.AddPathSample(60);
    host.now += 299;
    engine.CheckSwitch(st, host, 100);
    EXPECT_EQ(std::vector<bool>{false}, host.marks) << "direct is faster: the mark goes";
    EXPECT_TRUE(host.stats.empty());
    host.now += 1;
    engine.CheckSwitch(st, host, 40);
    EXPECT_EQ((std::vector<bool>{false, true}), host.marks);
    ASSERT_EQ(1u, host.stats.size());
    const QVBody8 expected = {40, 0, 60, 0, 9, 0, 0, 0};
    EXPECT_EQ(expected, host.stats[0]);

    st.type = kQVConnDirectFailed;
    host.marks.clear();
    engine.CheckSwitch(st, host, 200);
    EXPECT_TRUE(host.marks.empty()) << "type 8 keeps the mark as it is";
}

// ------------------------------------------------------ names, bodies, log

TEST(RelayNames, ScrambledNamesReadBack)
{
    const std::string stored = QVRelayStoredName("10.0.0.5", true);
    EXPECT_EQ(16u, stored.size());
    EXPECT_EQ(std::string::npos, stored.find_first_not_of("0123456789ABCDEF"));
    EXPECT_EQ("6A", QVRelayStoredName("1", true));  // '1' ^ 0x5B
    std::string back;
    ASSERT_TRUE(QVRelayPlainName(stored, back));
    EXPECT_EQ("10.0.0.5", back);
    EXPECT_EQ("Setting", QVRelayStoredName("Setting", false));
    EXPECT_FALSE(QVRelayPlainName("6", back));
    EXPECT_FALSE(QVRelayPlainName("ZZ", back));
    const std::string gbk = "中";
    ASSERT_TRUE(QVRelayPlainName(QVRelayStoredName(gbk, true), back));
    EXPECT_EQ(gbk, back);
}

TEST(RelayWire, BodiesAndEchoDelay)
{
    EXPECT_EQ((QVBody8{0, 0, 0x34, 0x12, 12, 0, 0, 0}), QVStatBody(-1, 0x1234, 12));
    EXPECT_EQ((QVBody8{7, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}), QVEchoBody(7, 0x12345678));
    EXPECT_EQ((QVBody8{0x58, 0x1B, 0, 0, 0, 0, 0, 0}), QVRelayPortBody(7000));

    std::uint32_t tick = 0;
    const QVBody8 echo = QVEchoBody(1, 0xABCDEF01);
    ASSERT_TRUE(QVEchoedTick(echo.data(), echo.size(), tick));
    EXPECT_EQ(0xABCDEF01u, tick);
    EXPECT_FALSE(QVEchoedTick(echo.data(), 7, tick));

    struct { std::uint32_t now, echoed; std::int32_t delay; } rows[] = {
        {5000, 5000, 1}, {5005, 5000, 1}, {5250, 5000, 25}, {5000, 5250, 25},
        {120000, 0, 9999}, {100000, 0, 9999}, {99999, 0, 9999}, {99990, 1, 9998},
        {20, 0xFFFFFFF6u, 3},  // across the counter's wrap
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.delay, QVEchoDelay(r.now, r.echoed)) << r.now << " " << r.echoed;
}

TEST(RelayWire, LogLine)
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 6;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ("26/12/12 06:05:09    42 [连接]x\n", QVRelayLogLine(t, 42, "[连接]x"));
    EXPECT_EQ(1024u + 25u, QVRelayLogLine(t, 42, std::string(3000, 'a')).size());
    EXPECT_EQ(1024u, QVRelayFormat("%s", std::string(2000, 'b').c_str()).size());
}

// ----------------------------------------------------------- server order

TEST(ServerOrder, AddressLists)
{
    EXPECT_EQ("reg.example", QVRegisterHostKey("reg.example;8000"));
    EXPECT_EQ("reg.example", QVRegisterHostKey("reg.example(main)"));
    EXPECT_EQ((std::vector<std::string>{"10.0.0.5", "10.0.1.7", "10.0.2.9"}),
              QVRegisterIpsFromValue(",10.0.0.5,,10.0.1.7,10.0.2.9,", "x"));
    EXPECT_EQ(std::vector<std::string>{"reg.example"}, QVRegisterIpsFromValue("", "reg.example(main)"));
    EXPECT_EQ(std::vector<std::string>{"reg.example"}, QVRegisterIpsFromValue("1", "reg.example"));
    EXPECT_EQ("10.0.1", QVNetSpeedKey("10.0.1.7"));
    EXPECT_EQ("", QVNetSpeedKey("localhost"));

    EXPECT_EQ(80u, QVParseNetSpeed("80"));
    EXPECT_EQ(4000000000u, QVParseNetSpeed("4000000000"));
    EXPECT_EQ(kQVUnmeasured, QVParseNetSpeed(""));
    EXPECT_EQ(kQVUnmeasured, QVParseNetSpeed("-1"));
    EXPECT_EQ(kQVUnmeasured, QVParseNetSpeed("fast"));
    EXPECT_EQ(0xFFFFFFFFu, QVParseNetSpeed("99999999999"));
}

TEST(ServerOrder, FastestFirstAndUnmeasuredLast)
{
    std::vector<QVMeasuredAddress> list = {
        {"10.0.0.5", 80}, {"10.0.9.1", kQVUnmeasured}, {"10.0.1.7", 20}, {"10.0.3.3", 4000000000u}};
    QVSortBySpeed(list);
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ("10.0.1.7", list[0].address);
    EXPECT_EQ("10.0.0.5", list[1].address);
    EXPECT_EQ("10.0.3.3", list[2].address);
    EXPECT_EQ("10.0.9.1", list[3].address);
}

TEST(ServerOrder, RetryPolicy)
{
    const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
    struct Row {
        std::vector<int> results;
        int outcome;
        std::string tried;
    } rows[] = {
        {{1, 1, 1, 0, 0}, 0, "abc"},
        {{1, 0}, 1, "ab"},
        {{3}, 0, "a"},
        {{1, 2}, 0, "ab"},
        {{0}, 1, "a"},
    };
    for (const Row& row : rows) {
        std::string tried;
        const int outcome = QVTryAddresses(five, [&](const std::string& a) {
            const int r = row.results[tried.size()];
            tried += a;
            return r;
        });
        EXPECT_EQ(row.outcome, outcome) << row.tried;
        EXPECT_EQ(row.tried, tried);
    }
    EXPECT_EQ(0, QVTryAddresses({}, [](const std::string&) { return 0; }));
}

TEST(ServerOrder, RequestAndReply)
{
    const auto body = QVRegisterRequestBody(std::string(30, 'u'), std::string(200, 't'));
    EXPECT_EQ(148u, body.size());
    EXPECT_EQ(std::string(19, 'u'), std::string(reinterpret_cast<const char*>(body.data())));
    EXPECT_EQ(0, body[19]);
    EXPECT_EQ(std::string(127, 't'), std::string(reinterpret_cast<const char*>(body.data() + 20)));
    EXPECT_EQ(0, body[147]);

    const std::uint8_t reply[] = {0x39, 0x30, 0, 0, 'T', 'K', '1', 0, 'x'};
    QVRegisterResult r;
    ASSERT_TRUE(QVParseRegisterReply(reply, sizeof reply, r));
    EXPECT_EQ(12345u, r.number);
    EXPECT_EQ("TK1", r.text);
    ASSERT_TRUE(QVParseRegisterReply(reply, 6, r));
    EXPECT_EQ("TK", r.text) << "a text without its terminator ends with the body";
    EXPECT_FALSE(QVParseRegisterReply(reply, 3, r));
}

} // namespace
