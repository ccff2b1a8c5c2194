/*
 * Binds two functions of a compression library on first use and forwards calls to them. The
 * wrappers ask QVLoadCompressDll first, which settles the shared state once under a lock and
 * afterwards answers without it. The buffer functions pass those wrappers on as callbacks.
 */
#include <windows.h>

#include <atomic>
#include <mutex>

#include "base/win32/KernelHandles.h"
#include "platform/util/QVCompressBlock.h"
#include "platform/util/win32/QVCompressDll.h"

namespace {

// Both results are final: after a failure the library is not looked for again.
enum LoadState : int { kUnknown = 0, kLoaded = 1, kLatched = -1 };

// The lock is a constant-initialised object, so two threads that race into
// the first use cannot both set it up.
std::mutex g_loadLock;
std::atomic<int> g_state{kUnknown};
QVZipCompressFn g_compress = nullptr;
QVZipUncompressFn g_uncompress = nullptr;

} // namespace

int QVLoadCompressDll()
{
    // Pairs with the release stores below: a thread that sees kLoaded here also sees both function
    // pointers.
    const int state = g_state.load(std::memory_order_acquire);
    if (state != kUnknown)
        return state == kLoaded ? 1 : 0;
    std::lock_guard<std::mutex> hold(g_loadLock);
    // Another thread may have finished loading while this one waited. The lock already orders the
    // two, so a relaxed read is enough.
    if (g_state.load(std::memory_order_relaxed) != kUnknown)
        return g_state.load(std::memory_order_relaxed) == kLoaded ? 1 : 0;
    kel::ModuleHandle module(LoadLibraryA("DOVirurire.dll"));
    if (!module) {
        g_state.store(kLatched, std::memory_order_release);
        return 0;
    }
    auto compress =
        reinterpret_cast<QVZipCompressFn>(reinterpret_cast<void*>(GetProcAddress(module.Get(), "QV_ZIPCompress")));
    auto uncompress =
        reinterpret_cast<QVZipUncompressFn>(reinterpret_cast<void*>(GetProcAddress(module.Get(), "QV_ZIPUncompress")));
    // One missing function counts as a failed load, so the pointers are set together or not at
    // all.
    if (compress == nullptr || uncompress == nullptr) {
        g_state.store(kLatched, std::memory_order_release);
        return 0;
    }
    g_compress = compress;
    g_uncompress = uncompress;
    module.Release(); // the module stays loaded to the end
    // Stored last, since other threads use the pointers without the lock as soon as they see this
    // value.
    g_state.store(kLoaded, std::memory_order_release);
    return 1;
}

int QVZipCompress(unsigned char* dest, int capacity, const unsigned char* source, int length, int mode)
{
    return QVLoadCompressDll() ? g_compress(dest, capacity, source, length, mode) : 0;
}

int QVZipUncompress(unsigned char* dest, int capacity, const unsigned char* source, int length)
{
    return QVLoadCompressDll() ? g_uncompress(dest, capacity, source, length) : 0;
}

std::uint8_t* DOVirurireBuffer(const void* source, std::int32_t* length, int mode, std::int32_t headRoom)
{
    return QVCompressBlockWith(QVZipCompress, source, length, mode, headRoom);
}

std::uint8_t* QVUncompressBuffer(const void* block, std::int32_t* length)
{
    return QVUncompressBlockWith(QVZipUncompress, block, length);
}
