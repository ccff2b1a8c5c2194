#pragma once
// Window, desktop and file utilities: sliding windows, the mail client,
// display mode, message boxes with icons, the system image list, and path
// and directory helpers for narrow (code page 936) paths.

#include <windows.h>
#include <commctrl.h>

int SlideWindowOut(HWND wnd, int direction, const RECT* finalRect, int durationMs);
int SlideWindowIn(HWND wnd, int direction, const RECT* target, int durationMs);
int LaunchMailClient();
int ChangeDisplayMode(int width, int height, int bitsPerPixel);
void GetScreenSize(int* width, int* height);
int MessageBoxWithIcon(HWND owner, const char* text, const char* caption, UINT style, UINT iconId, HINSTANCE instance);
HIMAGELIST GetSystemImageList(BOOL small);

// The module's file path cut after its last backslash (kept). 1.
int QVGetModulePath(char* buffer /* MAX_PATH */, HMODULE module);
int QVFileExists(const char* path);
// A file, or a directory with everything under it. Stops at the first
// failure with 0 and leaves what was not deleted.
int DeletePathTree(const char* path);
// Creates each missing directory along the path. 1 when it exists after.
int CreateDirectoryTree(const char* path);
int StripFileName(char* path);
int ExtractFileName(char* path);
int XorBuffer(char* buffer, int length, BYTE value);
