#pragma once
// The calling contract of the codec and sound libraries bound by name:
// undecorated C names, the __cdecl convention, narrow (code page 936) path
// strings, int results where non-zero means success. Our own stand-ins of
// these libraries include this header so both sides agree.
//
// Memory handed across: the GIF library allocates each raw frame record and
// its index block with malloc of the C runtime DLL that every module of the
// program shares (msvcrt.dll); the client releases both with free().

#include <windows.h>

#include <cstdint>

extern "C" {

// QVJPG.dll
typedef int(__cdecl* PFN_LoadJpgFileImageData)(void*, void*, void*, void*, void*, void*, void*, void*);
typedef int(__cdecl* PFN_LoadJpgImageDataFromMem)(void*, void*, void*, void*, void*, void*, void*, void*, void*);
typedef int(__cdecl* PFN_LoadJpgFile)(void*, void*, void*, void*, void*);
typedef int(__cdecl* PFN_LoadJpgFromMem)(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width,
                                         int* height);
typedef int(__cdecl* PFN_WriteBitmapToJpeg)(void*, void*, void*, void*, void*, void*, void*, void*);
typedef int(__cdecl* PFN_WriteDibToJpeg)(HGLOBAL packedDib, const char* path, int quality);
typedef int(__cdecl* PFN_WriteDibToJpegMEM)(void*, void*, void*);
typedef int(__cdecl* PFN_GetPointerFromHandleLock)(void*);
typedef int(__cdecl* PFN_UnLockDataHandle)(void*);
typedef int(__cdecl* PFN_FreeDataHandle)(void*);

// QVPNG.dll
typedef int(__cdecl* PFN_LoadPNGFile)(const char* path, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height);
typedef int(__cdecl* PFN_LoadPNGFromMem)(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width,
                                         int* height);
typedef int(__cdecl* PFN_WriteBmpToPNGMem)(void*, void*);
typedef int(__cdecl* PFN_WriteBmpToPNGFile)(void*, void*);
typedef int(__cdecl* PFN_WriteImageDataToPNGMem)(void*, void*, void*, void*, void*, void*, void*);

// QVSound.dll: the object's table is described in QVSoundObject.h.
typedef void*(__cdecl* PFN_CreateSoundObject)(const char* name, int flags, HWND wnd);

} // extern "C"

// The raw frame record of the GIF library: 14 words in a 32-bit process
// (56 bytes); the two pointer-sized words grow in a 64-bit one, and `size`
// always holds sizeof(QVGifRawFrame).
struct QVGifRawFrame {
    std::uint32_t size;
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerRow;
    std::int32_t transparent;
    std::int32_t transparentIndex;
    std::int32_t delay;
    std::int32_t disposal;
    std::int32_t blockSize;
    std::int32_t paletteEntries;
    HPALETTE palette;
    BYTE* indices;
};

typedef void* QVGifHandle;

extern "C" {

// ZIVUVADA.dll, the GIF part (all required).
typedef QVGifHandle(__cdecl* PFN_LoadGifFile)(const char* path);
typedef QVGifHandle(__cdecl* PFN_LoadGifFromMem)(const void* data, int length, int headerFlag);
typedef void(__cdecl* PFN_CloseGifHandle)(QVGifHandle h);
typedef int(__cdecl* PFN_GetImageSize)(QVGifHandle h, int* width, int* height, COLORREF* background);
typedef int(__cdecl* PFN_GetGlobalColorIndexTotal)(QVGifHandle h, int* backgroundIndex);
typedef int(__cdecl* PFN_GetGlobalColorIndexData)(QVGifHandle h, BYTE* rgb, int size);
typedef QVGifRawFrame*(__cdecl* PFN_GetNextRawFrameData)(QVGifHandle h);
typedef int(__cdecl* PFN_GetNextImage)(QVGifHandle h, int* left, int* top, int* width, int* height, HBITMAP* bitmap,
                                       int* transparent, int* transparentValue, HPALETTE* palette, int* disposal,
                                       int* delay);
typedef void(__cdecl* PFN_Reset)(QVGifHandle h);
typedef HBITMAP(__cdecl* PFN_CreateCurrentBmp)(QVGifHandle h);
// The TGA part is looked up but never called; its entries take no fixed form.
typedef void*(__cdecl* PFN_TgaEntry)();

} // extern "C"
