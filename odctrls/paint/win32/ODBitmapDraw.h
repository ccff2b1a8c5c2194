// Drawing a bitmap into a rectangle by copy, stretch or tile.
#pragma once

#include <afxwin.h>

#include "odctrls/paint/win32/ODResourceNames.h"

enum ODBitmapMode : int { kODBitmapCopy = 1, kODBitmapStretch = 2, kODBitmapTile = 3 };
// Mode 1 copies from the bitmap's corner at the rectangle's size, 3 tiles
// the bitmap from the rectangle's corner (each tile at its full size, not
// clipped), any other mode stretches. A null bitmap draws nothing.
void DrawBitmapMode(CDC* pDC, const RECT* rect, HBITMAP bitmap, int mode);
// The bitmap's width and height; 0 by 0 for a null or unreadable one.
SIZE ODBitmapSize(HBITMAP bitmap);
