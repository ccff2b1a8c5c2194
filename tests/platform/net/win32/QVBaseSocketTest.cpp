// The socket classes against real peers on 127.0.0.1 (tests/net/peers.py):
// a scripted game server and SOCKS 4/4a/5 proxies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/win32/QVBaseSocket.h"
#include "platform/net/QVFrameZip.h"
#include "platform/net/win32/QVZipDll.h"
#include "platform/net/win32/QVMsgBox.h"
#include "platform/net/win32/QVNetHost.h"
#include "platform/net/QVNetLog.h"
#include "platform/util/QVStartParams.h"
#include "base/LittleEndian.h"
#include "tests/support/win32/FakeArguments.h"
#include "tests/support/win32/MessagePump.h"

using kel::test::PumpFor;

namespace {
// Runs the socket class against scripted peers: a test logs in, sends a text command in a kCommand
// frame, and the peer answers with frames, a close or malformed bytes. TestSocket records what
// reaches the game and replaces the registry, the browser and the input box, while the hooks of
// SocketTest record boxes, notices and log lines. Frames are handled while messages are pumped, so
// the tests wait in WaitFrame, WaitClosed or a send that waits for its reply. The recordings pile
// up, and tests that repeat a step clear them first. The last tests, for the plain boxes and the
// zip library, need no peer.
constexpr std::uint32_t kCommand = 0x35150;
constexpr std::uint32_t kResult = 0x35160;
// In this frame the peer returns what it received: the id in the first word and the body from byte
// 8. The handler in TestSocket is slow for this id, so each echo takes at least 300 ms.
constexpr std::uint32_t kEcho = kResult + 11;

// A variable that is not set, or holds no number, gives 0, which the tests take as no such port.
int EnvPort(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : 0;
}

struct GameFrame {
    std::uint32_t id;
    std::uint32_t code;
    std::string body;
};

// Everything not replaced here is the real socket code; the overrides call the base class wherever
// its behaviour is under test.
class TestSocket : public CQVBaseSocket {
public:
    // Only frames that the base class did not consume. An empty list therefore proves that the
    // platform code kept them all.
    std::vector<GameFrame> game;
    std::vector<std::string> opened;
    // Counts only the canned answers; requests passed on to the host's box are not in it.
    int boxRequests = 0;
    // The socket's own box for 0x230 (the host's), in place of the canned one.
    bool hostBox = false;
    // Set when a close is really handled, not when it is put off for unread data. Tests that close
    // more than once reset it by hand.
    bool closedSeen = false;
    // "frame" when the trustee notice reached the frame, "box" for each box,
    // each with whether reading was on at the time.
    std::vector<std::pair<std::string, bool>> events;

    int OnMessage(QVMsgFrame* pFrame) override
    {
        // The exception leaves the handler on purpose: the socket has to catch it, log its text
        // and close the connection.
        if (pFrame->Id() == kResult + 8)
            throw std::runtime_error("handler failed");
        if (pFrame->Id() == kResult + 11) {
            // A slow handler that holds reading, as the game's do: the
            // peer's close arrives meanwhile.
            DisableNotify();
            // Sleeps without pumping messages, so what the peer does meanwhile is still waiting
            // when reading is switched on again.
            Sleep(300);
            EnableNotify();
        }
        // The base class goes first, and a nonzero result means that it consumed the frame.
        if (CQVBaseSocket::OnMessage(pFrame))
            return 1;
        // Copies the body by its length, because it may hold zeros and need not end with one.
        game.push_back({pFrame->Id(), pFrame->Code(),
                        std::string(reinterpret_cast<const char*>(pFrame->Body()), pFrame->BodyLength())});
        return 0;
    }
    void OnTrusteeNotice(QVMsgFrame*) override { events.emplace_back("frame", IsNotifyEnabled()); }
    void OnClose(int nErrorCode) override
    {
        // True means the close must not be handled yet because data is still to be read. Going on
        // would end the connection before the last frames are dispatched.
        if (ReadPendingBeforeClose(nErrorCode))
            return;
        closedSeen = true;
        CQVBaseSocket::OnClose(nErrorCode);
    }
    // Proxy settings as the registry would give them; kept in the test so
    // that concurrent runs sharing one registry do not meet.
    QVProxySettings proxy;
    // Names the base class, because a plain call would reach the override below and return the
    // test's own settings.
    QVProxySettings RegistryProxy() { return CQVBaseSocket::ReadProxySettings(); }

    // Gives the first match. The pointer goes into the vector, so it is good only until the next
    // frame is recorded or the list is cleared.
    const GameFrame* Find(std::uint32_t id) const
    {
        for (const GameFrame& f : game) {
            if (f.id == id)
                return &f;
        }
        return nullptr;
    }

protected:
    QVProxySettings ReadProxySettings() override { return proxy; }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    int AskBoxRequest(const char* text, std::uint32_t style, int countdown, bool wantsInput,
                      std::string* input) override
    {
        if (hostBox)
            return CQVBaseSocket::AskBoxRequest(text, style, countdown, wantsInput, input);
        ++boxRequests;
        // The text is written only for a request that asks for input.
        if (wantsInput)
            *input = "typed";
        return IDOK;
    }
};

// One box as it was asked for. The type holds the MB_ style bits; the countdown is in seconds,
// with -1 or 0 where none runs.
struct Box {
    std::uint32_t id;  // 0 for a box by text
    std::string text;
    std::uint32_t type;
    int countdown;
};

// Each test gets a new socket and empty recordings, but the log observer and the network host are
// global and have to be put back.
class SocketTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so sockets are ready before a fixture opens
    // one.
    static void SetUpTestSuite() { ASSERT_EQ(1, CQVBaseSocket::SocketInit()); }

    void SetUp() override
    {
        gamePort = EnvPort("KEL_NET_GAME_PORT");
        // A fatal failure here makes gtest skip the test body, so without the peers nothing tries
        // to connect to port 0.
        ASSERT_NE(0, gamePort) << "run through peers.py";
        QVNetSetLogObserver([this](const std::string& line) { logLines.push_back(line); });
        // The first hook gets boxes given by text, the second those given by string id. Both note
        // whether reading was on at that moment.
        sock.SetMsgBoxHooks(
            [this](const char* text, std::uint32_t type, int countdown) {
                boxes.push_back({0, text, type, countdown});
                sock.events.emplace_back("box", sock.IsNotifyEnabled());
                return IDOK;
            },
            [this](std::uint32_t id, std::uint32_t type, int countdown) {
                boxes.push_back({id, {}, type, countdown});
                sock.events.emplace_back("box", sock.IsNotifyEnabled());
                // Runs before the answer is taken, while the socket is still inside its box call,
                // so a test can act in the middle of a wait.
                if (onIdBox)
                    onIdBox(id);
                // Only boxes by id use up the queued answers, in order; once the queue is empty
                // the answer is OK.
                if (!answers.empty()) {
                    const int a = answers.front();
                    answers.pop_front();
                    return a;
                }
                return IDOK;
            });
        sock.SetNoticeSink([this](const char* text) { notices.push_back(text); });
    }
    void TearDown() override
    {
        // The close comes first so that its log lines still reach the recording. The observer
        // points to this object and must not outlive it.
        sock.Close();
        QVNetSetLogObserver(nullptr);
    }

    void SetProxy(const char* server, int port, int version, const char* user = "", const char* pw = "")
    {
        QVProxySettings& p = sock.proxy;
        p.server = server;
        p.port = static_cast<std::uint32_t>(port);
        p.version = static_cast<std::uint32_t>(version);
        // Uses the program's own rule, so a row with an unusable server, port or version leaves
        // the proxy off.
        p.enabled = QVProxyUsable(true, 1, p.server, p.port, p.version);
        p.user = user;
        p.password = pw;
    }

    // Port 0 stands for the game peer's port. The record starts zeroed and the copies stop one
    // byte short of their fields, so each text stays terminated.
    QVStartParams Params(const char* user, const char* host = "127.0.0.1", int port = 0)
    {
        QVStartParams p{};
        p.m_nSeat = 1;
        std::strncpy(p.m_szUserName, user, sizeof p.m_szUserName - 1);
        std::strncpy(p.m_szServerAddr, host, sizeof p.m_szServerAddr - 1);
        p.m_wServerPort = static_cast<std::uint16_t>(port ? port : gamePort);
        // These values come back in the login body: text 86 at 20, text 44 at 60 and the number at
        // 100.
        std::strcpy(p.m_szLoginText, "t44");
        std::strcpy(p.m_szGameText, "t86");
        p.m_wLoginNumber = 321;
        return p;
    }

