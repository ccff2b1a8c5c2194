// Whole-file reading and a write that never leaves a half-written target:
// the bytes go to a temporary file beside it first (name + ".kelsave"),
// which then takes the target's place.
#pragma once

#include <cstddef>
#include <vector>

// Reads the whole file; with create, a missing file is created empty.
// 1 on success, 0 when it cannot be opened or read.
int QVReadWholeFile(const char* path, std::vector<unsigned char>* out, bool create);
// 1 when all bytes reached the target; 0 on any failure, with the target as it was.
int QVReplaceFileContents(const char* path, const void* data, std::size_t length);
