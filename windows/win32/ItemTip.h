// The item link's own bubble: a text shown at a point of its owner for a
// while, opaque and with wider margins than the seat bubbles.
#pragma once

#include <afxwin.h>

#include "ui/win32/TipBubble.h"

class CItemTip
{
public:
    static constexpr int kDefaultShowMs = 6000;

    // The bubble's body starts at (x, y) of the owner's client area, its
    // tail at that point; it hides after `ms`. The window is made on the
    // owner at the first show; false when it cannot be.
    bool Show(CWnd* pOwner, const char* text, int x, int y, int ms = kDefaultShowMs);
    void Hide() { m_tip.Hide(); }
    const CTipBubble& Bubble() const { return m_tip; }

private:
    static constexpr unsigned kOpacity = 100;
    static constexpr int kMarginX = 12;
    static constexpr int kMarginY = 8;

    CTipBubble m_tip;
};
