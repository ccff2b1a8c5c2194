#include "graphics/ProfileIniText.h"

#include "base/GbkText.h"
#include "platform/util/QVProfileSection.h"

namespace kel {

namespace {

// The value buffer the theme readers use holds 63 characters.
constexpr std::size_t kValueChars = 63;

} // namespace

ProfileIniText ProfileIniText::FromText(std::string_view text)
{
    ProfileIniText ini;
    // Lines before the first section answer for the empty section name.
    ini.m_Sections.push_back(Section{});
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = QVProfileTrim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                ini.m_Sections.push_back(Section{std::string(QVProfileTrim(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        const std::size_t eq = line.find('=');
        Entry entry;
        entry.key = std::string(QVProfileTrim(line.substr(0, eq)));
        if (eq != std::string_view::npos)
            entry.value = std::string(QVProfileTrim(line.substr(eq + 1)));
        ini.m_Sections.back().entries.push_back(std::move(entry));
    }
    return ini;
}

const std::string* ProfileIniText::Find(const char* section, const char* key) const
{
    // Names are asked for without their outer blanks, and in any letter case.
    const std::string wantSection(QVProfileTrim(section != nullptr ? section : ""));
    const std::string wantKey(QVProfileTrim(key != nullptr ? key : ""));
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
    return GetText(section, key, kValueChars);
}

std::string ProfileIniText::GetText(const char* section, const char* key, std::size_t maxChars) const
{
    const std::string* found = Find(section, key);
    if (found == nullptr)
        return std::string();
    std::string_view value = *found;
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
        // The system drops the closing quote from its full buffer, and with
        // a value that fills the buffer exactly, the value's last character.
        if (value.size() == maxChars && maxChars > 0)
            value.remove_suffix(1);
    }
    return std::string(value.substr(0, maxChars));
}

std::int32_t ProfileIniText::GetInt(const char* section, const char* key, std::int32_t def)
{
    return QVProfileInt(GetString(section, key), def);
}

} // namespace kel
