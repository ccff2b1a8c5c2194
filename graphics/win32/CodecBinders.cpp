/*
 * Routes each JPEG and PNG wrapper to an export of a DLL bound at run time. A wrapper names an
 * entry by its index and function type, CallEntry asks the library's latch whether the binding
 * stands, and only then is the stored address called. The two libraries are separate objects with
 * their own latches, so failing to bind one leaves the other usable. The index, the name table and
 * the function type must agree, because nothing checks them against each other.
 */
#include "graphics/win32/CodecBinders.h"

#include "graphics/win32/CodecDirectory.h"
#include "graphics/LibraryLatch.h"
#include "base/win32/KernelHandles.h"

namespace kel {

// Goes on after a missing name, so every one of the `count` slots in `out` is written, with null
// for an export that was not found. A caller that gets false may therefore hold a mix of good and
// null addresses.
bool BindExports(HMODULE module, const char* const* names, FARPROC* out, int count)
{
    bool all = true;
    for (int i = 0; i < count; ++i) {
        out[i] = GetProcAddress(module, names[i]);
        if (!out[i]) all = false;
    }
    return all;
}

} // namespace kel

namespace {

// One bound library: the latch, the module and its entries in table order.
template <int N>
struct CodecLibrary {
    CodecLibrary(const char* file, const char* const* entryNames) : fileName(file), names(entryNames) {}
    const char* fileName;
    const char* const* names;
    kel::LibraryLatch latch;
    HMODULE module = nullptr;  // bound once, never freed
    FARPROC entries[N] = {};

    // Loading and binding happen inside the latch's callback, whose result tells whether the whole
    // table is usable. `module` is set only after every name has been found.
    bool Ensure()
    {
        return latch.Ensure([this] {
            kel::ModuleHandle m(QVLoadCodecLibrary(fileName));
            if (!m) return false;
            if (!kel::BindExports(m.Get(), names, entries, N)) {
                // The module handle `m` still owns the library and lets it go on this return, so
                // addresses already found would point into unloaded code.
                for (FARPROC& e : entries) e = nullptr;
                return false;
            }
            // Bound for the life of the process: its entries are called to the end.
            module = m.Release();
            return true;
        });
    }
    // F must be the function type of the name at position i; a wrong pair still compiles and would
    // call the export with the wrong arguments.
    template <class F>
    F Entry(int i) { return reinterpret_cast<F>(reinterpret_cast<void*>(entries[i])); }
};

// The position here is the index the wrappers pass: "WriteDibToJpeg" is sixth, so its wrapper
// passes 5. The table must hold as many names as the template argument of its library, since
// binding reads exactly that many.
const char* const kJpgNames[] = {"LoadJpgFileImageData", "LoadJpgImageDataFromMem", "LoadJpgFile", "LoadJpgFromMem",
                                 "WriteBitmapToJpeg", "WriteDibToJpeg", "WriteDibToJpegMEM",
                                 "GetPointerFromHandleLock", "UnLockDataHandle", "FreeDataHandle"};
const char* const kPngNames[] = {"LoadPNGFile", "LoadPNGFromMem", "WriteBmpToPNGMem", "WriteBmpToPNGFile",
                                 "WriteImageDataToPNGMem"};

// The library object is built on the first call, so it does not depend on the start-up order of
// other globals; building it loads nothing.
CodecLibrary<10>& Jpg()
{
    static CodecLibrary<10> lib{"QVJPG.dll", kJpgNames};
    return lib;
}

CodecLibrary<5>& Png()
{
    static CodecLibrary<5> lib{"QVPNG.dll", kPngNames};
    return lib;
}

// Calls entry `index` when the library is available, else returns 0.
template <class F, int N, class... A>
int CallEntry(CodecLibrary<N>& lib, int index, A... args)
{
    // The entries are null until binding succeeds, so the address is read only after Ensure
    // returns true.
    return lib.Ensure() ? lib.template Entry<F>(index)(args...) : 0;
}

} // namespace

namespace QVJpg {

int Load() { return Jpg().Ensure() ? 1 : 0; }

int LoadJpgFileImageData(void* a, void* b, void* c, void* d, void* e, void* f, void* g, void* h)
{
    return CallEntry<PFN_LoadJpgFileImageData>(Jpg(), 0, a, b, c, d, e, f, g, h);
}
int LoadJpgImageDataFromMem(void* a, void* b, void* c, void* d, void* e, void* f, void* g, void* h, void* i)
{
    return CallEntry<PFN_LoadJpgImageDataFromMem>(Jpg(), 1, a, b, c, d, e, f, g, h, i);
}
int LoadJpgFile(void* a, void* b, void* c, void* d, void* e) { return CallEntry<PFN_LoadJpgFile>(Jpg(), 2, a, b, c, d, e); }
int LoadJpgFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    return CallEntry<PFN_LoadJpgFromMem>(Jpg(), 3, data, length, bitmap, palette, width, height);
}
int WriteBitmapToJpeg(void* a, void* b, void* c, void* d, void* e, void* f, void* g, void* h)
{
    return CallEntry<PFN_WriteBitmapToJpeg>(Jpg(), 4, a, b, c, d, e, f, g, h);
}
int WriteDibToJpeg(HGLOBAL packedDib, const char* path, int quality)
{
    return CallEntry<PFN_WriteDibToJpeg>(Jpg(), 5, packedDib, path, quality);
}
int WriteDibToJpegMEM(void* a, void* b, void* c) { return CallEntry<PFN_WriteDibToJpegMEM>(Jpg(), 6, a, b, c); }
int GetPointerFromHandleLock(void* a) { return CallEntry<PFN_GetPointerFromHandleLock>(Jpg(), 7, a); }
int UnLockDataHandle(void* a) { return CallEntry<PFN_UnLockDataHandle>(Jpg(), 8, a); }
int FreeDataHandle(void* a) { return CallEntry<PFN_FreeDataHandle>(Jpg(), 9, a); }

} // namespace QVJpg

namespace QVPng {

int Load() { return Png().Ensure() ? 1 : 0; }

int LoadPNGFile(const char* path, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    return CallEntry<PFN_LoadPNGFile>(Png(), 0, path, bitmap, palette, width, height);
}
int LoadPNGFromMem(const void* data, int length, HBITMAP* bitmap, HPALETTE* palette, int* width, int* height)
{
    return CallEntry<PFN_LoadPNGFromMem>(Png(), 1, data, length, bitmap, palette, width, height);
}
int WriteBmpToPNGMem(void* a, void* b) { return CallEntry<PFN_WriteBmpToPNGMem>(Png(), 2, a, b); }
int WriteBmpToPNGFile(void* a, void* b) { return CallEntry<PFN_WriteBmpToPNGFile>(Png(), 3, a, b); }
int WriteImageDataToPNGMem(void* a, void* b, void* c, void* d, void* e, void* f, void* g)
{
    return CallEntry<PFN_WriteImageDataToPNGMem>(Png(), 4, a, b, c, d, e, f, g);
}

} // namespace QVPng
