/*
 * Sums, writes and locates files as raw bytes. FilePtr closes the file on early returns, and the
 * binary modes keep line ends untranslated.
 */
#include "rules/FansFile.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::int32_t FileByteSum(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return 0;
    std::uint32_t sum = 0;  // wraps like the 32-bit total it stands for
    unsigned char block[1024];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), file.get())) > 0) {
        // Bytes count as signed: 0x01 and 0xFF add 1 and -1, giving 0. Adding in unsigned
        // arithmetic keeps overflow defined.
        for (std::size_t i = 0; i < got; ++i)
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(block[i])));
    }
    return static_cast<std::int32_t>(sum);
}

bool WriteFileBytes(const std::string& path, const void* data, std::size_t length)
{
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    const std::size_t written = length ? std::fwrite(data, 1, length, file.get()) : 0;
    // Buffered data may fail only at closing, so fclose decides too. release() prevents a second
    // close; after a short write the owner closes.
    return written == length && std::fclose(file.release()) == 0;
}

std::string JoinDataPath(const std::string& folder, const char* name)
{
    if (folder.empty())
        return name;
    const char last = folder.back();
    if (last == '/' || last == '\\')
        return folder + name;
    return folder + "/" + name;
}
