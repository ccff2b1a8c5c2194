/*
 * Binds the two compression routines at run time and hands them out as plain function pointers.
 * The getters load nothing themselves, so QVZipDll has to return 1 before they give anything but
 * null. One lock covers the load and both reads, so concurrent first calls load the library once.
 */
#include "platform/net/win32/QVZipDll.h"

#include <winsock2.h>
#include <windows.h>

#include <mutex>

#include "base/win32/KernelHandles.h"
#include "platform/net/QVNetLog.h"

namespace {
std::mutex g_lock;
HMODULE g_module = nullptr;
QVZipFunc g_compress = nullptr;
QVZipFunc g_uncompress = nullptr;
}  // namespace

int QVZipDll()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_module != nullptr)
        return 1;
    kel::ModuleHandle module(LoadLibraryA("QVZip.dll"));
    if (!module) {
        QVNetLog("QVZip.dll could not be loaded (%lu)", GetLastError());
        return 0;
    }
    auto c = reinterpret_cast<QVZipFunc>(reinterpret_cast<void*>(GetProcAddress(module.Get(), "compress")));
    auto u = reinterpret_cast<QVZipFunc>(reinterpret_cast<void*>(GetProcAddress(module.Get(), "uncompress")));
    // Nothing is stored until both names resolve, so a partial library leaves all three globals
    // null and the next call starts over.
    if (c == nullptr || u == nullptr) {
        QVNetLog("QVZip.dll lacks compress or uncompress");
        return 0;
    }
    g_module = module.Release();  // loaded to the end
    g_compress = c;
    g_uncompress = u;
    return 1;
}

QVZipFunc QVZipCompressEntry()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_compress;
}

QVZipFunc QVZipUncompressEntry()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_uncompress;
}
