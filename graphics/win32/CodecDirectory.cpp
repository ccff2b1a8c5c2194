/*
 * Keeps the folder string behind a mutex and hands out copies, so a load works on its own snapshot
 * while another thread may set a new folder.
 */
#include "graphics/win32/CodecDirectory.h"

#include <mutex>

namespace {

std::mutex& DirLock()
{
    static std::mutex lock;
    return lock;
}

std::string& Dir()
{
    static std::string dir;
    return dir;
}

} // namespace

void QVSetCodecDirectory(const char* directory)
{
    std::lock_guard<std::mutex> lock(DirLock());
    // std::string must not be assigned a null pointer.
    Dir() = directory ? directory : "";
}

std::string QVGetCodecDirectory()
{
    std::lock_guard<std::mutex> lock(DirLock());
    return Dir();
}

HMODULE QVLoadCodecLibrary(const char* fileName)
{
    const std::string dir = QVGetCodecDirectory();
    const std::string path = dir.empty() ? std::string(fileName) : dir + "\\" + fileName;
    return LoadLibraryA(path.c_str());
}
