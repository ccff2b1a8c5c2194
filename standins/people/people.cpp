// A set of 32 x 32 avatar icons, one colour each, drawn on first use. The
// library keeps ownership of the icons; callers copy what they keep.
#include <windows.h>

#include <array>

namespace {

constexpr int kIconCount = 16;
std::array<HICON, kIconCount> g_icons{};

HICON MakeIcon(int index)
{
    static const COLORREF kColours[] = {RGB(200, 60, 60),  RGB(60, 160, 60), RGB(60, 90, 200),
                                        RGB(210, 170, 40), RGB(150, 60, 170), RGB(40, 160, 170),
                                        RGB(220, 120, 40), RGB(110, 110, 110)};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 32, 32);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    ReleaseDC(nullptr, screen);

    HGDIOBJ old = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
    SelectObject(dc, colour);
    RECT all{0, 0, 32, 32};
    HBRUSH face = CreateSolidBrush(kColours[index % 8]);
    FillRect(dc, &all, face);
    DeleteObject(face);
    HBRUSH mark = CreateSolidBrush(index < 8 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    RECT head{10, 4, 22, 16};
    FillRect(dc, &head, mark);
    RECT body{6, 18, 26, 30};
    FillRect(dc, &body, mark);
    DeleteObject(mark);
    SelectObject(dc, old);
    DeleteDC(dc);

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

} // namespace

extern "C" {

// The icon for an avatar index, or null for an index it does not have.
__declspec(dllexport) HICON __stdcall GetIcon(int index)
{
    if (index < 0 || index >= kIconCount)
        return nullptr;
    if (g_icons[index] == nullptr)
        g_icons[index] = MakeIcon(index);
    return g_icons[index];
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH) {
        for (HICON& icon : g_icons) {
            if (icon != nullptr)
                DestroyIcon(icon);
            icon = nullptr;
        }
    }
    return TRUE;
}
}
