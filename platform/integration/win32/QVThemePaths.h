// Where the skinned windows find their theme: the process-wide theme path
// record, ini colours and points, and the theme resource DLL.
#pragma once

#include <windows.h>

#include <cstdint>

class QVNetSkin;

struct QVThemePathRecord
{
    char exeFolder[MAX_PATH];
    char gameName[64];
    char gameIni[MAX_PATH];
    char themeFolder[MAX_PATH];
    char themeFile[MAX_PATH];
    std::uint32_t skinFlag;    // 1: message boxes are skinned
    std::uint32_t themeDllMode;
    HMODULE themeDll;
};

QVThemePathRecord& QVGetThemePaths();

// Sets the record once at start-up; 0 only when the executable's path cannot
// be read. netSkinFolder may be null.
int QVThemePaths(const char* gameName, int shareMode, const char* netSkinFolder);

COLORREF QVIniReadColor(const char* section, const char* key, COLORREF defaultColor, const char* iniPath);
void QVIniReadPoint(const char* section, const char* key, POINT* point, const char* iniPath);

// "UseThemeResDll" of section "Settings" in the theme file: 1 loads
// "<exe folder>\<name>_thm.dll", another non-zero mode uses the resource DLL.
int UseThemeResDll(const char* name);
void FreeThemeResDll();
