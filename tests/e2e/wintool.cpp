// A small Windows-side helper for end-to-end tests: it asks about and pokes
// the top-level windows of the program under test, as a user would.
//
//   wintool find  <title> [seconds]   print "<width>x<height>" of the window
//   wintool close <title> [seconds]   post WM_CLOSE to it (answer the
//                                      program's message dialogs with
//                                      their first button; a notice box
//                                      of the game is closed first)
//   wintool post  <title> <message>[:wparam] [seconds]
//                                      post a message (decimal or 0x hex),
//                                      with the given wParam or 0
//   wintool boxtext <title> [seconds]  print the text of a message box
//                                      with that title (code page bytes)
//   wintool gone  <title> [seconds]    wait until no such window is shown
//   wintool hittest <title> <x> <y>    print the window's hit-test code at
//                                      client point (x, y)
//   wintool popups <title> [seconds] [least]
//                                      wait for at least <least> (default
//                                      1) shown popups the window owns;
//                                      print "x y w h" (in the window's
//                                      client coordinates) of each
//   wintool named <title> <name> [seconds] [x,y]
//                                      wait for a shown popup or child of
//                                      the window with that window name
//                                      (and given x,y, a corner there);
//                                      print its "x y w h" (client
//                                      coordinates)
//   wintool owned <title> <name>      exit 0 when a popup or child of the
//                                      window has that window name, shown
//                                      or hidden
//   wintool where <title> [seconds]   print "x y", the screen position
//                                      of the window's client area
//   wintool command <title> <id> [seconds]
//                                      post WM_COMMAND with a command id, as
//                                      its button or key would
//   wintool itemat <title> <id> [seconds]
//                                      wait for a shown popup the window
//                                      owns with a control of that id;
//                                      print "x y", the control's centre
//                                      on the screen
//   wintool type <title> <x> <y> <text>
//                                      bring the window forward, click at
//                                      client point (x, y) and type the
//                                      text ("\n" presses Return) with
//                                      SendInput, as a user's hands would
//   wintool active <title> [seconds]  print "foreground=<0|1> active=<0|1>":
//                                      whether the foreground window is
//                                      one of the window's process, and
//                                      whether the window is the active
//                                      window of its thread
//   wintool holding <control id> [seconds]
//                                      wait for a shown top-level window
//                                      (of any title) holding a control of
//                                      that id; print its "x y w h" on the
//                                      screen
//   wintool child <title> <id> [seconds]
//                                      print "1" when the window's child
//                                      control of that id is shown, "0"
//                                      when it is hidden (1 without it)
//   wintool childrect <title> <id> [seconds]
//                                      print "x y w h" of that child
//                                      control in the window's client
//                                      coordinates (1 without it)
//   wintool startup <title> <seconds> <program> [args...]
//                                      start the program and print the
//                                      milliseconds until its window shows
//   wintool serve                     run the commands of the standard
//                                      input, one a line with its
//                                      arguments in UTF-8 between tabs;
//                                      each answer ends with a line of
//                                      character 4 and the exit code
//
// A title "#<id>" names the shown top-level window holding a control of
// that id, for windows whose title is not known (a dialog of the program).
// Exit code 0 on success, 1 when no such window appeared in time, 2 on misuse.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/WaitScale.h"

namespace {

struct Holding {
    int id;
    HWND found;
};

BOOL CALLBACK FindHolding(HWND wnd, LPARAM param)
{
    auto* h = reinterpret_cast<Holding*>(param);
    if (!IsWindowVisible(wnd) || GetDlgItem(wnd, h->id) == nullptr)
        return TRUE;
    h->found = wnd;
    return FALSE;
}

// The seconds a wait asked for, with room for a busy machine.
int Scaled(int seconds)
{
    return seconds * kel::test::WaitScale();
}

HWND WaitForWindow(const char* title, int seconds, const char* cls = nullptr)
{
    for (int i = 0; i < Scaled(seconds) * 10; ++i) {
        HWND hwnd = nullptr;
        if (title[0] == '#') {
            Holding holding{std::atoi(title + 1), nullptr};
            EnumWindows(FindHolding, reinterpret_cast<LPARAM>(&holding));
            hwnd = holding.found;
        } else {
            hwnd = FindWindowA(cls, title);
        }
        if (hwnd != nullptr && IsWindowVisible(hwnd))
            return hwnd;
        Sleep(100);
    }
    return nullptr;
}

// The first button of the program's own message dialogs.
constexpr int kFirstBoxButton = 29714;
// The title of the game's own notice box.
constexpr char kNoticeTitle[] = "对话框提示";

BOOL CALLBACK LastStaticText(HWND child, LPARAM out)
{
    char cls[16] = {};
    char text[1024] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0)
        std::memcpy(reinterpret_cast<char*>(out), text, sizeof text);
    return TRUE;
}

} // namespace

