// The yardstick of the start-up bench: a plain window program, a 1024 x 740
// popup and its message loop and nothing else, timed by the same tool and
// under the same Wine prefix as the client, so the client's start-up can be
// read against what Wine itself costs on the machine at that moment.
//   BareWindow.exe [title]
// The window closes on WM_CLOSE or on the client's close request 0x812C.
#include <windows.h>

namespace {

constexpr UINT kCloseRequest = 0x812C;

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kCloseRequest:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show)
{
    const char* title = (cmdLine != nullptr && cmdLine[0] != '\0') ? cmdLine : "KelmoraBare";
    WNDCLASSA wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "KelmoraBareWindow";
    if (RegisterClassA(&wc) == 0)
        return 1;
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, title, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 1024, 740,
                                nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr)
        return 1;
    ShowWindow(hwnd, show == SW_HIDE ? SW_SHOW : show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
