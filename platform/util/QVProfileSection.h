// One section of an ini file as the profile functions list it (lines
// "key=value", each ended by a NUL, the list by a second NUL), answered key
// by key as they answer a key of that section: names in any letter case,
// the first of equal names winning, one pair of matching quotes around a
// value taken off. A section read once answers all its keys: each profile
// call opens the file again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A key, value or section name without the blanks around it, as the profile
// functions keep them.
std::string_view QVProfileTrim(std::string_view text);
// A value's number as the profile functions read it: blanks and a sign,
// then the leading decimal digits (0 when there are none); `def` for an
// empty value.
std::int32_t QVProfileInt(const std::string& text, std::int32_t def);

class QVProfileSection {
public:
    QVProfileSection() = default;
    // `size` bytes at most are read; a list without its ending stops there.
    static QVProfileSection FromList(const char* list, std::size_t size);

    // The value cut to `maxLen` characters; "" when the key is missing.
    std::string Text(const char* key, std::size_t maxLen) const;
    // The value's leading decimal number (blanks and a sign before it), 0
    // when it has none, or `def` when the key is missing or empty.
    std::int32_t Int(const char* key, std::int32_t def) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    const std::string* Find(const char* key) const;

    std::vector<Entry> m_Entries;
};
