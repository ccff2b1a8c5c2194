// The relay policy's socket side against peers on 127.0.0.1 (peers.py): a
// game server, a SOCKS 5 relay, relays that fail, a registration server.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/relay/win32/QVSocket.h"
#include "platform/relay/win32/QVRelayConfig.h"
#include "platform/relay/QVRelayNames.h"
#include "platform/relay/win32/QVServerIps.h"
#include "platform/util/QVStartParams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"

using kel::test::PumpFor;

namespace {

constexpr std::uint32_t kQuery = 0x35150;

// An unset variable gives 0, which SetUp takes as a sign that the peers are not running.
int EnvPort(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : 0;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the CR LF line ends that the log test looks for. A missing file reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The relay's request log, as "user host port" lines.
std::string RelayRequests()
{
    const char* p = std::getenv("KEL_RELAY_LOG");
    if (p == nullptr)
        return std::string();
    return ReadFile(kel::test::HostPathOnWine(p));
}

// The user's cancel, given while a connect waits.
std::uint32_t g_cancel = 0;
// Runs when the thread's WM_TIMER is dispatched, so it fires during a connect only if the connect
// handles messages while it waits.
void CALLBACK CancelLater(HWND, UINT, UINT_PTR, DWORD)
{
    g_cancel = 1;
}

// The policy's socket with the platform's proxy and the port-80 table under
// the test's control (other programs may change the registry meanwhile).
class TestSocket : public CQVSocket {
public:
    // Makes the platform report an enabled proxy on the closed port, so a connect through it
    // fails.
    bool otherProxy = false;
    // Maps a requested port to the one the relay is asked for; a port without an entry gives 0, no
    // mapping.
    std::map<std::uint32_t, int> p80;

protected:
    QVProxySettings ReadProxySettings() override
    {
        // While the policy reaches its own relay the base class must answer; the switch above
        // concerns only the proxy found for ordinary connects.
        if (IsReachingRelay())
            return CQVSocket::ReadProxySettings();
        QVProxySettings s;
        if (otherProxy) {
            s.enabled = true;
            s.server = "127.0.0.1";
            s.port = static_cast<std::uint32_t>(EnvPort("KEL_RELAY_CLOSED_PORT"));
            s.version = 5;
        }
        return s;
    }
    int MappedPort(std::uint32_t port) override
    {
        auto it = p80.find(port);
        return it == p80.end() ? 0 : it->second;
    }
};

class RelaySocketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(1, CQVBaseSocket::SocketInit()); }

    void SetUp() override
    {
        game = static_cast<std::uint32_t>(EnvPort("KEL_RELAY_GAME_PORT"));
        relay = EnvPort("KEL_RELAY_SOCKS_PORT");
        closed = static_cast<std::uint32_t>(EnvPort("KEL_RELAY_CLOSED_PORT"));
        ASSERT_NE(0u, game) << "run through peers.py";
        // The hooks count the boxes and answer OK at once, so no modal box halts the run and tests
        // can check that a try stayed quiet.
        sock.SetMsgBoxHooks([this](const char*, std::uint32_t, int) { ++boxes; return IDOK; },
                            [this](std::uint32_t, std::uint32_t, int) { ++boxes; return IDOK; });
    }
    void TearDown() override { sock.Close(); }

