/*
 * Gives the package code one file interface with 64-bit offsets over C runtime descriptors, with a
 * Windows and a POSIX branch chosen at compile time. The functions after the branches are shared
 * and build on SysOpen, Close and Seek. Failures are reported through return values.
 */
#include "odctrls/QVPackageFileIo.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qvpkgio {

#if defined(_WIN32)
namespace {
// Text mode would translate line ends and so spoil byte counts and offsets.
constexpr int kBinary = _O_BINARY;
int SysOpen(const char* path, int flags) { return _open(path, flags | kBinary, _S_IREAD | _S_IWRITE); }
} // namespace

void Close(int fd) { if (fd >= 0) _close(fd); }
std::int64_t Read(int fd, void* buffer, std::int64_t count)
{
    // _read reports its count as an int, so a larger request is refused.
    return count < 0 || count > 0x7FFFFFFF ? -1 : _read(fd, buffer, unsigned(count));
}
std::int64_t Write(int fd, const void* buffer, std::int64_t count)
{
    return count < 0 || count > 0x7FFFFFFF ? -1 : _write(fd, buffer, unsigned(count));
}
std::int64_t Seek(int fd, std::int64_t offset, int whence) { return _lseeki64(fd, offset, whence); }
bool Truncate(int fd, std::int64_t length) { return _chsize_s(fd, length) == 0; }
#else
namespace {
int SysOpen(const char* path, int flags) { return ::open(path, flags, 0644); }
} // namespace

void Close(int fd) { if (fd >= 0) ::close(fd); }
std::int64_t Read(int fd, void* buffer, std::int64_t count)
{
    return count < 0 ? -1 : ::read(fd, buffer, std::size_t(count));
}
std::int64_t Write(int fd, const void* buffer, std::int64_t count)
{
    return count < 0 ? -1 : ::write(fd, buffer, std::size_t(count));
}
std::int64_t Seek(int fd, std::int64_t offset, int whence) { return ::lseek(fd, offset, whence); }
bool Truncate(int fd, std::int64_t length) { return ::ftruncate(fd, length) == 0; }
#endif

int Open(const char* path, OpenMode mode)
{
    if (path == nullptr || *path == '\0')
        return kClosed;
    switch (mode) {
    case OpenMode::ReadOnly: return SysOpen(path, O_RDONLY);
    case OpenMode::ReadWrite: return SysOpen(path, O_RDWR);
    // Keeps existing contents; only CreateTruncate empties the file.
    case OpenMode::CreateReadWrite: return SysOpen(path, O_RDWR | O_CREAT);
    case OpenMode::CreateTruncate: return SysOpen(path, O_RDWR | O_CREAT | O_TRUNC);
    }
    return kClosed;
}

std::int64_t Length(int fd)
{
    // The position is saved and put back, so a caller can ask for the length between two reads.
    const std::int64_t here = Seek(fd, 0, 1);
    if (here < 0)
        return -1;
    const std::int64_t end = Seek(fd, 0, 2);
    Seek(fd, here, 0);
    return end;
}

// Tests by opening, so a file that may not be read counts as missing.
bool Exists(const char* path)
{
    if (path == nullptr)
        return false;
    const int fd = SysOpen(path, O_RDONLY);
    if (fd < 0)
        return false;
    Close(fd);
    return true;
}

bool Remove(const char* path) { return path != nullptr && std::remove(path) == 0; }
// An existing target makes this fail on Windows but is replaced on POSIX; InstallFrom removes the
// target first.
bool Rename(const char* from, const char* to) { return from && to && std::rename(from, to) == 0; }

} // namespace qvpkgio
