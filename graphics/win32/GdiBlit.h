#pragma once
// Blits of bitmaps and DCs into rectangles: unscaled, stretched, tiled,
// framed in three columns or nine cells, keyed by the mask method, and
// blended by a percentage. Plain handles throughout: the framework's DC and
// bitmap objects pass their handle.

#include <windows.h>

int DrawBitmapStretched(HDC dc, HBITMAP bitmap, int left, int top, int right, int bottom);
// Modes: 1 unscaled and clipped, 3 tiled, 4 three columns, 5 nine cells,
// any other stretched. A null source rectangle is the whole bitmap; the key
// colour (-1 none) does not change the drawing.
void DrawBitmapToRect(HDC dc, const RECT* dst, HBITMAP bitmap, int mode, const RECT* src, COLORREF key);

int BltDC(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, DWORD rop);
int BltDCAtOrigin(HDC dst, const RECT* dstRect, HDC src, DWORD rop);
int BltBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* srcPt, DWORD rop);
int BltBitmapAtOrigin(HDC dst, const RECT* dstRect, HBITMAP bitmap, DWORD rop);
int StretchDC(HDC dst, const RECT* dstRect, HDC src, const RECT* srcRect, DWORD rop);
int StretchBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const RECT* srcRect, DWORD rop);
int StretchBitmapWhole(HDC dst, const RECT* dstRect, HBITMAP bitmap, DWORD rop);

// Keyed copies by the mask method: key pixels of the source keep the
// destination. The key is a colour, or the source pixel at a point.
int TransparentBltDC(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, const COLORREF* key);
int TransparentBltDCKeyAt(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, const POINT* keyPt);
int TransparentBltDCAtOrigin(HDC dst, const RECT* dstRect, HDC src, const COLORREF* key);
int TransparentBltDCKeyAtOrigin(HDC dst, const RECT* dstRect, HDC src, const POINT* keyPt);
int TransparentBltBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* srcPt, const COLORREF* key);
int TransparentBltBitmapKeyAt(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* srcPt, const POINT* keyPt);
int TransparentBltBitmapAtOrigin(HDC dst, const RECT* dstRect, HBITMAP bitmap, const COLORREF* key);
int TransparentBltBitmapKeyAtOrigin(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* keyPt);
int StretchTransparentBltDC(HDC dst, const RECT* dstRect, HDC src, const RECT* srcRect, const COLORREF* key);
int StretchTransparentBltBitmap(HDC dst, const RECT* dstRect, HBITMAP bitmap, const RECT* srcRect, const COLORREF* key);
int StretchTransparentBltBitmapKeyAt(HDC dst, const RECT* dstRect, HBITMAP bitmap, const RECT* srcRect,
                                     const POINT* keyPt);
int StretchTransparentBltBitmapWhole(HDC dst, const RECT* dstRect, HBITMAP bitmap, const COLORREF* key);
int StretchTransparentBltBitmapWholeKeyAt(HDC dst, const RECT* dstRect, HBITMAP bitmap, const POINT* keyPt);

// Blends the source area over the destination by `percent` (0..100; values
// outside are clamped). The keyed form leaves destination pixels whose
// source pixel, as stored in a 32-bit section (0x00RRGGBB), equals `key`.
int AlphaBlendPercent(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int percent);
int AlphaBlendPercentKeyed(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int percent,
                           DWORD key);
int AlphaBlendPercentRect(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, int percent);
int AlphaBlendPercentKeyedRect(HDC dst, const RECT* dstRect, HDC src, const POINT* srcPt, int percent, DWORD key);

SIZE GetBitmapDimension(HBITMAP bitmap);
COLORREF GetBitmapPixel(HBITMAP bitmap, const POINT* pt);