    // LangRsc.ini with the relay on `relayPort` serving the listed ports.
    void Configure(int relayPort, const std::string& servedPorts, const std::string& debug = "log=1\r\n",
                   std::uint32_t p80Mode = 0)
    {
        share.Write("langrsc.ini", "[RezaDediv]\r\nPort=" + std::to_string(relayPort) +
                                       "\r\nWellUser=kelmora\r\nWellPwd=relay\r\n80PortIP=127.0.0.1\r\n"
                                       "1=127.0.0.9;6000\r\n2=127.0.0.1;" + servedPorts + "\r\n");
        // Replaces the file that also holds the marks, so Mark has to come after Configure.
        share.Write("RezaDediv.dat", "[Debug]\r\n" + debug);
        sock.LoadSettings(share.WithSeparator(), p80Mode);
    }
    void Mark(std::uint32_t port)
    {
        QVRelayStore(share.WithSeparator()).SetMarked("127.0.0.1", port, true, true);
    }
    // The frames the game server received on this connection before asking.
    std::string Received()
    {
        // The game server answers with text that names each frame and its body in hex, such as
        // 0x663:581b000000000000 for a report of port 7000.
        auto q = QVMsgFrame::Make(kQuery);
        QVMsgFramePtr reply;
        if (!sock.SendMsg(q.get(), 1, 0, &reply) || !reply)
            return "no answer";
        return std::string(reinterpret_cast<const char*>(reply->Body()), reply->BodyLength());
    }
    std::string Log() const { return ReadFile(share.WithSeparator() + "RezaDediv.log"); }
    bool Echoes()
    {
        std::uint8_t body[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        auto f = QVMsgFrame::Make(0x110, 0, body, sizeof body);
        QVMsgFramePtr reply;
        return sock.SendMsg(f.get(), 1, 0x110, &reply) && reply && reply->BodyLength() == 8 &&
               reply->Body()[7] == 8;
    }

    // Declared before sock and so destroyed after it: the folder with the log and settings
    // outlives the socket that uses them.
    kel::test::ScratchFolder share{"relay"};
    TestSocket sock;
    std::uint32_t game = 0, closed = 0;
    int relay = 0;
    int boxes = 0;
};

TEST_F(RelaySocketTest, UnmarkedServerIsReachedDirectly)
{
    Configure(relay, std::to_string(game));
    // The peers' request log is not reset between tests, so "not asked" is shown by comparing it
    // before and after.
    const std::string before = RelayRequests();
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    EXPECT_EQ(7u, sock.GetConnType());
    EXPECT_FALSE(sock.IsOnRelay());
    EXPECT_EQ(before, RelayRequests()) << "the relay was not asked";
    EXPECT_TRUE(Echoes());
    const std::string log = Log();
    EXPECT_EQ(0u, log.find(std::string(85, '-') + "\r\n")) << "a text file: lines end in CR LF";
    EXPECT_NE(std::string::npos, log.find("[连接]直连方式连接成功 GSIP:127.0.0.1:" + std::to_string(game)));
}

TEST_F(RelaySocketTest, MarkedServerGoesThroughTheRelay)
{
    Configure(relay, std::to_string(game));
    // The mark turns the same setup from a direct connect of type 7 into a relay connect of type
    // 9.
    Mark(game);
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    EXPECT_EQ(9u, sock.GetConnType());
    EXPECT_TRUE(sock.IsOnRelay());
    EXPECT_NE(std::string::npos, RelayRequests().find("kelmora 127.0.0.1 " + std::to_string(game)));
    EXPECT_TRUE(Echoes()) << "frames travel through the relay";
    const std::string got = Received();
    EXPECT_EQ(std::string::npos, got.find("0x663")) << "no port-80 mapping, no port report";
    EXPECT_NE(std::string::npos, Log().find("[连接]互联代理服务器连接成功 127.0.0.1:" + std::to_string(relay)));
    // The mark is stored under scrambled names.
    const std::string dat = ReadFile(share.WithSeparator() + "RezaDediv.dat");
    EXPECT_EQ(std::string::npos, dat.find("127.0.0.1"));
    EXPECT_NE(std::string::npos, dat.find(QVRelayStoredName("127.0.0.1", true) + "=1"));
}

TEST_F(RelaySocketTest, PortEightyModeMapsThePortAndReportsIt)
{
    // The relay lines serve only ports 1 and 6000; in port-80 mode the relay comes from 80PortIP
    // instead, so no line for 7000 is needed.
    Configure(relay, "1", "log=1\r\n", 1);
    // Nothing needs to listen on 7000: the relay is asked for the game's real port, and the server
    // hears of 7000 only through the report frame.
    sock.p80[7000] = static_cast<int>(game);
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", 7000, 1));
    EXPECT_EQ(4u, sock.GetConnType());
    EXPECT_TRUE(sock.IsOnRelay());
    EXPECT_NE(std::string::npos, RelayRequests().find("kelmora 127.0.0.1 " + std::to_string(game)));
    EXPECT_NE(std::string::npos, Received().find("0x663:581b000000000000")) << "7000 reported";
    sock.Close();

    sock.p80[80] = static_cast<int>(game);
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", 80, 1));
    EXPECT_EQ(3u, sock.GetConnType());
    EXPECT_EQ(std::string::npos, Received().find("0x663")) << "port 80 sends no report";
}

TEST_F(RelaySocketTest, FailedDirectConnectRetriesThroughTheRelay)
{
    // The relay line lists the closed port: the direct try fails there, and the policy looks up
    // the relay by the requested port, not the mapped one.
    Configure(relay, std::to_string(closed));
    sock.p80[closed] = static_cast<int>(game);  // only the relay's way leads to the game
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", closed, 1));
    EXPECT_EQ(8u, sock.GetConnType());
    EXPECT_TRUE(sock.IsOnRelay());
    EXPECT_EQ(0, boxes) << "the quiet direct try shows no box";
    // The report body holds the port low byte first, so the expected hex is built the same way;
    // 7000 would give 581b.
    EXPECT_NE(std::string::npos, Received().find("0x663:" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%02x%02x000000000000", closed & 0xFF, (closed >> 8) & 0xFF);
        return std::string(hex);
    }()));
}

