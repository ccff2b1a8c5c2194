#include "ui/BrowserKeyFilter.h"

namespace kel {

namespace {

constexpr unsigned kWmKeyFirst = 0x100;  // WM_KEYDOWN
constexpr unsigned kWmKeyLast = 0x109;   // WM_UNICHAR
constexpr unsigned kWmKeyDown = 0x100;
constexpr std::uintptr_t kVkBack = 8;

} // namespace

bool SwallowBrowserKey(const BrowserKeyInput& in)
{
    if (in.message == kWmKeyDown && in.bF5Down)
        return true;
    if (in.message == kWmKeyDown && in.bCtrlDown && (in.bODown || in.bPDown || in.bNDown))
        return true;
    // Backspace in any keyboard message. Mouse messages carry key-state
    // flags in wParam (8 is MK_CONTROL), which say nothing of Backspace.
    return in.message >= kWmKeyFirst && in.message <= kWmKeyLast && in.wParam == kVkBack;
}

} // namespace kel