    // Logs in and resumes reading, as the application does once its main
    // window exists.
    void LogIn(const char* user = "player01")
    {
        QVStartParams p = Params(user);
        // An ASSERT in a helper ends only the helper, so after a failed login the test itself goes
        // on.
        ASSERT_EQ(1, sock.ConnectWithParams(p));
        sock.EnableNotify();
    }

    // Returns 1 once the frame is sent and does not wait for an answer, since it passes neither a
    // wait nor a place for a reply.
    int Command(const std::string& cmd)
    {
        auto f = QVMsgFrame::Make(kCommand, 0, cmd.data(), cmd.size());
        return sock.SendMsg(f.get(), 0);
    }

    // Looks before it pumps, so a frame that came earlier is found at once; clear the list when
    // the same id is expected again. The unsigned tick difference stays right when the counter
    // wraps.
    const GameFrame* WaitFrame(std::uint32_t id, DWORD ms = 10000)
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            if (const GameFrame* f = sock.Find(id))
                return f;
            PumpFor(5);
        }
        return sock.Find(id);
    }

    // Returns early if the socket is closed already, so the result does not say when or why it
    // closed.
    bool WaitClosed(DWORD ms = 10000)
    {
        const DWORD start = GetTickCount();
        while (sock.IsOpen() && GetTickCount() - start < ms)
            PumpFor(5);
        return !sock.IsOpen();
    }

    // Matches a part of any line since the last clear.
    bool Logged(const char* part) const
    {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Finds only boxes asked for by string id; those given by text are recorded with id 0.
    bool HasBox(std::uint32_t id) const
    {
        for (const Box& b : boxes) {
            if (b.id == id)
                return true;
        }
        return false;
    }

    int gamePort = 0;
    TestSocket sock;
    std::vector<Box> boxes;
    // Answers for boxes by string id, used from the front.
    std::deque<int> answers;
    // Called with the string id inside the box hook; a test sets it to act while a box is up.
    std::function<void(std::uint32_t)> onIdBox;
    std::vector<std::string> notices;
    std::vector<std::string> logLines;
};
}  // namespace

// ---------------------------------------------------------------- login

TEST_F(SocketTest, LoginSucceedsAndCarriesTheStartBlock)
{
    LogIn();
    const QVLoginReply& r = sock.GetLoginResults();
    EXPECT_EQ(1, r.recordCount);
    EXPECT_EQ(5u, kel::ReadU32LE(r.records)) << "the code-page half is cleared";
    EXPECT_STREQ("rec-01", reinterpret_cast<const char*>(r.records + 24));
    ASSERT_EQ(3u, r.extra1Length);
    EXPECT_EQ(0, std::memcmp(r.extra1, "abc", 3));
    ASSERT_EQ(2u, r.extra2Length);
    EXPECT_EQ(936u, sock.GetServerCodePage());

    // The peer sends back the login body it received, so the checks below see the bytes that went
    // over the wire.
    ASSERT_EQ(1, Command("login?"));
    const GameFrame* login = WaitFrame(kResult + 10);
    ASSERT_NE(nullptr, login);
    ASSERT_EQ(108u, login->body.size());
    const auto* b = reinterpret_cast<const std::uint8_t*>(login->body.data());
    // The name's own zero ends this comparison; the body as a whole is 108 bytes.
    EXPECT_STREQ("player01", login->body.c_str());
    EXPECT_STREQ("t86", reinterpret_cast<const char*>(b + 20));
    EXPECT_STREQ("t44", reinterpret_cast<const char*>(b + 60));
    EXPECT_EQ(321, kel::ReadU16LE(b + 100));
    EXPECT_EQ(1, kel::ReadU16LE(b + 102));
    EXPECT_EQ(3, b[104]);
}

TEST_F(SocketTest, ConnectFromStartParamsLeavesTheSeatZeroBasedInEitherForm)
{
    // The record as the application's parse left it: zero-based. The
    // mapping form is not read again; the argument form is.
    QVStartParams& global = QVGetStartParams();
    const std::string port = std::to_string(gamePort);
    // Two arguments are the mapping form and fourteen the argument form. There the seat counts
    // from 1, so "3" has to end up as 2 in the record and in the login.
    struct Case {
        std::vector<std::string> args;
        std::int32_t seat;
    } cases[] = {
        {{"Kelmora.exe", "KelmoraRoomBlock"}, 1},
        {{"Kelmora.exe", "3", "player01", "nick", "t44", "321", "t86", "127.0.0.1", port, "kept", "chat", "0", "ct",
          "0"},
         2},
    };
    for (const Case& c : cases) {
        global = Params("player01");
        global.m_nSeat = c.seat;
        // Stands in for the command line as long as it lives, so it has to be there when the
        // connect reads the arguments.
        kel::test::FakeArguments args(c.args);
        ASSERT_EQ(1, sock.ConnectFromStartParams()) << c.args.size();
        EXPECT_EQ(c.seat, global.m_nSeat) << c.args.size();
        sock.EnableNotify();
        ASSERT_EQ(1, Command("login?"));
        const GameFrame* login = WaitFrame(kResult + 10);
        ASSERT_NE(nullptr, login);
        // The seat goes out at offset 102 just as the record holds it, from 0.
        EXPECT_EQ(c.seat, kel::ReadU16LE(reinterpret_cast<const std::uint8_t*>(login->body.data()) + 102));
        sock.Close();
        // Without this the next round would find the login frame of the round before.
        sock.game.clear();
    }

    global.m_nSeat = -1;  // a seat argument of 0: refused before connecting
    EXPECT_EQ(0, sock.ConnectFromStartParams());
    EXPECT_EQ(-1, global.m_nSeat);
    // Seat -1 has a box of its own and leaves the record as it was.
    EXPECT_TRUE(HasBox(29912));
}

TEST_F(SocketTest, LoginRefusalsShowTheirBoxes)
{
    // The user name chooses how the peer answers. A reply that cannot be parsed shows the same box
    // as a failed login, so only the log line tells the two apart.
    struct Case {
        const char* user;
        std::uint32_t box;
    } cases[] = {{"refuse", 29915}, {"fail", 29914}, {"badreply", 29914}};
    for (const Case& c : cases) {
        boxes.clear();
        QVStartParams p = Params(c.user);
        EXPECT_EQ(0, sock.ConnectWithParams(p)) << c.user;
        EXPECT_FALSE(sock.IsOpen());
        EXPECT_TRUE(HasBox(c.box)) << c.user;
    }
    EXPECT_TRUE(Logged("login reply refused")) << "the malformed reply leaves a log line";
}

TEST_F(SocketTest, LoginWaitRefusesOtherSendsAndAFailedWaitDoesNotLockThem)
{
    // The peer never answers the user "silent", so a short time-out brings up the question soon.
    sock.SetTimeout(1);
    int sendDuringLogin = -1;
    onIdBox = [&](std::uint32_t id) {
        // Acts on the first question only. The send runs inside the box hook, while the outer
        // connect is still waiting for its reply.
        if (id == 29910 && sendDuringLogin < 0) {
            EXPECT_TRUE(sock.IsLoginWaitPending());
            auto f = QVMsgFrame::Make(0x35101);
            sendDuringLogin = sock.SendMsg(f.get(), 0);
        }
    };
    // Yes to the first question starts the wait again, and No to the second ends the login, which
    // makes two boxes.
    answers = {IDYES, IDNO};
    QVStartParams p = Params("silent");
    EXPECT_EQ(0, sock.ConnectWithParams(p));
    EXPECT_EQ(0, sendDuringLogin) << "a game send while the login waits is refused";
    EXPECT_FALSE(sock.IsLoginWaitPending());
    int questions = 0;
    for (const Box& b : boxes) {
        if (b.id == 29910) {
            ++questions;
            // 0x24 is MB_YESNO with MB_ICONQUESTION.
            EXPECT_EQ(0x24u, b.type);
            EXPECT_EQ(-1, b.countdown);
        }
    }
    EXPECT_EQ(2, questions) << "Yes waits again, No gives up";
    sock.SetTimeout(CQVBaseSocket::kDefaultTimeout);
    // If the failed login had left its wait marked as pending, the sends of this one would be
    // refused.
    LogIn();
}