TEST_F(RelaySocketTest, FailedRelayFallsBackToDirect)
{
    struct Row {
        int relayPort;
        // Nothing accepts on the closed port, giving type 10; the other relay accepts but fails
        // the handshake, giving type 11.
        std::uint32_t type;
    } rows[] = {{static_cast<int>(closed), 10u}, {EnvPort("KEL_RELAY_BAD_PORT"), 11u}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        Configure(row.relayPort, std::to_string(game));
        Mark(game);
        ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
        EXPECT_EQ(row.type, sock.GetConnType());
        EXPECT_FALSE(sock.IsOnRelay());
        EXPECT_TRUE(Echoes());
        EXPECT_EQ(0, boxes);
        sock.Close();
    }
}

TEST_F(RelaySocketTest, CancelDuringTheRelayHandshakeEndsTheConnect)
{
    // This relay accepts the connection but leaves the SOCKS request unanswered, so only the
    // cancel can end the wait early.
    Configure(EnvPort("KEL_RELAY_MUTE_PORT"), std::to_string(game));
    Mark(game);
    sock.SetCancelFlag(&g_cancel);
    // A timer without a window delivers to this thread's queue; after 300 ms it sets the flag in
    // the middle of the handshake wait.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &CancelLater);
    const DWORD start = GetTickCount();
    EXPECT_EQ(0, sock.ConnectServer("127.0.0.1", game, 1));
    KillTimer(nullptr, timer);
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_FALSE(sock.IsOpen());
    EXPECT_EQ(1u, g_cancel) << "the user's cancel stays";
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("[连接]手动取消了向互联代理服务发送Socket5消息操作"));
    EXPECT_EQ(std::string::npos, log.find("[连接]当前使用直连方式连接")) << "no fallback to direct";
    // g_cancel still reads 1, so the socket lets go of it before TearDown closes.
    sock.SetCancelFlag(nullptr);
}

TEST_F(RelaySocketTest, StalePortOverrideIsDropped)
{
    Configure(relay, "1");
    // The override points at the closed port; were it still applied, the connect to the game port
    // would fail.
    sock.SetPortOverride(static_cast<int>(closed), 0);
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    EXPECT_EQ(6u, sock.GetConnType());
    EXPECT_TRUE(Echoes());
}

TEST_F(RelaySocketTest, OtherProxyAndUserSwitch)
{
    Configure(relay, std::to_string(game), "log=1\r\nEncrypt=0\r\n");
    EXPECT_EQ(1, sock.GetUseZidoDid()) << "missing is on";
    EXPECT_NE(std::string::npos, ReadFile(share.WithSeparator() + "RezaDediv.dat").find("UseZidoDid=1"))
        << "written back in plain names with scrambling off";
    // With the switch off, the relay line for the game port is ignored and the connect goes direct
    // with type 5.
    sock.SetUseZidoDid(0);
    EXPECT_EQ(0, sock.GetUseZidoDid());
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    EXPECT_EQ(5u, sock.GetConnType());
    sock.Close();

    sock.otherProxy = true;  // a proxy that is down: the connect fails, but never through the relay
    const std::string before = RelayRequests();
    EXPECT_EQ(0, sock.ConnectServer("127.0.0.1", game, 0));
    EXPECT_EQ(1u, sock.GetConnType());
    EXPECT_EQ(before, RelayRequests());
}

