// Thin file-descriptor calls for the resource package, the same on Windows
// (the C run-time's _open family) and elsewhere (POSIX), so the package code
// is plain C++ and runs in the native test build too.
#pragma once

#include <cstdint>

namespace qvpkgio {

constexpr int kClosed = -1;

enum class OpenMode { ReadOnly, ReadWrite, CreateReadWrite, CreateTruncate };

int Open(const char* path, OpenMode mode);
void Close(int fd);
// Bytes read or written, -1 on error.
std::int64_t Read(int fd, void* buffer, std::int64_t count);
std::int64_t Write(int fd, const void* buffer, std::int64_t count);
// The new position, -1 on error. whence: 0 start, 1 current, 2 end.
std::int64_t Seek(int fd, std::int64_t offset, int whence);
std::int64_t Length(int fd);
bool Truncate(int fd, std::int64_t length);
bool Exists(const char* path);
bool Remove(const char* path);
bool Rename(const char* from, const char* to);

} // namespace qvpkgio