// Without hooks the socket's boxes are the application's dialogs, reached
// through the host with the style and countdown asked: the server's boxes by
// text and by string id, and the time-out question (no hook: countdown 0).
TEST_F(SocketTest, BoxesWithoutAHookGoToTheHostsDialogs)
{
    // Without hooks the socket has to ask the host, so the fixture's own list must stay empty to
    // the end.
    sock.SetMsgBoxHooks(nullptr, nullptr);
    std::vector<Box> hostBoxes;
    QVNetHost host;
    host.textBox = [&](const char* text, std::uint32_t type, int countdown) {
        hostBoxes.push_back({0, text, type, countdown});
        return IDOK;
    };
    host.idBox = [&](std::uint32_t id, std::uint32_t type, int countdown) {
        hostBoxes.push_back({id, {}, type, countdown});
        // No ends the silent login at its first question; the other boxes need only an OK.
        return id == 29910 ? IDNO : IDOK;
    };
    QVSetNetHost(host);
    sock.SetTimeout(1);
    QVStartParams silent = Params("silent");
    EXPECT_EQ(0, sock.ConnectWithParams(silent)) << "No to the time-out question gives up";
    sock.SetTimeout(CQVBaseSocket::kDefaultTimeout);
    LogIn();
    ASSERT_EQ(1, Command("platform:serverbox"));
    ASSERT_EQ(1, Command("platform:serverboxid"));
    QVMsgFramePtr reply;
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    // Frames are handled in order, so both server boxes have been shown by the time this reply is
    // here.
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));
    // The host's functions refer to lists in this test and have to be gone before it returns.
    QVSetNetHost(QVNetHost{});

    ASSERT_EQ(3u, hostBoxes.size());
    EXPECT_EQ(29910u, hostBoxes[0].id);
    EXPECT_EQ(0x24u, hostBoxes[0].type);
    // The hook gets -1 for this question, while the host gets 0.
    EXPECT_EQ(0, hostBoxes[0].countdown);
    EXPECT_EQ("hello", hostBoxes[1].text);
    EXPECT_EQ(0x40u, hostBoxes[1].type);
    EXPECT_EQ(3, hostBoxes[1].countdown);
    EXPECT_EQ(29934u, hostBoxes[2].id);
    EXPECT_EQ(0x30u, hostBoxes[2].type);
    EXPECT_EQ(4, hostBoxes[2].countdown);
    EXPECT_TRUE(boxes.empty());
}

// The login holds the application's wait cursor from before the connect to
// its end, whichever way it ends, and its wait dialog closes once it has
// said the login goes out, before the server is asked: a box of the login's
// wait comes after the dialog has gone.
TEST_F(SocketTest, LoginHoldsTheWaitCursorAndClosesItsDialogBeforeTheLoginWait)
{
    // One list for texts, cursor changes and boxes, since the test is about their order. Text id 0
    // closes the wait dialog.
    std::vector<std::string> seen;
    QVNetHost host;
    host.loginProgress = [&](std::uint32_t textId) { seen.push_back("text " + std::to_string(textId)); };
    host.waitCursor = [&](bool on) { seen.push_back(on ? "wait" : "done"); };
    QVSetNetHost(host);
    onIdBox = [&](std::uint32_t id) { seen.push_back("box " + std::to_string(id)); };
    // Nothing listens on this port. That row fails while connecting, so its box comes before the
    // dialog closes; in the last two rows the box comes after.
    const int closed = EnvPort("KEL_NET_CLOSED_PORT");
    struct Case {
        const char* user;
        int port;
        int result;
        std::vector<std::string> order;
    } cases[] = {
        {"player01", 0, 1, {"text 29908", "wait", "text 29913", "text 0", "done"}},
        {"player01", closed, 0, {"text 29908", "wait", "box 29901", "text 0", "done"}},
        {"silent", 0, 0, {"text 29908", "wait", "text 29913", "text 0", "box 29910", "done"}},
        {"refuse", 0, 0, {"text 29908", "wait", "text 29913", "text 0", "box 29915", "done"}},
    };
    // More answers than the rows need, because the boxes for a refused connect and a refused login
    // take one each too, although they ask nothing.
    answers.assign(10, IDNO);
    for (const Case& c : cases) {
        seen.clear();
        // The silent server is given up at the first time-out question.
        sock.SetTimeout(std::strcmp(c.user, "silent") == 0 ? 1 : CQVBaseSocket::kDefaultTimeout);
        QVStartParams p = Params(c.user, "127.0.0.1", c.port);
        EXPECT_EQ(c.result, sock.ConnectWithParams(p)) << c.user;
        EXPECT_EQ(c.order, seen) << c.user << " " << c.port;
        sock.Close();
    }
    sock.SetTimeout(CQVBaseSocket::kDefaultTimeout);
    QVSetNetHost(QVNetHost{});
}

// ---------------------------------------------------------------- waits

TEST_F(SocketTest, ReplyWaitsRouteAndTimeOut)
{
    LogIn();
    // A reply with data goes to the waiter and not to the game.
    QVMsgFramePtr reply;
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    // Passing a place for the reply makes the send wait even though the wait argument is 0. The
    // expected id is the command's own with bit 31 set.
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));
    ASSERT_TRUE(reply);
    EXPECT_EQ(7u, reply->Code());
    EXPECT_EQ(nullptr, sock.Find(kCommand | 0x80000000));
    // A wait that drops the reply leaves it to the game as well.
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 1));
    // With wait 1 and no place for the reply, the same answer both ends the wait and reaches the
    // game.
    EXPECT_NE(nullptr, WaitFrame(kCommand | 0x80000000));

    // Time-out answered No: 10203, the connection stays for wait = 1.
    sock.SetTimeout(1);
    answers = {IDNO};
    auto silent = QVMsgFrame::Make(kCommand, 0, "silent", 6);
    EXPECT_EQ(0, sock.SendMsg(silent.get(), 1));
    // Read right after the send, before another socket call can replace the error.
    EXPECT_EQ(10203, WSAGetLastError());
    EXPECT_TRUE(sock.IsOpen());
    EXPECT_EQ(1, sock.SendMsg(echo.get(), 1)) << "later sends still work";

    // A data wait that fails closes the connection.
    answers = {IDNO};
    // Same time-out, but this wait was to deliver data. The result is again 0 with 10203, and this
    // time the connection is closed.
    EXPECT_EQ(0, sock.SendMsg(silent.get(), 0, 0, &reply));
    EXPECT_EQ(10203, WSAGetLastError());
    EXPECT_FALSE(sock.IsOpen());
}

TEST_F(SocketTest, CancelFlagEndsAWaitWithoutABox)
{
    LogIn();
    std::uint32_t cancel = 0;
    // The socket keeps the address and looks at the value while it waits. The flag is a local, so
    // it is taken away again before the test ends.
    sock.SetCancelFlag(&cancel);
    cancel = 1;
    auto silent = QVMsgFrame::Make(kCommand, 0, "silent", 6);
    EXPECT_EQ(0, sock.SendMsg(silent.get(), 1));
    EXPECT_TRUE(sock.IsCancelled());
    // A cancelled wait does not ask the time-out question first.
    EXPECT_TRUE(boxes.empty());
    sock.SetCancelFlag(nullptr);
}

TEST_F(SocketTest, SendSizeLimit)
{
    LogIn();
    // The limit of 65536 counts the whole frame. This id has no bit 31, so the header is 8 bytes
    // and the largest body 65528.
    std::vector<std::uint8_t> body(65536 - 8);
    auto exact = QVMsgFrame::Make(0x35170, 0, body.data(), body.size());
    EXPECT_EQ(1, sock.SendMsg(exact.get(), 0));
    body.push_back(0);
    auto over = QVMsgFrame::Make(0x35170, 0, body.data(), body.size());
    // One byte more is refused before anything goes out, as the reply at the end shows: a part of
    // a frame on the wire would spoil every later one.
    EXPECT_EQ(0, sock.SendMsg(over.get(), 0));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(29674u, boxes.back().id);
    EXPECT_EQ(0x40u, boxes.back().type);
    // The connection is still in step: a reply still arrives.
    QVMsgFramePtr reply;
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    EXPECT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));
}

// ---------------------------------------------------------------- receiving

TEST_F(SocketTest, FramesArriveWholeHoweverTheyAreCut)
{
    LogIn();
    // The peer cuts one frame into parts. The body counts from 0 to 39, so a lost or repeated byte
    // shows at its place.
    ASSERT_EQ(1, Command("pieces"));
    const GameFrame* pieces = WaitFrame(kResult + 1);
    ASSERT_NE(nullptr, pieces);
    ASSERT_EQ(40u, pieces->body.size());
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i, static_cast<unsigned char>(pieces->body[i]));

    ASSERT_EQ(1, Command("coalesce"));
    // Waits for the second of the two frames; the first must then be there already, because order
    // is kept.
    ASSERT_NE(nullptr, WaitFrame((kResult + 3) | 0x80000000));
    const GameFrame* one = sock.Find(kResult + 2);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ("one", one->body);
    EXPECT_EQ(3u, sock.Find((kResult + 3) | 0x80000000)->code);

    ASSERT_EQ(1, Command("limit"));
    const GameFrame* limit = WaitFrame(kResult + 6);
    ASSERT_NE(nullptr, limit);
    // The receive side takes the same 65536-byte frame that the send side allows.
    EXPECT_EQ(65536u - 8, limit->body.size());
}

