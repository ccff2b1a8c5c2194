// A set of 32 x 32 avatar icons, one colour each, drawn on first use. The
// library keeps ownership of the icons; callers copy what they keep.
#include <windows.h>

#include <array>

#include "base/win32/GdiHandles.h"

namespace {

constexpr int kIconCount = 16;
// Destroyed as the library is unloaded.
std::array<kel::IconHandle, kIconCount> g_icons;

HICON MakeIcon(int index)
{
    static const COLORREF kColors[] = {RGB(200, 60, 60),  RGB(60, 160, 60), RGB(60, 90, 200),
                                        RGB(210, 170, 40), RGB(150, 60, 170), RGB(40, 160, 170),
                                        RGB(220, 120, 40), RGB(110, 110, 110)};
    const kel::WindowDC screen;
    const kel::MemoryDC dc(screen.Get());
    const kel::BitmapHandle colour(CreateCompatibleBitmap(screen.Get(), 32, 32));
    const kel::BitmapHandle mask(CreateBitmap(32, 32, 1, 1, nullptr));
    {
        const kel::SelectGuard selectMask(dc.Get(), mask.Get());
        PatBlt(dc.Get(), 0, 0, 32, 32, BLACKNESS);
    }
    {
        const kel::SelectGuard selectColor(dc.Get(), colour.Get());
        RECT all{0, 0, 32, 32};
        const kel::BrushHandle face(CreateSolidBrush(kColors[index % 8]));
        FillRect(dc.Get(), &all, face.Get());
        const kel::BrushHandle mark(CreateSolidBrush(index < 8 ? RGB(255, 255, 255) : RGB(0, 0, 0)));
        RECT head{10, 4, 22, 16};
        FillRect(dc.Get(), &head, mark.Get());
        RECT body{6, 18, 26, 30};
        FillRect(dc.Get(), &body, mark.Get());
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.Get();
    info.hbmMask = mask.Get();
    return CreateIconIndirect(&info);
}

} // namespace

extern "C" {

// The icon for an avatar index, or null for an index it does not have.
__declspec(dllexport) HICON __stdcall GetIcon(int index)
{
    if (index < 0 || index >= kIconCount)
        return nullptr;
    if (!g_icons[index])
        g_icons[index].Reset(MakeIcon(index));
    return g_icons[index].Get();
}
}
