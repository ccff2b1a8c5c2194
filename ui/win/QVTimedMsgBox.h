// The plain message box with a countdown: with seconds above 0 it closes
// itself after that long as if its default button was pressed. Start-up
// installs it as the platform's message boxes until the skinned boxes
// replace it.
#pragma once

#include <afxwin.h>

class CQVTimedMsgBox
{
public:
    // The button pressed, or the default button when the time ran out.
    static int Show(HWND owner, const char* text, const char* caption, UINT type, int seconds);
    // Text and string-id forms with the platform's signatures.
    static int ShowText(const char* text, UINT type, int seconds);
    static int ShowResId(UINT stringId, UINT type, int seconds);
    // Routes the platform's message boxes here.
    static void Install();
};
