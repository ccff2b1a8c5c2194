// Time to repaint the whole table under Wine: a 1024 x 740 table drawn from
// the generated theme, mid-hand (walls, four hands, melds, discards and
// flowers restored from a table snapshot), rendered into the back buffer
// and copied to the window, many times over. Prints the median and the
// 95th percentile in milliseconds.
//   table_repaint_bench.exe [frames [picture.bmp]]
// (run from the program folder; the picture is the last frame drawn)
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/game/GameMessages.h"
#include "client/game/TableHost.h"
#include "client/win32/TableWindow.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 740;

// A snapshot of a hand well under way: every seat has drawn and discarded
// a dozen times, seat 0 has a pung of red dragons, seat 2 a flower.
std::vector<std::uint32_t> MidHandSnapshot()
{
    std::vector<std::uint32_t> w(561, 0);
    const auto set = [&w](std::size_t byteOffset, std::uint32_t v) { w[byteOffset / 4] = v; };
    w[0] = 4;
    w[1] = 1;
    w[14] = 6;
    for (int i = 0; i < 4; ++i)
        w[15 + i] = 9;
    w[20] = 5;
    // The own hand: 10 tiles beside the pung.
    const std::uint32_t own[] = {0x001, 0x011, 0x021, 0x231, 0x241, 0x251, 0x161, 0x171, 0x181, 0x301};
    w[37] = 10;
    for (int i = 0; i < 10; ++i)
        set(164 + 4 * static_cast<std::size_t>(i), own[i]);
    w[61] = 1;
    for (int j = 0; j < 3; ++j)
        set(260 + 12 * static_cast<std::size_t>(j), 0x401u + static_cast<std::uint32_t>(j));
    set(260 + 48, 2);
    for (int s = 1; s < 4; ++s)
        w[37 + s] = 13;
    // Twelve discards a seat.
    for (int s = 0; s < 4; ++s) {
        w[273 + s] = 12;
        for (int k = 0; k < 12; ++k)
            set(1108 + 192 * static_cast<std::size_t>(s) + 4 * static_cast<std::size_t>(k),
                0x012u + 0x10u * static_cast<std::uint32_t>(k % 9) + static_cast<std::uint32_t>(s) + 0x100u * (k / 9));
    }
    w[469 + 2] = 1;
    set(1892 + 64 * 2, 0x521);
    w[7] = 3;
    w[8] = 0x113;
    return w;
}

// Writes what the window DC shows as a 24-bit .bmp.
bool SaveWindowPicture(HDC dc, const char* path)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(dc);
    if (!dib || !mem) {
        if (dib)
            DeleteObject(dib);
        if (mem)
            DeleteDC(mem);
        return false;
    }
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD stride = (kWidth * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + stride * kHeight;
    bool ok = false;
    if (FILE* f = std::fopen(path, "wb")) {
        ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 && std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
             std::fwrite(bits, stride * kHeight, 1, f) == 1;
        ok = std::fclose(f) == 0 && ok;
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return ok;
}

double Ms(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER freq)
{
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(freq.QuadPart);
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = "KelmoraRepaintBench";
    RegisterClassA(&wc);
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "Kelmora repaint", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                               nullptr, nullptr, inst, nullptr);
    if (!wnd) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    CTableWindow table(wnd, TableLinkHooks{});
    table.SetStart(0, false);
    table.SetDataFolder(".");
    if (!table.Create(kWidth, kHeight) || !table.IsThemed()) {
        std::fprintf(stderr, "no themed table (run from the program folder)\n");
        return 1;
    }
    // Stop the tick thread: only this loop draws.
    table.View().StopTick();
    table.Run(&CTablePlay::OnReqBaseInfo, GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    table.Run(&CTablePlay::OnSeatsAndTable, GameMsg::Words(0x35102, 0, std::vector<std::uint32_t>(50, 0)).get());
    table.Run(&CTablePlay::OnBanker, GameMsg::Words(0x35105, 0, {0, 1, 2, 3, 0, 0}).get());
    table.Run(&CTablePlay::OnTableSnapshot, GameMsg::Words(0x3511D, 0, MidHandSnapshot()).get());
    if (!table.GameObject()) {
        std::fprintf(stderr, "no game object\n");
        return 1;
    }

    LARGE_INTEGER freq{};
    QueryPerformanceFrequency(&freq);
    HDC dc = GetDC(wnd);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames + 10; ++i) {
        LARGE_INTEGER a{}, b{};
        QueryPerformanceCounter(&a);
        table.View().RenderAndPresent(kRedrawAll, nullptr);
        table.Paint(dc);
        GdiFlush();
        QueryPerformanceCounter(&b);
        if (i >= 10)  // the first frames warm the caches
            times.push_back(Ms(a, b, freq));
    }
    if (argc > 2 && !SaveWindowPicture(dc, argv[2]))
        std::fprintf(stderr, "the picture could not be written to %s\n", argv[2]);
    ReleaseDC(wnd, dc);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p95 = times[times.size() * 95 / 100];
    std::printf("full table repaint (%d x %d, %d frames): median %.2f ms, 95th percentile %.2f ms\n", kWidth,
                kHeight, frames, median, p95);
    table.Destroy();
    DestroyWindow(wnd);
    return 0;
}
