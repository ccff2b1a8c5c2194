/*
 * Opens, reads, searches, deletes and packs files and folders given by path. QVReadFileRange
 * supplies the heap buffers for the checksum and for packing, where PackLevel walks the folder and
 * feeds a writer. Unpacking runs the other way: the blob is uncompressed if need be, walked, and
 * its records are written by CUnpackSink. Results are mostly 1 or 0, and a failure partway leaves
 * on disk what was already done.
 */
#include "platform/util/win32/QVFiles.h"

#include <direct.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/util/win32/FileTree.h"
#include "platform/util/win32/FileWrite.h"
#include "platform/util/win32/QVCompressDll.h"
#include "platform/util/QVDateTime.h"
#include "platform/util/QVFolderPackage.h"
#include "platform/util/QVHash.h"
#include "base/win32/KernelHandles.h"
#include "base/GbkText.h"

namespace {

bool IsFolder(const WIN32_FIND_DATAA& d) { return (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
// Matches "." and "..", which would make a recursion endless, and also every other name with a
// leading dot.
bool IsDotName(const char* name) { return name[0] == '.'; }

// A file another program holds open for writing can still be read, as with
// the C runtime's read-only open: only a program that shares no reading
// keeps it closed to us.
HANDLE OpenForReading(const char* path)
{
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The path without one trailing backslash (a GBK trail byte is no backslash).
std::string WithoutBackslash(const char* path)
{
    std::string s(path);
    if (!s.empty()) {
        QVRemoveBackslash(&s[0]);
        // The helper shortens the text in place by moving its end, so the string's own length has
        // to follow. Callers then add their own backslash without doubling it.
        s.resize(std::strlen(s.c_str()));
    }
    return s;
}

// Strictly less, which leaves room for the terminating zero in a buffer of kQVMaxPath bytes.
bool FitsPath(const std::string& s) { return s.size() < kQVMaxPath; }

int InsertToday(char* name, bool withDay)
{
    std::tm t{};
    if (!QVLocalTime(std::time(nullptr), &t))
        return 0;
    // tm_year counts from 1900 and tm_mon from 0.
    return QVInsertDateStamp(name, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, withDay);
}

// Writes the records of a package below a folder; every name has already
// been checked to be a single path component.
class CUnpackSink : public IQVPackageSink
{
public:
    // The target is the bottom of the stack and stays there, so there is always a folder to write
    // into.
    explicit CUnpackSink(const std::string& target) { m_Folders.push_back(target); }

    bool OpenFolder(const char* name) override
    {
        const std::string path = m_Folders.back() + "\\" + name;
        if (!FitsPath(path) || !QVMakeDirs(path.c_str()))
            return false;
        // Pushed only once the folder exists; the records that follow land in it until
        // CloseFolder.
        m_Folders.push_back(path);
        return true;
    }

    bool AddFile(const char* name, const std::uint8_t* data, std::uint32_t size) override
    {
        const std::string path = m_Folders.back() + "\\" + name;
        if (!FitsPath(path))
            return false;
        kel::KernelHandle file(QVOpenOrCreateFile(path.c_str()));
        if (!file)
            return false;
        // An existing longer file must not keep its old tail.
        return kel::WriteAllBytes(file.Get(), data, size) && SetEndOfFile(file.Get());
    }

    bool CloseFolder() override
    {
        // A surplus close fails here instead of removing the target itself from the stack.
        if (m_Folders.size() < 2)
            return false;
        m_Folders.pop_back();
        return true;
    }

private:
    // Full paths of the folders now open, the innermost last.
    std::vector<std::string> m_Folders;
};

int PackLevel(const std::string& folder, CQVPackageWriter& writer, int depth)
{
    // The packed folder itself is depth 0. A tree nested deeper than the limit fails as a whole
    // and is not cut short.
    if (depth > kQVPackMaxDepth)
        return 0;
    WIN32_FIND_DATAA found;
    kel::FindHandle find(folder + "\\*.*", &found);
    if (find) {
        do {
            const std::string path = folder + "\\" + found.cFileName;
            if (IsFolder(found)) {
                if (IsDotName(found.cFileName))
                    continue;
                // The folder's record comes first, then its contents, and the End of the inner
                // call closes that level. The order matters, because the reader rebuilds the tree
                // from it.
                if (!writer.Folder(found.cFileName) || !PackLevel(path, writer, depth + 1))
                    return 0;
                continue;
            }
            std::uint32_t size = 0;
            // An empty file comes back as null, so it is recorded with a size of 0, and free
            // accepts the null.
            std::uint8_t* bytes = QVReadFileRange(path.c_str(), &size, 0, 1, 0, 0);
            const bool ok = writer.File(found.cFileName, bytes, bytes != nullptr ? size : 0);
            std::free(bytes);
            if (!ok)
                return 0;
        } while (find.Next(&found));
    }
    return writer.End() ? 1 : 0;
}

int FindLevel(const std::string& folder, QVFindFilesCallback callback, const char* pattern, LPARAM user,
              bool recurse, bool* stopped)
{
    WIN32_FIND_DATAA found;
    // Sub-folders get a search of their own over all names, since a pattern such as "*.txt" would
    // hide most of them. They are finished before the files of this folder are reported.
    if (recurse) {
        kel::FindHandle find(folder + "\\*.*", &found);
        if (find) {
            do {
                if (!IsFolder(found) || IsDotName(found.cFileName))
                    continue;
                if (!FindLevel(folder + "\\" + found.cFileName, callback, pattern, user, true, stopped))
                    return 0;
                // A stop asked for by the callback is a success, so it needs this flag to end the
                // outer levels as well.
                if (*stopped)
                    return 1;
            } while (find.Next(&found));
        }
    }
    kel::FindHandle find(folder + "\\" + pattern, &found);
    // No match in one folder is normal and must not end the whole search.
    if (!find)
        return 1;
    do {
        if (IsFolder(found))
            continue;
        if (callback != nullptr && callback(folder.c_str(), &found, user) == 0) {
            *stopped = true;
            return 1;
        }
    } while (find.Next(&found));
    return 1;
}

} // namespace

int QVGetAppDir(char* buffer)
{
    if (buffer == nullptr)
        return 0;
    char module[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
    // A result that fills the buffer means the path was cut, and a cut path would name the wrong
    // folder.
    if (n == 0 || n >= MAX_PATH)
        return 0;
    return QVGetAppDirFrom(module, buffer);
}

int QVMakeAbsolutePath(char* path)
{
    char folder[kQVMaxPath];
    if (path == nullptr || !QVGetAppDir(folder))
        return 0;
    return QVMakeAbsolutePathFrom(path, folder);
}

int QVSetCurrentDir(const char* path)
{
    char folder[kQVMaxPath];
    // Null selects the program's own folder.
    if (path == nullptr) {
        if (!QVGetAppDir(folder))
            return 0;
        path = folder;
    }
    if (path[0] != '\0' && path[1] == ':') {
        // _chdrive counts from A as 1: 'c' becomes 'C', 67, and 67 - 64 gives 3.
        const int drive = std::toupper(static_cast<unsigned char>(path[0])) - 64;
        if (drive < 1 || drive > 26 || _chdrive(drive) != 0)
            return 0;
    }
    return _chdir(path) == 0 ? 1 : 0;
}

int QVInsertYearMonth(char* name) { return InsertToday(name, false); }
int QVInsertYearMonthDay(char* name) { return InsertToday(name, true); }

int QVCanOpenFile(const char* path)
{
    if (path == nullptr)
        return 0;
    // Tested by really opening the file, so one that exists but is locked against reading gives 0.
    // So does a folder, which CreateFileA does not open with these flags.
    kel::KernelHandle file(OpenForReading(path));
    return file ? 1 : 0;
}

std::uint32_t QVGetFileSize(const char* path)
{
    if (path == nullptr)
        return 0;
    kel::KernelHandle file(OpenForReading(path));
    LARGE_INTEGER size;
    // The result has 32 bits, so a larger file gives 0, the same answer as for an empty one.
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0xFFFFFFFFLL)
        return 0;
    return std::uint32_t(size.QuadPart);
}

std::uint8_t* QVReadFileRange(const char* path, std::uint32_t* outSize, std::uint32_t headRoom,
                              std::uint32_t tailRoom, std::uint32_t offset, std::uint32_t maximum)
{
    if (path == nullptr)
        return nullptr;
    kel::KernelHandle file(OpenForReading(path));
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart >= 0x7FFFFFFFLL)
        return nullptr;
    const std::uint64_t fileSize = std::uint64_t(size.QuadPart);
    if (fileSize < offset)
        return nullptr;
    const std::uint64_t available = fileSize - offset;
    // A maximum of 0 means up to the end of the file. With 100 bytes, offset 20 and maximum 50,
    // the count is 50; with maximum 90 it is the 80 that remain.
    const std::uint64_t count = (maximum != 0 && available >= maximum) ? maximum : available;
    if (count == 0)
        return nullptr;
    // One byte is always kept for the zero written after the data.
    if (tailRoom < 1)
        tailRoom = 1;
    // Added in 64 bits, so large head and tail rooms cannot wrap round to a small allocation. The
    // whole file size goes in, which covers any range within it.
    const std::uint64_t total = std::uint64_t(headRoom) + fileSize + tailRoom;
    if (total > 0x7FFFFFFFu)
        return nullptr;
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(std::size_t(total)));
    if (buffer == nullptr)
        return nullptr;
    LARGE_INTEGER at;
    at.QuadPart = offset;
    DWORD read = 0;
    // Fewer bytes than asked for count as a failure, so a file that shrinks meanwhile does not
    // yield a half-filled buffer.
    if (!SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) ||
        !ReadFile(file.Get(), buffer + headRoom, DWORD(count), &read, nullptr) || read != count) {
        std::free(buffer);
        return nullptr;
    }
    // With a head room of 4 and a count of 50, the data fills bytes 4 to 53 and the zero is byte
    // 54. The caller releases the buffer with free.
    buffer[headRoom + count] = 0;
    if (outSize != nullptr)
        *outSize = std::uint32_t(count);
    return buffer;
}

