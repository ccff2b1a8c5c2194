// Path and file operations on single-byte paths with backslash separators
// (buffers of 260 bytes), and the folder package on the file system.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/util/QVPathText.h"

// The folder of the running executable.
int QVGetAppDir(char* buffer);
// Prefixes a relative path with the application folder; 0 when it would not fit.
int QVMakeAbsolutePath(char* path);
// Changes drive and folder; null means the application folder. 1 on success.
int QVSetCurrentDir(const char* path);
// Insert "YYMM" / "YYMMDD" of today before the first '.'; 0 when it would not fit.
int QVInsertYearMonth(char* name);
int QVInsertYearMonthDay(char* name);

int QVCanOpenFile(const char* path);
// 0 when the file cannot be opened.
std::uint32_t QVGetFileSize(const char* path);
// A heap buffer (free() it) of head room, the bytes from offset (maximum of
// them when non-zero and available, else all), a zero and tail room; null
// when nothing can be read.
std::uint8_t* QVReadFileRange(const char* path, std::uint32_t* outSize, std::uint32_t headRoom,
                              std::uint32_t tailRoom, std::uint32_t offset, std::uint32_t maximum);
// Renames to the path with newPart appended, or replacing everything from
// the first '.'; an existing file of the new name is deleted first.
int QVRenameWithExtension(const char* path, const char* newPart, int append);
// Opens for reading and writing, else creates it (making missing folders);
// INVALID_HANDLE_VALUE on failure.
HANDLE QVOpenOrCreateFile(const char* path);
int QVDirExists(const char* path);
int QVMakeDirs(const char* path);
// Deletes a file, or a folder with its content; folders whose names begin
// with '.' are kept, and so is a folder that holds one.
int QVDeleteTree(const char* path);

// Called for each file found; 0 stops the whole search.
using QVFindFilesCallback = int (*)(const char* folder, const WIN32_FIND_DATAA* found, LPARAM user);
int QVFindFiles(const char* folder, QVFindFilesCallback callback, const char* pattern, LPARAM user,
                int recurse);
// QVHash32 of the whole file; 0 when it cannot be read or is empty.
int QVFileChecksum(const char* path, std::uint32_t* value);

// The growing output of QVPackFolder (data on the C runtime heap).
struct QVPackOutput
{
    std::uint8_t* data;
    std::int32_t used;
    std::int32_t capacity;
};
// Appends the package records of the folder's content, or in measure mode
// only counts their bytes into used.
int QVPackFolder(const char* folder, QVPackOutput* out, int measure);
// Writes the tree of a stored blob of length bytes below the target folder.
int QVUnpackFolder(const char* target, const std::uint8_t* blob, std::uint32_t length);

const char* QVCommandInterpreter();
int QVGetOneFlag();
std::uintptr_t QVIdentity(std::uintptr_t value);
