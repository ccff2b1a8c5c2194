#pragma once
// Binders of the JPEG and PNG codec libraries "QVJPG.dll" and "QVPNG.dll".
// Each loads its library on first use and binds every export by name; a
// library that is missing or lacks any export is freed and refused for the
// rest of the process. Every wrapper returns 0 when its library is not
// available, else the export's result.

#include "graphics/win32/CodecExports.h"

namespace QVJpg {
int Load();
int LoadJpgFileImageData(void*, void*, void*, void*, void*, void*, void*, void*);
int LoadJpgImageDataFromMem(void*, void*, void*, void*, void*, void*, void*, void*, void*);
int LoadJpgFile(void*, void*, void*, void*, void*);
int LoadJpgFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height);
int WriteBitmapToJpeg(void*, void*, void*, void*, void*, void*, void*, void*);
int WriteDibToJpeg(HGLOBAL packedDib, const char* path, int quality);
int WriteDibToJpegMEM(void*, void*, void*);
int GetPointerFromHandleLock(void*);
int UnLockDataHandle(void*);
int FreeDataHandle(void*);
} // namespace QVJpg

namespace QVPng {
int Load();
int LoadPNGFile(const char* path, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height);
int LoadPNGFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height);
int WriteBmpToPNGMem(void*, void*);
int WriteBmpToPNGFile(void*, void*);
int WriteImageDataToPNGMem(void*, void*, void*, void*, void*, void*, void*);
} // namespace QVPng

namespace kel {
// Binds `count` exports of `module` by name into `out`; false when any one
// is missing.
bool BindExports(HMODULE module, const char* const* names, FARPROC* out, int count);
} // namespace kel
