// A Windows-side helper of the whole-hand tests: it finds the client's
// window, answers its message boxes and clicks into it as a player would.
// Only windows of programs started from this helper's own folder count, so
// clients of other builds that share the Wine prefix are left alone.
//
//   playtool find <title> [seconds]    print "<width>x<height>" of the window
//   playtool where <title> [seconds]   print "<x>,<y> <width>x<height>" of its
//                                      client area in screen coordinates
//   playtool close <title> [seconds]   post WM_CLOSE to it
//   playtool box <title> [seconds]     wait for a message box with that title
//                                      (or the game's notice box, whose
//                                      trustee notice is closed, not pressed),
//                                      print its text (code page bytes) and
//                                      press its OK (or Yes) button
//   playtool boxrect <title> [seconds] print "<x>,<y> <width>x<height>" of such
//                                      a box on the screen, leaving it up
//   playtool boxread <title> [seconds] print such a box's "<x>,<y> <width>x<height>"
//                                      on the screen, then "<x>,<y>" the
//                                      screen centre of its OK button, then
//                                      its text, leaving it up: one question
//                                      where three would each start a program
//   playtool click <title> <x> <y>     a left click at client point (x, y)
//   playtool rclick <title> <x> <y>    a right click there
//
// Exit code 0 on success, 1 when no such window appeared in time, 2 on misuse.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/WaitScale.h"

