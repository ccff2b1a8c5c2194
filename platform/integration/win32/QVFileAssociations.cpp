/*
 * Registers file types by turning the caller's arguments into a specification, looking up the
 * install paths and writing the resulting entries to HKEY_CLASSES_ROOT in order. The launcher and
 * direct variants differ only in which entry list they request. Path macros take a separate route:
 * a folder source answers the expander from Windows, the platform's stored paths and LangRsc.ini.
 */
#include "platform/integration/win32/QVFileAssociations.h"

#include <windows.h>

#include <cstring>

#include "platform/integration/QVFileTypes.h"
#include "platform/integration/QVPathMacro.h"
#include "platform/integration/win32/QVRegistry.h"

namespace {

bool WriteEntry(const QVRegEntry& entry)
{
    // Sets the key's unnamed default value, creating the key if needed; the length leaves out the
    // terminator.
    return RegSetValueA(HKEY_CLASSES_ROOT, entry.key.c_str(), REG_SZ, entry.value.c_str(),
                        static_cast<DWORD>(entry.value.size())) == ERROR_SUCCESS;
}

// Writes in order and stops at the first failure; a print command with a
// print-to command behind it hands over to that one when it fails.
int WriteAll(const std::vector<QVRegEntry>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool ok = WriteEntry(entries[i]);
        if (entries[i].fallsBackToNext) {
            // Skips the alternative: with /p at index 3 and /pt at 4, a written /p moves on to the
            // extension at 5, while a failed one tries index 4, whose own failure ends the run.
            if (ok)
                ++i;
            continue;
        }
        if (!ok)
            return 0;
    }
    return 1;
}

QVFileTypeInfo Spec(const char* type, const char* game, const char* description, const char* extension,
                    int iconIndex, int print, int printTo)
{
    QVFileTypeInfo info;
    // std::string cannot be built from null, so a null argument becomes the empty text.
    info.type = type ? type : "";
    info.game = game ? game : "";
    info.description = description ? description : "";
    info.extension = extension ? extension : "";
    info.iconIndex = iconIndex;
    info.print = print != 0;
    info.printTo = printTo != 0;
    return info;
}

std::string GamePath(const char* game)
{
    // Zeroed, so a lookup that writes nothing yields an empty path.
    char path[MAX_PATH] = {};
    QVGameRegRead(game, "Path", path, sizeof path, nullptr);
    return path;
}

class CInstallFolders : public IQVPathMacroSource
{
public:
    bool SystemFolder(std::string* out) override
    {
        char folder[MAX_PATH] = {};
        const UINT n = GetSystemDirectoryA(folder, sizeof folder);
        *out = folder;
        // Zero is a failure. When the buffer is too small the call returns the needed size, above
        // 260, which the limit of 256 rejects as well.
        return n > 0 && n < 256;
    }
    bool WindowsFolder(std::string* out) override
    {
        char folder[MAX_PATH] = {};
        const UINT n = GetWindowsDirectoryA(folder, sizeof folder);
        *out = folder;
        return n > 0 && n < 256;
    }
    std::string SharePath() override { return QVSharePath(); }
    std::string GamePath() override { return QVAppProfileString("", "Path"); }
    std::string WorldPath(const std::string& name) override
    {
        char value[MAX_PATH] = {};
        const std::string ini = QVSharePath() + "\\LangRsc.ini";
        // A name absent from the section gives the empty text.
        GetPrivateProfileStringA("WorldPath", name.c_str(), "", value, sizeof value, ini.c_str());
        return value;
    }
};

} // namespace

int QVRegisterFileType(const char* type, const char* game, const char* description, const char* extension,
                       int iconIndex, int print, int printTo)
{
    const QVFileTypeInfo info = Spec(type, game, description, extension, iconIndex, print, printTo);
    return WriteAll(QVFileTypeEntries(info, GamePath(game), QVSharePath()));
}

int QVRegisterFileTypeDirect(const char* type, const char* game, const char* description, const char* extension,
                             int iconIndex, int print, int printTo)
{
    const QVFileTypeInfo info = Spec(type, game, description, extension, iconIndex, print, printTo);
    return WriteAll(QVFileTypeEntriesDirect(info, GamePath(game)));
}

int QVExpandPathMacro(char* path, std::size_t size)
{
    CInstallFolders folders;
    return QVExpandPathMacroWith(path, size, folders);
}
