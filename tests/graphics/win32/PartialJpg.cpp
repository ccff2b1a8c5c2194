// A JPEG codec library that lacks "FreeDataHandle": the binder must refuse
// it whole.
#include <windows.h>

extern "C" {
// The bodies ignore their arguments and write nothing. Under __cdecl the caller clears the stack,
// so a call with another argument list would not unbalance it.
int __cdecl LoadJpgFileImageData(void*, void*, void*, void*, void*, void*, void*, void*) { return 0; }
int __cdecl LoadJpgImageDataFromMem(void*, void*, void*, void*, void*, void*, void*, void*, void*) { return 0; }
int __cdecl LoadJpgFile(void*, void*, void*, void*, void*) { return 0; }
// Returns 1 while leaving the bitmap, palette and size outputs untouched.
int __cdecl LoadJpgFromMem(const void*, int, HBITMAP*, HPALETTE*, int*, int*) { return 1; }
int __cdecl WriteBitmapToJpeg(void*, void*, void*, void*, void*, void*, void*, void*) { return 0; }
int __cdecl WriteDibToJpeg(HGLOBAL, const char*, int) { return 0; }
int __cdecl WriteDibToJpegMEM(void*, void*, void*) { return 0; }
int __cdecl GetPointerFromHandleLock(void*) { return 0; }
int __cdecl UnLockDataHandle(void*) { return 0; }
}
