// A small tree of plain windows that count one registered message, for the
// library's broadcast callbacks: a top-level window, a child and a
// grandchild carrying a class tag, a child carrying the same tag with
// another value, and an untagged child.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "odctrls/win32/ODInit.h"

class CTaggedWindowTree
{
public:
    // Tags `top` only when `tagTop` is set.
    CTaggedWindowTree(const char* tag, std::uintptr_t value, bool tagTop)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KelTaggedTreeWnd";
        ::RegisterClassA(&wc);
        top = Make(WS_POPUP, nullptr);
        child = Make(WS_CHILD, top);
        grandchild = Make(WS_CHILD, child);
        otherValue = Make(WS_CHILD, top);
        plain = Make(WS_CHILD, top);
        for (HWND w : {top, child, grandchild, otherValue, plain})
            ::SetPropA(w, "ODCtrl", ODTagValue(kODCtrlTag));
        if (tagTop)
            ODTagWindow(top, tag, value);
        ODTagWindow(child, tag, value);
        ODTagWindow(grandchild, tag, value);
        ODTagWindow(otherValue, tag, value + 1);
        Counts().clear();
    }
    ~CTaggedWindowTree()
    {
        if (top != nullptr)
            ::DestroyWindow(top);
    }
    CTaggedWindowTree(const CTaggedWindowTree&) = delete;
    CTaggedWindowTree& operator=(const CTaggedWindowTree&) = delete;

    static UINT Message() { return ::RegisterWindowMessageA("KelTaggedTreeMsg"); }
    // How often the window got the message, with the last wParam it carried.
    static int Count(HWND w) { return Counts()[w].first; }
    static WPARAM LastWParam(HWND w) { return Counts()[w].second; }

    HWND top = nullptr, child = nullptr, grandchild = nullptr, otherValue = nullptr, plain = nullptr;

private:
    static std::map<HWND, std::pair<int, WPARAM>>& Counts()
    {
        static std::map<HWND, std::pair<int, WPARAM>> counts;
        return counts;
    }
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == Message()) {
            ++Counts()[w].first;
            Counts()[w].second = wp;
        }
        return ::DefWindowProcA(w, m, wp, lp);
    }
    static HWND Make(DWORD style, HWND parent)
    {
        return ::CreateWindowA("KelTaggedTreeWnd", "", style, 0, 0, 10, 10, parent, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    }
};
