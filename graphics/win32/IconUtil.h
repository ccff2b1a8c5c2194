#pragma once
// Icons, cursors, image lists and resource texts: general-purpose helpers
// of the image utilities.

#include <windows.h>
#include <commctrl.h>

// ANDs a mid-grey box onto the DC, then ORs `picture` from its origin.
void DrawDimmedOver(HDC dc, int x, int y, int w, int h, HDC picture);
// Cells of `cellWidth` from a horizontal strip, masked by `mask` (or, with
// CLR_DEFAULT, the strip's top-left pixel). Null for a cell width below 1.
HIMAGELIST CreateImageListFromStrip(HBITMAP strip, int cellWidth, COLORREF mask);
// An animated cursor from a resource of type "ANICURSORS".
HCURSOR LoadAnimatedCursor(HMODULE module, const char* name);
// With `dialog` clear: the string `id` into a new 1024-byte block, its
// length returned. With it set: a copy of the RT_DIALOG resource `id` of
// `language`, its size returned. The block is released with free().
int LoadStringOrDialogResource(HMODULE module, UINT id, WORD language, BOOL dialog, void** out);
// An icon from .ico data in memory (its first image).
HICON CreateIconFromIcoData(const void* data, int size);
// Writes the icon as a .ico file, or adds it to an existing one.
int SaveIconToFile(HICON icon, const char* path, BOOL append);
// A copy with every non-black pixel turned grey.
HICON CreateGrayIcon(HICON icon);
// An icon's size, twice its hot spot (an icon's hot spot is its centre);
// zero for no icon or one that cannot be read.
SIZE GetIconSize(HICON icon);
// An icon from a 16-bit bitmap whose top-left pixel is the transparent key.
HICON CreateIconFromBitmap(HBITMAP bitmap);
// Writes the icon group `index` of a module file as a .ico file.
int ExtractIconToFile(const char* modulePath, int index, const char* path);
int ExtractIconGroupToFile(HMODULE module, const char* group, const char* path);
BOOL CALLBACK EnumIconGroupsProc(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