struct OwnedPopups {
    HWND owner;
    std::string lines;
};

BOOL CALLBACK CollectOwned(HWND hwnd, LPARAM param)
{
    auto* found = reinterpret_cast<OwnedPopups*>(param);
    RECT rc{};
    if (GetWindow(hwnd, GW_OWNER) == found->owner && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &rc) &&
        rc.right > rc.left) {
        POINT at{rc.left, rc.top};
        ScreenToClient(found->owner, &at);
        char line[64];
        std::snprintf(line, sizeof line, "%ld %ld %ld %ld\n", at.x, at.y, rc.right - rc.left, rc.bottom - rc.top);
        found->lines += line;
    }
    return TRUE;
}

struct OwnedItem {
    HWND owner;
    int id;
    HWND item;
};

BOOL CALLBACK FindOwnedItem(HWND hwnd, LPARAM param)
{
    auto* found = reinterpret_cast<OwnedItem*>(param);
    HWND item = GetWindow(hwnd, GW_OWNER) == found->owner && IsWindowVisible(hwnd) ? GetDlgItem(hwnd, found->id)
                                                                                    : nullptr;
    if (item != nullptr && IsWindowVisible(item)) {
        found->item = item;
        return FALSE;
    }
    return TRUE;
}

struct NamedWindow {
    HWND top;
    const char* name;
    HWND found;
    // With `pinned`, only a window with a corner at `corner` (client
    // coordinates of `top`) counts.
    bool pinned;
    POINT corner;
    // Hidden windows count too.
    bool anyState = false;
};

bool HasCorner(HWND top, HWND hwnd, POINT corner)
{
    RECT rc{};
    if (!GetWindowRect(hwnd, &rc))
        return false;
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rc), 2);
    return (rc.left == corner.x || rc.right == corner.x) && (rc.top == corner.y || rc.bottom == corner.y);
}

BOOL CALLBACK MatchNamed(HWND hwnd, LPARAM param)
{
    auto* want = reinterpret_cast<NamedWindow*>(param);
    char text[256] = {};
    const bool ours = GetWindow(hwnd, GW_OWNER) == want->top || IsChild(want->top, hwnd);
    if (ours && (want->anyState || IsWindowVisible(hwnd)) && GetWindowTextA(hwnd, text, sizeof text) > 0 &&
        std::strcmp(text, want->name) == 0 && (!want->pinned || HasCorner(want->top, hwnd, want->corner))) {
        want->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A shown top-level window holding the control `id`.

// A shown popup or child of `top` with the window name (and, given one, a
// corner at `corner`), or null.
// True when the focus of `target`'s thread is `target` or one of its children.
bool HoldsFocus(HWND target)
{
    if (target == nullptr)
        return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(target, nullptr), &info) || info.hwndFocus == nullptr)
        return false;
    return info.hwndFocus == target || IsChild(target, info.hwndFocus);
}

HWND FindNamed(HWND top, const char* name, const POINT* corner)
{
    NamedWindow want{top, name, nullptr, corner != nullptr, corner != nullptr ? *corner : POINT{}};
    EnumWindows(MatchNamed, reinterpret_cast<LPARAM>(&want));
    if (want.found == nullptr)
        EnumChildWindows(top, MatchNamed, reinterpret_cast<LPARAM>(&want));
    return want.found;
}

namespace {

// A text of the UTF-8 command lines in the program's code page, as the
// command line's arguments come.
std::string FromUtf8(const std::string& text)
{
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring w(std::size_t(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &w[0], wide);
    const int narrow = WideCharToMultiByte(CP_ACP, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(narrow), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), wide, &out[0], narrow, nullptr, nullptr);
    return out;
}

}  // namespace

