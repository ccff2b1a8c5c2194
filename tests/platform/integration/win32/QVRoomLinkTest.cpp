// The room client receives the game's notices.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRoomLink.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"
#include "tests/support/FileBytes.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/ScratchFolder.h"

namespace {


// Starts a separate room client process, sends it notices through the link functions and judges
// them by the log that client writes. The order matters: the client must report ready before the
// first real notice, the link is opened before the post, and the client is closed before its log
// is read for the results.
TEST(RoomLink, TheRoomClientReceivesTheGamesNotices)
{
    const kel::test::ScratchFolder scratch("room");
    const std::string log = scratch.File("room.log");
    std::string command = kel::test::ProgramFolder() + "\\roomclient.exe \"" + log + "\" 20";

    EXPECT_EQ(QVRoomNotify("before", 1, 0), 0); // no room client yet

    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes a non-const command line, so it gets the string's own buffer.
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // Polls for up to 100 times 50 ms, five seconds, until the client has logged its ready line.
    for (int i = 0; i < 100 && kel::test::ReadBytes(log).find("ready") == std::string::npos; ++i)
        Sleep(50);
    ASSERT_NE(kel::test::ReadBytes(log).find("ready"), std::string::npos);

    // The 40 characters arrive cut to 31, and 0x01020304 is the 16909060 looked for in the log.
    EXPECT_EQ(QVRoomNotify(std::string(40, 'p').c_str(), 0x01020304, 0), 1);
    ASSERT_EQ(QVRoomLinkOpen(), 1);
    EXPECT_EQ(QVRoomPostNotice(), 1);
    QVRoomLinkClose();
    Sleep(200);

    HWND room = FindWindowA("KelmoraRoomStandIn", nullptr);
    ASSERT_NE(room, nullptr);
    PostMessageA(room, WM_CLOSE, 0, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    const std::string text = kel::test::ReadBytes(log);
    EXPECT_NE(text.find("notice wparam=0 text=" + std::string(31, 'p') + " number=16909060"), std::string::npos)
        << text;
    EXPECT_NE(text.find("post 0x48E wparam=4 lparam=0"), std::string::npos) << text;
}

} // namespace
