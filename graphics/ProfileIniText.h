#pragma once
// A theme ini file read once into memory and answered the way the system's
// private-profile functions answer: sections and keys found without regard
// to letter case, the first of equal names winning, blanks around keys and
// values dropped, and one pair of matching quotes around a value taken
// off. The layout pass asks for some hundreds of values; each profile call
// reads the file again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/ThemeIni.h"

namespace kel {

class ProfileIniText : public ThemeIniReader {
public:
    static ProfileIniText FromText(std::string_view text);

    // At most 63 characters, as the theme readers' buffer holds.
    std::string GetString(const char* section, const char* key) override;
    // At most `maxChars` characters, as a buffer of maxChars + 1 holds.
    std::string GetText(const char* section, const char* key, std::size_t maxChars) const;
    std::int32_t GetInt(const char* section, const char* key, std::int32_t def) override;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    // The value of the key, null when the section or key is missing.
    const std::string* Find(const char* section, const char* key) const;

    std::vector<Section> m_Sections;
};

} // namespace kel
