#pragma once
// One GIF opened through the GIF/TGA image library. Loads return 0 on
// success and 3 on failure; every other operation returns 0 when the
// library is not bound or no GIF is open.

#include "graphics/win32/CodecExports.h"

class CQVGifFile {
public:
    enum { kLoaded = 0, kLoadFailed = 3 };
    // The header flag of a load from memory: what the bytes start with. A
    // .gif file's bytes start with the signature.
    enum { kFromScreenDescriptor = 0, kFromSignature = 1 };

    CQVGifFile() = default;
    virtual ~CQVGifFile();
    CQVGifFile(const CQVGifFile&) = delete;
    CQVGifFile& operator=(const CQVGifFile&) = delete;

    int LoadFile(const char* path);
    int LoadFromMem(const void* data, int length, int headerFlag);
    void Close();
    bool IsOpen() const { return m_hGif != nullptr; }

    int GetImageSize(int* width, int* height, COLORREF* background);
    int GetPaletteSize(int* backgroundIndex);
    int GetPaletteData(BYTE* rgb, int size);
    // The record and its index block become the caller's: release both
    // with ReleaseRawFrame (the palette handle separately).
    QVGifRawFrame* GetNextRawFrame();
    int GetNextImage(int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                     int* transparentValue, HPALETTE* palette, int* disposal, int* delay);
    void Reset();
    HBITMAP CreateCurrentBmp();

    static void ReleaseRawFrame(QVGifRawFrame* frame);

private:
    QVGifHandle m_hGif = nullptr;
};