namespace {

constexpr char kDialogClass[] = "#32770";
// The game's own notice box: a message box search takes it as well.
constexpr char kNoticeTitle[] = "对话框提示";
constexpr int kNoticeOk = 199;
constexpr int kNoticeText = 201;
constexpr char kTrusteeMark[] = "托管中";

// The folder of a program, lower case, without the file name.
std::string FolderOf(const char* path)
{
    std::string p(path);
    const std::size_t cut = p.find_last_of("\\/");
    p = cut == std::string::npos ? std::string() : p.substr(0, cut);
    for (char& c : p)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

bool FromOwnFolder(HWND hwnd)
{
    static const std::string own = OwnFolder();
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return false;
    char path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool ok = QueryFullProcessImageNameA(process, 0, path, &size) != 0;
    CloseHandle(process);
    return ok && FolderOf(path) == own;
}

struct Search
{
    const char* title;
    bool dialog;  // a message box, else any other window of that title
    HWND found;
};

BOOL CALLBACK Match(HWND hwnd, LPARAM lParam)
{
    auto* s = reinterpret_cast<Search*>(lParam);
    char title[256] = {};
    char cls[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    GetClassNameA(hwnd, cls, sizeof cls);
    const bool named = std::strcmp(title, s->title) == 0 || (s->dialog && std::strcmp(title, kNoticeTitle) == 0);
    if (!IsWindowVisible(hwnd) || !named)
        return TRUE;
    if ((std::strcmp(cls, kDialogClass) == 0) != s->dialog || !FromOwnFolder(hwnd))
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

HWND WaitForWindow(const char* title, bool dialog, int seconds)
{
    // Looks at least once, so 0 seconds asks whether one is up now.
    for (int i = 0;; ++i) {
        Search s{title, dialog, nullptr};
        EnumWindows(Match, reinterpret_cast<LPARAM>(&s));
        if (s.found != nullptr)
            return s.found;
        if (i >= seconds * 10 * kel::test::WaitScale())
            return nullptr;
        Sleep(100);
    }
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM)
{
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) {
        char text[1024] = {};
        if (GetWindowTextA(child, text, sizeof text) > 0)
            std::printf("%s\n", text);
    }
    return TRUE;
}

int PressOk(HWND box)
{
    EnumChildWindows(box, PrintStatic, 0);
    std::fflush(stdout);
    // A trustee notice's button would switch trustee mode; the tests leave
    // the seat to the server and close the notice instead.
    char notice[1024] = {};
    GetDlgItemTextA(box, kNoticeText, notice, sizeof notice);
    if (GetDlgItem(box, kNoticeOk) != nullptr && std::strstr(notice, kTrusteeMark) != nullptr) {
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    // The program's own message dialogs number their buttons from 29714.
    constexpr int kFirstBoxButton = 29714;
    const int button = GetDlgItem(box, IDOK) != nullptr    ? IDOK
                       : GetDlgItem(box, IDYES) != nullptr ? IDYES
                       : GetDlgItem(box, kFirstBoxButton) != nullptr ? kFirstBoxButton
                       : GetDlgItem(box, kNoticeOk) != nullptr       ? kNoticeOk
                                                                      : IDCANCEL;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return 0;
}

// "<x>,<y> <width>x<height>" of a box on the screen.
void PrintBoxRect(HWND box)
{
    RECT rc{};
    GetWindowRect(box, &rc);
    std::printf("%ld,%ld %ldx%ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

int Click(HWND hwnd, int x, int y, bool right)
{
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageA(hwnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageA(hwnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "box") == 0) {
        const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
        HWND box = WaitForWindow(argv[2], true, seconds);
        if (box == nullptr) {
            std::fprintf(stderr, "playtool: no message box titled \"%s\"\n", argv[2]);
            return 1;
        }
        return PressOk(box);
    }
    if (argc >= 3 && std::strcmp(argv[1], "boxrect") == 0) {
        const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
        HWND box = WaitForWindow(argv[2], true, seconds);
        if (box == nullptr)
            return 1;
        PrintBoxRect(box);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "boxread") == 0) {
        const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
        HWND box = WaitForWindow(argv[2], true, seconds);
        if (box == nullptr)
            return 1;
        HWND ok = GetDlgItem(box, kNoticeOk) != nullptr ? GetDlgItem(box, kNoticeOk) : GetDlgItem(box, IDOK);
        if (ok == nullptr)
            return 1;
        RECT button{};
        GetWindowRect(ok, &button);
        PrintBoxRect(box);
        std::printf("%ld,%ld\n", (button.left + button.right) / 2, (button.top + button.bottom) / 2);
        EnumChildWindows(box, PrintStatic, 0);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "where") == 0) {
        const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
        HWND hwnd = WaitForWindow(argv[2], false, seconds);
        if (hwnd == nullptr) {
            std::fprintf(stderr, "playtool: no window titled \"%s\"\n", argv[2]);
            return 1;
        }
        RECT rc{};
        GetClientRect(hwnd, &rc);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        std::printf("%ld,%ld %ldx%ld\n", origin.x, origin.y, rc.right - rc.left, rc.bottom - rc.top);
        return 0;
    }
    if (argc >= 3 && (std::strcmp(argv[1], "find") == 0 || std::strcmp(argv[1], "close") == 0)) {
        const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
        HWND hwnd = WaitForWindow(argv[2], false, seconds);
        if (hwnd == nullptr) {
            std::fprintf(stderr, "playtool: no window titled \"%s\"\n", argv[2]);
            return 1;
        }
        if (argv[1][0] == 'c') {
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        }
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        std::printf("%ldx%ld\n", rc.right - rc.left, rc.bottom - rc.top);
        return 0;
    }
    if (argc >= 5 && (std::strcmp(argv[1], "click") == 0 || std::strcmp(argv[1], "rclick") == 0)) {
        HWND hwnd = WaitForWindow(argv[2], false, 10);
        if (hwnd == nullptr) {
            std::fprintf(stderr, "playtool: no window titled \"%s\"\n", argv[2]);
            return 1;
        }
        return Click(hwnd, std::atoi(argv[3]), std::atoi(argv[4]), argv[1][0] == 'r');
    }
    std::fprintf(stderr, "usage: playtool find|where|close|box|boxrect|boxread <title> [seconds] | click|rclick <title> <x> <y>\n");
    return 2;
}
