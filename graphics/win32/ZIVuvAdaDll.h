#pragma once
// Binder of the GIF/TGA image library "ZIVUVADA.dll": loaded on first use;
// the ten GIF exports are required (a miss frees the library and latches
// the failure), the TGA exports are looked up when present.

#include "graphics/win32/CodecExports.h"

struct ZIVuvAdaEntries {
    PFN_GetNextRawFrameData GetNextRawFrameData;
    PFN_GetGlobalColorIndexData GetGlobalColorIndexData;
    PFN_GetGlobalColorIndexTotal GetGlobalColorIndexTotal;
    PFN_GetNextImage GetNextImage;
    PFN_GetImageSize GetImageSize;
    PFN_CloseGifHandle CloseGifHandle;
    PFN_LoadGifFromMem LoadGifFromMem;
    PFN_LoadGifFile LoadGifFile;
    PFN_Reset Reset;
    PFN_CreateCurrentBmp CreateCurrentBmp;
    PFN_TgaEntry tga[11];
};

namespace ZIVuvAdaDll {
// 1 when bound, 0 when the library is not available.
int Load();
// The bound entries, or null.
const ZIVuvAdaEntries* Entries();
} // namespace ZIVuvAdaDll
