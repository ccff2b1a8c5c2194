// The room client as the game sees it, for tests and local play:
//   roomclient <log file> [seconds]
// It creates the shared block "QV_ROOM_REC" with its window handle, writes
// "ready" to the log, then one line per notice it receives, and ends on
// WM_CLOSE or when the seconds (default 60) have passed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/WindowMessages.h"
#include "base/win32/KernelHandles.h"
#include "platform/integration/QVRoomRecords.h"

namespace {

std::string g_logPath;

void LogLine(const std::string& line)
{
    // The file is opened and closed for each line, so a test can read the log while the program
    // runs. If it cannot be opened, the line is dropped.
    if (FILE* f = std::fopen(g_logPath.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

LRESULT CALLBACK RoomProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Longer lines are cut by snprintf to 159 characters and the terminator.
    char line[160];
    switch (message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        QVRoomNotice notice;
        if (data == nullptr || !QVReadRoomNotice(data->dwData, data->lpData, data->cbData, notice)) {
            LogLine("copydata refused");
            // The result goes back to the sender as the return value of its SendMessage call.
            return FALSE;
        }
        std::snprintf(line, sizeof line, "notice wparam=%u text=%s number=%u", static_cast<unsigned>(wParam),
                      notice.text.c_str(), static_cast<unsigned>(notice.number));
        LogLine(line);
        return TRUE;
    }
    case WM_KEL_ROOMPOST:
        std::snprintf(line, sizeof line, "post 0x48E wparam=%u lparam=%ld", static_cast<unsigned>(wParam),
                      static_cast<long>(lParam));
        LogLine(line);
        return 0;
    // The time is up. WM_CLOSE reaches the same end through DefWindowProcA, which also destroys
    // the window, so both ways out meet in WM_DESTROY.
    case WM_TIMER:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (__argc < 2)
        return 2;
    g_logPath = __argv[1];
    // Text that is not a number gives 0, which SetTimer raises to its minimum, so the program ends
    // almost at once.
    const int seconds = __argc > 2 ? std::atoi(__argv[2]) : 60;

    kel::MappedView record;
    if (!record.Create(kQVRoomRecName, static_cast<DWORD>(kQVRoomRecSize)))
        return 1;
    auto* block = static_cast<std::uint8_t*>(record.Get());

    WNDCLASSA wc{};
    wc.lpfnWndProc = RoomProc;
    wc.hInstance = instance;
    wc.lpszClassName = "KelmoraRoomStandIn";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA(wc.lpszClassName, "room client", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              instance, nullptr);
    if (hwnd == nullptr)
        return 1;
    // Window handles have 32 significant bits even on 64-bit Windows, so four bytes carry the
    // whole value.
    const std::uint32_t handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
    std::memcpy(block + kQVRoomWindowOffset, &handle, 4);
    SetTimer(hwnd, 1, static_cast<UINT>(seconds) * 1000, nullptr);
    // Logged only after the handle is in the block, so a test that waits for this line can read
    // the handle straight away.
    LogLine("ready");

    MSG msg;
    // The loop ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The block is closed before the last line is logged, so whoever waits for "closed" does not
    // act too early.
    record.Close();
    LogLine("closed");
    return 0;
}
