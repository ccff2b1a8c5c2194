// Path macros of the platform: "%system%", "%Windows%", "%Room%", "%game%",
// "%advert%" and "%LRC...%" names looked up in LangRsc.ini.
#pragma once

#include <cstddef>
#include <string>

class IQVPathMacroSource
{
public:
    virtual ~IQVPathMacroSource() = default;
    // Each returns false when the folder cannot be had.
    virtual bool SystemFolder(std::string* out) = 0;
    virtual bool WindowsFolder(std::string* out) = 0;
    virtual std::string SharePath() = 0;
    virtual std::string GamePath() = 0;
    // Section "WorldPath" of the share LangRsc.ini; empty when missing.
    virtual std::string WorldPath(const std::string& name) = 0;
};

// Expands the first kind of macro found (in the order above), at every
// occurrence, in place. 1 when a macro was replaced; 0 when none was found,
// the folder could not be had, or the result would not fit in size bytes
// (the path is then unchanged).
int QVExpandPathMacroWith(char* path, std::size_t size, IQVPathMacroSource& source);
