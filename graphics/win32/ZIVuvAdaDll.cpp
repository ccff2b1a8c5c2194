/*
 * Connects the program to an image library found at run time. The first call to Load or Entries
 * runs Bind through the latch, and later calls reuse the latched result. One Binding object holds
 * the latch, the module and the function table, and the table is handed out only after a
 * successful bind.
 */
#include "graphics/win32/ZIVuvAdaDll.h"

#include "graphics/win32/CodecBinders.h"
#include "graphics/win32/CodecDirectory.h"
#include "graphics/LibraryLatch.h"
#include "base/win32/KernelHandles.h"

namespace {

// The order is a contract with Bind, which assigns gif[0] to gif[9] by position.
const char* const kGifNames[] = {"GetNextRawFrameData", "GetGlobalColorIndexData", "GetGlobalColorIndexTotal",
                                 "GetNextImage", "GetImageSize", "CloseGifHandle", "LoadGifFromMem", "LoadGifFile",
                                 "Reset", "CreateCurrentBmp"};
// The position here is the index into ZIVuvAdaEntries::tga, so tga[4] is GetTgaWidth.
const char* const kTgaNames[] = {"LoadTGAFile", "LoadTgaFromMem", "CreateBitmapFromTGA", "CloseTGAHandle",
                                 "GetTgaWidth", "GetTgaHeight", "GetTgaPalNum", "GetTgaPixelDepth",
                                 "GetTgaGetImageData", "GetTgaGetImagePalData", "GetTgaGetImageAlphaData"};

struct Binding {
    kel::LibraryLatch latch;
    HMODULE module = nullptr;  // bound once, never freed
    ZIVuvAdaEntries entries{};
};

// Constructed on first use, so it is ready even when called from another file's static
// initialisation.
Binding& Lib()
{
    static Binding b;
    return b;
}

template <class F>
F As(FARPROC p)
{
    // The step through void* avoids compiler warnings about casting between unrelated function
    // types.
    return reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

bool Bind()
{
    Binding& b = Lib();
    kel::ModuleHandle module(QVLoadCodecLibrary("ZIVUVADA.dll"));
    if (!module) return false;
    HMODULE m = module.Get();
    FARPROC gif[10] = {};
    // All ten are looked up into a local array first, so a miss leaves the shared table untouched.
    if (!kel::BindExports(m, kGifNames, gif, 10)) return false;
    ZIVuvAdaEntries& e = b.entries;
    e.GetNextRawFrameData = As<PFN_GetNextRawFrameData>(gif[0]);
    e.GetGlobalColorIndexData = As<PFN_GetGlobalColorIndexData>(gif[1]);
    e.GetGlobalColorIndexTotal = As<PFN_GetGlobalColorIndexTotal>(gif[2]);
    e.GetNextImage = As<PFN_GetNextImage>(gif[3]);
    e.GetImageSize = As<PFN_GetImageSize>(gif[4]);
    e.CloseGifHandle = As<PFN_CloseGifHandle>(gif[5]);
    e.LoadGifFromMem = As<PFN_LoadGifFromMem>(gif[6]);
    e.LoadGifFile = As<PFN_LoadGifFile>(gif[7]);
    e.Reset = As<PFN_Reset>(gif[8]);
    e.CreateCurrentBmp = As<PFN_CreateCurrentBmp>(gif[9]);
    // A missing TGA export leaves a null entry without failing the bind, so callers must test an
    // entry before calling it.
    for (int i = 0; i < 11; ++i) e.tga[i] = As<PFN_TgaEntry>(GetProcAddress(m, kTgaNames[i]));
    // Bound for the life of the process: its entries are called to the end.
    b.module = module.Release();
    return true;
}

} // namespace

namespace ZIVuvAdaDll {

int Load() { return Lib().latch.Ensure(Bind) ? 1 : 0; }

// Loads on demand, so callers need not call Load first.
const ZIVuvAdaEntries* Entries() { return Load() ? &Lib().entries : nullptr; }

} // namespace ZIVuvAdaDll
