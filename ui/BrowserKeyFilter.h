// Which keys a hosted page never gets: reload (F5), open, print and new
// window (Ctrl+O, P, N) and Backspace, so a page can neither reload nor
// navigate back or away on its own.
#pragma once

#include <cstdint>

namespace kel {

struct BrowserKeyInput {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    bool bF5Down = false;    // asynchronous state
    bool bCtrlDown = false;  // the message's key state
    bool bODown = false;     // asynchronous state of O, P and N
    bool bPDown = false;
    bool bNDown = false;
};

// True when the browser must not handle the message.
bool SwallowBrowserKey(const BrowserKeyInput& in);

} // namespace kel
