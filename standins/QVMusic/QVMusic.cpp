// The music player as the game sees it, for tests and local play:
//   QVMusic.exe [--idle SECONDS]
// Its top-level window is titled "QVMusic". Each WM_COPYDATA command is
// written as one line to the file named by the environment variable
// KEL_QVMUSIC_LOG (no log without it), after a "ready" line at start.
// KEL_QVMUSIC_DELAY (milliseconds) holds the window back at start, as a
// player slow to start would. It ends on WM_CLOSE, once the window named in the commands is gone, or after
// SECONDS (default 30) without a command.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/sound/MusicCommand.h"

namespace {

constexpr UINT_PTR kLifeTimer = 1;
std::string g_logPath;
HWND g_reply = nullptr;
DWORD g_lastCommand = 0;
DWORD g_idleMs = 30000;

void LogLine(const char* line)
{
    if (g_logPath.empty())
        return;
    if (FILE* f = std::fopen(g_logPath.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

void OnCommand(const COPYDATASTRUCT* data)
{
    char line[512];
    MusicCommandView view;
    if (data == nullptr || !ParseMusicCommand(static_cast<std::uint32_t>(data->dwData), data->lpData, data->cbData,
                                              &view)) {
        LogLine("refused");
        return;
    }
    g_lastCommand = GetTickCount();
    const HWND reply = reinterpret_cast<HWND>(static_cast<UINT_PTR>(view.replyWindow));
    if (reply != nullptr)
        g_reply = reply;
    if (!view.hasText) {
        std::snprintf(line, sizeof line, "command flags=0x%04X reply=0x%X size=%u", view.flags, view.replyWindow,
                      static_cast<unsigned>(data->cbData));
    } else {
        const DWORD attributes = GetFileAttributesA(view.text.c_str());
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        std::snprintf(line, sizeof line, "%s flags=0x%04X reply=0x%X file=%s text=%s",
                      (view.flags & 0x0F) <= 1 ? "play" : "text", view.flags, view.replyWindow,
                      exists ? "ok" : "missing", view.text.c_str());
    }
    LogLine(line);
}

LRESULT CALLBACK PlayerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        OnCommand(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == kLifeTimer) {
            const bool ownerGone = g_reply != nullptr && !IsWindow(g_reply);
            const bool idle = GetTickCount() - g_lastCommand > g_idleMs;
            if (ownerGone || idle) {
                LogLine(ownerGone ? "end: the client's window is gone" : "end: idle");
                DestroyWindow(hwnd);
            }
        }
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
    if (const char* log = std::getenv("KEL_QVMUSIC_LOG"))
        g_logPath = log;
    for (int i = 1; i + 1 < __argc; ++i) {
        if (std::strcmp(__argv[i], "--idle") == 0) {
            const long seconds = std::strtol(__argv[i + 1], nullptr, 10);
            if (seconds > 0 && seconds < 86400)
                g_idleMs = static_cast<DWORD>(seconds) * 1000;
        }
    }
    if (const char* delay = std::getenv("KEL_QVMUSIC_DELAY")) {
        const long ms = std::strtol(delay, nullptr, 10);
        if (ms > 0 && ms < 60000)
            Sleep(static_cast<DWORD>(ms));
    }
    // One player at a time, as the client expects.
    if (FindWindowA(nullptr, "QVMusic") != nullptr)
        return 0;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlayerProc;
    wc.hInstance = instance;
    wc.lpszClassName = "KelQVMusicStandIn";
    if (!RegisterClassA(&wc))
        return 1;
    // A hidden top-level window: found by its title, never shown.
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "QVMusic", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                                nullptr);
    if (hwnd == nullptr)
        return 1;
    g_lastCommand = GetTickCount();
    SetTimer(hwnd, kLifeTimer, 500, nullptr);
    char line[64];
    std::snprintf(line, sizeof line, "ready pid=%lu", static_cast<unsigned long>(GetCurrentProcessId()));
    LogLine(line);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
