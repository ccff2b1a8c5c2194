/*
 * Sends message box calls through one replaceable table of three functions, which starts with
 * plain system boxes. Installing dialogs swaps the entries, and a null one brings the plain box
 * back, so the table never holds a null function. Most calls first ask the main window's children
 * to drop their modes; the NoCancel pair skips that step.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVMessageBoxes.h"


namespace {

UINT PlainType(UINT type)
{
    // Drops bit 31 and keeps the rest: 0x80000024 becomes 0x24.
    return type & 0x7FFFFFFF;
}

int PlainText(const char* text, UINT type, int)
{
    CWnd* main = AfxGetMainWnd();
    return MessageBoxA(main ? main->GetSafeHwnd() : nullptr, text, AfxGetAppName(), PlainType(type));
}

int PlainResId(UINT stringId, UINT type, int countdown)
{
    char text[1024] = {};
    LoadStringA(AfxGetResourceHandle(), stringId, text, sizeof text);
    return PlainText(text, type, countdown);
}

int PlainEx(const char* text, UINT type, int countdown, char** input)
{
    // The plain box asks for no text; null tells the caller so and is harmless to delete[].
    if (input != nullptr)
        *input = nullptr;
    return PlainText(text, type, countdown);
}

QVMsgBoxDialogs& Dialogs()
{
    static QVMsgBoxDialogs dialogs{PlainText, PlainResId, PlainEx};
    return dialogs;
}

BOOL CALLBACK CancelModeProc(HWND child, LPARAM)
{
    // Posted rather than sent, so a busy child cannot hold up the box; returning TRUE keeps the
    // enumeration going.
    PostMessageA(child, WM_CANCELMODE, 0, 0);
    return TRUE;
}

} // namespace

void QVSetMsgBoxDialogs(const QVMsgBoxDialogs& dialogs)
{
    QVMsgBoxDialogs& current = Dialogs();
    current.text = dialogs.text ? dialogs.text : PlainText;
    current.resId = dialogs.resId ? dialogs.resId : PlainResId;
    current.ex = dialogs.ex ? dialogs.ex : PlainEx;
}

void QVPostToChildWindows()
{
    CWnd* main = AfxGetMainWnd();
    // The enumeration reaches nested children too, not just direct ones.
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        EnumChildWindows(main->GetSafeHwnd(), CancelModeProc, 0);
}

int QVMessageBox(const char* text, UINT type, int countdown)
{
    QVPostToChildWindows();
    return Dialogs().text(text, type, countdown);
}

int QVMessageBoxRes(UINT stringId, UINT type, int countdown)
{
    QVPostToChildWindows();
    return Dialogs().resId(stringId, type, countdown);
}

int QVMsgBoxTextNoCancel(const char* text, UINT type, int countdown)
{
    return Dialogs().text(text, type, countdown);
}

int QVMsgBoxResIdNoCancel(UINT stringId, UINT type, int countdown)
{
    return Dialogs().resId(stringId, type, countdown);
}

int QVMessageBoxEx(const char* text, UINT type, int countdown, char** input)
{
    QVPostToChildWindows();
    return Dialogs().ex(text, type, countdown, input);
}
