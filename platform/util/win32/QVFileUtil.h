// File functions of the utility library.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// (QVFileExists is the one of the window and file utilities.)
// Creates every level of the path (separators found DBCS-aware); 0 when a
// creation fails.
int QVCreatePath(const char* path);
// Deletes a file, or empties and removes a folder; 0 at the first failure
// or when the path does not exist.
int QVRemoveTree(const char* path);
// 0 when the file cannot be opened.
std::uint32_t QVFileSize(const char* path);
// Creates or truncates the file and writes n bytes; 1 when all were written.
int QVWriteFile(const char* path, const void* data, std::uint32_t n);
// Writes n bytes at the file's end (creating it); the path, or null.
const char* QVAppendFile(const char* path, const void* data, std::uint32_t n);
// Keeps nine generations: name.9 is deleted, name.8 becomes name.9, ...,
// name becomes name.1. The last rename's result.
int QVRotateFiles(const char* name);
const char* QVShellName();
// Working set and peak working set of this process; 0 when unknown.
int QVGetProcessMemory(std::size_t* workingSet, std::size_t* peakWorkingSet);
