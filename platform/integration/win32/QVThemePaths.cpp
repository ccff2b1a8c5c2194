/*
 * Keeps one process-wide record of the theme's paths and of the module that supplies its
 * resources. QVThemePaths fills in the paths first and then calls UseThemeResDll, which reads its
 * mode from the theme file named there and builds the DLL path from the stored folder.
 * FreeThemeResDll unloads the DLL again, and the two ini readers for colours and points work
 * without the record.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVThemePaths.h"


#include "platform/integration/QVInstallPaths.h"
#include "platform/integration/QVIniValues.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/QVVersionText.h"
#include "base/win32/KernelHandles.h"

namespace {

// The theme DLL this program loaded (the record names the module in use,
// which may also be the resource module).
kel::ModuleHandle& LoadedThemeDll()
{
    static kel::ModuleHandle module;
    return module;
}

} // namespace

QVThemePathRecord& QVGetThemePaths()
{
    static QVThemePathRecord record{};
    return record;
}

int QVThemePaths(const char* gameName, int shareMode, const char* netSkinFolder)
{
    const std::string folder = QVExeFolder();
    if (folder.empty())
        return 0;
    const QVThemePathSet set = QVComputeThemePaths(folder, gameName ? gameName : "", shareMode != 0,
                                                   netSkinFolder ? netSkinFolder : "");
    QVThemePathRecord& record = QVGetThemePaths();
    QVCopyField(record.exeFolder, sizeof record.exeFolder, set.exeFolder.c_str());
    QVCopyField(record.gameName, sizeof record.gameName, set.gameName.c_str());
    QVCopyField(record.gameIni, sizeof record.gameIni, set.gameIni.c_str());
    QVCopyField(record.themeFolder, sizeof record.themeFolder, set.themeFolder.c_str());
    QVCopyField(record.themeFile, sizeof record.themeFile, set.themeFile.c_str());
    record.skinFlag = 1;
    // The skin's own choice of the theme resource module; one that does not
    // load leaves the skin to its files.
    UseThemeResDll(record.gameName);
    return 1;
}

COLORREF QVIniReadColor(const char* section, const char* key, COLORREF defaultColor, const char* iniPath)
{
    char text[64] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof text, iniPath);
    return QVParseColorText(text, defaultColor);
}

void QVIniReadPoint(const char* section, const char* key, POINT* point, const char* iniPath)
{
    char text[64] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof text, iniPath);
    // The locals start with the point's current values, so a coordinate the parser does not set
    // keeps its old value. They are needed because POINT holds LONG members, whose address does
    // not convert to a std::int32_t pointer.
    std::int32_t x = point->x, y = point->y;
    QVParsePointText(text, &x, &y);
    point->x = x;
    point->y = y;
}

int UseThemeResDll(const char* name)
{
    QVThemePathRecord& record = QVGetThemePaths();
    // The current mode serves as the default, so a file without the entry changes nothing. In a
    // fresh record that is 0.
    record.themeDllMode = GetPrivateProfileIntA("Settings", "UseThemeResDll", static_cast<int>(record.themeDllMode),
                                                record.themeFile);
    // Mode 0 asks for no module, so a null themeDll counts as success here. A DLL loaded earlier
    // stays held for a later return to mode 1.
    if (record.themeDllMode == 0) {
        record.themeDll = nullptr;
        return 1;
    }
    if (record.themeDllMode == 1) {
        // The handle held may be the resource module of an earlier mode.
        if (!LoadedThemeDll()) {
            // The name "play" gives "play_thm.dll" in the executable's folder. It matters only
            // while no DLL is held; FreeThemeResDll must run before another name can take effect.
            const std::string path = std::string(record.exeFolder) + "\\" + name + "_thm.dll";
            LoadedThemeDll().Reset(LoadLibraryA(path.c_str()));
        }
        record.themeDll = LoadedThemeDll().Get();
    } else {
        // Any other mode borrows MFC's resource module. It is not put into LoadedThemeDll, since
        // this code must not unload it.
        record.themeDll = AfxGetResourceHandle();
    }
    return record.themeDll != nullptr ? 1 : 0;
}

void FreeThemeResDll()
{
    // Only a DLL loaded here is unloaded. The record is cleared in every mode, so themeDll stays
    // null until UseThemeResDll runs again.
    LoadedThemeDll().Reset();
    QVGetThemePaths().themeDll = nullptr;
}
