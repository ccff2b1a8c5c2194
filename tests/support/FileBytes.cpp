/*
 * Reads and writes whole files in binary mode, so line endings stay as they are. The vector forms
 * go through the string forms and so fail the same way.
 */
#include "tests/support/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kel::test {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> ReadByteVector(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write error that shows only then still turns the result
    // false.
    out.close();
    return static_cast<bool>(out);
}

bool WriteByteVector(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

long long FileSize(const std::string& path)
{
    std::error_code ec;
    // The error_code form does not throw; an empty file gives 0, a missing one -1.
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
}

} // namespace kel::test
