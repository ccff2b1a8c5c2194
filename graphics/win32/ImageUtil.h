#pragma once
// Free functions around GDI bitmaps shared by the whole program: decoding
// image files held in memory, loading from resources and files, DIB
// sections of any depth, packed DIBs and .bmp files, keyed drawing, the
// clipboard and window regions from colour-keyed bitmaps.

#include <windows.h>

#include <cstdint>
#include <vector>

// A new bitmap from GIF, PNG, BMP or (anything else) JPEG data, chosen by
// the first bytes; the caller owns it. Null on failure.
HBITMAP DecodeImageInMemory(const void* data, int size);

// With a module: the resource (type, name, language) decoded in memory.
// Without one: `name` is a file path, read whole and decoded.
HBITMAP LoadBitmapFromResourceOrFile(HMODULE module, const char* name, const char* type, WORD language);

// A top-down DIB section on the screen DC: 16 bits are RGB565 bit fields,
// 1 to 8 bits take their colour table from the default palette. Without an
// out pointer the bits are zeroed. Null for unsupported bit counts.
HBITMAP CreateDIBSectionEx(int width, int height, int bitsPerPixel, void** bits);

int GetBitmapSize(HBITMAP bitmap, int* width, int* height);
void FreeGlobalHandle(HGLOBAL handle);

// Copies (stretching when the sizes differ) between two bitmaps; null
// rectangles mean the whole bitmap. The palette, when given, is realised on
// the source DC of a palette device. Returns the GDI result.
int CopyBitmap(HBITMAP dst, HBITMAP src, HPALETTE palette, const RECT* srcRect, const RECT* dstRect);

HBITMAP LoadBitmapFile(HINSTANCE module, const char* fileName);
int DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y);

// Keyed drawing by the mask method. Mode 1 draws the bitmap with its key
// pixels transparent; mode 2 XORs it onto the DC (key pixels, made black,
// leave the DC alone). w or h 0: the bitmap's own size; negative values
// mirror. The DC's colours are restored afterwards.
int DrawBitmapKeyedEx(HBITMAP bitmap, COLORREF key, int mode, HDC dc, int x, int y, int w, int h, BOOL grey);

HBITMAP GetClipboardBitmap();
int SetClipboardBitmap(HBITMAP bitmap);

// A packed DIB (GlobalAlloc) of the bitmap; bit fields are refused.
HGLOBAL BitmapToPackedDIB(HBITMAP bitmap, DWORD compression, HPALETTE palette);
// Writes a packed DIB as a .bmp file; 1 on success.
int SaveDIBToFile(const char* path, HGLOBAL packedDib);

// Copy of an RT_DIALOG resource in a block the caller releases with
// free(); its size, or 0 with *out null.
int LoadDialogTemplate(void** out, HMODULE module, const char* templateName);

// The bitmap's info header and colour table (and, when `bits` is given,
// its rows) in blocks the caller releases with free(). 0 on failure.
int GetBitmapDIB(HBITMAP bitmap, BITMAPINFOHEADER** header, void** bits);

// Region of every pixel whose RGB565 value differs from the key colour's.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key);
// The same, but key-coloured pixels are cut only within `band` pixels of
// the picture's edges: the inside stays whole whatever its colours.
HRGN BitmapToRegionInBand(HBITMAP bitmap, COLORREF key, int band);

namespace kel {

// Reads a whole file (shared read, existing only); false on a short read.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>* out);
// The bytes of a resource of `module`, or false.
bool ReadResource(HMODULE module, const char* name, const char* type, WORD language, const std::uint8_t** data,
                  DWORD* size);
// A DIB section from a .bmp image in memory after checking every size in
// its headers; null for anything else or anything that does not fit.
HBITMAP CreateDibFromBmpBytes(const std::uint8_t* data, std::size_t length);
// The screen-compatible bitmap the system's file reader makes of a .bmp
// image, made from the image in memory after checking every size in its
// headers: bottom-up rows of 4 bits or more under an info header, plain or
// with bit masks. Null
// for anything else, which the system's reader is left to read.
HBITMAP CreateScreenBitmapFromBmpBytes(const std::uint8_t* data, std::size_t length);
// Replaces a decoded bitmap that came with a palette by a screen-compatible
// copy drawn through that palette; deletes the palette in every case.
HBITMAP ResolvePalette(HBITMAP decoded, HPALETTE palette, int width, int height);
// Builds a region from the runs of a 16-bit copy of the bitmap whose
// pixels differ from `key565`.
HRGN RegionFromRgb565Section(const std::uint16_t* bits, int width, int height, std::uint16_t key565);

} // namespace kel
