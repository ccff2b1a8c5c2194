// Brings up the Wine desktop of a prefix and holds it up while the prefix's
// Wine server runs (tools/wine-run --warm starts it).
//
//   deskhold <seconds>
//
// Wine starts the desktop process (explorer.exe /desktop) for the first
// program that needs a window and gives it ten seconds, a fixed time; on a
// busy machine it took longer, and every program that found no desktop in
// that time could make no window at all. The desktop window is asked for
// here until it exists or the given seconds have passed, and "desktop up"
// is printed once it does. Wine closes a desktop a second after its last
// program is gone, so the next program would wait for a new one: this
// program stays, a user of the desktop, until its Wine server ends.
//
// Exit code 1 when no desktop came up in time, 2 on misuse.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long seconds = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: deskhold <seconds>\n");
        return 2;
    }
    const ULONGLONG end = GetTickCount64() + 1000ULL * static_cast<ULONGLONG>(seconds);
    // Each miss has started a desktop process of its own and waited for it;
    // the next ask finds whichever of them came up meanwhile.
    HWND desktop = GetDesktopWindow();
    while (desktop == nullptr && GetTickCount64() < end) {
        Sleep(200);
        desktop = GetDesktopWindow();
    }
    if (desktop == nullptr) {
        std::printf("deskhold: no desktop window within %ld s\n", seconds);
        return 1;
    }
    std::printf("desktop up\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
