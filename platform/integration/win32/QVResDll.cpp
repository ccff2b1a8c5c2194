/*
 * Finds a game's resource DLL, loads it and accepts it only if it fits the running executable.
 * LoadResDll and LoadResDllStrict begin with OpenAndReadBlocks and end with CheckNamesAndFinish;
 * they differ in the version test between the two. CheckVersionQuick compares one string instead
 * of the version blocks. The results go into the single record behind QVGetVersionInfo, while
 * GetInstalledVersion reads files on disk without loading the DLL or touching that record.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVResDll.h"


#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/integration/win32/QVCodePage.h"
#include "platform/integration/win32/QVFileVersion.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVVersionInfo.h"
#include "platform/integration/QVVersionText.h"

namespace {

// The format must contain exactly one %s. A name too long for the buffer is cut rather than
// written past its end.
std::string Format(const char* format, const char* name)
{
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

// The result is 0 in every case, so a check can show its message and fail in one return statement.
int Refuse(const char* format, const char* name)
{
    AfxMessageBox(Format(format, name).c_str(), MB_ICONSTOP);
    return 0;
}

// The running executable's own path, from the loader rather than the
// command line, which a starter may have written in any form.
std::string ExecutablePath()
{
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result equal to the buffer size means the path was cut. A cut path could name the wrong
    // folder, so it counts as a failure like 0.
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    return path;
}

std::string DllPathIn(const std::string& folder, const char* name)
{
    return folder + "\\" + name + "_Res.dll";
}

void SetResourceSource(HMODULE module)
{
    AfxSetResourceHandle(module);
}

void FillVersionTexts(const CQVFileVersion& exe, const CQVFileVersion& dll)
{
    QVVersionInfo& info = QVGetVersionInfo();
    info.exeTranslation = exe.Translation();
    info.dllTranslation = dll.Translation();
    info.exeVersionHigh = exe.Fixed()->dwFileVersionMS;
    info.exeVersionLow = exe.Fixed()->dwFileVersionLS;
    info.dllVersionHigh = dll.Fixed()->dwFileVersionMS;
    info.dllVersionLow = dll.Fixed()->dwFileVersionLS;
    QVFormatVersion(info.exeVersionText, sizeof info.exeVersionText, info.exeVersionHigh, info.exeVersionLow);
    QVFormatVersion(info.dllVersionText, sizeof info.dllVersionText, info.dllVersionHigh, info.dllVersionLow);
    QVFormatShortVersion(info.shortVersionText, sizeof info.shortVersionText, info.exeVersionHigh,
                         info.exeVersionLow);
}

// The descriptive texts come from the DLL, with SpecialBuild as the one value taken from the
// executable.
void FillStringValues(const CQVFileVersion& exe, const CQVFileVersion& dll)
{
    QVVersionInfo& info = QVGetVersionInfo();
    QVCopyField(info.fileDescription, sizeof info.fileDescription, dll.Value("FileDescription").c_str());
    QVCopyField(info.productName, sizeof info.productName, dll.Value("ProductName").c_str());
    QVCopyField(info.specialBuild, sizeof info.specialBuild, exe.Value("SpecialBuild").c_str());
    QVCopyField(info.companyName, sizeof info.companyName, dll.Value("CompanyName").c_str());
    QVCopyField(info.legalCopyright, sizeof info.legalCopyright, dll.Value("LegalCopyright").c_str());
    QVCopyField(info.comments, sizeof info.comments, dll.Value("Comments").c_str());
}

void FinishLoad()
{
    QVLoadCodePage();
    QVVersionInfo& info = QVGetVersionInfo();
    // GetVersionExA reads this size to learn which structure it was given and fails when it is not
    // set.
    info.os.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&info.os);
#pragma GCC diagnostic pop
}

// Steps shared by both checks: find and load the DLL, make it the resource
// source, and read both version blocks. Returns 0 after a message box.
struct LoadedPair
{
    std::string exePath;
    std::string dllPath;
};

int OpenAndReadBlocks(const char* name, LoadedPair* pair, std::unique_ptr<CQVFileVersion>* exe,
                      std::unique_ptr<CQVFileVersion>* dll)
{
    pair->exePath = ExecutablePath();
    HMODULE module = QVResDll::Open(name, &pair->dllPath);
    if (module == nullptr)
        return Refuse("%s_Res.dll not found !", name);
    // MFC looks up resources in this module from here on, so it has to stay loaded. A refusal
    // further down does not switch the source back.
    SetResourceSource(module);

    exe->reset(new CQVFileVersion(pair->exePath));
    dll->reset(new CQVFileVersion(pair->dllPath));
    // Memory shortage is tested first so that it gets its own message and is not blamed on the
    // DLL.
    if ((*exe)->AllocationFailed() || (*dll)->AllocationFailed()) {
        AfxMessageBox("Out off memory when version compare!", MB_ICONSTOP);
        return 0;
    }
    // This test has to stay ahead of the file type test, which dereferences Fixed() of both files.
    if ((*exe)->BlockSize() == 0 || (*dll)->BlockSize() == 0 || !(*exe)->IsValid() || !(*dll)->IsValid())
        return Refuse("%s_Res.dll is not a valid resource file !", name);
    if ((*exe)->Fixed()->dwFileType != VFT_APP || (*dll)->Fixed()->dwFileType != VFT_DLL)
        return Refuse("%s_Res.dll is not a valid resource file !", name);
    return 1;
}

int CheckNamesAndFinish(const char* name, const CQVFileVersion& exe, const CQVFileVersion& dll)
{
    // Both internal names are stored before they are compared, so the record holds them even when
    // the pair is refused.
    QVVersionInfo& info = QVGetVersionInfo();
    QVCopyField(info.exeInternalName, sizeof info.exeInternalName, exe.Value("InternalName").c_str());
    QVCopyField(info.dllInternalName, sizeof info.dllInternalName, dll.Value("InternalName").c_str());
    if (!QVResNameMatches(info.exeInternalName, info.dllInternalName))
        return Refuse("Incorrect version of %s_Res.dll !", name);
    FillStringValues(exe, dll);
    FinishLoad();
    return 1;
}

} // namespace

HMODULE QVResDll::Open(const char* name, std::string* path)
{
    std::string tried;
    HMODULE module = nullptr;
    const std::string exe = ExecutablePath();
    if (!exe.empty()) {
        // The folder is all that precedes the last backslash: "C:\Game\play.exe" with the name
        // "play" gives "C:\Game\play_Res.dll".
        tried = DllPathIn(exe.substr(0, exe.find_last_of('\\')), name);
        module = LoadLibraryA(tried.c_str());
    }
    // This covers three cases: the executable's path is unknown, no DLL lies beside it, or the one
    // there does not load.
    if (module == nullptr) {
        const std::string folder = QVAppProfileString("", "Path");
        tried = DllPathIn(folder, name);
        module = LoadLibraryA(tried.c_str());
    }
    if (path != nullptr)
        *path = tried;
    return module;
}

int QVResDll::LoadResDll(const char* name)
{
    LoadedPair pair;
    std::unique_ptr<CQVFileVersion> exe, dll;
    if (!OpenAndReadBlocks(name, &pair, &exe, &dll))
        return 0;
    if (exe->Fixed()->dwFileVersionMS != dll->Fixed()->dwFileVersionMS ||
        exe->Fixed()->dwFileVersionLS != dll->Fixed()->dwFileVersionLS)
        return Refuse("Incorrect version of %s_Res.dll !", name);
    FillVersionTexts(*exe, *dll);
    return CheckNamesAndFinish(name, *exe, *dll);
}

int QVResDll::LoadResDllStrict(const char* name, const char* minimumVersion)
{
    // Without a minimum there is nothing to measure the DLL against, so the exact match with the
    // executable applies.
    if (minimumVersion == nullptr)
        return LoadResDll(name);
    LoadedPair pair;
    std::unique_ptr<CQVFileVersion> exe, dll;
    if (!OpenAndReadBlocks(name, &pair, &exe, &dll))
        return 0;
    std::uint64_t minimum = 0;
    QVParseVersionText(minimumVersion, &minimum);
    if (QVJoinVersion(dll->Fixed()->dwFileVersionMS, dll->Fixed()->dwFileVersionLS) < minimum)
        return Refuse("Too old version of %s_Res.dll !", name);
    FillVersionTexts(*exe, *dll);
    return CheckNamesAndFinish(name, *exe, *dll);
}

int QVResDll::CheckVersionQuick(const char* name, UINT stringId)
{
    char own[512] = {};
    // The module is named directly because MFC's resource handle may already point to a DLL. If
    // the executable lacks the string, own stays empty and cannot equal the DLL's text, which is
    // known to be non-empty by the time of the comparison.
    LoadStringA(GetModuleHandleA(nullptr), stringId, own, sizeof own);
    std::string path;
    HMODULE module = Open(name, &path);
    if (module == nullptr)
        return Refuse("%s_Res.dll not found !", name);
    SetResourceSource(module);
    char theirs[512] = {};
    if (LoadStringA(module, stringId, theirs, sizeof theirs) <= 0)
        return Refuse("%s_Res.dll is not a valid resource file !", name);
    if (std::strcmp(own, theirs) != 0)
        return Refuse("Incorrect version of %s_Res.dll !", name);
    // Only the code page and the system version are set up on this path; the version numbers and
    // texts in the record are not filled.
    FinishLoad();
    return 1;
}

int QVResDll::GetInstalledVersion(const char* name, std::uint32_t* high, std::uint32_t* low, char* text,
                                  std::size_t textSize)
{
    // With no stored path the file names stay relative, without a leading backslash that would
    // point to the drive's root.
    std::string folder = QVAppProfileString("", "Path");
    if (!folder.empty())
        folder += "\\";
    CQVFileVersion exe(folder + name + ".exe");
    const CQVFileVersion* chosen = &exe;
    CQVFileVersion dll(folder + name + "_Res.dll");
    // The executable has priority and the DLL is used only when the executable has no valid
    // version data. *high and *low are written only when one of them is valid.
    if (!exe.IsValid())
        chosen = &dll;
    if (!chosen->IsValid())
        return 0;
    *high = chosen->Fixed()->dwFileVersionMS;
    *low = chosen->Fixed()->dwFileVersionLS;
    if (text != nullptr)
        QVFormatVersion(text, textSize, *high, *low);
    return 1;
}

QVVersionInfo& QVGetVersionInfo()
{
    // The record is zeroed on first use and lives until the process ends, so references to it stay
    // valid.
    static QVVersionInfo info{};
    return info;
}
