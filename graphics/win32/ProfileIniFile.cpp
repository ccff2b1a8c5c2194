/*
 * Reads the file once and parses its bytes as text; a failed read is parsed as empty text, so
 * callers get no error.
 */
#include "graphics/win32/ProfileIniFile.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/win32/ImageUtil.h"

namespace kel {

ProfileIniText ReadProfileIniFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path.c_str(), &bytes))
        bytes.clear();
    return ProfileIniText::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace kel
