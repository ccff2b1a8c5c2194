// Finding and checking the game's resource DLL "<name>_Res.dll": it must
// come from the same release as the executable.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class QVResDll
{
public:
    // Beside the executable, else under the profile's "Path". Null when
    // neither loads; *path holds the last place tried.
    static HMODULE Open(const char* name, std::string* path);
    // The full check; 1 when start-up may go on, else 0 after a message box.
    // The DLL becomes the resource source before the checks.
    static int LoadResDll(const char* name);
    // With a minimum "a.b.c.d" the DLL may be newer than the executable.
    static int LoadResDllStrict(const char* name, const char* minimumVersion);
    // Compares one string of the executable's own table with the DLL's.
    static int CheckVersionQuick(const char* name, UINT stringId);
    // The fixed version of the installed "<Path>\<name>.exe" (or its DLL).
    static int GetInstalledVersion(const char* name, std::uint32_t* high, std::uint32_t* low,
                                   char* text, std::size_t textSize);
};