// The background test: on the relay it measures the direct path through its
// window; the room's slow samples then switch the server to direct, and the
// statistics reach the server.
TEST_F(RelaySocketTest, SpeedTestOnTheRelayChoosesTheFasterDirectPath)
{
    // The debug keys replace the 30 and 300 passed to SetSpeedParams and are not clamped, so the
    // test and the statistics happen within the few seconds of pumping.
    Configure(relay, std::to_string(game), "log=1\r\ngstick=1\r\nsendstat=1\r\n");
    Mark(game);
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    ASSERT_TRUE(sock.IsOnRelay());
    sock.SetSpeedParams(1, 30, 1, 1, 30, 300);
    EXPECT_EQ(1, sock.GetSpeedParams().gsTestTick);
    EXPECT_EQ(1, sock.GetSpeedParams().nSendStat);
    EXPECT_TRUE(sock.IsTestThreadRunning());
    EXPECT_NE(nullptr, FindWindowA(nullptr, "RezaDedivWnd"));
    // The background thread sends its test message to a window of this thread, which is handled
    // only while this thread takes messages; sleeping here would produce no measurement.
    PumpFor(2500);
    EXPECT_NE(std::string::npos, Log().find("[线程]直连GS单次返回值 = "));

    // The first three samples are ignored, so the fourth is the one that compares 9000 with the
    // direct path.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(-1, sock.CheckSwitch(9000));
    EXPECT_EQ(9000, sock.CheckSwitch(9000));
    EXPECT_EQ(2u, sock.GetDecision()) << "direct measured faster";
    EXPECT_FALSE(sock.IsServerMarked("127.0.0.1", game));
    // The earlier call only noted the time for the statistics; over a second later the next call
    // is due with sendstat at 1.
    PumpFor(1100);
    sock.CheckSwitch(9000);
    const std::string got = Received();
    // The body begins with the room average in two bytes, low byte first, hence 2823.
    EXPECT_NE(std::string::npos, got.find("0x1A9:2823")) << got;  // 9000 = 0x2328

    sock.Close();
    EXPECT_FALSE(sock.IsTestThreadRunning());
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "RezaDedivWnd"));
    EXPECT_NE(std::string::npos, Log().find("[线程]后台测速线程退出"));
}

TEST_F(RelaySocketTest, RelayPathTestThroughTheWindow)
{
    Configure(relay, std::to_string(game));
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    ASSERT_FALSE(sock.IsOnRelay());
    const std::string before = RelayRequests();
    // On a direct connection this starts no thread yet; it starts with the first slow sample after
    // the three ignored ones.
    sock.SetSpeedParams(1, 30, 1, 1, 30, 300);
    // The window runs one test of the relay path (direct now: lParam 0).
    HWND wnd = nullptr;
    for (int i = 0; i < 3; ++i)
        sock.CheckSwitch(500);
    sock.CheckSwitch(500);  // slow room: the relay test starts
    ASSERT_TRUE(sock.IsTestThreadRunning());
    wnd = sock.GetTestWindow();
    ASSERT_NE(nullptr, wnd);
    // The window belongs to this thread, so SendMessage runs its procedure directly and returns
    // the measured delay without pumping.
    const LRESULT value = SendMessageA(wnd, WM_USER + 212, 77, 0);
    EXPECT_GE(value, 1);
    EXPECT_LT(value, 9999);
    EXPECT_NE(before, RelayRequests()) << "measured through the relay";
    // The message above also recorded its result as a path sample, so this slow sample can decide
    // and end the test.
    EXPECT_EQ(500, sock.CheckSwitch(500));
    EXPECT_EQ(1u, sock.GetDecision()) << "the relay answers faster than a room average of 500";
    EXPECT_TRUE(sock.IsServerMarked("127.0.0.1", game));
    EXPECT_FALSE(sock.GetTryRelay());
    EXPECT_FALSE(sock.IsTestThreadRunning());
}

