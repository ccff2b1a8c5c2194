// Routing of the platform's modal message boxes. The message dialogs live in
// the skinned dialog kit above this layer; it installs them here at start-up.
// Until then a plain system box stands in.
#pragma once

#include <windows.h>

struct QVMsgBoxDialogs
{
    int (*text)(const char* text, UINT type, int countdown) = nullptr;
    int (*resId)(UINT stringId, UINT type, int countdown) = nullptr;
    int (*ex)(const char* text, UINT type, int countdown, char** input) = nullptr;
};

void QVSetMsgBoxDialogs(const QVMsgBoxDialogs& dialogs);

// Posts WM_CANCELMODE to every child of the main window (no capture, menu or
// drag survives under a modal box).
void QVPostToChildWindows();

int QVMessageBox(const char* text, UINT type, int countdown);
int QVMessageBoxRes(UINT stringId, UINT type, int countdown);
// The same boxes for a caller that has cancelled the modes itself.
int QVMsgBoxTextNoCancel(const char* text, UINT type, int countdown = 0);
int QVMsgBoxResIdNoCancel(UINT stringId, UINT type, int countdown = 0);
// With input non-null the dialog asks for a text; *input receives a heap copy
// (free with delete[]) or null.
int QVMessageBoxEx(const char* text, UINT type, int countdown, char** input);
