/*
 * Edits paths in place and finds their separators, stepping by whole GBK characters where a trail
 * byte could look like a backslash.
 */
#include "graphics/PathNames.h"

#include <cstring>

#include "base/GbkText.h"

namespace kel {

std::size_t FindLastSeparator(const char* path)
{
    const char* last = path ? GbkFindLastOf(path, "\\:") : nullptr;
    return last ? static_cast<std::size_t>(last - path) : std::string::npos;
}

void StripFileName(char* path)
{
    if (!path) return;
    const std::size_t at = FindLastSeparator(path);
    // C:\dir\a.txt becomes C:\dir, but C:a.txt becomes C, as the colon goes too.
    path[at == std::string::npos ? 0 : at] = '\0';
}

void ExtractFileName(char* path)
{
    if (!path) return;
    const std::size_t at = FindLastSeparator(path);
    if (at == std::string::npos) return;
    // The ranges overlap, hence memmove; the extra 1 carries the NUL along.
    std::memmove(path, path + at + 1, std::strlen(path + at + 1) + 1);
}

void XorBuffer(char* buffer, std::int32_t length, std::uint8_t value)
{
    if (!buffer) return;
    if (length < 1) {
        // The NUL is tested before the XOR and stays unchanged.
        for (; *buffer; ++buffer) *buffer = static_cast<char>(*buffer ^ value);
        return;
    }
    for (std::int32_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(buffer[i] ^ value);
}

std::size_t NextSeparator(const std::string& path, std::size_t from)
{
    // The starting index must be the first byte of a character, or the steps fall out of line.
    for (std::size_t i = from; i < path.size(); i += GbkCharBytes(path.data(), i, path.size())) {
        if (path[i] == '\\') return i;
    }
    return std::string::npos;
}

} // namespace kel
