// The music player client against our stand-in player: the player is
// started from the current folder when it is not running, found by its
// title afterwards, and receives each command's block.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ui/sound/win32/MusicClient.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/win32/ShareValueScope.h"

namespace {

// A log that does not exist yet gives an empty list, so tests can poll before the player has
// written anything.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

int CountStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const std::string& line : lines)
        n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return n;
}

// Upper-case hex without padding, to match how the player's log writes the reply window.
std::string Hex(HWND window)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

// Tests the condition before the clock, so one that already holds returns without sleeping. The
// unsigned subtraction stays right when the tick count wraps.
bool WaitUntil(DWORD ms, const std::function<bool()>& done)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms)
            return false;
        Sleep(20);
    }
    return true;
}

class MusicClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Wine prefix may be shared: a player another client started
        // ends with that client, or after its idle time.
        ASSERT_TRUE(WaitUntil(40000, [] { return FindWindowA(nullptr, kMusicPlayerTitle) == nullptr; }))
            << "a music player is already running";
        // The client starts the player from the current folder, so a copy goes into the scratch
        // folder, which then becomes the current one.
        const std::string built = kel::test::HostPathOnWine(KEL_TEST_BIN_DIR) + "\\QVMusic.exe";
        ASSERT_TRUE(CopyFileA(built.c_str(), (m_Folder.Path() + "\\QVMusic.exe").c_str(), FALSE)) << built;
        m_Log = m_Folder.Path() + "\\player.log";
        // A started process inherits the environment, so this has to be set before the first
        // command launches the player.
        SetEnvironmentVariableA("KEL_QVMUSIC_LOG", m_Log.c_str());
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof current, current);
        m_Saved = current;
        ASSERT_TRUE(SetCurrentDirectoryA(m_Folder.Path().c_str()));
        // Never shown; its handle travels in the commands as the reply window, and destroying it
        // later is what makes the player end.
        m_Reply = CreateWindowExA(0, "STATIC", "reply", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Reply, nullptr);
    }
    void TearDown() override
    {
        // The player ends once the window named in its commands is gone.
        if (m_Reply != nullptr)
            DestroyWindow(m_Reply);
        // The next test must not find this player by its title.
        EXPECT_TRUE(WaitUntil(5000, [] { return FindWindowA(nullptr, kMusicPlayerTitle) == nullptr; }));
        // Windows does not remove a folder that is some process's current one, so leave it before
        // m_Folder is destroyed.
        SetCurrentDirectoryA(m_Saved.c_str());
        SetEnvironmentVariableA("KEL_QVMUSIC_LOG", nullptr);
        // Otherwise one test's delay would slow the player of the next.
        SetEnvironmentVariableA("KEL_QVMUSIC_DELAY", nullptr);
        // Let the ended player release its files.
        Sleep(200);
    }
    std::vector<std::string> Lines() const { return ReadLines(m_Log); }

    kel::test::ScratchFolder m_Folder{"qvmusic"};
    std::string m_Log;
    std::string m_Saved;
    HWND m_Reply = nullptr;
};

TEST_F(MusicClientTest, StartsThePlayerOnceAndSendsItsCommands)
{
    const std::string path = m_Folder.Path() + "\\QVMusic.exe";  // any existing file
    // The player needs longer than the launch waits for it: the command that
    // started it reaches it all the same, once its window is there.
    SetEnvironmentVariableA("KEL_QVMUSIC_DELAY", "700");
    CMusicClient client;
    // False means not delivered yet: the launch wait ran out, but the client holds the command and
    // sends it once the window appears.
    EXPECT_FALSE(client.Play(path.c_str(), true, true, m_Reply));
    ASSERT_TRUE(WaitUntil(10000, [&] { return CountStarting(Lines(), "play ") > 0; }));
    // Exactly one line, so the held command was neither lost nor sent twice.
    EXPECT_EQ(CountStarting(Lines(), "play "), 1);
    EXPECT_EQ(Lines().back(), "play flags=0x0001 reply=" + Hex(m_Reply) + " file=ok text=" + path);

    // With the window there, the send returns after the player has handled the command, so its log
    // line can be read at once without polling.
    EXPECT_TRUE(client.Play((path + ".none").c_str(), false, true, m_Reply));
    EXPECT_EQ(Lines().back(), "play flags=0x0000 reply=" + Hex(m_Reply) + " file=missing text=" + path + ".none");
    EXPECT_TRUE(client.Play(path.c_str(), false, false, m_Reply));
    // Sixteen characters end before the last digit of the flags, so this checks the 0x10 bit and
    // leaves the lowest digit open.
    EXPECT_EQ(Lines().back().substr(0, 16), "play flags=0x001");
    EXPECT_TRUE(client.SendBare(m_Reply));
    // A command without text carries the four bytes of the window value and nothing more.
    EXPECT_EQ(Lines().back(), "command flags=0x0008 reply=" + Hex(m_Reply) + " size=4");
    EXPECT_TRUE(client.SendText6("abc", m_Reply));
    EXPECT_EQ(Lines().back(), "text flags=0x0006 reply=" + Hex(m_Reply) + " file=missing text=abc");

    // A text too long for the block is not sent at all.
    const std::size_t before = Lines().size();
    EXPECT_FALSE(client.Play(std::string(300, 'x').c_str(), false, true, m_Reply));
    EXPECT_EQ(Lines().size(), before);

    // With the player running, another client finds it by its title and
    // starts no second one.
    CMusicClient other;
    EXPECT_TRUE(other.SendText2("again", m_Reply));
    EXPECT_EQ(other.PlayerWindow(), client.PlayerWindow());
    // Each started player logs one "ready", so the count shows how many were launched.
    EXPECT_EQ(CountStarting(Lines(), "ready"), 1);
    EXPECT_EQ(Lines().back(), "text flags=0x0002 reply=" + Hex(m_Reply) + " file=missing text=again");
}

