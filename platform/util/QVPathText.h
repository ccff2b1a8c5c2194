// Path text helpers on single-byte paths with backslash separators. Paths
// live in buffers of kQVMaxPath bytes; results that would not fit are refused.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kQVMaxPath = 260;

// Cuts at the last '\'; 1 when there was one.
int QVStripLastComponent(char* path);
// The text after the last '\' (the whole path when there is none).
const char* QVFileNamePart(const char* path);
// Appends '\' to a non-empty path that does not end in one; 0 when full.
int QVAddBackslash(char* path);
// Removes one trailing '\'.
void QVRemoveBackslash(char* path);
// Cuts at the last '\' or ':'; 0 for null or a path with neither.
int QVStripFileName(char* path);
// Keeps only what follows the last '\' or ':'; 0 for null or a path with neither.
int QVExtractFileName(char* path);
// The folder of a module path: cut at the last '\'.
int QVGetAppDirFrom(const char* modulePath, char* out);
// Prefixes a relative path (no leading '\', no ':' second) with folder and
// '\'; 0 when the result would not fit.
int QVMakeAbsolutePathFrom(char* path, const char* folder);
// Inserts "YYMM" (or "YYMMDD") before the first '.', or at the end.
int QVInsertDateStamp(char* name, int year, int month, int day, bool withDay);
// The new name of QVRenameWithExtension: newPart appended (append set), or
// replacing everything from the first '.' (appended when there is none).
int QVRenamedPath(const char* path, const char* newPart, int append, char* out);
// qsort comparator for u32 values in descending order.
int QVCompareDesc(const void* a, const void* b);