// The table server of the client's tests, reached through the relay: the
// login runs over the policy's connect.
TEST_F(RelaySocketTest, LoginToTheTableServerThroughTheRelay)
{
    const int table = EnvPort("KEL_RELAY_TABLE_PORT");
    ASSERT_NE(0, table) << "the table server did not start";
    Configure(relay, std::to_string(table));
    Mark(static_cast<std::uint32_t>(table));
    QVStartParams p{};
    p.m_nSeat = 0;
    std::strcpy(p.m_szUserName, "relayuser");
    std::strcpy(p.m_szServerAddr, "127.0.0.1");
    p.m_wServerPort = static_cast<std::uint16_t>(table);
    ASSERT_EQ(1, sock.ConnectWithParams(p));
    EXPECT_EQ(9u, sock.GetConnType());
    EXPECT_TRUE(sock.IsOnRelay());
    EXPECT_EQ(1, sock.GetLoginResults().result);
    EXPECT_EQ(4, sock.GetLoginResults().recordCount);
    EXPECT_NE(std::string::npos, RelayRequests().find("kelmora 127.0.0.1 " + std::to_string(table)));
}

// Stopping the test thread while it waits in SendMessage for this thread:
// the pending test is answered at once, so the thread ends in time instead
// of being terminated.
TEST_F(RelaySocketTest, StoppingAnswersAPendingTest)
{
    // With a tick of 1 the thread's first test message is already waiting when the sleep of 1500
    // ms ends.
    Configure(relay, std::to_string(game), "log=1\r\ngstick=1\r\n");
    Mark(game);
    ASSERT_EQ(1, sock.ConnectServer("127.0.0.1", game, 1));
    sock.SetSpeedParams(1, 30, 1, 1, 30, 300);
    ASSERT_TRUE(sock.IsTestThreadRunning());
    Sleep(1500);  // not pumping: the thread's test message waits for us
    const DWORD start = GetTickCount();
    sock.Close();
    // A short close shows that the thread was released and did not run into a wait limit; the log
    // checks below tell a proper end from a forced one.
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_FALSE(sock.IsTestThreadRunning());
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("[线程]后台测速线程退出"));
    EXPECT_EQ(std::string::npos, log.find("[线程]强行终止测速线程"));
    EXPECT_EQ(std::string::npos, log.find("GS单次返回值")) << "no test ran while stopping";
}

TEST(RelaySettings, LanguageFileValuesAndBounds)
{
    kel::test::ScratchFolder share{"relay"};
    // An empty folder name yields the default port 80 and no relay lines.
    const QVRelayLangFile none(QVRelayShareFolder(""));
    EXPECT_EQ(80u, none.ReadSettings().port);
    EXPECT_TRUE(none.ReadRelayLines().empty());

    // Zero, negative, text and too large ports such as 70000 fall back to 80, and the user name is
    // cut to 63 characters.
    struct Row {
        const char* port;
        std::uint32_t expected;
    } rows[] = {{"1080", 1080}, {"70000", 80}, {"-1", 80}, {"0", 80}, {"x", 80}};
    for (const Row& row : rows) {
        share.Write("langrsc.ini", std::string("[RezaDediv]\r\nPort=") + row.port + "\r\nWellUser=" +
                                       std::string(100, 'u') + "\r\n1=a;1\r\n2=b;2;3\r\n3=\r\n4=d;4\r\n");
        const QVRelayLangFile lang(share.WithSeparator());
        EXPECT_EQ(row.expected, lang.ReadSettings().port) << row.port;
        EXPECT_EQ(std::string(63, 'u'), lang.ReadSettings().user);
        EXPECT_EQ((std::vector<std::string>{"a;1", "b;2;3"}), lang.ReadRelayLines()) << "up to the first empty key";
    }
    // One reading answers every key, quoted values as the profile functions
    // give them; a reader made later sees the file as it is then.
    share.Write("langrsc.ini", "[RezaDediv]\r\n80portip=\"10.0.0.8\"\r\n1=a;1\r\n");
    const QVRelayLangFile lang(share.WithSeparator());
    // The key is found although the file spells it in small letters, and its quotes are removed.
    EXPECT_EQ("10.0.0.8", lang.ReadP80RelayIp());
    share.Write("langrsc.ini", "[RezaDediv]\r\n80PortIP=10.0.0.9\r\n1=z;9\r\n");
    EXPECT_EQ(std::vector<std::string>{"a;1"}, lang.ReadRelayLines());
    EXPECT_EQ("10.0.0.9", QVRelayLangFile(share.WithSeparator()).ReadP80RelayIp());
    EXPECT_EQ("C:\\x\\", QVRelayShareFolder("C:\\x"));
    EXPECT_EQ("C:\\x\\", QVRelayShareFolder("C:\\x\\"));
}

