// The grid's virtual list under Wine: 100,000 rows whose texts the parent
// gives on request. Scrolls one page at a time and times each repaint
// (median and 95th percentile in milliseconds), then compares the process
// memory of a list of 1,000 rows with one of 100,000.
//   virtual_list_bench.exe [pages]
#include <afxwin.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "odctrls/listctrl/win32/ODListNotifyRecords.h"
#include "odctrls/lists/win32/ODListCtrl.h"

namespace {

class CBenchApp : public CWinApp
{
};
// MFC works from a single CWinApp object. As a global it is constructed, and registers itself with
// the framework, before main makes a window.
CBenchApp g_app;

constexpr UINT kListId = 100;

// Answers the list's requests for a row's texts.
class CParent : public CWnd
{
protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == kListId && static_cast<int>(hdr->code) == ODLCN_GETITEMDATA) {
            auto* request = reinterpret_cast<ODLCNMITEMDATA*>(lParam);
            // Row 1000 gives "Player 1000|3|0": 1000 % 997 is 3 and 1000 % 4 is 0.
            std::snprintf(m_szText, sizeof(m_szText), "Player %d|%d|%d", request->item.iItem,
                          request->item.iItem % 997, request->item.iItem % 4);
            // The list gets a pointer into this object, so the text outlives the call, but the
            // next request overwrites it.
            request->item.pszText = m_szText;
            *pResult = 0;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }

private:
    char m_szText[64] = {};
};

double Ms(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER freq)
{
    // At 10,000,000 ticks a second, a span of 25,000 ticks is 2.5 ms.
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(freq.QuadPart);
}

// The committed memory (Wine leaves the private-usage field empty).
SIZE_T CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PagefileUsage;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // At least 10 pages run, even when atoi reads 0 from a non-number, so the samples indexed
    // below exist.
    const int pages = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    CParent parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "grid bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0);
    CODListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 640, 480), &parent, kListId);
    for (const char* title : {"Player", "Score", "Seat"}) {
        ODLCCOLUMNDESC desc{0, 180, 30, 0, -1, title};
        list.ShowColumn(list.InsertColumn(list.GetDefinedColumnCount(), &desc), 99);
    }
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_VIRTUAL);
    list.SetItemCountEx(1000);
    list.SyncHeader();
    // Painting happens before the memory is read, so the figure includes what drawing the first
    // rows costs.
    list.UpdateWindow();
    Pump();
    const SIZE_T small = CommittedBytes();
    list.SetItemCountEx(100000);
    list.UpdateWindow();
    Pump();
    const SIZE_T large = CommittedBytes();

    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> times;
    for (int i = 0; i < pages; ++i) {
        LARGE_INTEGER from;
        LARGE_INTEGER to;
        ::QueryPerformanceCounter(&from);
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        // UpdateWindow paints within the timed span instead of leaving WM_PAINT queued, and
        // GdiFlush pushes out batched drawing before the clock stops.
        list.UpdateWindow();
        ::GdiFlush();
        ::QueryPerformanceCounter(&to);
        times.push_back(Ms(from, to, freq));
        // The jump back to the top comes after the sample is stored, and Pump handles what it
        // leaves queued, so neither is timed.
        if (list.GetTopRow() + list.RowsPerPage() >= 100000)
            list.SendMessage(WM_VSCROLL, SB_TOP);
        Pump();
    }
    std::sort(times.begin(), times.end());
    // Sorted, 200 samples give index 100 for the median and 190 for p95; 10 samples give 5 and 9.
    std::printf("page scroll repaint over 100000 rows: median %.2f ms, p95 %.2f ms (%d pages)\n",
                times[times.size() / 2], times[times.size() * 95 / 100], pages);
    // Both sizes are unsigned, so they are made signed before subtracting; a shrinking process
    // then prints a negative growth.
    std::printf("committed: %llu KiB at 1000 rows, %llu KiB at 100000 rows (growth %lld KiB)\n",
                static_cast<unsigned long long>(small / 1024), static_cast<unsigned long long>(large / 1024),
                (static_cast<long long>(large) - static_cast<long long>(small)) / 1024);
    // The child window goes before its parent, while both C++ objects are still alive to receive
    // the closing messages.
    list.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
