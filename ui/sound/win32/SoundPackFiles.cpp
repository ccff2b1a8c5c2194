/*
 * Answers the pack lookup's questions from the installed system: the text of an ini entry, whether
 * a file exists, and a random number for choosing among names.
 */
#include "ui/sound/win32/SoundPackFiles.h"

#include <windows.h>

#include "ui/sound/SoundPackNames.h"

std::string CSoundPackFiles::ReadEntry(std::uint32_t pack, const std::string& section, const std::string& key)
{
    char value[kMaxEntry] = {};
    // The buffer size includes the terminator, so an entry is cut after 1023 characters.
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, SoundPackIniPath(pack).c_str());
    return value;
}

bool CSoundPackFiles::FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A folder of that name does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint32_t CSoundPackFiles::Random(std::int32_t n)
{
    return m_Random.Next(n);
}
