/*
 * Parses a list of "key=value" lines, each ended by a NUL and the list by an empty line, and looks
 * values up by key. FromList trims and stores the entries in order, and Find matches keys without
 * regard to case. Text builds on Find and Int on Text, so numbers may be quoted as well.
 */
#include "platform/util/QVProfileSection.h"

#include <cstring>
#include <string_view>

#include "base/GbkText.h"

namespace {

bool IsProfileBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

std::string_view QVProfileTrim(std::string_view s)
{
    while (!s.empty() && IsProfileBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsProfileBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::int32_t QVProfileInt(const std::string& text, std::int32_t def)
{
    // Only an empty text gives def; one without digits, such as "abc", gives 0.
    if (text.empty())
        return def;
    const char* p = text.c_str();
    while (IsProfileBlank(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Unsigned arithmetic lets long numbers wrap instead of overflowing a signed type:
    // "4294967295" comes out as -1. Reading stops at the first non-digit, so "-12x" is -12.
    std::uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + std::uint32_t(*p - '0');
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

QVProfileSection QVProfileSection::FromList(const char* list, std::size_t size)
{
    QVProfileSection section;
    std::size_t at = 0;
    while (list != nullptr && at < size && list[at] != '\0') {
        const void* nul = std::memchr(list + at, '\0', size - at);
        // A last line without its NUL runs to the end of the buffer; nothing is read beyond size.
        const std::size_t end = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - list) : size;
        const std::string_view line(list + at, end - at);
        at = end + 1;
        const std::size_t eq = line.find('=');
        Entry entry;
        // Without '=', eq is npos and the whole line becomes the key, with an empty value.
        entry.key = std::string(QVProfileTrim(line.substr(0, eq)));
        if (eq != std::string_view::npos)
            entry.value = std::string(QVProfileTrim(line.substr(eq + 1)));
        section.m_Entries.push_back(std::move(entry));
    }
    return section;
}

const std::string* QVProfileSection::Find(const char* key) const
{
    const std::string want(QVProfileTrim(key != nullptr ? key : ""));
    // With duplicate keys the first entry wins. The pointer returned refers to this section's own
    // entry and must not outlive it.
    for (const Entry& e : m_Entries)
        if (kel::GbkEqualNoCase(e.key.c_str(), want.c_str()))
            return &e.value;
    return nullptr;
}

std::string QVProfileSection::Text(const char* key, std::size_t maxLen) const
{
    const std::string* found = Find(key);
    if (found == nullptr)
        return std::string();
    std::string_view value = *found;
    // One matching pair of quotes is removed, which keeps blanks inside them that trimming would
    // drop. The size test leaves a lone quote alone.
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // A cut never splits a double-byte character.
    return std::string(value.substr(0, kel::GbkPrefix(value.data(), value.size(), maxLen)));
}

std::int32_t QVProfileSection::Int(const char* key, std::int32_t def) const
{
    // A missing key and an empty value both arrive as empty text and give def.
    return QVProfileInt(Text(key, 63), def);
}