int QVRenameWithExtension(const char* path, const char* newPart, int append)
{
    char target[kQVMaxPath];
    if (!QVRenamedPath(path, newPart, append, target))
        return 0;
    // MoveFileA does not replace an existing file, so the target has to go first.
    DeleteFileA(target);
    return MoveFileA(path, target) ? 1 : 0;
}

HANDLE QVOpenOrCreateFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return INVALID_HANDLE_VALUE;
    const DWORD access = GENERIC_READ | GENERIC_WRITE;
    // An existing file is opened with its content intact, so a caller that writes less than before
    // must set the new end itself. The returned handle belongs to the caller.
    HANDLE h = CreateFileA(path, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        return h;
    h = CreateFileA(path, access, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a missing folder is worth another try. Other errors, such as denied access, would come
    // back the same.
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PATH_NOT_FOUND)
        return h;
    char folder[kQVMaxPath];
    if (std::strlen(path) >= kQVMaxPath)
        return INVALID_HANDLE_VALUE;
    std::strcpy(folder, path);
    if (!QVStripLastComponent(folder) || !QVMakeDirs(folder))
        return INVALID_HANDLE_VALUE;
    return CreateFileA(path, access, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int QVDirExists(const char* path)
{
    if (path == nullptr || *path == '\0')
        return 0;
    const DWORD attributes = GetFileAttributesA(path);
    return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ? 1 : 0;
}

int QVMakeDirs(const char* path)
{
    if (path == nullptr || *path == '\0' || std::strlen(path) >= kQVMaxPath)
        return 0;
    char copy[kQVMaxPath];
    std::strcpy(copy, path);
    const std::size_t n = std::strlen(copy);
    // Runs up to and including the terminating zero, so the last level is created like the others.
    // "C:\a\b" is cut to "C:", "C:\a" and the full path in turn, and levels that exist are passed
    // over.
    for (std::size_t i = 0; i <= n; ++i) {
        if (i < n && kel::GbkCharBytes(copy + i) == 2) {
            ++i; // a trail byte may look like a backslash
            continue;
        }
        if (copy[i] != '\\' && copy[i] != '\0')
            continue;
        const char saved = copy[i];
        copy[i] = '\0';
        // The text before a leading backslash is empty and names no folder to create.
        if (copy[0] != '\0' && !QVDirExists(copy) && _mkdir(copy) != 0)
            return 0;
        copy[i] = saved;
    }
    return 1;
}

int QVDeleteTree(const char* path)
{
    // Folders whose names begin with '.' are kept, and so is what holds them.
    return kel::DeleteFileTree(path, [](const char* name) { return !IsDotName(name); });
}

int QVFindFiles(const char* folder, QVFindFilesCallback callback, const char* pattern, LPARAM user,
                int recurse)
{
    if (folder == nullptr || pattern == nullptr)
        return 0;
    const std::string root = WithoutBackslash(folder);
    if (!QVDirExists(root.c_str()))
        return 0;
    bool stopped = false;
    // The result is also 1 when nothing matched or the callback stopped the search.
    return FindLevel(root, callback, pattern, user, recurse != 0, &stopped);
}

int QVFileChecksum(const char* path, std::uint32_t* value)
{
    std::uint32_t size = 0;
    // An empty file has no checksum here: the read gives null and the result is 0.
    std::uint8_t* bytes = QVReadFileRange(path, &size, 0, 1, 0, 0);
    if (bytes == nullptr)
        return 0;
    if (value != nullptr)
        *value = QVHash32(bytes, std::int32_t(size));
    std::free(bytes);
    return 1;
}

int QVPackFolder(const char* folder, QVPackOutput* out, int measure)
{
    if (folder == nullptr || out == nullptr || !QVDirExists(folder))
        return 0;
    const std::string root = WithoutBackslash(folder);
    // The writer works through pointers into the caller's structure, so data, used length and
    // capacity are updated there directly.
    CQVPackageWriter writer(&out->data, &out->used, &out->capacity, measure != 0);
    return PackLevel(root, writer, 0);
}

int QVUnpackFolder(const char* target, const std::uint8_t* blob, std::uint32_t length)
{
    // The upper bound keeps the length within the signed 32 bits used below.
    if (target == nullptr || blob == nullptr || length < 1 || length > 0x7FFFFFFFu)
        return 0;
    const std::string root = WithoutBackslash(target);
    if (!QVMakeDirs(root.c_str()))
        return 0;
    CUnpackSink sink(root);
    // The first byte tells the two forms apart: after this value the records follow as they are,
    // otherwise the rest is a compressed block.
    if (blob[0] == kQVPackRawBlob)
        return QVWalkPackage(blob + 1, length - 1, sink);
    std::int32_t treeLength = std::int32_t(length - 1);
    // The length goes in as that of the block and comes back as that of the uncompressed records.
    std::uint8_t* tree = QVUncompressBuffer(blob + 1, &treeLength);
    if (tree == nullptr)
        return 0;
    const int ok = QVWalkPackage(tree, std::size_t(treeLength), sink);
    std::free(tree);
    return ok;
}

const char* QVCommandInterpreter()
{
    OSVERSIONINFOA info{};
    // The call needs its structure size beforehand. If it fails, the full path below is the
    // answer.
    info.dwOSVersionInfoSize = sizeof info;
    if (GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return "CMD";
    return "C:\\COMMAND.COM";
}

int QVGetOneFlag()
{
    static const int flag = 1;
    return flag;
}

std::uintptr_t QVIdentity(std::uintptr_t value) { return value; }
