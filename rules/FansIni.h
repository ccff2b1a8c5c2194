// A read-only INI text as fans.dat uses it: sections and keys compare
// without case, values are trimmed and cut at 255 characters.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CFansIni {
public:
    static constexpr std::size_t kMaxValue = 255;

    // False when the file cannot be read; the text is then empty.
    bool Load(const std::string& path);
    void Parse(const std::string& text);

    // The value, or an empty text for a missing section or key.
    std::string GetString(const std::string& section, const std::string& key) const;
    // Leading decimal digits of the value (0 when there are none), or
    // defaultValue for a missing section or key.
    std::int32_t GetInt(const std::string& section, const std::string& key, std::int32_t defaultValue) const;

private:
    struct Entry {
        std::string section;  // lower case
        std::string key;      // lower case
        std::string value;
    };
    const Entry* Find(const std::string& section, const std::string& key) const;

    std::vector<Entry> m_Entries;
};