TEST_F(SocketTest, CompressedFramesAreInflated)
{
    LogIn();
    ASSERT_EQ(1, Command("zip"));
    // Only bit 30, the mark of a compressed body, is removed. Bit 31 and the code of 99 come
    // through.
    const GameFrame* f = WaitFrame(0x80000000 | (kResult + 4));
    ASSERT_NE(nullptr, f) << "bit 30 is cleared";
    EXPECT_EQ(99u, f->code);
    // Fifty times 16 characters, so 800 bytes have to come out.
    std::string want;
    for (int i = 0; i < 50; ++i)
        want += "compressed body ";
    EXPECT_EQ(want, f->body);
}

TEST_F(SocketTest, MalformedFramesCloseTheConnectionWithALogLine)
{
    // Each command makes the peer send one frame that cannot be accepted, apart from "throw",
    // where the frame is sound and the handler fails. The text must be part of a log line, since
    // the close alone looks the same for all.
    struct Case {
        const char* command;
        const char* logged;
    } cases[] = {
        {"huge", "over the frame limit"},
        {"wrap", "over the frame limit"},
        {"zipshort", "shorter than its size word"},
        {"zipbomb", "exceeds the limit"},
        {"zipgarbage", "could not be inflated"},
        {"throw", "handler failed"},
        {"transformbad", "transform message refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Two rows expect the same text, so old lines would make the second pass without being
        // tested.
        logLines.clear();
        LogIn();
        ASSERT_EQ(1, Command(c.command));
        EXPECT_TRUE(WaitClosed());
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(sock.closedSeen);
        sock.closedSeen = false;
    }
}

TEST_F(SocketTest, PeerClosingMidFrame)
{
    LogIn();
    ASSERT_EQ(1, Command("closemid"));
    EXPECT_TRUE(WaitClosed());
    EXPECT_TRUE(HasBox(29900)) << "peer closed: 0 maps to its box";
    // The part of the frame that did arrive is dropped; the game never sees an incomplete one.
    EXPECT_EQ(nullptr, sock.Find(kResult + 7));
}

TEST_F(SocketTest, FramesBeforeThePeersCloseAreReadFirst)
{
    // Reading on, and reading held while the peer sends and closes: either
    // way every frame is dispatched before the close is handled.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "reading held" : "reading on");
        // Both rounds expect the same ids, so frames of the first would satisfy the second.
        sock.game.clear();
        boxes.clear();
        LogIn();
        if (held)
            sock.DisableNotify();
        ASSERT_EQ(1, Command("lastwords"));
        if (held) {
            // Half a second is time for the frames and the close to arrive; with reading held
            // neither may be acted on.
            PumpFor(500);
            EXPECT_TRUE(sock.game.empty());
            EXPECT_TRUE(sock.IsOpen()) << "the close waits for reading";
            sock.EnableNotify();
        }
        EXPECT_TRUE(WaitClosed());
        // The handler for this frame holds reading and sleeps for 300 ms, so the close arrives
        // while two more frames are still unread.
        ASSERT_NE(nullptr, sock.Find(kResult + 11));
        ASSERT_NE(nullptr, sock.Find(kResult + 12));
        ASSERT_NE(nullptr, sock.Find((kResult + 13) | 0x80000000));
        EXPECT_EQ(3000u, sock.Find(kResult + 12)->body.size());
        EXPECT_TRUE(HasBox(29900));
        sock.Close();
    }
}

// A peer that closes while reading is held (the deal's animation, a fast
// run of discards) with nothing left to read: the close is seen when
// reading resumes, whether the hold was a disable or a Hold.
TEST_F(SocketTest, ACloseWhileReadingIsHeldIsSeenWhenItResumes)
{
    // The two ways to stop reading are separate calls, and each has to notice the close when it is
    // undone.
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "Hold" : "DisableNotify");
        boxes.clear();
        sock.closedSeen = false;
        LogIn();
        if (hold)
            sock.Hold();
        else
            sock.DisableNotify();
        ASSERT_EQ(1, Command("close"));
        PumpFor(300);
        // The keep-alive goes on meanwhile; once the peer is gone its sends
        // fail.
        for (int i = 0; i < 5; ++i) {
            // The result is not checked: the first send may still succeed before the peer's
            // absence shows.
            Command("silent");
            PumpFor(200);
        }
        if (hold)
            sock.Unhold();
        else
            sock.EnableNotify();
        // Well under the usual ten seconds, so the close has to come from the resumed reading
        // itself.
        EXPECT_TRUE(WaitClosed(3000));
        EXPECT_TRUE(sock.closedSeen);
        EXPECT_TRUE(HasBox(29900));
        sock.Close();
    }
}

// A flood of trustee notices opens one box, not one after another (each
// pausing reading for its countdown); a notice that comes later opens its
// own.
TEST_F(SocketTest, AFloodOfTrusteeNoticesOpensOneBox)
{
    LogIn();
    ASSERT_EQ(1, Command("trusteeflood:30"));
    const DWORD start = GetTickCount();
    // Waits for the first box, then pumps on for half a second to give any further one time to
    // appear.
    while (boxes.empty() && GetTickCount() - start < 5000)
        PumpFor(5);
    PumpFor(500);
    EXPECT_EQ(1u, boxes.size());
    EXPECT_TRUE(Logged("coalesced"));
    // Goes past the pause in which notices are joined, so the next one counts as new.
    PumpFor(1200);
    ASSERT_EQ(1, Command("trusteeflood:1"));
    PumpFor(500);
    // The list was not cleared: one box for the flood and one for the later notice.
    EXPECT_EQ(2u, boxes.size());
}

