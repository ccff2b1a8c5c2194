// The keys a hosted page never gets.
#include <gtest/gtest.h>

#include "ui/BrowserKeyFilter.h"

namespace {

using kel::BrowserKeyInput;

// Sets no key-state flag, so a case that needs Ctrl or a letter held must set that flag itself.
BrowserKeyInput Key(unsigned message, unsigned wParam)
{
    BrowserKeyInput in;
    in.message = message;
    in.wParam = wParam;
    return in;
}

TEST(BrowserKeyFilter, ReloadOpenPrintNewAndBackspaceAreSwallowed)
{
    // The values of the Windows messages WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_MOUSEMOVE and
    // WM_LBUTTONDOWN.
    constexpr unsigned kKeyDown = 0x100, kKeyUp = 0x101, kChar = 0x102, kMouseMove = 0x200, kLButtonDown = 0x201;
    BrowserKeyInput f5 = Key(kKeyDown, 0x74);
    f5.bF5Down = true;
    BrowserKeyInput ctrlP = Key(kKeyDown, 'P');
    ctrlP.bCtrlDown = ctrlP.bPDown = true;
    BrowserKeyInput ctrlO = Key(kKeyDown, 'O');
    ctrlO.bCtrlDown = ctrlO.bODown = true;
    BrowserKeyInput ctrlN = Key(kKeyDown, 'N');
    ctrlN.bCtrlDown = ctrlN.bNDown = true;
    BrowserKeyInput pAlone = Key(kKeyDown, 'P');
    pAlone.bPDown = true;
    BrowserKeyInput ctrlA = Key(kKeyDown, 'A');
    ctrlA.bCtrlDown = true;
    // The F5 flag stays set on purpose: only the message differs from the swallowed case, so a
    // filter that looked at the flag alone would fail here.
    BrowserKeyInput f5Up = Key(kKeyUp, 0x74);
    f5Up.bF5Down = true;

    // Ctrl and the letter must both be down: P alone passes, and so does Ctrl with a letter
    // outside O, P and N. Backspace is stopped as a key and as a character, since one press yields
    // both messages.
    const struct {
        const char* what;
        BrowserKeyInput in;
        bool swallowed;
    } cases[] = {
        {"F5", f5, true},
        {"Ctrl+P", ctrlP, true},
        {"Ctrl+O", ctrlO, true},
        {"Ctrl+N", ctrlN, true},
        {"Backspace down", Key(kKeyDown, 8), true},
        {"Backspace char", Key(kChar, 8), true},
        {"P without Ctrl", pAlone, false},
        {"Ctrl+A", ctrlA, false},
        {"F5 released", f5Up, false},
        {"a letter", Key(kKeyDown, 'A'), false},
        // wParam 8 of a mouse message is MK_CONTROL, not Backspace.
        {"mouse with Ctrl", Key(kMouseMove, 8), false},
        {"click with Ctrl", Key(kLButtonDown, 8), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.swallowed, kel::SwallowBrowserKey(c.in)) << c.what;
}

} // namespace
