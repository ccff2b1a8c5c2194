// Whole files read and written in one call, as the tests make and check them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel::test {

// The bytes of a file, empty when it cannot be read.
std::string ReadBytes(const std::string& path);
std::vector<std::uint8_t> ReadByteVector(const std::string& path);

// Replaces a file with the bytes; false when it cannot be written. The
// folder must exist.
bool WriteBytes(const std::string& path, const std::string& bytes);
bool WriteByteVector(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The size of a file, -1 when there is none.
long long FileSize(const std::string& path);

} // namespace kel::test