// A trustee change the server made reaches the frame, and reading goes on,
// before this seat's box shows; the answer to the seat's own request shows
// its box with reading held, then tells the frame. The own box needs a
// visible main window.
TEST_F(SocketTest, TrusteeNoticeOrder)
{
    // Any visible window will do as the main window; the host hands it out below.
    HWND main = CreateWindowA("STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(nullptr, main);
    QVNetHost host;
    host.mainWindow = [main] { return main; };
    QVSetNetHost(host);
    LogIn();
    using Events = std::vector<std::pair<std::string, bool>>;

    ASSERT_EQ(1, Command("platform:trusteeown"));
    for (DWORD start = GetTickCount(); boxes.empty() && GetTickCount() - start < 5000;)
        PumpFor(5);
    // The frame hears first, with reading still held, and the box follows with reading on.
    EXPECT_EQ((Events{{"frame", false}, {"box", true}}), sock.events);
    ASSERT_EQ(1u, boxes.size());
    // Such a text is recorded as # and the string id, followed by the arguments.
    EXPECT_EQ("#29943 3 4", boxes[0].text);
    EXPECT_EQ(0x40u, boxes[0].type);
    EXPECT_EQ(0, boxes[0].countdown);

    PumpFor(1200);  // past the pause that coalesces a flood
    sock.events.clear();
    boxes.clear();
    ASSERT_EQ(1, Command("platform:trusteeanswer"));
    // In this case the box comes first, so the loop waits for both events before it compares the
    // order.
    for (DWORD start = GetTickCount(); sock.events.size() < 2 && GetTickCount() - start < 5000;)
        PumpFor(5);
    // Reading stays held for both steps, so no later message can get between the box and the news
    // to the frame.
    EXPECT_EQ((Events{{"box", false}, {"frame", false}}), sock.events);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("#29942 6", boxes[0].text);
    EXPECT_EQ(5, boxes[0].countdown);

    // The own seat's trustee lifted, and a kind this client does not know:
    // the frame hears of it, then the changed state's box with the allowance
    // left shows for five seconds; with the main window hidden only the
    // frame hears of it.
    struct Case {
        const char* command;
        bool visible;
        const char* text;  // empty: no box
    };
    for (const Case& c : {Case{"platform:trusteelift", true, "#29947 2 120"},
                          Case{"platform:trusteekind5", true, "#29947 1 60"},
                          Case{"platform:trusteelift", false, ""}}) {
        SCOPED_TRACE(std::string(c.command) + (c.visible ? " visible" : " hidden"));
        // The last row hides the window, which alone decides that its box is left out.
        ShowWindow(main, c.visible ? SW_SHOW : SW_HIDE);
        PumpFor(1200);  // past the pause that coalesces a flood
        sock.events.clear();
        boxes.clear();
        ASSERT_EQ(1, Command(c.command));
        for (DWORD start = GetTickCount(); sock.events.empty() && GetTickCount() - start < 5000;)
            PumpFor(5);
        // The loop stops at the first event, the frame's; a box would follow a little later and
        // needs this time to show.
        PumpFor(200);
        if (*c.text == 0) {
            EXPECT_EQ((Events{{"frame", false}}), sock.events);
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        EXPECT_EQ((Events{{"frame", false}, {"box", true}}), sock.events);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(c.text, boxes[0].text);
        EXPECT_EQ(0x40u, boxes[0].type);
        EXPECT_EQ(5, boxes[0].countdown);
    }

    // The host returns this window's handle, so it is reset before the window is destroyed.
    QVSetNetHost(QVNetHost{});
    DestroyWindow(main);
}

// Without memory for the transformed copy a send ends the connection
// quietly: nothing is thrown, no box shows, and the log says why.
// The library's operator delete[] frees with free(), as its new[] allocates
// with malloc().
static bool g_FailNothrowArrays = false;
// Replaces the non-throwing array form for the whole test program. A size of 0 asks for one byte,
// because malloc(0) may return null and a null here means failure.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return g_FailNothrowArrays ? nullptr : std::malloc(size ? size : 1);
}

TEST_F(SocketTest, TransformCopyWithoutMemoryClosesQuietly)
{
    LogIn();
    ASSERT_EQ(1, Command("transform"));
    // Waits until the transform is installed, because without one a send has nothing to copy.
    ASSERT_NE(nullptr, WaitFrame(kResult + 9));
    boxes.clear();
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    // On for this one call only. The frame is made before it, so the copy inside the send is what
    // fails.
    g_FailNothrowArrays = true;
    const int sent = sock.SendMsg(echo.get(), 0);
    g_FailNothrowArrays = false;
    EXPECT_EQ(0, sent);
    EXPECT_FALSE(sock.IsOpen());
    EXPECT_TRUE(Logged("no memory to transform"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SocketTest, DisabledReadingDefersUntilEnabled)
{
    LogIn();
    sock.DisableNotify();
    // The command goes out although reading is off: holding stops only what comes in.
    ASSERT_EQ(1, Command("echo"));
    PumpFor(300);
    EXPECT_EQ(nullptr, sock.Find(kCommand | 0x80000000));
    sock.EnableNotify();
    // The answer arrived while nobody read it, so switching on has to fetch data that is already
    // waiting.
    EXPECT_NE(nullptr, WaitFrame(kCommand | 0x80000000));
    EXPECT_EQ(1u, sock.game.size()) << "delivered once";

    // Holds nest: reading resumes with the last Unhold.
    sock.game.clear();
    sock.Hold();
    sock.Hold();
    ASSERT_EQ(1, Command("echo"));
    PumpFor(200);
    // One of two holds is undone, so the waiting echo must still not be delivered.
    sock.Unhold();
    PumpFor(200);
    EXPECT_TRUE(sock.game.empty());
    sock.Unhold();
    EXPECT_NE(nullptr, WaitFrame(kCommand | 0x80000000));
}

// ---------------------------------------------------------------- transform

TEST_F(SocketTest, TransformAppliesToEveryByteAfterItsFrame)
{
    LogIn();
    ASSERT_EQ(1, Command("transform"));
    const GameFrame* after = WaitFrame(kResult + 9);
    ASSERT_NE(nullptr, after);
    // This frame follows the install message in the stream. A transform that started a byte too
    // early or too late would garble it.
    EXPECT_EQ("after the transform", after->body);
    // Sent bytes are transformed too: the peer reads our command.
    QVMsgFramePtr reply;
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));
    EXPECT_EQ(7u, reply->Code());
    EXPECT_EQ(0, std::memcmp(echo->Body(), "echo", 4)) << "the caller's frame is not changed";
    // Close removes both transforms.
    sock.Close();
    // A new login is sent plain, so a transform left over from the old connection would make the
    // peer misread it.
    LogIn();
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));
}

// ---------------------------------------------------------------- platform messages

TEST_F(SocketTest, PlatformMessagesAreConsumed)
{
    sock.SetTipsAllowed(true);
    std::vector<std::string> tips;
    // Caption and message are joined so that one comparison covers both.
    sock.SetTipSink([&](const QVTip& t) { tips.push_back(t.caption + "/" + t.message); });
    std::vector<std::pair<std::string, std::uint32_t>> listed;
    sock.SetPlayerList([&](const char* name, std::uint32_t v) { listed.emplace_back(name, v); });
    LogIn();
    // Kicked out sets flag A to 1, so it goes before 0x22D.
    for (const char* name : {"kick", "offline", "back", "flaga", "serverbox", "playerinfo", "playerinfoshort", "tip",
                             "valuec", "scores", "trusteenotice", "trusteequit", "boxreq16", "boxreqshort",
                             "url", "urlexe"})
        ASSERT_EQ(1, Command(std::string("platform:") + name));
    QVMsgFramePtr reply;
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));  // all of the above handled by now
    PumpFor(100);

    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sock.game.empty()) << "the game saw 0x" << std::hex << sock.game.front().id;
    EXPECT_EQ((std::vector<std::string>{"[playerB] 断线了...", "[playerB] 断线后回来了", "[playerB] 解除了托管状态",
                                        "[playerB] 托管退出了游戏"}),
              notices);
    EXPECT_EQ(7u, sock.GetFlagA());
    // Entry 10 is the last of the eleven words of player information.
    EXPECT_EQ(0xAABBCCDDu, sock.GetPlayerInfo()[10]) << "names compare without case";
    EXPECT_EQ((std::vector<std::string>{"title/tips"}), tips);
    EXPECT_EQ(0x77u, sock.GetValueC());
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ("p1", listed[0].first);
    EXPECT_EQ(10u, listed[0].second);
    EXPECT_EQ(0, sock.boxRequests) << "a 16-byte or short box request is not shown";
    EXPECT_TRUE(Logged("box request with a 3-byte body refused"));
    EXPECT_TRUE(Logged("player information with a 9-byte body refused"));
    // One address for the two URL commands: the one that names a program was refused and logged.
    EXPECT_EQ((std::vector<std::string>{"http://example.test/x"}), sock.opened);
    EXPECT_TRUE(Logged("no web address"));

    // Looks for the boxes by content, because others are recorded around them.
    bool offlineBox = false, serverBox = false;
    for (const Box& b : boxes) {
        if (b.id == 0 && b.text == "#29929 playerB" && b.countdown == 5)
            offlineBox = true;
        if (b.id == 0 && b.text == "hello" && b.type == 0x40 && b.countdown == 3)
            serverBox = true;
    }
    EXPECT_TRUE(offlineBox);
    EXPECT_TRUE(serverBox);
    EXPECT_TRUE(HasBox(29934)) << "kicked out";
    EXPECT_EQ(1u, sock.GetFlagB());

    // Tips not allowed: the game sees 0x249.
    sock.SetTipsAllowed(false);
    ASSERT_EQ(1, Command("platform:tip"));
    // The flag is looked at for each message, so the change takes effect without a new login.
    EXPECT_NE(nullptr, WaitFrame(0x249));
}

// The tip popup lives until the connection closes: a server's close and a
// plain Close each hand a shown popup to the closer once; without a tip
// shown there is nothing to close.
TEST_F(SocketTest, TipPopupClosesWithTheConnection)
{
    int shown = 0;
    int closed = 0;
    // The second function closes the popup. The counters tell how often each of the two is called.
    sock.SetTipSink([&](const QVTip&) { ++shown; }, [&] { ++closed; });
    auto waitShown = [&](int n) {
        const DWORD start = GetTickCount();
        while (shown < n && GetTickCount() - start < 10000)
            PumpFor(5);
        // Compares for equality, so a tip that shows twice fails too.
        return shown == n;
    };
    LogIn();
    ASSERT_EQ(1, Command("platform:tip"));
    ASSERT_TRUE(waitShown(1));
    EXPECT_EQ(0, closed);
    ASSERT_EQ(1, Command("serverclose:2:x"));
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(1, closed);

    LogIn();
    sock.Close();
    // The count stays at 1 because this connection never showed a tip.
    EXPECT_EQ(1, closed) << "no tip since the last close";
    LogIn();
    ASSERT_EQ(1, Command("platform:tip"));
    ASSERT_TRUE(waitShown(2));
    sock.Close();
    // A second Close finds the popup handed over already and must not do it again.
    sock.Close();
    EXPECT_EQ(2, closed);
}

