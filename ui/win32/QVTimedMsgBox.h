// The system's message box with a countdown: with seconds above 0 it closes
// itself after that long as if its default button was pressed. Start-up
// routes the platform's boxes through Install to the program's own message
// dialogs.
#pragma once

#include <afxwin.h>

class CQVTimedMsgBox
{
public:
    // The button pressed, or the default button when the time ran out.
    static int Show(HWND owner, const char* text, const char* caption, UINT type, int seconds);
    // Text and string-id forms with the platform's signatures. Owned by the
    // main window while it shows; before that (start-up errors) the box is
    // top-most, so the top-most loading splash cannot cover it.
    static int ShowText(const char* text, UINT type, int seconds);
    static int ShowResId(UINT stringId, UINT type, int seconds);
    // Routes the platform's message boxes to the program's message dialogs
    // (skinned when the skin set-up asks for them).
    static void Install();
};
