// Time to repaint the whole table under Wine: a 1024 x 740 table drawn from
// the generated theme, mid-hand (walls, four hands, melds, discards and
// flowers restored from a table snapshot), rendered into the back buffer
// and copied to the window, many times over; then a one-tile change (the
// middle layer redrawn within one tile's rectangle and painted there) and, in the same run,
// the bare copy of a 16-bit back buffer of the same size to the window.
// Prints each median and 95th percentile in milliseconds and the two
// repaints as multiples of the bare copy.
//   table_repaint_bench.exe [frames [picture.bmp]]
// (run from the program folder; the picture is the last frame drawn)
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "table/GameMessages.h"
#include "table/TableHost.h"
#include "client/win32/TableWindow.h"
#include "tests/support/TableSnapshot.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 740;

// A snapshot of a hand well under way: every seat has drawn and discarded
// a dozen times, seat 0 has a pung of red dragons, seat 2 a flower.
std::vector<std::uint32_t> MidHandSnapshot()
{
    kel::test::TableSnapshot snap(9);
    // The own hand: 10 tiles beside the pung.
    snap.Hand(0, 10, {0x001, 0x011, 0x021, 0x231, 0x241, 0x251, 0x161, 0x171, 0x181, 0x301});
    snap.Meld(0, 0, 2, {0x401, 0x402, 0x403});
    for (std::size_t s = 1; s < 4; ++s)
        snap.Hand(s, 13);
    // Twelve discards a seat.
    for (std::uint32_t s = 0; s < 4; ++s) {
        std::vector<std::uint32_t> river;
        for (std::uint32_t k = 0; k < 12; ++k)
            river.push_back(0x012u + 0x10u * (k % 9) + s + 0x100u * (k / 9));
        snap.Discards(s, river);
    }
    snap.Flowers(2, {0x521});
    snap.LastDiscard(3, 0x113);
    return snap.Words();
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

struct Figures {
    double median = 0;
    double p95 = 0;
};

// Times `frames` runs of `step` after ten warm-up runs.
template <typename Step>
Figures Time(int frames, Step step)
{
    LARGE_INTEGER freq{};
    QueryPerformanceFrequency(&freq);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames + 10; ++i) {
        LARGE_INTEGER a{}, b{};
        QueryPerformanceCounter(&a);
        step();
        GdiFlush();
        QueryPerformanceCounter(&b);
        if (i >= 10)
            times.push_back(Ms(a, b, freq));
    }
    std::sort(times.begin(), times.end());
    return Figures{times[times.size() / 2], times[times.size() * 95 / 100]};
}

// A 16-bit bitmap of the table's size, the back buffer a bare copy starts from.
HBITMAP MakeBackBuffer16(HDC dc)
{
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } bi{};
    bi.header.biSize = sizeof bi.header;
    bi.header.biWidth = kWidth;
    bi.header.biHeight = -kHeight;
    bi.header.biPlanes = 1;
    bi.header.biBitCount = 16;
    bi.header.biCompression = BI_BITFIELDS;
    bi.masks[0] = 0xF800;
    bi.masks[1] = 0x07E0;
    bi.masks[2] = 0x001F;
    void* bits = nullptr;
    return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &bits, nullptr, 0);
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
    CTableWindow table(wnd, nullptr, nullptr);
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

    HDC dc = GetDC(wnd);
    const Figures full = Time(frames, [&]() {
        table.View().RenderAndPresent(kRedrawAll, nullptr);
        table.Paint(dc);
    });
    // Where a full repaint's time goes: each layer drawn alone into the
    // back buffer, one whole-frame copy between buffers, and the paint.
    CTableView& view = table.View();
    HDC backDC = view.GetBackDC(view.GetFrontIndex());
    HDC shownDC = view.GetBackDC(1 - view.GetFrontIndex());
    const RECT whole{0, 0, kWidth, kHeight};
    const Figures layerBack = Time(frames, [&]() { view.DrawBackground(backDC, &whole, &whole); });
    const Figures layerMiddle = Time(frames, [&]() { view.DrawMiddle(backDC, &whole, &whole); });
    const Figures layerCopy = Time(frames, [&]() { BitBlt(backDC, 0, 0, kWidth, kHeight, shownDC, 0, 0, SRCCOPY); });
    const Figures layerPaint = Time(frames, [&]() { table.Paint(dc); });
    view.RenderAndPresent(kRedrawAll, nullptr);
    table.Paint(dc);
    if (argc > 2 && !SaveWindowPicture(dc, argv[2]))
        std::fprintf(stderr, "the picture could not be written to %s\n", argv[2]);
    // One own tile raised and put back: the middle layer within its
    // rectangle, and the window painted where it was invalidated (a
    // WM_PAINT's update region is the DC's clip).
    const RECT tile{136, 650, 172, 716};
    const Figures one = Time(frames, [&]() {
        table.View().RenderAndPresent(kRedrawHands, &tile);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, tile.left, tile.top, tile.right, tile.bottom);
        table.Paint(dc);
        RestoreDC(dc, saved);
    });
    HBITMAP back = MakeBackBuffer16(dc);
    HDC mem = CreateCompatibleDC(dc);
    if (!back || !mem) {
        std::fprintf(stderr, "no 16-bit back buffer\n");
        return 1;
    }
    HGDIOBJ old = SelectObject(mem, back);
    const Figures bare = Time(frames, [&]() { BitBlt(dc, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY); });
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(back);
    ReleaseDC(wnd, dc);
    std::printf("full table repaint (%d x %d, %d frames): median %.2f ms, 95th percentile %.2f ms\n", kWidth,
                kHeight, frames, full.median, full.p95);
    std::printf("one-tile repaint: median %.2f ms, 95th percentile %.2f ms\n", one.median, one.p95);
    std::printf("bare copy of a 16-bit back buffer: median %.2f ms, 95th percentile %.2f ms\n", bare.median,
                bare.p95);
    std::printf("layers of the full repaint: background %.2f ms, middle %.2f ms, a whole-frame copy %.2f ms, "
                "paint %.2f ms (medians)\n",
                layerBack.median, layerMiddle.median, layerCopy.median, layerPaint.median);
    if (bare.median > 0)
        std::printf("full repaint %.1f x the bare copy, one-tile repaint %.1f x\n", full.median / bare.median,
                    one.median / bare.median);
    table.Destroy();
    DestroyWindow(wnd);
    return 0;
}