TEST_F(SocketTest, PlatformRequestsAreAnswered)
{
    LogIn();
    ASSERT_EQ(1, Command("platform:localaddr"));
    const GameFrame* addr = WaitFrame(kEcho);
    ASSERT_NE(nullptr, addr);
    const auto* a = reinterpret_cast<const std::uint8_t*>(addr->body.data());
    // Eight bytes of the peer's echo head, then the answer's own eight: address, port and two
    // zeros.
    ASSERT_EQ(16u, addr->body.size());
    EXPECT_EQ(0x80000231u, kel::ReadU32LE(a));
    EXPECT_EQ((std::vector<std::uint8_t>{127, 0, 0, 1}), std::vector<std::uint8_t>(a + 8, a + 12));
    sockaddr_in local{};
    int size = sizeof local;
    // Asks for the socket's own end of the connection, whose port the answer has to name.
    ASSERT_TRUE(sock.GetSockName(reinterpret_cast<SOCKADDR*>(&local), &size));
    EXPECT_EQ(0, std::memcmp(a + 12, &local.sin_port, 2)) << "the port in network order";

    // All answers come back under the same echo id, so the one before has to go.
    sock.game.clear();
    ASSERT_EQ(1, Command("platform:boxreq"));
    const GameFrame* answer = WaitFrame(kEcho);
    ASSERT_NE(nullptr, answer);
    const auto* b = reinterpret_cast<const std::uint8_t*>(answer->body.data());
    EXPECT_EQ(0x80000230u, kel::ReadU32LE(b));
    EXPECT_EQ(0x1234u, kel::ReadU32LE(b + 8));
    EXPECT_EQ(static_cast<std::uint32_t>(IDOK), kel::ReadU32LE(b + 12));
    // The typed text starts at 16, after the echo head, the request's number and the button, and
    // its zero goes along.
    EXPECT_EQ(std::string("typed\0", 6), answer->body.substr(16));

    // A password question goes to the application's box as asked: its
    // buttons, countdown and the hidden-field bit; what was typed comes back.
    struct Asked {
        std::string text;
        std::uint32_t type;
        int countdown;
        bool wantsInput;
    };
    std::vector<Asked> asked;
    QVNetHost host;
    host.askBox = [&](const char* text, std::uint32_t type, int countdown, bool wantsInput, std::string* input) {
        asked.push_back({text, type, countdown, wantsInput});
        *input = "pw";
        // Cancel is returned together with a text, to show that both reach the server.
        return IDCANCEL;
    };
    QVSetNetHost(host);
    sock.hostBox = true;
    sock.game.clear();
    ASSERT_EQ(1, Command("platform:boxreqsecret"));
    const GameFrame* secret = WaitFrame(kEcho);
    // Done before the checks, because a failed ASSERT would return and leave the host with
    // references to this test's locals.
    QVSetNetHost(QVNetHost{});
    ASSERT_NE(nullptr, secret);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("password?", asked[0].text);
    // Bit 31 asks for a hidden field, and the 1 is MB_OKCANCEL.
    EXPECT_EQ(0x80000001u, asked[0].type);
    EXPECT_EQ(7, asked[0].countdown);
    EXPECT_TRUE(asked[0].wantsInput);
    const auto* sb = reinterpret_cast<const std::uint8_t*>(secret->body.data());
    EXPECT_EQ(0x99u, kel::ReadU32LE(sb + 8));
    EXPECT_EQ(static_cast<std::uint32_t>(IDCANCEL), kel::ReadU32LE(sb + 12));
    EXPECT_EQ(std::string("pw\0", 3), secret->body.substr(16));

    sock.game.clear();
    ASSERT_EQ(1, sock.SendMsg174(2, 9));
    const GameFrame* raw = WaitFrame(kEcho);
    ASSERT_NE(nullptr, raw);
    ASSERT_EQ(8u + 28u, raw->body.size());
    EXPECT_EQ(0x174u, kel::ReadU32LE(reinterpret_cast<const std::uint8_t*>(raw->body.data())));
    // The number 2 sets the word at 12 of the body; the extra 8 skips the echo head.
    EXPECT_EQ(1u, kel::ReadU32LE(reinterpret_cast<const std::uint8_t*>(raw->body.data()) + 8 + 12));
}

// The trustee-exit request carries the start parameters' user name, cut to
// 19 bytes; a closed socket sends nothing.
TEST_F(SocketTest, TrusteeExitCarriesTheStartUserName)
{
    QVStartParams& global = QVGetStartParams();
    // The start parameters belong to the whole program, so they are put back at the end.
    const QVStartParams saved = global;
    EXPECT_EQ(0, sock.SendMsg21A());
    LogIn();
    for (const char* name : {"player01", "abcdefghijklmnopqrst"}) {
        std::memset(global.m_szUserName, 0, sizeof global.m_szUserName);
        // A plain byte copy, so the 20-letter name can fill the field without a terminator.
        std::memcpy(global.m_szUserName, name, std::min(std::strlen(name), sizeof global.m_szUserName));
        sock.game.clear();
        ASSERT_EQ(1, sock.SendMsg21A()) << name;
        const GameFrame* sent = WaitFrame(kEcho);
        ASSERT_NE(nullptr, sent) << name;
        EXPECT_EQ(0x21Au, kel::ReadU32LE(reinterpret_cast<const std::uint8_t*>(sent->body.data())));
        // That name loses its last letter to the zero, while "player01" goes out whole.
        EXPECT_EQ(std::string(name, std::min<std::size_t>(std::strlen(name), 19)) + '\0', sent->body.substr(8))
            << name;
    }
    global = saved;
}

TEST_F(SocketTest, ServerCloseReasons)
{
    // The two rows with reason 4 differ in the name sent. PLAYER01 is the player's own, compared
    // without case, and gets the text without a name.
    struct Case {
        const char* command;
        std::uint32_t reason;
        const char* box;
    } cases[] = {
        {"serverclose:1:maintenance", 1, "#29920 maintenance"},
        {"serverclose:2:x", 2, "#29917"},
        {"serverclose:4:PLAYER01", 3, "#29918"},
        {"serverclose:4:someone", 3, "#29935 someone"},
        {"serverclose:8:why", 4, "#29921 why"},
        {"serverclose:5:x", 0, "#29922"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        boxes.clear();
        sock.game.clear();
        LogIn();
        ASSERT_EQ(1, Command(c.command));
        // The socket handles the close and the game still gets the frame, so the wait also works
        // on a closed connection.
        ASSERT_NE(nullptr, WaitFrame(0xFFFFFFFF)) << "passed on to the game";
        EXPECT_FALSE(sock.IsOpen());
        EXPECT_EQ(c.reason, sock.GetCloseReason());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(c.box, boxes.front().text);
        EXPECT_EQ(0x10u, boxes.front().type);
        EXPECT_EQ(1u, boxes.size()) << "no error box after a server close";
    }
    boxes.clear();
    LogIn();
    // A logout closes the connection too, but with reason 5, which is outside the server's close
    // table.
    ASSERT_EQ(1, Command("platform:logout"));
    ASSERT_NE(nullptr, WaitFrame(0x80000202));
    EXPECT_EQ(5u, sock.GetCloseReason());
    // Taken once by the close's handler, it is not reported again.
    EXPECT_EQ(5u, sock.TakeCloseReason());
    EXPECT_EQ(0u, sock.GetCloseReason());
    EXPECT_FALSE(sock.IsOpen());
}

TEST_F(SocketTest, ProcessRegistrationLastsUntilClose)
{
    LogIn();
    ASSERT_EQ(1, Command("platform:register"));
    QVMsgFramePtr reply;
    auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
    // The reply proves that the registration sent before it has been handled.
    ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply));
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The value is named after the program file, so the path before the last backslash is skipped.
    const char* exe = std::strrchr(path, '\\') + 1;
    DWORD pid = 0, size = sizeof pid;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_CURRENT_USER, "Software\\Quorvane\\Game\\Share\\Settings\\MPID", exe,
                                          RRF_RT_REG_DWORD, nullptr, &pid, &size));
    EXPECT_EQ(GetCurrentProcessId(), pid);
    ASSERT_EQ(1, Command("close"));
    EXPECT_TRUE(WaitClosed());
    // The value must go with the connection, or it would name a process that no longer holds one.
    EXPECT_NE(ERROR_SUCCESS, RegGetValueA(HKEY_CURRENT_USER, "Software\\Quorvane\\Game\\Share\\Settings\\MPID", exe,
                                          RRF_RT_REG_DWORD, nullptr, &pid, &size));
}