// ------------------------------------------------------- server ordering

class RegisterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(1, CQVBaseSocket::SocketInit()); }
    void SetUp() override
    {
        port = static_cast<std::uint32_t>(EnvPort("KEL_RELAY_REG_PORT"));
        ASSERT_NE(0u, port);
    }
    kel::test::ScratchFolder share{"relay"};
    std::uint32_t port = 0;
};

TEST_F(RegisterTest, AddressesInMeasuredOrder)
{
    // The empty entry and the one without a dot are dropped, which leaves three addresses to
    // order.
    share.Write("LangRsc.ini", "[RegisterIP]\r\nreg.test=127.0.3.9,127.0.0.1,,127.0.2.9,nodot\r\n");
    share.Write("netspeed1.dat", "[NetSpeed]\r\n127.0.0=20\r\n127.0.3=80\r\n");
    std::vector<std::string> ordered;
    SortIpsByNetSpeed(ordered, "reg.test(main)", share.WithSeparator().c_str());
    EXPECT_EQ((std::vector<std::string>{"127.0.0.1", "127.0.3.9", "127.0.2.9"}), ordered);

    QVRegisterResult result;
    // The fastest address is also the one where the registration server listens; the fifth
    // argument comes back in the text.
    ASSERT_EQ(1, BuildServerIpList(&result, "reg.test", port, "kel", "room-7", share.WithSeparator().c_str()));
    EXPECT_EQ("ticket:room-7", result.text);
    EXPECT_GE(result.number, 1u);

    std::vector<std::string> own;
    QVGetRegisterIps(own, "127.0.0.1;x", share.WithSeparator().c_str());
    EXPECT_EQ(std::vector<std::string>{"127.0.0.1"}, own) << "a host without an entry stands for itself";
    ASSERT_EQ(1, BuildServerIpList(&result, "127.0.0.1", port, "kel", "own", share.WithSeparator().c_str()));
    EXPECT_EQ("ticket:own", result.text);
}

TEST_F(RegisterTest, OnlyThreeAddressesAreTried)
{
    share.Write("LangRsc.ini", "[RegisterIP]\r\nreg.test=127.0.0.1,127.0.1.9,127.0.2.9,127.0.3.9\r\n");
    // 127.0.0 has no speed, so the only address that answers is sorted behind even 4000000000 and
    // becomes the fourth.
    share.Write("netspeed1.dat", "[NetSpeed]\r\n127.0.1=1\r\n127.0.2=2\r\n127.0.3=4000000000\r\n");
    QVRegisterResult probe;
    // The server numbers its requests, so a probe before and one after show whether any reached it
    // in between.
    ASSERT_EQ(kQVRegisterOk, QVTryRegisterServer("127.0.0.1", port, "kel", "", &probe));
    QVRegisterResult result;
    EXPECT_EQ(0, BuildServerIpList(&result, "reg.test", port, "kel", "x", share.WithSeparator().c_str()))
        << "the three measured addresses refuse; the unmeasured one comes fourth";
    QVRegisterResult after;
    ASSERT_EQ(kQVRegisterOk, QVTryRegisterServer("127.0.0.1", port, "kel", "", &after));
    EXPECT_EQ(probe.number + 1, after.number) << "the server saw no request in between";
}

TEST_F(RegisterTest, AttemptResults)
{
    QVRegisterResult r;
    EXPECT_EQ(kQVRegisterNoConnect,
              QVTryRegisterServer("127.0.0.1", static_cast<std::uint32_t>(EnvPort("KEL_RELAY_CLOSED_PORT")), "kel",
                                  "", &r));
    // The peer server acts on the account name: "refuse" draws a refusal and "close" ends the
    // connection without a reply.
    EXPECT_EQ(kQVRegisterRefused, QVTryRegisterServer("127.0.0.1", port, "refuse", "", &r));
    EXPECT_EQ(kQVRegisterNoReply, QVTryRegisterServer("127.0.0.1", port, "close", "", &r));

    share.Write("LangRsc.ini", "[RegisterIP]\r\nreg.test=127.0.0.1,127.0.0.2\r\n");
    EXPECT_EQ(0, BuildServerIpList(&r, "reg.test", port, "refuse", "", share.WithSeparator().c_str()))
        << "a refusal ends the search";
}

} // namespace