int Run(int argc, char** argv);

// One process for a run's many questions: a program's start under Wine
// took seconds on a busy machine, as long as many of the waits it served.
int Serve()
{
    std::string line;
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, stdin) != nullptr) {
        line += chunk;
        if (line.back() != '\n')
            continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::vector<std::string> args{"wintool"};
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            args.push_back(FromUtf8(line.substr(from, tab == std::string::npos ? tab : tab - from)));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        const int rc = Run(int(args.size()), argv.data());
        std::printf("\x04%d\n", rc);
        std::fflush(stdout);
        std::fflush(stderr);
        line.clear();
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "serve") == 0)
        return Serve();
    return Run(argc, argv);
}

int Run(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: wintool find|close <title> [seconds]\n");
        return 2;
    }
    if (std::strcmp(argv[1], "startup") == 0) {
        if (argc < 5)
            return 2;
        std::string command = std::string("\"") + argv[4] + "\"";
        for (int i = 5; i < argc; ++i)
            command += std::string(" ") + argv[i];
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        LARGE_INTEGER freq, start, now;
        QueryPerformanceFrequency(&freq);
        QueryPerformanceCounter(&start);
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return 1;
        CloseHandle(pi.hThread);
        const int limitMs = Scaled(std::atoi(argv[3])) * 1000;
        for (;;) {
            QueryPerformanceCounter(&now);
            const long long ms = (now.QuadPart - start.QuadPart) * 1000 / freq.QuadPart;
            HWND hwnd = FindWindowA(nullptr, argv[2]);
            RECT rc{};
            if (hwnd != nullptr && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &rc) && rc.right - rc.left > 300) {
                std::printf("%lld\n", ms);
                CloseHandle(pi.hProcess);
                return 0;
            }
            if (ms > limitMs || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
                CloseHandle(pi.hProcess);
                return 1;
            }
            Sleep(5);
        }
    }
    if (std::strcmp(argv[1], "type") == 0) {
        if (argc < 6)
            return 2;
        HWND hwnd = WaitForWindow(argv[2], 10, nullptr);
        if (hwnd == nullptr)
            return 1;
        SetForegroundWindow(hwnd);
        POINT pt{std::atoi(argv[3]), std::atoi(argv[4])};
        ClientToScreen(hwnd, &pt);
        // The keys go where the focus is: the click is given again until the
        // window under the point (or a child of it) holds the focus, since a
        // busy program may not have taken the first one in time.
        bool focused = false;
        for (int attempt = 0; attempt < 5 && !focused; ++attempt) {
            SetCursorPos(pt.x, pt.y);
            Sleep(200);
            INPUT click[2] = {};
            click[0].type = click[1].type = INPUT_MOUSE;
            click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, click, sizeof(INPUT));
            for (int wait = 0; wait < 20 && !focused; ++wait) {
                Sleep(100);
                focused = HoldsFocus(WindowFromPoint(pt));
            }
        }
        if (!focused)
            std::fprintf(stderr, "wintool type: the click did not give the focus; typing anyway\n");
        for (const char* p = argv[5]; *p != '\0'; ++p) {
            INPUT key[2] = {};
            key[0].type = key[1].type = INPUT_KEYBOARD;
            if (p[0] == '\\' && p[1] == 'n') {
                ++p;
                key[0].ki.wVk = key[1].ki.wVk = VK_RETURN;
            } else {
                key[0].ki.wScan = key[1].ki.wScan = static_cast<WORD>(static_cast<unsigned char>(*p));
                key[0].ki.dwFlags = KEYEVENTF_UNICODE;
                key[1].ki.dwFlags = KEYEVENTF_UNICODE;
            }
            key[1].ki.dwFlags |= KEYEVENTF_KEYUP;
            SendInput(2, key, sizeof(INPUT));
            Sleep(50);
        }
        return 0;
    }
    const bool childRect = std::strcmp(argv[1], "childrect") == 0;
    if (childRect || std::strcmp(argv[1], "child") == 0) {
        if (argc < 4) {
            std::fprintf(stderr, "usage: wintool %s <title> <id> [seconds]\n", argv[1]);
            return 2;
        }
        HWND hwnd = WaitForWindow(argv[2], argc > 4 ? std::atoi(argv[4]) : 10);
        HWND control = hwnd != nullptr ? GetDlgItem(hwnd, std::atoi(argv[3])) : nullptr;
        if (control == nullptr)
            return 1;
        if (!childRect) {
            std::printf("%d\n", IsWindowVisible(control) ? 1 : 0);
            return 0;
        }
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (std::strcmp(argv[1], "hittest") == 0) {
        if (argc < 5) {
            std::fprintf(stderr, "usage: wintool hittest <title> <x> <y>\n");
            return 2;
        }
        HWND hwnd = WaitForWindow(argv[2], 10);
        if (hwnd == nullptr)
            return 1;
        POINT p{std::atoi(argv[3]), std::atoi(argv[4])};
        ClientToScreen(hwnd, &p);
        DWORD_PTR hit = 0;
        if (!SendMessageTimeoutA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_ABORTIFHUNG, 5000, &hit))
            return 1;
        std::printf("%ld\n", static_cast<long>(static_cast<LRESULT>(hit)));
        return 0;
    }
    const bool post = std::strcmp(argv[1], "post") == 0;
    const bool command = std::strcmp(argv[1], "command") == 0;
    const bool itemAt = std::strcmp(argv[1], "itemat") == 0;
    if ((post || command || itemAt) && argc < 4) {
        std::fprintf(stderr, "usage: wintool %s <title> <%s> [seconds]\n", argv[1], post ? "message" : "id");
        return 2;
    }
    const bool named = std::strcmp(argv[1], "named") == 0;
    const bool owned = std::strcmp(argv[1], "owned") == 0;
    if ((named || owned) && argc < 4)
        return 2;
    const int secondsArg = post || command || itemAt || named || owned ? 4 : 3;
    const int asked = argc > secondsArg ? std::atoi(argv[secondsArg]) : 30;
    const int seconds = Scaled(asked);
    if (std::strcmp(argv[1], "gone") == 0) {
        for (int i = 0; i < seconds * 10; ++i) {
            HWND hwnd = FindWindowA(nullptr, argv[2]);
            if (hwnd == nullptr || !IsWindowVisible(hwnd))
                return 0;
            Sleep(100);
        }
        return 1;
    }
    if (std::strcmp(argv[1], "copydata") == 0) {
        // Hands a text to a window that may be hidden (a stand-in's command
        // window): WM_COPYDATA with the text and its terminator.
        if (argc < 4)
            return 2;
        HWND target = nullptr;
        for (int i = 0; i < 100 && target == nullptr; ++i) {
            target = FindWindowA(nullptr, argv[2]);
            if (target == nullptr)
                Sleep(100);
        }
        if (target == nullptr)
            return 1;
        COPYDATASTRUCT data{};
        data.dwData = 1;
        data.cbData = static_cast<DWORD>(std::strlen(argv[3]) + 1);
        data.lpData = argv[3];
        return SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "holding") == 0) {
        // Windows without a title, as a wait dialog: found by a control.
        Holding holding{std::atoi(argv[2]), nullptr};
        for (int i = 0; i == 0 || i < seconds * 10; ++i) {
            if (i > 0)
                Sleep(100);
            EnumWindows(FindHolding, reinterpret_cast<LPARAM>(&holding));
            if (holding.found != nullptr) {
                RECT rc{};
                GetWindowRect(holding.found, &rc);
                std::printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
                return 0;
            }
        }
        return 1;
    }
    const bool box = std::strcmp(argv[1], "boxtext") == 0;
    HWND hwnd = WaitForWindow(argv[2], asked, box ? "#32770" : nullptr);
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
    if (std::strcmp(argv[1], "active") == 0) {
        DWORD ownPid = 0;
        const DWORD thread = GetWindowThreadProcessId(hwnd, &ownPid);
        DWORD fgPid = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &fgPid);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        const bool active = GetGUIThreadInfo(thread, &info) && info.hwndActive == hwnd;
        char capture[64] = "none";
        if (info.hwndCapture)
            GetClassNameA(info.hwndCapture, capture, sizeof capture);
        POINT at{};
        GetCursorPos(&at);
        char under[160] = "none";
        if (HWND below = WindowFromPoint(at)) {
            char cls[64] = {}, text[64] = {};
            GetClassNameA(below, cls, sizeof cls);
            GetWindowTextA(below, text, sizeof text);
            std::snprintf(under, sizeof under, "%s%s[%s]", below == hwnd ? "frame:" : "", cls, text);
        }
        std::printf("foreground=%d active=%d capture=%s under=%s\n", fgPid == ownPid ? 1 : 0, active ? 1 : 0,
                    capture, under);
        return 0;
    }
    if (std::strcmp(argv[1], "where") == 0) {
        POINT at{0, 0};
        ClientToScreen(hwnd, &at);
        std::printf("%ld %ld\n", at.x, at.y);
        return 0;
    }
    if (itemAt) {
        for (int i = 0; i == 0 || i < seconds * 10; ++i) {
            if (i > 0)
                Sleep(100);
            OwnedItem found{hwnd, std::atoi(argv[3]), nullptr};
            EnumWindows(FindOwnedItem, reinterpret_cast<LPARAM>(&found));
            RECT rc{};
            if (found.item != nullptr && GetWindowRect(found.item, &rc)) {
                std::printf("%ld %ld\n", (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
                return 0;
            }
        }
        return 1;
    }
    if (owned) {
        NamedWindow want{hwnd, argv[3], nullptr, false, POINT{}, true};
        EnumWindows(MatchNamed, reinterpret_cast<LPARAM>(&want));
        if (want.found == nullptr)
            EnumChildWindows(hwnd, MatchNamed, reinterpret_cast<LPARAM>(&want));
        return want.found != nullptr ? 0 : 1;
    }
    if (named) {
        POINT corner{};
        const bool pinned = argc > 5 && std::sscanf(argv[5], "%ld,%ld", &corner.x, &corner.y) == 2;
        for (int i = 0; i == 0 || i < seconds * 10; ++i) {
            if (i > 0)
                Sleep(100);
            if (HWND found = FindNamed(hwnd, argv[3], pinned ? &corner : nullptr)) {
                RECT rc{};
                GetWindowRect(found, &rc);
                POINT at{rc.left, rc.top};
                ScreenToClient(hwnd, &at);
                std::printf("%ld %ld %ld %ld\n", at.x, at.y, rc.right - rc.left, rc.bottom - rc.top);
                return 0;
            }
        }
        return 1;
    }
    if (std::strcmp(argv[1], "popups") == 0) {
        const long least = argc > 4 ? std::max(1L, std::strtol(argv[4], nullptr, 10)) : 1;
        for (int i = 0; i == 0 || i < seconds * 10; ++i) {
            if (i > 0)
                Sleep(100);
            OwnedPopups found{hwnd, {}};
            EnumWindows(CollectOwned, reinterpret_cast<LPARAM>(&found));
            if (std::count(found.lines.begin(), found.lines.end(), '\n') >= least) {
                std::printf("%s", found.lines.c_str());
                return 0;
            }
        }
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        // The game's notice box goes first: the frame waits for it.
        HWND notice = FindWindowA("#32770", kNoticeTitle);
        if (notice != nullptr && IsWindowVisible(notice))
            return PostMessageA(notice, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0) ? 0 : 1;
        // The program's own message dialogs ignore closing: their first
        // button answers them.
        if (GetDlgItem(hwnd, kFirstBoxButton) != nullptr)
            return PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kFirstBoxButton, BN_CLICKED), 0) ? 0 : 1;
        return PostMessageA(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (command) {
        const UINT id = UINT(std::strtoul(argv[3], nullptr, 0));
        return PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0) ? 0 : 1;
    }
    if (post) {
        char* rest = nullptr;
        const UINT message = UINT(std::strtoul(argv[3], &rest, 0));
        const WPARAM wParam = rest != nullptr && *rest == ':' ? WPARAM(std::strtoul(rest + 1, nullptr, 0)) : 0;
        return PostMessageA(hwnd, message, wParam, 0) ? 0 : 1;
    }
    if (box) {
        // The message text is the box's static control (id 0xFFFF).
        char text[1024] = {};
        GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof text);
        // The program's own message dialogs: the last static with text.
        if (text[0] == '\0')
            EnumChildWindows(hwnd, LastStaticText, reinterpret_cast<LPARAM>(text));
        std::printf("%s\n", text);
        return 0;
    }
    std::fprintf(stderr, "wintool: unknown command %s\n", argv[1]);
    return 2;
}
