/*
 * Turns INI text into a flat list of section, key and value entries and answers lookups by
 * scanning it. Load reads a whole file and hands it to Parse, which replaces the previous entries;
 * GetString and GetInt then go through Find. Names are lowered both when stored and when looked
 * up, which is what makes the comparison ignore case. Lookups before a successful parse behave as
 * if the key were missing.
 */
#include "rules/FansIni.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

bool CFansIni::Load(const std::string& path)
{
    m_Entries.clear();
    // Binary mode may leave a carriage return at the end of a line; Trim removes it in Parse.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Parse(text);
    return true;
}

void CFansIni::Parse(const std::string& text)
{
    m_Entries.clear();
    std::istringstream lines(text);
    std::string line;
    std::string section;
    bool inSection = false;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            // A header without a closing bracket ends the current section too, so its keys are
            // dropped until the next complete header.
            inSection = close != std::string::npos;
            if (inSection)
                section = Lower(Trim(line.substr(1, close - 1)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        // The split is at the first equals sign, so the value may contain more of them.
        std::string value = Trim(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.size() > kMaxValue)
            value.resize(kMaxValue);
        const std::string key = Lower(Trim(line.substr(0, equals)));
        // The first of duplicate keys wins; later ones are dropped.
        if (!Find(section, key))
            m_Entries.push_back(Entry{section, key, value});
    }
}

// The pointer goes into m_Entries and holds until the next Load or Parse.
const CFansIni::Entry* CFansIni::Find(const std::string& section, const std::string& key) const
{
    const std::string s = Lower(section);
    const std::string k = Lower(key);
    for (const Entry& entry : m_Entries) {
        if (entry.section == s && entry.key == k)
            return &entry;
    }
    return nullptr;
}

std::string CFansIni::GetString(const std::string& section, const std::string& key) const
{
    const Entry* entry = Find(section, key);
    return entry ? entry->value : std::string();
}

std::int32_t CFansIni::GetInt(const std::string& section, const std::string& key, std::int32_t defaultValue) const
{
    const Entry* entry = Find(section, key);
    if (!entry)
        return defaultValue;
    const std::string& v = entry->value;
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) {
        negative = v[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        value = value * 10 + (v[i] - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow. The sign is not yet
        // applied, so -2147483648 also gives defaultValue.
        if (value > INT32_MAX)
            return defaultValue;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}
