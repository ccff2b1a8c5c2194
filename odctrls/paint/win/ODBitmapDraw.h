// The module whose resources hold the library's pictures, the resource type
// names pictures are stored under, and drawing a bitmap by copy, stretch or
// tile.
#pragma once

#include <afxwin.h>

// Cached on first use from the current module state's instance.
HINSTANCE GetODResourceHandle();
// Replaces the cached handle; returns the previous one.
HINSTANCE SetODResourceHandle(HINSTANCE handle);

enum ODResType : int { kODResBitmap = 0, kODResGif = 1, kODResJpeg = 2, kODResPng = 3 };
// "ODRES_BITMAP", "ODRES_GIF", "ODRES_JPEG", "ODRES_PNG" for 0..3; any
// other index gives null.
const char* GetODResType(int index);

enum ODBitmapMode : int { kODBitmapCopy = 1, kODBitmapStretch = 2, kODBitmapTile = 3 };
// Mode 1 copies from the bitmap's corner at the rectangle's size, 3 tiles
// the bitmap from the rectangle's corner (each tile at its full size, not
// clipped), any other mode stretches. A null bitmap draws nothing.
void DrawBitmapMode(CDC* pDC, const RECT* rect, HBITMAP bitmap, int mode);
