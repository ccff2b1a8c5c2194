// Where the game's files lie in a platform installation: pure text rules over
// the executable's folder, so they can be checked without an installation.
#pragma once

#include <string>

struct QVThemePathSet
{
    std::string exeFolder;   // without a trailing backslash
    std::string gameName;
    std::string gameIni;     // "%s\%s.ini"
    std::string themeFolder; // ends with a backslash
    std::string themeFile;   // the layout file ".thm"
};

// Share mode: when "Game\<name>" (case-insensitive) occurs in the folder, the
// theme lies under "<prefix>Game\Share\Theme\". Otherwise a non-empty net skin
// folder holds it, else the executable's folder.
QVThemePathSet QVComputeThemePaths(const std::string& exeFolder, const std::string& gameName,
                                   bool shareMode, const std::string& netSkinFolder);

// The first place to look for LangRsc.ini, from the executable's full path:
// below the last "\share" (case-insensitive) when the path holds one, else
// beside the executable's folder, each with "\Share\LangRsc.ini".
std::string QVLangRscBesideExe(const std::string& exePath);

// The folder part of a path (up to its last backslash); empty without one.
std::string QVFolderOf(const std::string& path);
std::string QVLower(std::string text);
