// Byte-level access to the fans.dat file.
#pragma once

#include <cstdint>
#include <string>

// Sum of every byte of the file as a signed 8-bit value; 0 when the file
// cannot be opened.
std::int32_t FileByteSum(const std::string& path);

// Writes the bytes as the whole file; true when every byte was written.
bool WriteFileBytes(const std::string& path, const void* data, std::size_t length);

// Joins a folder ("" = the working directory) and a file name.
std::string JoinDataPath(const std::string& folder, const char* name);
