/*
 * Looks up addresses, texts and relay ports in LangRsc.ini. Addresses and texts come from the
 * share folder alone, whereas the port table prefers a copy beside the executable and falls back
 * to the shared one. That choice is made anew at each port lookup.
 */
#include "platform/integration/win32/QVLangRsc.h"

#include <windows.h>

#include "platform/integration/QVInstallPaths.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/util/win32/QVProfile.h"

namespace {

std::string ShareLangRsc()
{
    return QVSharePath() + "\\LangRsc.ini";
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A folder of that name does not count as the file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

std::string QVGetLangRscIni(const char* key)
{
    return QVIniReadText(ShareLangRsc(), "URL", key, 255);
}

std::string QVLangString(int id)
{
    return QVIniReadText(ShareLangRsc(), "String", std::to_string(id).c_str(), 1023);
}

std::string QVFindLangRscForP80()
{
    char exe[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // A return of MAX_PATH means the path was cut, so only shorter results are used.
    if (n > 0 && n < MAX_PATH) {
        const std::string beside = QVLangRscBesideExe(exe);
        if (FileExists(beside))
            return beside;
    }
    const std::string share = ShareLangRsc();
    return FileExists(share) ? share : std::string();
}

int QVGetP80Port(int serverId)
{
    const std::string file = QVFindLangRscForP80();
    if (file.empty())
        return 0;
    return static_cast<int>(GetPrivateProfileIntA("P80Port", std::to_string(serverId).c_str(), 0, file.c_str()));
}