// ---------------------------------------------------------------- connecting

TEST_F(SocketTest, FailedConnectsShowTheirBoxAndAllowARetry)
{
    const int closed = EnvPort("KEL_NET_CLOSED_PORT");
    EXPECT_EQ(0, sock.Connect("127.0.0.1", closed, 1));
    // 10061 is the Winsock error for a refused connection.
    EXPECT_EQ(10061, sock.GetLastSocketError());
    EXPECT_FALSE(sock.IsConnecting());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(29901u, boxes.back().id);
    EXPECT_EQ(0x30u, boxes.back().type);
    EXPECT_EQ(-1, boxes.back().countdown);

    // The .invalid domain is reserved and never resolves, so this fails at the name and not at the
    // port.
    EXPECT_EQ(0, sock.Connect("no-such-host.invalid", gamePort, 1));
    EXPECT_EQ(29909u, boxes.back().id);

    // A cancelled connect: no box, and the next one works.
    boxes.clear();
    std::uint32_t cancel = 0;
    sock.SetCancelFlag(&cancel);
    cancel = 1;
    EXPECT_EQ(0, sock.Connect("127.0.0.1", gamePort, 1));
    // A cancel has an error of its own, and the table gives it no string, which is why no box
    // shows.
    EXPECT_EQ(10200, sock.GetLastSocketError());
    EXPECT_TRUE(boxes.empty());
    sock.SetCancelFlag(nullptr);

    EXPECT_EQ(1, sock.Connect("127.0.0.1", gamePort, 1));
    EXPECT_TRUE(sock.IsOpen());

    // A second Connect while one runs returns 0 and leaves the first going.
    // With no time at all every wait step asks the time-out question.
    sock.SetTimeout(0);
    int nested = -1;
    onIdBox = [&](std::uint32_t id) {
        // Only the first question starts the inner connect; the check on nested keeps it from
        // being started again with each box.
        if (id == 29910 && nested < 0)
            nested = sock.Connect("127.0.0.1", gamePort, 1);
    };
    // Each wait step takes one Yes from the queue, and nobody knows how many steps the connect
    // needs, so there are plenty.
    answers.assign(100000, IDYES);
    EXPECT_EQ(1, sock.Connect("127.0.0.1", gamePort, 1));
    EXPECT_EQ(0, nested);
    sock.SetTimeout(CQVBaseSocket::kDefaultTimeout);
}

TEST_F(SocketTest, CloseInsideAWaitKeepsTheDepthsSound)
{
    LogIn();
    // The server closes while we wait for a reply that never comes.
    auto close = QVMsgFrame::Make(kCommand, 0, "serverclose:2:x", 15);
    // No frame has the id 0x35999, so the only thing that can end this wait early is the close
    // arriving inside it.
    EXPECT_EQ(0, sock.SendMsg(close.get(), 1, 0x35999));
    EXPECT_FALSE(sock.IsOpen());
    // The close ran inside both the wait and the dispatch. A depth left above zero would disturb
    // the connections after it.
    EXPECT_EQ(0u, sock.GetWaitDepth());
    EXPECT_EQ(0u, sock.GetDispatchDepth());
    LogIn();
    EXPECT_FALSE(sock.IsLoginWaitPending());
    boxes.clear();
    sock.Disconnect();
    EXPECT_FALSE(sock.IsOpen());
    EXPECT_TRUE(boxes.empty()) << "leaving shows no error";
}

TEST_F(SocketTest, PortOverrideReportsTheRequestedPort)
{
    sock.SetPortOverride(gamePort, 77);
    // Asks for 4321 and still reaches the peer, because the override replaces the port.
    ASSERT_EQ(1, sock.Connect("127.0.0.1", 4321, 1));
    const GameFrame* report = WaitFrame(kEcho);
    ASSERT_NE(nullptr, report);
    const auto* b = reinterpret_cast<const std::uint8_t*>(report->body.data());
    EXPECT_EQ(0x663u, kel::ReadU32LE(b));
    // The server is told the port that was asked for, followed by the second value of the
    // override.
    EXPECT_EQ(4321u, kel::ReadU32LE(b + 8));
    EXPECT_EQ(77u, kel::ReadU32LE(b + 12));
    sock.SetPortOverride(0, 0);
}

namespace {
// The real SOCKS servers that peers.py starts (microsocks and dante), and
// our own peer for what they do not do: SOCKS 4a, and a bound address given
// by name.
struct ProxyCase {
    const char* name;
    // Name of the environment variable that holds the proxy's port.
    const char* portVariable;
    int version;
    const char* host;
};

std::string EnvText(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Dante needs a throw-away system user, which only root can make.
bool DanteStarted()
{
    return !EnvText("KEL_SOCKS_DANTE_PORT").empty();
}
}  // namespace

TEST_F(SocketTest, ProxiesCarryTheLogin)
{
    const ProxyCase cases[] = {
        {"microsocks: SOCKS5 without authentication", "KEL_SOCKS_MICRO_PORT", 5, "127.0.0.1"},
        {"microsocks: SOCKS5 with user name and password", "KEL_SOCKS_MICRO_AUTH_PORT", 5, "127.0.0.1"},
        {"dante: SOCKS4", "KEL_SOCKS_DANTE_PORT", 4, "127.0.0.1"},
        {"dante: SOCKS5 with user name and password", "KEL_SOCKS_DANTE_PORT", 5, "127.0.0.1"},
        {"own peer: SOCKS5 by name", "KEL_NET_PROXY_AUTH_PORT", 5, "game.test"},
        {"own peer: SOCKS4a", "KEL_NET_PROXY_AUTH_PORT", 4, "game.test"},
        {"own peer: SOCKS5, bound address by name", "KEL_NET_PROXY_OPEN_PORT", 5, "127.0.0.1"},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first eight characters tell whose proxy it is, and that decides which user name and
        // password apply.
        const bool own = std::strncmp(c.portVariable, "KEL_NET_", 8) == 0;
        if (std::strstr(c.name, "dante") && !DanteStarted()) {
            std::printf("skipped (dante needs root for its user): %s\n", c.name);
            continue;
        }
        const int proxyPort = EnvPort(c.portVariable);
        ASSERT_NE(0, proxyPort) << c.portVariable << " (run through peers.py)";
        // The strings behind c_str are temporaries that last until this call returns.
        SetProxy("127.0.0.1", proxyPort, c.version, own ? "kel" : EnvText("KEL_SOCKS_USER").c_str(),
                 own ? "secret" : EnvText("KEL_SOCKS_PASSWORD").c_str());
        // The name game.test is left to the proxy to resolve, which is what the rows with a name
        // are for.
        QVStartParams p = Params("player01", c.host);
        ASSERT_EQ(1, sock.ConnectWithParams(p));
        sock.EnableNotify();
        QVMsgFramePtr reply;
        auto echo = QVMsgFrame::Make(kCommand, 0, "echo", 4);
        ASSERT_EQ(1, sock.SendMsg(echo.get(), 0, 0, &reply)) << "the stream is in step after the handshake";
        sock.Close();
    }
}

// Every failure after the proxy's TCP connect shows the handshake box; the
// log says what the proxy answered.
TEST_F(SocketTest, ProxyFailures)
{
    const int closedPort = EnvPort("KEL_NET_CLOSED_PORT");
    // 10202 with box 29905 means that the proxy was reached and the handshake failed. 10201 with
    // 29904 means that no proxy answered at all.
    struct Case {
        const char* name;
        const char* portVariable;
        int version;
        bool wrongPassword;
        bool closedTarget;
        int error;
        std::uint32_t box;
        const char* logged;
    } cases[] = {
        {"microsocks: wrong password", "KEL_SOCKS_MICRO_AUTH_PORT", 5, true, false, 10202, 29905,
         "refused the user name or password"},
        {"microsocks: game server refuses", "KEL_SOCKS_MICRO_PORT", 5, false, true, 10202, 29905,
         "code 5 (connection refused by the game server)"},
        {"dante: wrong password", "KEL_SOCKS_DANTE_PORT", 5, true, false, 10202, 29905,
         "refused the user name or password"},
        {"dante: game server refuses (SOCKS5)", "KEL_SOCKS_DANTE_PORT", 5, false, true, 10202, 29905,
         "code 5 (connection refused by the game server)"},
        {"dante: game server refuses (SOCKS4)", "KEL_SOCKS_DANTE_PORT", 4, false, true, 10202, 29905,
         "code 0x5B (request rejected or failed)"},
        {"own peer: the proxy closes during the handshake", "KEL_NET_PROXY_OPEN_PORT", 4, false, false, 10202, 29905,
         "failed (10202)"},
        {"no proxy there", "KEL_NET_CLOSED_PORT", 5, false, false, 10201, 29904, "failed (10201)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::strstr(c.name, "dante") && !DanteStarted()) {
            std::printf("skipped (dante needs root for its user): %s\n", c.name);
            continue;
        }
        boxes.clear();
        logLines.clear();
        SetProxy("127.0.0.1", EnvPort(c.portVariable), c.version, EnvText("KEL_SOCKS_USER").c_str(),
                 c.wrongPassword ? "wrong" : EnvText("KEL_SOCKS_PASSWORD").c_str());
        // In the rows with a closed target the proxy itself works and reports that it could not
        // reach the game port.
        EXPECT_EQ(0, sock.Connect("127.0.0.1", c.closedTarget ? closedPort : gamePort, 1));
        EXPECT_EQ(c.error, sock.GetLastSocketError());
        EXPECT_FALSE(sock.IsConnecting());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(c.box, boxes.back().id);
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
}

TEST_F(SocketTest, ProxySettingsComeFromTheRegistry)
{
    constexpr char kKey[] = "Software\\Quorvane\\Game\\Share\\Proxy";
    // Writes all six values each time, so each call also repairs what a step before it has
    // changed.
    auto write = [&](const char* server, DWORD version) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr));
        const DWORD one = 1, port = 1080;
        RegSetValueExA(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
        // The size of a REG_SZ value includes its terminator, hence the + 1 here and the 4 and 7
        // for the fixed texts.
        RegSetValueExA(key, "SocksServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server), strlen(server) + 1);
        RegSetValueExA(key, "SocksPort", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), 4);
        RegSetValueExA(key, "SocksVersion", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&version), 4);
        RegSetValueExA(key, "UserName", 0, REG_SZ, reinterpret_cast<const BYTE*>("kel"), 4);
        RegSetValueExA(key, "Password", 0, REG_SZ, reinterpret_cast<const BYTE*>("secret"), 7);
        RegCloseKey(key);
    };
    write("proxy.test", 5);
    QVProxySettings p = sock.RegistryProxy();
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ("proxy.test", p.server);
    EXPECT_EQ(1080u, p.port);
    EXPECT_EQ(5u, p.version);
    EXPECT_EQ("kel", p.user);
    EXPECT_EQ("secret", p.password);
    // Version 5 with an empty server: no proxy.
    write("", 5);
    EXPECT_FALSE(sock.RegistryProxy().enabled);
    // Half-valid settings: the proxy is on, yet they are ignored, and the log
    // says why.
    auto ignored = [&](const char* why) {
        // Cleared for each case, so the reason must come from the read that follows.
        logLines.clear();
        EXPECT_FALSE(sock.RegistryProxy().enabled) << why;
        EXPECT_TRUE(Logged("proxy settings ignored")) << why;
        EXPECT_TRUE(Logged(why)) << why;
    };
    write("proxy.test", 3);
    ignored("SocksVersion is neither 4 nor 5");
    // Forty characters is the first length refused.
    write(std::string(40, 'p').c_str(), 5);
    ignored("SocksServer is missing, not text, or 40 bytes or longer");
    write("proxy.test", 5);
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key));
        // The number is stored as text, so only the value's type is wrong.
        RegSetValueExA(key, "SocksPort", 0, REG_SZ, reinterpret_cast<const BYTE*>("1080"), 5);
        RegCloseKey(key);
    }
    ignored("SocksPort is missing or not a number");
    logLines.clear();
    // Setting the value again also restores its type, and valid settings must leave no line in the
    // log.
    write("proxy.test", 5);
    EXPECT_TRUE(sock.RegistryProxy().enabled);
    EXPECT_FALSE(Logged("proxy settings ignored"));
    // The key is in the real registry of the current user, so the test removes it.
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    EXPECT_FALSE(sock.RegistryProxy().enabled) << "a missing key leaves the proxy off";
}

