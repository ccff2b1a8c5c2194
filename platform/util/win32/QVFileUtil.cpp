/*
 * Creates, removes, writes and rotates files by path, and reports the shell name and the process's
 * memory use. The functions keep no state between calls and leave the tree walk and the write loop
 * to the shared helpers. The writers hold their handle only for the length of one call.
 */
#include "platform/util/win32/QVFileUtil.h"

#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/GbkText.h"
#include "platform/util/QVPathText.h"
#include "base/win32/KernelHandles.h"
#include "platform/util/win32/FileTree.h"
#include "platform/util/win32/FileWrite.h"
#include "platform/util/win32/QVFiles.h"

namespace {

bool IsFolderPath(const char* path)
{
    const DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const char* path)
{
    // The last test covers a folder that someone else creates between the first check and the
    // creation.
    return IsFolderPath(path) || CreateDirectoryA(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

} // namespace

int QVCreatePath(const char* path)
{
    if (path == nullptr || *path == '\0' || std::strlen(path) >= kQVMaxPath)
        return 0;
    char copy[kQVMaxPath];
    std::strcpy(copy, path);
    for (std::size_t i = 0; copy[i] != '\0'; ++i) {
        if (kel::GbkCharBytes(copy + i) == 2) {
            ++i; // a trail byte may look like a backslash
            continue;
        }
        // A leading backslash and the one after a drive colon end no folder name. "C:\a\b"
        // therefore creates "C:\a" here and "C:\a\b" after the loop.
        if (copy[i] != '\\' || i == 0 || copy[i - 1] == ':')
            continue;
        // The path is cut at the separator for one call and then restored.
        copy[i] = '\0';
        const bool ok = MakeFolder(copy);
        copy[i] = '\\';
        if (!ok)
            return 0;
    }
    return MakeFolder(copy) ? 1 : 0;
}

int QVRemoveTree(const char* path)
{
    // Only the two directory links are refused, so folders such as ".cache" are deleted too,
    // unlike in QVDeleteTree.
    return kel::DeleteFileTree(path, [](const char* name) {
        return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
    });
}

std::uint32_t QVFileSize(const char* path)
{
    return QVGetFileSize(path);
}

int QVWriteFile(const char* path, const void* data, std::uint32_t n)
{
    // Null data is fine with a length of 0 and gives an empty file.
    if (path == nullptr || (data == nullptr && n > 0))
        return 0;
    kel::KernelHandle file(CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return 0;
    return kel::WriteAllBytes(file.Get(), data, n) ? 1 : 0;
}

const char* QVAppendFile(const char* path, const void* data, std::uint32_t n)
{
    if (path == nullptr || (data == nullptr && n > 0))
        return nullptr;
    // With append access alone the system puts each write at the end of the file, so no seek is
    // needed.
    kel::KernelHandle file(CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr));
    if (!file)
        return nullptr;
    return kel::WriteAllBytes(file.Get(), data, n) ? path : nullptr;
}

int QVRotateFiles(const char* name)
{
    if (name == nullptr)
        return 0;
    const std::string base = std::string(name).substr(0, 257);
    auto generation = [&base](int n) { return base + "." + std::to_string(n); };
    DeleteFileA(generation(9).c_str());
    // Runs from the oldest down, because MoveFileA does not replace an existing file and each move
    // frees the name the next one needs. Gaps in the row are passed over.
    for (int n = 8; n >= 1; --n)
        MoveFileA(generation(n).c_str(), generation(n + 1).c_str());
    return MoveFileA(base.c_str(), generation(1).c_str()) ? 1 : 0;
}

const char* QVShellName()
{
    OSVERSIONINFOA info{};
    // GetVersionExA fails unless the size is filled in first.
    info.dwOSVersionInfoSize = sizeof info;
    if (GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return "CMD";
    return "C:\\COMMAND.COM";
}

int QVGetProcessMemory(std::size_t* workingSet, std::size_t* peakWorkingSet)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    // Either output may be null, and both stay untouched on failure.
    if (workingSet != nullptr)
        *workingSet = counters.WorkingSetSize;
    if (peakWorkingSet != nullptr)
        *peakWorkingSet = counters.PeakWorkingSetSize;
    return 1;
}
