/*
 * Derives the game's ini, theme and language file paths from the executable's location by text
 * alone, without touching the disk.
 */
#include "platform/integration/QVInstallPaths.h"

#include <cctype>

std::string QVLower(std::string text)
{
    // The cast matters: tolower is undefined for the negative values a plain char above 127 can
    // have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string QVFolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

QVThemePathSet QVComputeThemePaths(const std::string& exeFolder, const std::string& gameName,
                                   bool shareMode, const std::string& netSkinFolder)
{
    QVThemePathSet set;
    set.exeFolder = exeFolder;
    set.gameName = gameName.substr(0, 63);
    set.gameIni = exeFolder + "\\" + set.gameName + ".ini";

    // Lowering works byte by byte and keeps the length, so a position found in the copy also fits
    // exeFolder. C:\Game\Abc with the name Abc gives the base C:\Game\Share\. Without a match,
    // share mode falls through to the other two cases.
    const std::size_t at = QVLower(exeFolder).find(QVLower("Game\\" + set.gameName));
    if (shareMode && at != std::string::npos) {
        const std::string base = exeFolder.substr(0, at) + "Game\\Share\\";
        set.themeFolder = base + "Theme\\share\\";
        set.themeFile = base + "Theme\\" + set.gameName + ".thm";
    } else if (!netSkinFolder.empty()) {
        set.themeFolder = netSkinFolder + "\\Theme\\";
        set.themeFile = netSkinFolder + "\\" + set.gameName + ".thm";
    } else {
        set.themeFolder = exeFolder + "\\Theme\\";
        set.themeFile = exeFolder + "\\" + set.gameName + ".thm";
    }
    return set;
}

std::string QVLangRscBesideExe(const std::string& exePath)
{
    // C:\Q\Share\Abc\Abc.exe gives C:\Q\Share\LangRsc.ini.
    const std::size_t share = QVLower(exePath).rfind("\\share");
    const std::string base = share != std::string::npos ? exePath.substr(0, share) : QVFolderOf(exePath);
    return base + "\\Share\\LangRsc.ini";
}
