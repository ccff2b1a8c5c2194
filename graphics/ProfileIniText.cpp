#include "graphics/ProfileIniText.h"

#include "base/GbkText.h"

namespace kel {

namespace {

// The value buffer the theme readers use holds 63 characters.
constexpr std::size_t kValueChars = 63;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

ProfileIniText ProfileIniText::FromText(std::string_view text)
{
    ProfileIniText ini;
    // Lines before the first section answer for the empty section name.
    ini.m_Sections.push_back(Section{});
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                ini.m_Sections.push_back(Section{std::string(Trim(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        const std::size_t eq = line.find('=');
        Entry entry;
        entry.key = std::string(Trim(line.substr(0, eq)));
        if (eq != std::string_view::npos)
            entry.value = std::string(Trim(line.substr(eq + 1)));
        ini.m_Sections.back().entries.push_back(std::move(entry));
    }
    return ini;
}

const std::string* ProfileIniText::Find(const char* section, const char* key) const
{
    // Names are asked for without their outer blanks, and in any letter case.
    const std::string wantSection(Trim(section != nullptr ? section : ""));
    const std::string wantKey(Trim(key != nullptr ? key : ""));
    for (const Section& s : m_Sections) {
        if (!GbkEqualNoCase(s.name.c_str(), wantSection.c_str()))
            continue;
        for (const Entry& e : s.entries)
            if (GbkEqualNoCase(e.key.c_str(), wantKey.c_str()))
                return &e.value;
        return nullptr;
    }
    return nullptr;
}

std::string ProfileIniText::GetString(const char* section, const char* key)
{
    const std::string* found = Find(section, key);
    if (found == nullptr)
        return std::string();
    std::string_view value = *found;
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
        // The system drops the closing quote from its full buffer, and with
        // a value that fills the buffer exactly, the value's last character.
        if (value.size() == kValueChars)
            value.remove_suffix(1);
    }
    return std::string(value.substr(0, kValueChars));
}

std::int32_t ProfileIniText::GetInt(const char* section, const char* key, std::int32_t def)
{
    const std::string text = GetString(section, key);
    if (text.empty())
        return def;
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + std::uint32_t(*p - '0');
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

} // namespace kel
