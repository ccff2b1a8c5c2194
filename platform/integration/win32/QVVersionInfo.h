// The process-wide record of version texts, filled by the resource DLL
// check and read by the about box and the login.
#pragma once

#include <windows.h>

#include <cstdint>

struct QVVersionInfo
{
    OSVERSIONINFOA os;
    std::uint32_t exeTranslation;
    std::uint32_t dllTranslation;
    std::uint32_t exeVersionHigh;
    std::uint32_t exeVersionLow;
    std::uint32_t dllVersionHigh;
    std::uint32_t dllVersionLow;
    char exeVersionText[40];
    char dllVersionText[40];
    char exeInternalName[60];
    char dllInternalName[60];
    char shortVersionText[40];
    char fileDescription[60];
    char productName[60];
    char specialBuild[60];
    char companyName[60];
    char legalCopyright[60];
    char comments[60];
};

// Zero until QVResDll::LoadResDll succeeds; read-only afterwards.
QVVersionInfo& QVGetVersionInfo();
