#pragma once
// The program's own GIF decoder behind the operations of the GIF library:
// the same names, arguments and results, so it can also serve as that
// library. Each handle owns its reader and LZW tables, so handles on
// different threads do not disturb one another.

#include <windows.h>

#include "graphics/win32/CodecExports.h"

namespace kel::gifdec {

QVGifHandle LoadGifFile(const char* path);
QVGifHandle LoadGifFromMem(const void* data, int length, int headerFlag);
void CloseGifHandle(QVGifHandle h);
int GetImageSize(QVGifHandle h, int* width, int* height, COLORREF* background);
int GetGlobalColorIndexTotal(QVGifHandle h, int* backgroundIndex);
int GetGlobalColorIndexData(QVGifHandle h, BYTE* rgb, int size);
void Reset(QVGifHandle h);
// A new record allocated with malloc (index block too); null at the end,
// at a block that is not an image, or when the image fails.
QVGifRawFrame* GetNextRawFrameData(QVGifHandle h);
// 1 with the next image as an 8-bit DIB section and its palette, 2 when no
// image follows, 0 when the image fails.
int GetNextImage(QVGifHandle h, int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                 int* transparentValue, HPALETTE* palette, int* disposal, int* delay);
HBITMAP CreateCurrentBmp(QVGifHandle h);

} // namespace kel::gifdec

// Handle class over the own decoder: loads return 0 on success, 3 on
// failure; the rest return 0 without an open handle.
class CQVGifDecoder {
public:
    CQVGifDecoder() = default;
    virtual ~CQVGifDecoder();
    CQVGifDecoder(const CQVGifDecoder&) = delete;
    CQVGifDecoder& operator=(const CQVGifDecoder&) = delete;

    int LoadFile(const char* path);
    int LoadFromMem(const void* data, int length, int headerFlag);
    void Close();
    int GetNextImage(int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                     int* transparentValue, HPALETTE* palette, int* disposal, int* delay);

private:
    QVGifHandle m_hGif = nullptr;
};

// A GIF or BMP held in memory as a bitmap the caller owns, or null.
HBITMAP DecodeImageData(const void* data, int length);
// The same from a resource (with a module) or a file (without).
HBITMAP LoadGifData(HMODULE module, const char* name, const char* type, WORD language);
