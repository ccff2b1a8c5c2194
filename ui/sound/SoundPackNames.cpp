/*
 * Builds the names by which sounds are looked up and takes apart the entries found there. A
 * request becomes an ini path, a section and a key; the entry's value is split into file names,
 * and a chosen name becomes a full path. The functions keep no state between calls.
 */
#include "ui/sound/SoundPackNames.h"

#include <cctype>
#include <cstdio>

std::string SoundPackIniPath(std::uint32_t pack)
{
    char text[32];
    std::snprintf(text, sizeof text, ".\\sound\\sound%02d.ini", static_cast<int>(pack));
    return text;
}

std::string SoundSectionName(std::uint32_t type, std::uint32_t id)
{
    char text[32];
    // The mask drops the lowest hex digit, so the codes 0x120 to 0x12F share the section 02-120.
    if (type == 2)
        std::snprintf(text, sizeof text, "%02d-%03X", 2, static_cast<unsigned>(id & 0xFF0u));
    else
        std::snprintf(text, sizeof text, "%02d-%03d", static_cast<int>(type), static_cast<int>(id));
    return text;
}

std::string SoundKeyName(std::int32_t variant)
{
    if (variant == -1)
        return "Sound";
    return "Sound" + std::to_string(variant);
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// The text must be writable, and the stored pointers are valid only as long as it is. The list "
// a.wav , ,b.wav" stores a.wav and b.wav and returns 2.
int SplitSoundList(char* text, char** names, int maxNames)
{
    if (text == nullptr || names == nullptr)
        return 0;
    int count = 0;
    char* p = text;
    while (count < maxNames) {
        while (IsBlank(*p))
            ++p;
        char* start = p;
        while (*p != '\0' && *p != ',')
            ++p;
        // Noted before the terminator is written: with no blanks to trim, end equals p and the
        // write replaces the comma.
        const bool more = *p == ',';
        char* end = p;
        while (end > start && IsBlank(end[-1]))
            --end;
        *end = '\0';
        if (end > start)
            names[count++] = start;
        if (!more)
            break;
        ++p;
    }
    return count;
}

bool BuildSoundPath(const std::string& folder, std::uint32_t pack, const std::string& name, std::string* out)
{
    if (out == nullptr || folder.empty() || name.empty())
        return false;
    char packPart[32];
    std::snprintf(packPart, sizeof packPart, "\\sound\\sound%02d\\", static_cast<int>(pack));
    std::string path = folder + packPart + name;
    // size() leaves out the terminator, so 259 characters is the longest path accepted.
    if (path.size() >= kMaxSoundPath)
        return false;
    *out = std::move(path);
    return true;
}

bool IsMusicFileName(const std::string& name)
{
    if (name.size() < 3)
        return false;
    const char* tail = name.c_str() + name.size() - 3;
    return std::tolower(static_cast<unsigned char>(tail[0])) == 'm' &&
           std::tolower(static_cast<unsigned char>(tail[1])) == 'p' && tail[2] == '3';
}
