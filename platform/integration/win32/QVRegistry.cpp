/*
 * Reads and writes the platform's per-user registry values and builds folder paths from them.
 * Access for one game goes through GameKey, while the profile functions ask the MFC application
 * object instead. Failures come back as a default, an empty text or 0, so a caller cannot tell a
 * missing key from a missing value.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVRegistry.h"


#include <cstring>

#include "base/win32/KernelHandles.h"
#include "platform/util/win32/QVFiles.h"

namespace {

std::string GameKey(const char* game)
{
    return std::string("Software\\Quorvane\\Game\\") + (game ? game : "");
}

} // namespace

std::string QVRegReadString(const char* key, const char* valueName, const char* defaultValue)
{
    // A std::string must not be built from a null pointer, so a null default becomes an empty text
    // here.
    const std::string fallback = defaultValue ? defaultValue : "";
    kel::RegKey handle;
    if (RegOpenKeyA(HKEY_CURRENT_USER, key, handle.Receive()) != ERROR_SUCCESS)
        return fallback;
    // The buffer has one byte more than the query may fill, so a terminator fits even after a
    // value of exactly 1024 bytes. A longer value makes the query fail and gives the fallback.
    char value[1025] = {};
    DWORD size = 1024;
    DWORD type = 0;
    if (RegQueryValueExA(handle.Get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
        ERROR_SUCCESS)
        return fallback;
    value[size < 1024 ? size : 1024] = '\0';
    return value;
}

int QVGameRegRead(const char* game, const char* valueName, void* buffer, DWORD size, DWORD* type)
{
    if (buffer == nullptr || size == 0)
        return 0;
    // Clearing comes before the key is opened, so callers that ignore the result still find an
    // empty text. *type, in contrast, stays untouched when the key does not open.
    std::memset(buffer, 0, size);
    kel::RegKey handle;
    if (!handle.Open(HKEY_CURRENT_USER, GameKey(game).c_str(), KEY_QUERY_VALUE))
        return 0;
    DWORD got = size;
    DWORD kind = 0;
    const bool ok = RegQueryValueExA(handle.Get(), valueName, nullptr, &kind, static_cast<BYTE*>(buffer), &got) ==
                    ERROR_SUCCESS;
    if (type != nullptr)
        *type = kind;
    // A text that filled the buffer is not terminated by the registry.
    static_cast<char*>(buffer)[size - 1] = '\0';
    return ok ? 1 : 0;
}

int QVGameRegWrite(const char* game, const char* valueName, const char* text)
{
    kel::RegKey handle;
    if (!handle.Create(HKEY_CURRENT_USER, GameKey(game).c_str(), KEY_ALL_ACCESS))
        return 0;
    const char* value = text ? text : "";
    // The stored size includes the terminator, as REG_SZ expects: "abc" is written as 4 bytes.
    return RegSetValueExA(handle.Get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS
               ? 1
               : 0;
}

int QVGetGamePath(const char* game, const char* file, std::string* path)
{
    std::string folder;
    if (game == nullptr || *game == '\0') {
        folder = QVExeFolder();
    } else {
        char value[MAX_PATH] = {};
        // The comparison ignores case, so "QVWorld" also reads the share key. When the read fails,
        // *path keeps its old content.
        const char* key = lstrcmpiA(game, "qvworld") == 0 ? "share" : game;
        if (!QVGameRegRead(key, "path", value, sizeof value, nullptr))
            return 0;
        folder = value;
    }
    *path = (file != nullptr && *file != '\0') ? folder + "\\" + file : folder;
    return 1;
}

std::string QVSharePath()
{
    return QVRegReadString(kQVShareKey, "Path", "");
}

std::string QVAppProfileString(const char* section, const char* entry)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return std::string();
    return std::string(static_cast<LPCTSTR>(app->GetProfileString(section, entry, "")));
}

std::string QVShareProfileString(const char* section, const char* entry)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return std::string();
    // Only the pointer is swapped, so it must be put back after the read. Otherwise later profile
    // calls would go to "Share", and MFC would end up freeing a literal when the application
    // object is destroyed.
    LPCTSTR saved = app->m_pszProfileName;
    app->m_pszProfileName = "Share";
    std::string value = static_cast<LPCTSTR>(app->GetProfileString(section, entry, ""));
    app->m_pszProfileName = saved;
    return value;
}

std::string QVExeFolder()
{
    char folder[kQVMaxPath] = {};
    return QVGetAppDir(folder) ? std::string(folder) : std::string();
}
