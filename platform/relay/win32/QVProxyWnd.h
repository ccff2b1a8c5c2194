// The hidden window "RezaDedivWnd" through which the background test thread
// has its tests run on the UI thread: message WM_KEL_PROXYTEST with wParam =
// the previous result and lParam = whether the socket is on the relay; the
// handler returns the measured value, or wParam when the test failed.
#pragma once

#include <windows.h>

#include <functional>

#include "base/WindowMessages.h"

class CQVProxyWnd {
public:
    // (previous result, on relay) -> the measured value or -1.
    using TestFn = std::function<int(int previous, bool onRelay)>;

    explicit CQVProxyWnd(TestFn test) : m_Test(std::move(test)) {}
    ~CQVProxyWnd();
    CQVProxyWnd(const CQVProxyWnd&) = delete;
    CQVProxyWnd& operator=(const CQVProxyWnd&) = delete;

    bool Create();
    void Destroy();
    HWND GetSafeHwnd() const { return m_hWnd; }

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    TestFn m_Test;
    HWND m_hWnd = nullptr;
};
