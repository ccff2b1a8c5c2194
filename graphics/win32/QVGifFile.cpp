/*
 * Holds one GIF handle and forwards each operation to the entry table of the image library. The
 * table is fetched on every call, and when it or the handle is null the operation returns 0 or
 * null without calling out. A load closes the previous GIF first, and the destructor closes the
 * last one.
 */
#include "graphics/win32/QVGifFile.h"

#include <cstdlib>

#include "graphics/win32/ZIVuvAdaDll.h"

CQVGifFile::~CQVGifFile() { Close(); }

int CQVGifFile::LoadFile(const char* path)
{
    // Closing comes before the argument checks, so a failed load leaves no GIF open rather than
    // the old one.
    Close();
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    if (!e || !path) return kLoadFailed;
    m_hGif = e->LoadGifFile(path);
    return m_hGif ? kLoaded : kLoadFailed;
}

int CQVGifFile::LoadFromMem(const void* data, int length, int headerFlag)
{
    Close();
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    if (!e || !data || length <= 0) return kLoadFailed;
    m_hGif = e->LoadGifFromMem(data, length, headerFlag);
    return m_hGif ? kLoaded : kLoadFailed;
}

void CQVGifFile::Close()
{
    if (!m_hGif) return;
    if (const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries()) e->CloseGifHandle(m_hGif);
    // Cleared even when the library is not bound, so a second Close does nothing.
    m_hGif = nullptr;
}

int CQVGifFile::GetImageSize(int* width, int* height, COLORREF* background)
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    return e && m_hGif ? e->GetImageSize(m_hGif, width, height, background) : 0;
}

int CQVGifFile::GetPaletteSize(int* backgroundIndex)
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    // When this returns early, *backgroundIndex is not written; LoadAnimation presets its variable
    // to 0 for that case.
    return e && m_hGif ? e->GetGlobalColorIndexTotal(m_hGif, backgroundIndex) : 0;
}

int CQVGifFile::GetPaletteData(BYTE* rgb, int size)
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    return e && m_hGif ? e->GetGlobalColorIndexData(m_hGif, rgb, size) : 0;
}

QVGifRawFrame* CQVGifFile::GetNextRawFrame()
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    return e && m_hGif ? e->GetNextRawFrameData(m_hGif) : nullptr;
}

int CQVGifFile::GetNextImage(int* left, int* top, int* width, int* height, HBITMAP* bitmap, int* transparent,
                             int* transparentValue, HPALETTE* palette, int* disposal, int* delay)
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    return e && m_hGif ? e->GetNextImage(m_hGif, left, top, width, height, bitmap, transparent, transparentValue,
                                         palette, disposal, delay)
                       : 0;
}

void CQVGifFile::Reset()
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    if (e && m_hGif) e->Reset(m_hGif);
}

HBITMAP CQVGifFile::CreateCurrentBmp()
{
    const ZIVuvAdaEntries* e = ZIVuvAdaDll::Entries();
    return e && m_hGif ? e->CreateCurrentBmp(m_hGif) : nullptr;
}

void CQVGifFile::ReleaseRawFrame(QVGifRawFrame* frame)
{
    if (!frame) return;
    // The index block goes first because its pointer lives in the record. Both must come from the
    // C heap this code uses; the palette handle is not touched.
    std::free(frame->indices);
    std::free(frame);
}