// ---------------------------------------------------------------- plain boxes

TEST(PlainBoxes, CountdownClosesWithTheDefaultButton)
{
    const DWORD start = GetTickCount();
    EXPECT_EQ(IDOK, QVMsgBoxText("closing by itself", MB_OK | 0x80000000u, 1));
    EXPECT_EQ(IDYES, QVMsgBoxResId(29910, MB_YESNO | MB_ICONQUESTION, 1));
    // Starts as a pointer that is not null, so a null afterwards shows that the call wrote to it.
    char* input = reinterpret_cast<char*>(1);
    EXPECT_EQ(IDOK, QVMsgBoxEx("type something", MB_OK, 1, &input));
    EXPECT_EQ(nullptr, input) << "nothing was typed";
    // A generous bound for three boxes of one second each; it only catches a box that stays open.
    EXPECT_LT(GetTickCount() - start, 60000u) << "each box closed by itself";
}

// The plain box's answer, typed by a timer while the box runs its own
// loop: notes whether the field hides its text, then answers OK.
static bool s_passwordHidden = false;
// Static, because a timer callback gets no pointer of its own to report through.
static bool s_passwordSeen = false;

static void CALLBACK AnswerPasswordBox(HWND, UINT, UINT_PTR, DWORD)
{
    // The callback runs in the box's own message loop on the same thread, so the active window is
    // the box.
    HWND box = GetActiveWindow();
    HWND field = box != nullptr ? FindWindowExA(box, nullptr, "Edit", nullptr) : nullptr;
    // The timer may fire before the field exists, in which case a later tick tries again; after
    // the answer further ticks do nothing.
    if (field == nullptr || s_passwordSeen)
        return;
    s_passwordSeen = true;
    s_passwordHidden = (GetWindowLongA(field, GWL_STYLE) & ES_PASSWORD) != 0 &&
                       SendMessageA(field, EM_GETPASSWORDCHAR, 0, 0) != 0;
    SetWindowTextA(field, "secret");
    // Posted, so the callback returns before the box handles the click and closes.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Without the application's box, the plain one still hides a password (type
// bit 31) and shows any other answer as typed.
TEST(PlainBoxes, APasswordFieldHidesItsText)
{
    struct Case {
        std::uint32_t type;
        bool hidden;
    };
    for (const Case c : {Case{MB_OKCANCEL | 0x80000000u, true}, Case{MB_OKCANCEL, false}}) {
        s_passwordHidden = false;
        s_passwordSeen = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerPasswordBox);
        char* input = nullptr;
        // The 20 seconds are a way out in case the timer never finds the field.
        EXPECT_EQ(IDOK, QVMsgBoxEx("password?", c.type, 20, &input));
        KillTimer(nullptr, timer);
        EXPECT_TRUE(s_passwordSeen);
        EXPECT_EQ(c.hidden, s_passwordHidden) << std::hex << c.type;
        ASSERT_NE(nullptr, input);
        EXPECT_STREQ("secret", input);
        // The typed text belongs to the caller and is released with free.
        std::free(input);
    }
}

// ---------------------------------------------------------------- zip library

TEST(ZipLibrary, CompressAndDecompressRoundTrip)
{
    ASSERT_EQ(1, QVZipDll()) << "QVZip.dll beside the program";
    // Never connected: packing and unpacking need no open socket.
    CQVBaseSocket sock;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "a body that repeats itself ";
    auto frame = QVMsgFrame::Make(0x80035101, 42, text.data(), text.size());
    QVMsgFramePtr packed = sock.Compress(frame.get());
    ASSERT_TRUE(packed);
    // Compressing sets bit 30, so 0x80035101 becomes 0xC0035101, and the code stays outside the
    // packed body.
    EXPECT_EQ(0xC0035101u, packed->Id());
    EXPECT_EQ(42u, packed->Code());
    EXPECT_LT(packed->BodyLength(), text.size());
    QVMsgFramePtr unpacked = sock.Decompress(packed.get());
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(0x80035101u, unpacked->Id());
    EXPECT_EQ(text, std::string(reinterpret_cast<const char*>(unpacked->Body()), unpacked->BodyLength()));

    auto small = QVMsgFrame::Make(0x35101, 0, text.data(), 99);
    EXPECT_FALSE(sock.Compress(small.get())) << "bodies under 100 bytes stay as they are";
    // Bytes with little repetition, long enough at 200 to pass the size rule, so that only the
    // failure to shrink can refuse them.
    std::string noise;
    for (int i = 0; i < 200; ++i)
        noise.push_back(static_cast<char>((i * 7919) ^ (i >> 3) * 31));
    auto random = QVMsgFrame::Make(0x35101, 0, noise.data(), noise.size());
    EXPECT_FALSE(sock.Compress(random.get())) << "a body that does not shrink stays as it is";
}
