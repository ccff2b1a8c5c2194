// A small Windows-side helper for end-to-end tests: it asks about and pokes
// the top-level windows of the program under test, as a user would.
//
//   wintool find  <title> [seconds]   print "<width>x<height>" of the window
//   wintool close <title> [seconds]   post WM_CLOSE to it
//
// Exit code 0 on success, 1 when no such window appeared in time, 2 on misuse.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND WaitForWindow(const char* title, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        HWND hwnd = FindWindowA(nullptr, title);
        if (hwnd != nullptr && IsWindowVisible(hwnd))
            return hwnd;
        Sleep(100);
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: wintool find|close <title> [seconds]\n");
        return 2;
    }
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
    HWND hwnd = WaitForWindow(argv[2], seconds);
    if (hwnd == nullptr) {
        std::fprintf(stderr, "wintool: no visible window titled \"%s\"\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "find") == 0) {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        std::printf("%ldx%ld\n", rc.right - rc.left, rc.bottom - rc.top);
        return 0;
    }
    if (std::strcmp(argv[1], "close") == 0)
        return PostMessageA(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
    std::fprintf(stderr, "wintool: unknown command %s\n", argv[1]);
    return 2;
}