TEST_F(MusicClientTest, NoPlayerToStartLosesTheCommandQuietly)
{
    // With no program to start, the launch fails at once. Both commands together must stay under a
    // second, which shows that neither waits for a window that cannot come.
    DeleteFileA((m_Folder.Path() + "\\QVMusic.exe").c_str());
    CMusicClient client;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(client.Play("C:\\a.wav", false, true, m_Reply));
    EXPECT_FALSE(client.SendBare(m_Reply));
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(client.PlayerWindow(), nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(MusicClientTest, ClientGoneBeforeTheStartedPlayerGivesTheHeldCommandUp)
{
    // Longer than the client lives here, so the player's window appears after its client is gone.
    SetEnvironmentVariableA("KEL_QVMUSIC_DELAY", "1500");
    auto client = std::make_unique<CMusicClient>();
    EXPECT_FALSE(client->Play("C:\\a.wav", false, true, m_Reply));
    // The client goes without waiting for the player.
    const DWORD start = GetTickCount();
    // Destroying the client must drop the held command and not wait out the player's delay.
    client.reset();
    const DWORD took = GetTickCount() - start;
    EXPECT_LT(took, 500u);
    HWND player = nullptr;
    ASSERT_TRUE(WaitUntil(10000, [&player] { return (player = FindWindowA(nullptr, kMusicPlayerTitle)) != nullptr; }));
    // Gives a command that was wrongly kept time to arrive before the log is checked.
    Sleep(300);
    EXPECT_EQ(CountStarting(Lines(), "play "), 0);
    // This player never got a command and so knows no reply window whose end would stop it; it has
    // to be closed directly, or TearDown would wait in vain.
    PostMessageA(player, WM_CLOSE, 0, 0);
}

// A player window whose thread is stuck in its command handler.
LRESULT CALLBACK StuckPlayerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        // Must outlast kMusicSendTimeoutMs, or the send would succeed and the timeout would go
        // untested.
        Sleep(3000);
        return TRUE;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The window needs a thread of its own, because a message sent within one thread calls the
// procedure directly and no timeout applies. The handle goes back to the test through param.
DWORD WINAPI StuckPlayerThread(LPVOID param)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StuckPlayerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KelStuckPlayer";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, kMusicPlayerTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                wc.hInstance, nullptr);
    *static_cast<HWND*>(param) = hwnd;
    MSG msg;
    // Runs until the test posts WM_QUIT. The window is then destroyed here, since only the thread
    // that created it may do so.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    DestroyWindow(hwnd);
    return 0;
}

TEST(MusicClient, StuckPlayerHoldsACommandOnlyUntilTheTimeout)
{
    // A real player with the same title could be found in place of the stuck one.
    ASSERT_TRUE(WaitUntil(40000, [] { return FindWindowA(nullptr, kMusicPlayerTitle) == nullptr; }));
    HWND player = nullptr;
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, StuckPlayerThread, &player, 0, &threadId);
    ASSERT_NE(thread, nullptr);
    // The handle is written after the window was created, so once it is set the client can find
    // the window by its title.
    ASSERT_TRUE(WaitUntil(5000, [&player] { return player != nullptr; }));
    CMusicClient client;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(client.Play("C:\\a.wav", false, true, nullptr));
    const DWORD took = GetTickCount() - start;
    // The 100 ms below allow for the coarse tick count, the 1500 ms above for a slow machine.
    EXPECT_GE(took, kMusicSendTimeoutMs - 100);
    EXPECT_LT(took, kMusicSendTimeoutMs + 1500);
    // A timeout does not make the client forget the player's window.
    EXPECT_EQ(client.PlayerWindow(), player);
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    // The handler may still be asleep when WM_QUIT is posted, so the wait is well above its three
    // seconds.
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
}

TEST(SharedSoundDir, CurrentFolderWithoutThePlatformSoundObjectElseTheSharedOne)
{
    const kel::test::CShareValueScope share("path", "C:\\Platform\\Share");
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    std::string folder;
    // The flag says whether the platform sound object is there: without it the current folder is
    // the answer, with it the shared "path" value plus "\\QVSound".
    ASSERT_TRUE(GetSharedSoundDir(false, &folder));
    EXPECT_EQ(folder, current);
    ASSERT_TRUE(GetSharedSoundDir(true, &folder));
    EXPECT_EQ(folder, "C:\\Platform\\Share\\QVSound");
}

} // namespace
