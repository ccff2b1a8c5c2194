/*
 * Replaces one kind of platform macro in a path buffer. The kinds are tested in a fixed order and
 * the first one present settles the call, even when its folder cannot be had, so a path mixing two
 * kinds needs a further call. The folder texts come from the source the caller passes in.
 */
#include "platform/integration/QVPathMacro.h"

#include <cstring>

#include "platform/util/QVText.h"

namespace {

int ReplaceAll(char* path, std::size_t size, const char* macro, const std::string& value)
{
    return QVReplaceAllI(path, size, macro, value.c_str());
}

// Folders from the system are refused at 256 characters or more.
bool UsableFolder(bool ok, const std::string& folder)
{
    return ok && !folder.empty() && folder.size() < 256;
}

} // namespace

int QVExpandPathMacroWith(char* path, std::size_t size, IQVPathMacroSource& source)
{
    if (path == nullptr || size == 0)
        return 0;
    std::string folder;
    if (QVStrStrI(path, "%system%") != nullptr) {
        const bool ok = source.SystemFolder(&folder);
        // An unusable folder ends the call here with the path unchanged; later kinds are not
        // tried.
        return UsableFolder(ok, folder) ? ReplaceAll(path, size, "%system%", folder) : 0;
    }
    if (QVStrStrI(path, "%Windows%") != nullptr) {
        const bool ok = source.WindowsFolder(&folder);
        return UsableFolder(ok, folder) ? ReplaceAll(path, size, "%Windows%", folder) : 0;
    }
    if (QVStrStrI(path, "%Room%") != nullptr)
        return ReplaceAll(path, size, "%Room%", source.SharePath());
    if (QVStrStrI(path, "%game%") != nullptr)
        return ReplaceAll(path, size, "%game%", source.GamePath());
    if (QVStrStrI(path, "%advert%") != nullptr)
        return ReplaceAll(path, size, "%advert%", source.SharePath() + "\\Advert");
    // This macro counts only at the very start of the path. The name looked up keeps its prefix:
    // %LRCabc%\x asks for LRCabc.
    if (QVStrStrI(path, "%LRC") == path) {
        const char* end = std::strchr(path + 1, '%');
        if (end == nullptr)
            return 0;
        std::string name(path + 1, static_cast<std::size_t>(end - (path + 1)));
        if (name.size() > 63)
            name.resize(63);
        const std::string macro = "%" + name + "%";
        return ReplaceAll(path, size, macro.c_str(), source.WorldPath(name));
    }
    return 0;
}
