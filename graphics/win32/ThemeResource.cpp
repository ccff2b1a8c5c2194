#include "graphics/win32/ThemeResource.h"

#include <ole2.h>
#include <olectl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/win32/CodecBinders.h"
#include "graphics/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "platform/log/LogFile.h"
#include "graphics/win32/QVMemBitmap.h"
#include "graphics/ThemeSystem.h"

using namespace kel;

namespace {

const char kIniPath[] = ".\\Kelmora.ini";

std::string Fmt(const char* format, int i)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::string ExeFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    const std::size_t at = p.rfind('\\');
    return at == std::string::npos ? std::string() : p.substr(0, at + 1);
}

// The system's private-profile functions behind the theme's ini reader.
class ProfileIni : public ThemeIniReader {
public:
    explicit ProfileIni(std::string path) : m_path(std::move(path)) {}
    std::string GetString(const char* section, const char* key) override
    {
        char buf[64] = {};
        GetPrivateProfileStringA(section, key, "", buf, sizeof buf, m_path.c_str());
        return buf;
    }
    std::int32_t GetInt(const char* section, const char* key, std::int32_t def) override
    {
        return static_cast<std::int32_t>(GetPrivateProfileIntA(section, key, def, m_path.c_str()));
    }

private:
    std::string m_path;
};

SIZE BitmapSize(HBITMAP bmp)
{
    int w = 0, h = 0;
    GetBitmapSize(bmp, &w, &h);
    return SIZE{w, h};
}


} // namespace

CThemeResource::CThemeResource() { std::strcpy(m_szThemeName, "default"); }

CThemeResource::~CThemeResource()
{
    FreeAll();
    for (HBITMAP& c : m_hCenter) {
        if (c) DeleteObject(c);
        c = nullptr;
    }
    if (m_hDrawDC) DeleteDC(m_hDrawDC);
    if (m_hBackDC) {
        if (m_hBackOld) SelectObject(m_hBackDC, m_hBackOld);
        DeleteDC(m_hBackDC);
    }
    if (m_hBackBitmap) DeleteObject(m_hBackBitmap);
}

void CThemeResource::Log(const std::string& text) const
{
    if (m_logSink) m_logSink(text);
    else CLogFile::Log(nullptr, "%s", text.c_str());
}

std::string CThemeResource::FirstFolder() const { return m_strSkinFolder + "\\" + m_szThemeName; }
std::string CThemeResource::TileFirstFolder() const { return m_strSkinFolder + "\\tile"; }

BOOL CThemeResource::ProbeSystem(ThemeSystemInfo* info)
{
    if (!info) return FALSE;
    *info = ThemeSystemInfo{};
    RegKey cpu;
    if (cpu.Open(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", KEY_READ)) {
        DWORD type = 0, value = 0, size = sizeof(value);
        const LONG rc = RegQueryValueExA(cpu.Get(), "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        info->cpuMhz = rc == ERROR_SUCCESS && type == REG_DWORD && size == 4 ? value : 666;
    }
    MEMORYSTATUS ms{};
    ms.dwLength = sizeof(ms);
    GlobalMemoryStatus(&ms);
    info->ramKb = static_cast<DWORD>(ms.dwTotalPhys >> 10);
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof(vi);
    if (!GetVersionExA(&vi)) return FALSE;
    info->osMajor = vi.dwMajorVersion;
    info->osMinor = vi.dwMinorVersion;
    const OsNaming n = NameOperatingSystem(vi.dwPlatformId, vi.dwMajorVersion, vi.dwMinorVersion);
    std::snprintf(info->osName, sizeof info->osName, "%s", n.name.c_str());
    return TRUE;
}

BOOL CThemeResource::Init(void* view, int width, int height)
{
    ProbeSystem(&m_sysInfo);
    m_bQuality = IsQualityMachine(m_sysInfo.ramKb, m_sysInfo.cpuMhz);
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof(vi);
    m_bWin9x = GetVersionExA(&vi) && NameOperatingSystem(vi.dwPlatformId, vi.dwMajorVersion, vi.dwMinorVersion).win9x;

    WindowDC screen;
    m_hDrawDC = CreateCompatibleDC(screen.Get());
    m_hBackDC = CreateCompatibleDC(screen.Get());
    if (!m_hDrawDC || !m_hBackDC) {
        Log("CreateCompatibleDC Error!");
        if (m_hDrawDC) DeleteDC(m_hDrawDC);
        if (m_hBackDC) DeleteDC(m_hBackDC);
        m_hDrawDC = m_hBackDC = nullptr;
        return FALSE;
    }
    m_hBackBitmap = CreateCompatibleBitmap(screen.Get(), 800, 201);
    if (!m_hBackBitmap) {
        Log("CreateCompatibleBitmap Error!");
        return FALSE;
    }
    m_pView = view;
    m_nWidth = width;
    m_nHeight = height;

    char name[32] = {};
    GetPrivateProfileStringA("theme", "theme", "", name, sizeof name, kIniPath);
    if (!name[0]) {
        // Without a name every path would point at the drive root.
        Log("Load Resouce Error::ThemeName");
        return FALSE;
    }
    std::snprintf(m_szThemeName, sizeof m_szThemeName, "%s", name);

    if (!LoadBitmaps()) return FALSE;
    if (!LoadLayout()) return FALSE;
    LoadCartoonConfig();
    LoadFonts();
    m_hBackOld = SelectObject(m_hBackDC, m_hBackBitmap);
    if (GetBitmap("CenterLogo.bmp")) BuildCenterImages();
    return TRUE;
}

BOOL CThemeResource::SwitchTheme(const char* name)
{
    if (!name || !*name) {
        Log("Load Resouce Error::ThemeName");
        return FALSE;
    }
    if (std::strcmp(name, m_szThemeName) == 0) return TRUE;
    FreeAll();
    std::snprintf(m_szThemeName, sizeof m_szThemeName, "%s", name);
    if (!LoadBitmaps()) return FALSE;
    if (!LoadLayout()) return FALSE;
    LoadFonts();
    // The centre images follow the new background and logo.
    for (HBITMAP& c : m_hCenter) {
        if (c) DeleteObject(c);
        c = nullptr;
    }
    if (GetBitmap("CenterLogo.bmp")) BuildCenterImages();
    return TRUE;
}

void CThemeResource::FreeAll()
{
    if (m_hDrawDC && m_hDrawOld) {
        SelectObject(m_hDrawDC, m_hDrawOld);
        m_hDrawOld = nullptr;
    }
    for (auto& kv : m_images)
        if (kv.second) DeleteObject(kv.second);
    m_images.clear();
    m_gifs.clear();
    static const bool kShared[kTileKinds] = {false, false, false, false, false, false, true, false, false, false,
                                             true,  false, false, false, true,  true,  false, false, true,  true};
    for (int k = 0; k < kTileKinds; ++k) {
        if (m_hTileBody[k] && !kShared[k]) DeleteObject(m_hTileBody[k]);
        const bool faceShared = k == 16 || k == 17 || k == 18;
        if (m_hTileFace[k] && !faceShared) DeleteObject(m_hTileFace[k]);
        m_hTileBody[k] = m_hTileFace[k] = nullptr;
    }
    for (HFONT& f : m_hFont) {
        if (f) DeleteObject(f);
        f = nullptr;
    }
}

HBITMAP CThemeResource::GetBitmap(const std::string& name) const
{
    const auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : it->second;
}

ThemeGif* CThemeResource::GetGif(const std::string& name) const
{
    const auto it = m_gifs.find(name);
    return it == m_gifs.end() ? nullptr : it->second.get();
}

bool CThemeResource::Keep(const std::string& name, HBITMAP bmp)
{
    if (!bmp) return false;
    HBITMAP& slot = m_images[name];
    if (slot) DeleteObject(slot);
    slot = bmp;
    return true;
}

HBITMAP CThemeResource::LoadImageFile(const char* path) const
{
    if (!path) return nullptr;
    if (m_bWin9x) return LoadBitmapFromResourceOrFile(nullptr, path, nullptr, 0);
    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Ok()) return nullptr;
    const DWORD size = GetFileSize(file.Get(), nullptr);
    if (size == INVALID_FILE_SIZE || size == 0) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    DWORD read = 0;
    const BOOL ok = p && ReadFile(file.Get(), p, size, &read, nullptr) && read == size;
    GlobalUnlock(block);
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, FALSE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    IPicture* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                      reinterpret_cast<void**>(&picture));
    stream->Release();
    GlobalFree(block);
    if (FAILED(hr) || !picture) return nullptr;
    OLE_HANDLE handle = 0;
    HBITMAP copy = nullptr;
    if (SUCCEEDED(picture->get_Handle(&handle)) && handle)
        // Always a new bitmap: the picture's own handle goes with the picture.
        copy = static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    picture->Release();
    return copy;
}

HBITMAP CThemeResource::LoadSizedBitmap(const std::string& folder, const std::string& name, int sizeFlag) const
{
    const std::string path = folder + "\\" + (sizeFlag ? "M" : "L") + name;
    return LoadImageFile(path.c_str());
}

BOOL CThemeResource::LoadSizedImage(CQVGifAnim& anim, const std::string& folder, const std::string& name, int sizeFlag)
{
    const std::string path = folder + "\\" + (sizeFlag ? "M" : "L") + name;
    return anim.LoadFile(path.c_str(), 1) ? TRUE : FALSE;
}

BOOL CThemeResource::LoadBitmaps()
{
    const std::string first = FirstFolder(), second = SecondFolder();
    const std::string tile1 = TileFirstFolder(), tile2 = "tile";
    const std::string M = "Load Resouce Error::", R = "Load Resource Error::";

    // A prefixed image from the pair (or the second folder only).
    auto pair = [&](const std::string& name, const std::string& message, bool secondOnly = false) {
        HBITMAP b = secondOnly ? nullptr : LoadSizedBitmap(first, name, 0);
        if (!b) b = LoadSizedBitmap(second, name, 0);
        if (Keep(name, b)) return true;
        Log(message);
        return false;
    };
    // An image without prefix from the pair, "%s\<name>".
    auto plain = [&](const std::string& name, const std::string& message, bool withPath, const char* suffix = "") {
        HBITMAP b = LoadImageFile(Join(first, name).c_str());
        if (!b) b = LoadImageFile(Join(second, name).c_str());
        if (Keep(name, b)) return true;
        Log(message + (withPath ? Join(second, name) : std::string()) + suffix);
        return false;
    };
    auto png = [&](const std::string& name, const std::string& message) {
        HBITMAP b = nullptr;
        for (const std::string& folder : {first, second}) {
            HPALETTE pal = nullptr;
            int w = 0, h = 0;
            HBITMAP got = nullptr;
            if (QVPng::LoadPNGFile(Join(folder, name).c_str(), &got, &pal, &w, &h) && got) b = got;
            if (pal) DeleteObject(pal);
            if (b) break;
        }
        if (Keep(name, b)) return true;
        Log(message + Join(second, name));
        return false;
    };
    // An animated pair: image and companion from the first folder, else both
    // from the second. `direct` loads "%s\<name>" without the prefix.
    auto gif = [&](const std::string& name, bool direct, bool bothOrNone) {
        auto g = std::make_unique<ThemeGif>();
        const std::string alphaName = name.substr(0, name.size() - 4) + "_a.gif";
        auto load = [&](CQVGifAnim& a, const std::string& folder, const std::string& n) {
            return direct ? a.LoadFile(Join(folder, n).c_str(), 1) != 0 : LoadSizedImage(a, folder, n, 0) != 0;
        };
        auto message = [&](const std::string& n) { return M + (direct ? Join(second, n) : n); };
        bool ok = load(g->image, first, name);
        if (ok) ok = load(g->alpha, first, alphaName);
        if (!ok) {
            g->image.Clear();
            g->alpha.Clear();
            if (!load(g->image, second, name)) {
                Log(bothOrNone ? M + std::string(m_szThemeName) + "\\" + name : message(name));
                return false;
            }
            if (!load(g->alpha, second, alphaName)) {
                Log(bothOrNone ? M + std::string(m_szThemeName) + "\\" + alphaName : message(alphaName));
                return false;
            }
        }
        m_gifs[name] = std::move(g);
        return true;
    };

    // 1-6
    if (!pair("mainback.bmp", M + "mainback.bmp")) return FALSE;
    {
        HBITMAP logo = LoadSizedBitmap(first, "CenterLogo.bmp", 0);
        if (!logo) logo = LoadSizedBitmap(second, "CenterLogo.bmp", 0);
        Keep("CenterLogo.bmp", logo);
    }
    if (!pair("notactivatetitle.bmp", R + "notactivatetitle.bmp")) return FALSE;
    if (!pair("RoundWind.bmp", R + "RoundWind.bmp")) return FALSE;
    for (const char* n : {"wind.bmp", "wind_alpha.bmp"})
        if (!pair(n, R + n)) return FALSE;
    for (const char* n : {"flower.bmp", "minihelp.bmp"})
        if (!pair(n, R + n)) return FALSE;
    // 7-11
    if (!plain("mainbutton0.bmp", R + "mainbutton0.bmp", false)) return FALSE;
    for (int i = 1; i <= 21; ++i)
        if (!pair(Fmt("mainbutton%d.bmp", i), M + Fmt("mainbutton%d.bmp", i))) return FALSE;
    if (!pair("discardtileshadow.bmp", R + "discardtileshadow.bmp")) return FALSE;
    for (int i = 0; i <= 1; ++i)
        if (!pair(Fmt("showgroup%d.bmp", i), M + Fmt("showgroup%d.bmp", i))) return FALSE;
    if (!plain("state.bmp", M, true)) return FALSE;
    // 12-16
    for (int i = 0; i <= 5; ++i)
        if (!pair(Fmt("timer%d.bmp", i), M + Fmt("timer%d.bmp", i))) return FALSE;
    if (!pair("calltip.bmp", M + "calltip.bmp")) return FALSE;
    for (const char* n : {"ResultWnd.bmp", "ResultWndBtnStart.bmp", "WinFirst.bmp", "WinSecond.bmp", "winstate.bmp",
                          "timernumber.bmp", "ResultMark.bmp", "WinMode.bmp", "ResultWndDrawn.bmp"})
        if (!pair(n, M + n)) return FALSE;
    for (int i = 1; i <= 2; ++i) {
        if (!pair(Fmt("resultnumber%d.bmp", i), M + Fmt("resultnumber%d.bmp", i))) return FALSE;
        if (!pair(Fmt("resultsign%d.bmp", i), M + Fmt("resultsign%d.bmp", i))) return FALSE;
    }
    if (!pair("digit.bmp", M + "digit.bmp")) return FALSE;
    if (!pair("ResultGroupBkg.bmp", "Load Resource Error :: ResultGroupBkg.bmp")) return FALSE;
    for (const char* n : {"ScoreWnd.bmp", "Scrollbar.bmp", "OKBtn.bmp"})
        if (!pair(n, M + n)) return FALSE;
    // 17 state images
    for (int n = 0; n <= 10; ++n) {
        if (n == 1 || n == 2 || n == 3 || n == 10) {
            if (!pair(Fmt("state%d.bmp", n), M + Fmt("state%d.bmp", n))) return FALSE;
        } else if (!gif(Fmt("state%d.gif", n), false, false)) {
            return FALSE;
        }
    }
    // 18-21
    for (int i = 0; i <= 2; ++i)
        if (!gif(Fmt("award%d.gif", i), false, false)) return FALSE;
    if (!gif("lightball.gif", false, true)) return FALSE;
    for (int i = 0; i <= 1; ++i)
        if (!gif(Fmt("FinalWin%d.gif", i), true, false)) return FALSE;
    {
        auto g = std::make_unique<ThemeGif>();
        std::string from = first;
        if (!g->image.LoadFile(Join(first, "RankUpgrade.gif").c_str(), 1)) {
            from = second;
            if (!g->image.LoadFile(Join(second, "RankUpgrade.gif").c_str(), 1)) {
                Log(M + Join(second, "RankUpgrade.gif"));
                return FALSE;
            }
        }
        if (!g->alpha.LoadFile(Join(from, "RankUpgrade_a.gif").c_str(), 1)) {
            Log(M + Join(from, "RankUpgrade_a.gif"));
            return FALSE;
        }
        m_gifs["RankUpgrade.gif"] = std::move(g);
    }
    // 22-27
    if (!pair("ThemeSoundWnd.bmp", M + "ThemeSoundWnd.bmp")) return FALSE;
    for (int i = 0; i <= 1; ++i)
        if (!pair(Fmt("ThemeSoundLine%02d.bmp", i), M + Fmt("ThemeSoundLine%02d.bmp", i))) return FALSE;
    for (const char* n : {"ThemeSoundSelect.bmp", "ThemeSoundTip.bmp", "ChatSwitch.bmp"})
        if (!pair(n, M + n)) return FALSE;
    m_szChatSwitch = BitmapSize(GetBitmap("ChatSwitch.bmp"));
    for (int i = 0; i <= 6; ++i)
        if (!pair(Fmt("ThemeSoundBtn%d.bmp", i), M + Fmt("ThemeSoundBtn%d.bmp", i))) return FALSE;
    for (const char* n : {"HelpWnd.bmp", "HelpWndBtnClose.bmp", "multiplescore.bmp", "MultipleScoreBtn.bmp",
                          "autoflag.bmp", "Award.bmp", "WinFail.bmp", "FanHelperWnd.bmp", "FanHelperTile.bmp",
                          "FanHelperHead.bmp"})
        if (!pair(n, M + n)) return FALSE;
    for (int i = 0; i <= 3; ++i)
        if (!pair(Fmt("FanHelperBtn%d.bmp", i), M + Fmt("FanHelperBtn%d.bmp", i))) return FALSE;
    for (const char* n : {"huntile.bmp", "ItemFindWnd.bmp", "ItemFindBtn.bmp", "DoubleState.bmp", "TortoiseState.bmp",
                          "ItemDlgYesno.bmp", "ItemDlgYesnoOKBtn.bmp", "ItemDlgYesnoCancelBtn.bmp", "ItemDlgMopai.bmp",
                          "ItemDlgMopaiAgainBtn.bmp", "ItemDlgMopaiOKBtn.bmp", "ItemChangeMark.bmp", "88番.bmp"})
        if (!pair(n, M + n)) return FALSE;
    Keep("Logo.bmp", LoadSizedBitmap(first, "Logo.bmp", 0));
    // 28-31
    for (int i = 1; i <= 32; ++i)
        if (!png(Fmt("Rank%02d.png", i), "Load Resource Error :: ")) return FALSE;
    for (int i = 1; i <= 4; ++i)
        if (!png(Fmt("Rank_alpha%d.png", i), R)) return FALSE;
    for (const char* n : {"Gift1.bmp", "Gift2.bmp"}) {
        if (!Keep(n, LoadImageFile((ExeFolder() + "default\\" + n).c_str()))) {
            Log(M + n);
            return FALSE;
        }
    }
    for (int i = 1; i <= 2; ++i)
        if (!plain(Fmt("WinOrder%d.bmp", i), "Load Resource Error:: ", true, "!")) return FALSE;
    if (!plain("BirthdayCake.bmp", "Load Resource Error:: ", true)) return FALSE;
    if (!png("Mood.png", "Load Resource Error :: ")) return FALSE;
    if (!png("Mood_Alpha.png", R)) return FALSE;
    // 32
    {
        HBITMAP b = LoadSizedBitmap(first, "SendProps.bmp", 0);
        if (!b) b = LoadSizedBitmap(second, "SendProps.bmp", 0);
        if (!Keep("SendProps.bmp", b)) {
            MessageBoxA(nullptr, m_szThemeName, "Kelmora", MB_OK | MB_ICONERROR);
            Log(M + "SendProps.bmp");
            return FALSE;
        }
    }
    // 33 tiles
    auto tileLoad = [&](const std::string& name, bool pairFolders) {
        HBITMAP b = pairFolders ? LoadSizedBitmap(tile1, name, 0) : nullptr;
        if (!b) b = LoadSizedBitmap(tile2, name, 0);
        return b;
    };
    for (int k = 0; k <= 17; ++k) {
        if (k == 6 || k == 10 || k == 14 || k == 15) continue;
        m_hTileBody[k] = tileLoad(Fmt("tilebody%d.bmp", k), true);
        if (!m_hTileBody[k]) {
            Log(M + Fmt("tilebody%d.bmp", k));
            return FALSE;
        }
    }
    m_hTileBody[6] = m_hTileBody[4];
    m_hTileBody[10] = m_hTileBody[8];
    m_hTileBody[14] = m_hTileBody[12];
    m_hTileBody[15] = m_hTileBody[13];
    m_hTileBody[18] = m_hTileBody[16];
    m_hTileBody[19] = m_hTileBody[17];
    for (int k : {3, 4, 5, 6, 7, 19}) {
        m_hTileFace[k] = tileLoad(Fmt("tileface%d.bmp", k), k != 19);
        if (!m_hTileFace[k]) {
            Log(M + Fmt("tileface%d.bmp", k));
            return FALSE;
        }
    }
    m_hTileFace[16] = m_hTileFace[4];
    m_hTileFace[17] = m_hTileFace[5];
    m_hTileFace[18] = m_hTileFace[6];
    ComputeTileMetrics();
    m_nTileFaceOffset = 22;
    for (const char* n : {"gaintilemarkl.bmp", "gaintilemarkm.bmp"}) {
        if (!Keep(n, tileLoad(n, true))) {
            Log(M + "tile\\" + n);
            return FALSE;
        }
    }
    {
        HBITMAP b = LoadImageFile(Join(tile1, "Dice.bmp").c_str());
        if (!b) b = LoadImageFile(Join(tile2, "Dice.bmp").c_str());
        if (!Keep("Dice.bmp", b)) {
            Log(M + Join(tile2, "Dice.bmp"));
            return FALSE;
        }
    }
    // 34-37, second folder only
    for (int i = 0; i <= 1; ++i)
        if (!pair(Fmt("MessageDlg%d.bmp", i), "Load Resource Error:MessageDlg.bmp", true)) return FALSE;
    for (int i = 0; i <= 3; ++i)
        if (!pair(Fmt("MessageBtn%d.bmp", i), "Load Resource Error:m_sMessageDlgBmpInfo.hbmpBtn[ i ]", true))
            return FALSE;
    if (!Keep("default\\normaltip.bmp", LoadImageFile("default\\normaltip.bmp"))) {
        Log(R + "default\\normaltip.bmp");
        return FALSE;
    }
    if (!pair("AvatarWnd.bmp", "Load Resource Error:AvatarWnd.bmp", true)) return FALSE;
    for (int i = 0; i <= 2; ++i)
        if (!pair(Fmt("AvatarBtn%d.bmp", i), "Load Resource Error:m_sAvatarBmpInfo.hbmpBtn[ i ]", true)) return FALSE;
    if (!pair("PrepareFinish.bmp", "Load Resource Error:PrepareFinish.bmp", true)) return FALSE;
    if (!pair("Upgrade.bmp", "Load Resource Error:Upgrade.bmp", true)) return FALSE;
    for (int i = 0; i <= 2; ++i)
        if (!pair(Fmt("UpgradeBtn%d.bmp", i), "Load Resource Error:m_sUpgradeBmpinfo.hBtnBmp[ i ]", true)) return FALSE;
    for (const char* n : {"HitStudy.bmp", "Exit.bmp", "StudyBk.bmp"})
        if (!pair(n, std::string("Load Resource Error:") + n, true)) return FALSE;
    return TRUE;
}

void CThemeResource::ComputeTileMetrics()
{
    static const int kSteps[kTileKinds] = {26, 6, 26, 23, 12, 13, 12, 20, 9, 9, 9, 20, 9, 9, 9, 9, 12, 12, 12, 12};
    for (int k = 0; k < kTileKinds; ++k) {
        if (m_hTileBody[k]) {
            const SIZE s = BitmapSize(m_hTileBody[k]);
            m_nTileBodyW[k] = s.cx / 4;
            m_nTileBodyH[k] = s.cy;
        }
        if (m_hTileFace[k]) {
            const SIZE s = BitmapSize(m_hTileFace[k]);
            m_nTileFaceW[k] = (s.cx - 8) / 9;
            m_nTileFaceH[k] = (s.cy - 4) / 5;
        }
        m_nTileStep[k] = kSteps[k];
    }
}

BOOL CThemeResource::LoadLayout()
{
    ProfileIni ini(std::string(".\\") + m_szThemeName + ".thm");
    ThemeLayoutImages img;
    const SIZE callTip = BitmapSize(GetBitmap("calltip.bmp"));
    const SIZE result = BitmapSize(GetBitmap("ResultWnd.bmp"));
    const SIZE help = BitmapSize(GetBitmap("HelpWnd.bmp"));
    img.callTipWidth = callTip.cx;
    img.callTipHeight = callTip.cy;
    img.resultWidth = result.cx;
    img.resultHeight = result.cy;
    img.helpWidth = help.cx;
    img.helpHeight = help.cy;
    return LoadThemeLayout(ini, img, &m_layout, [this](const std::string& m) { Log(m); }) ? TRUE : FALSE;
}

int CThemeResource::LoadCartoonConfig()
{
    ProfileIni ini(std::string(".\\") + m_szThemeName + ".thm");
    return kel::LoadCartoonConfig(ini, m_bQuality, &m_timing);
}

BOOL CThemeResource::LoadFonts()
{
    ProfileIni ini(std::string(".\\") + m_szThemeName + ".thm");
    ThemeFontSpec specs[4];
    LoadFontSpecs(ini, m_bWin9x, specs);
    for (int i = 0; i < 4; ++i) {
        if (m_hFont[i]) DeleteObject(m_hFont[i]);
        LOGFONTA lf{};
        lf.lfHeight = specs[i].height;
        lf.lfWeight = specs[i].weight;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", specs[i].face.c_str());
        m_hFont[i] = CreateFontIndirectA(&lf);
    }
    return TRUE;
}

// The centre timer images: the background under the logo with the logo
// blended in, the orb, and each seat's arrow.
void CThemeResource::BuildCenterImages()
{
    HBITMAP logo = GetBitmap("CenterLogo.bmp"), back = GetBitmap("mainback.bmp");
    HBITMAP timer0 = GetBitmap("timer0.bmp"), timer1 = GetBitmap("timer1.bmp");
    const SIZE L = BitmapSize(logo);
    int x0 = 0, y0 = 0;
    LogoOrigin(m_layout.timer.rcSandglass, L.cx, L.cy, &x0, &y0);
    const int halfW = L.cx / 2;
    if (halfW <= 0 || L.cy <= 0 || !back) return;
    {
        MemoryDC bg(m_hBackDC);
        SelectGuard sel(bg.Get(), back);
        AlphaBlendByMask(bg.Get(), x0, y0, halfW, L.cy, logo, 0, 0, logo, halfW, 0);
    }
    WindowDC screen;
    MemoryDC scratch(m_hBackDC), bg(m_hBackDC);
    SelectGuard selBg(bg.Get(), back);
    const SIZE T0 = BitmapSize(timer0), T1 = BitmapSize(timer1);
    for (int k = 0; k < 5; ++k) {
        if (m_hCenter[k]) DeleteObject(m_hCenter[k]);
        // Compatible with the screen: the drawing DC holds a monochrome bitmap.
        m_hCenter[k] = CreateCompatibleBitmap(screen.Get(), halfW, L.cy);
        if (!m_hCenter[k]) continue;
        SelectGuard sel(scratch.Get(), m_hCenter[k]);
        BitBlt(scratch.Get(), 0, 0, halfW, L.cy, bg.Get(), x0, y0, SRCCOPY);
        if (timer0 && T0.cx >= 2)
            AlphaBlendByMask(scratch.Get(), m_layout.timer.rcOrb.left - x0, m_layout.timer.rcOrb.top - y0, T0.cx / 2,
                             T0.cy, timer0, 0, 0, timer0, T0.cx / 2, 0);
        if (k < 4 && timer1 && T1.cx >= 4 && T1.cy >= 2) {
            const int fw = T1.cx / 4, fh = T1.cy / 2;
            AlphaBlendByMask(scratch.Get(), m_layout.timer.rcArrow[k].left - x0, m_layout.timer.rcArrow[k].top - y0,
                             fw, fh, timer1, k * fw, 0, timer1, k * fw, fh);
        }
    }
}

BOOL CThemeResource::BltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, DWORD rop)
{
    if (!dc || !bitmap || !m_hDrawDC) return FALSE;
    SelectGuard sel(m_hDrawDC, bitmap);
    return BitBlt(dc, x, y, w, h, m_hDrawDC, sx, sy, rop);
}

BOOL CThemeResource::TransparentBltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy,
                                          COLORREF key)
{
    if (!dc || !bitmap) return FALSE;
    if (!m_bWin9x) {
        MemoryDC mem(dc);
        SelectGuard sel(mem.Get(), bitmap);
        return TransparentBlt(dc, x, y, w, h, mem.Get(), sx, sy, w, h, key);
    }
    CQVMemBitmap img;
    if (!img.CreateFromBitmap(bitmap)) return FALSE;
    img.SetTransparentColor(key);
    const RECT src{sx, sy, sx + w, sy + h};
    return img.DrawTransparent(dc, &src, x, y);
}

BOOL CThemeResource::AlphaBlendMasked(HDC dc, int x, int y, int w, int h, HDC src, int, int, BYTE alpha, BOOL masked)
{
    // The back buffer is 800 × 201: larger sprites are refused, not cut.
    if (!dc || !src || !m_hBackDC || w <= 0 || h <= 0 || w > 800 || h > 201) return FALSE;
    BitBlt(m_hBackDC, 0, 0, w, h, dc, x, y, SRCCOPY);
    if (masked) {
        BitBlt(m_hBackDC, 0, 0, w, h, src, w, 0, SRCAND);
        BitBlt(m_hBackDC, 0, 0, w, h, src, 0, 0, SRCPAINT);
    } else {
        BitBlt(m_hBackDC, 0, 0, w, h, src, 0, 0, SRCCOPY);
    }
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, 0};
    return AlphaBlend(dc, x, y, w, h, m_hBackDC, 0, 0, w, h, bf);
}

BOOL CThemeResource::SetWindowRgnFromBitmap(HWND wnd, HBITMAP bitmap, int band, COLORREF key)
{
    if (!wnd || !bitmap || !m_hDrawDC) return FALSE;
    const SIZE s = BitmapSize(bitmap);
    HRGN rgn = CreateRectRgn(0, 0, s.cx, s.cy);
    if (!rgn) return FALSE;
    {
        SelectGuard sel(m_hDrawDC, bitmap);
        // Each corner pixel is tested once, also where the strips overlap.
        for (const auto& p : CornerBandPixels(s.cx, s.cy, band)) {
            if (GetPixel(m_hDrawDC, p.first, p.second) != key) continue;
            HRGN px = CreateRectRgn(p.first, p.second, p.first + 1, p.second + 1);
            CombineRgn(rgn, rgn, px, RGN_XOR);
            DeleteObject(px);
        }
    }
    if (!SetWindowRgn(wnd, rgn, TRUE)) {
        DeleteObject(rgn);
        return FALSE;
    }
    return TRUE;
}

BOOL CThemeResource::GetLogoOrigin(int* x, int* y) const
{
    HBITMAP logo = GetBitmap("CenterLogo.bmp");
    if (!logo) return FALSE;
    const SIZE s = BitmapSize(logo);
    int ox = 0, oy = 0;
    LogoOrigin(m_layout.timer.rcSandglass, s.cx, s.cy, &ox, &oy);
    if (x) *x = ox;
    if (y) *y = oy;
    return TRUE;
}

BOOL CThemeResource::GetSeatOffset(int seat, int* dx, int* dy) const
{
    if (dx) *dx = -1;
    if (dy) *dy = -1;
    int x0 = 0, y0 = 0;
    if (seat < 0 || seat > 3 || !GetLogoOrigin(&x0, &y0)) return FALSE;
    if (dx) *dx = m_layout.timer.rcArrow[seat].left - x0;
    if (dy) *dy = m_layout.timer.rcArrow[seat].top - y0;
    return TRUE;
}

BOOL CThemeResource::GetCenterOffset(int* dx, int* dy) const
{
    int x0 = 0, y0 = 0;
    if (!GetLogoOrigin(&x0, &y0)) return FALSE;
    if (dx) *dx = m_layout.timer.rcOrb.left - x0;
    if (dy) *dy = m_layout.timer.rcOrb.top - y0;
    return TRUE;
}

void CThemeResource::ShiftLayoutY()
{
    ThemeLayout::ResultWnd& r = m_layout.resultWnd;
    const int d = r.nOffset;
    auto down = [d](QVRect& q) {
        q.top += d;
        q.bottom += d;
    };
    down(r.rcFans);
    down(r.rcScrollBar);
    for (int i = 0; i < 4; ++i) {
        r.ptSign[i].y += d;
        r.ptDigit[i].y += d;
        down(r.rcScore[i]);
        down(r.rcNickName[i]);
    }
}

void CThemeResource::MoveLayout(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    const int dx = newWidth - oldWidth, dy = newHeight - oldHeight;
    m_nWidth = newWidth;
    m_nHeight = newHeight;
    ThemeLayout& L = m_layout;
    auto move = [](QVRect& r, int x, int y) { r = QVRect{r.left + x, r.top + y, r.right + x, r.bottom + y}; };
    for (int i = 0; i < 3; ++i) move(L.rcMainButton[i], dx, dy);
    // The seat arrays hold four seats, whatever count the game reports.
    const int seats = m_nPlayerCount < 0 ? 0 : (m_nPlayerCount > 4 ? 4 : m_nPlayerCount);
    for (int s = 0; s < seats; ++s) {
        move(L.rcTileWall[s], dx / 2, dy / 2);
        move(L.rcDiscardTile[s], dx / 2, dy / 2);
        if (s != 1) {
            L.ptHandFirstTile[s].y += dy;
            L.ptShowFirstTile[s].y += dy;
        }
    }
    move(L.rcDiceDomain, dx / 2, dy / 2);
    move(L.rcAvatar[0], 0, dy);
    move(L.rcAvatar[2], dx, dy);
    move(L.timer.rcOrb, 0, dy);
    move(L.timer.rcNumber, 0, dy);
    move(L.timer.rcSandglass, 0, dy);
    for (QVRect& r : L.timer.rcArrow) move(r, 0, dy);
}

namespace {

// A 24- or 32-bit top-down section holding a copy of `from` at (x, y).
struct SectionCopy {
    BitmapHandle bmp;
    MemoryDC dc;
    BYTE* bits = nullptr;
    int stride = 0;
    SectionCopy(HDC like, int w, int h, int bpp) : dc(like)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        void* p = nullptr;
        bmp.Reset(CreateDIBSection(like, &bi, DIB_RGB_COLORS, &p, nullptr, 0));
        bits = static_cast<BYTE*>(p);
        stride = ((w * bpp / 8) + 3) & ~3;
        if (bmp && dc) SelectObject(dc.Get(), bmp.Get());
    }
    bool Ok() const { return bmp && dc && bits; }
};

} // namespace

BOOL AlphaBlendByMask(HDC dc, int x, int y, int w, int h, HBITMAP colour, int cx, int cy, HBITMAP mask, int mx, int my)
{
    if (!dc || !colour || !mask || w <= 0 || h <= 0) return FALSE;
    SectionCopy c(dc, w, h, 24), m(dc, w, h, 24), t(dc, w, h, 24);
    MemoryDC src(dc);
    if (!c.Ok() || !m.Ok() || !t.Ok() || !src) return FALSE;
    {
        SelectGuard sel(src.Get(), colour);
        BitBlt(c.dc.Get(), 0, 0, w, h, src.Get(), cx, cy, SRCCOPY);
    }
    {
        SelectGuard sel(src.Get(), mask);
        BitBlt(m.dc.Get(), 0, 0, w, h, src.Get(), mx, my, SRCCOPY);
    }
    BitBlt(t.dc.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    GdiFlush();
    for (int row = 0; row < h; ++row) {
        BYTE* tp = t.bits + row * t.stride;
        const BYTE* cp = c.bits + row * c.stride;
        const BYTE* mp = m.bits + row * m.stride;
        for (int i = 0; i < w; ++i) {
            const BYTE a = mp[i * 3];
            for (int k = 0; k < 3; ++k) tp[i * 3 + k] = BlendByMaskByte(tp[i * 3 + k], cp[i * 3 + k], a);
        }
    }
    return BitBlt(dc, x, y, w, h, t.dc.Get(), 0, 0, SRCCOPY);
}

BOOL DarkenByMask(HDC dc, int x, int y, int w, int h, HDC mask, int mx, int my)
{
    if (!dc || !mask || w <= 0 || h <= 0) return FALSE;
    const int even = (w + 1) & ~1;
    SectionCopy t(dc, even, h, 32), m(dc, even, h, 32);
    if (!t.Ok() || !m.Ok()) return FALSE;
    BitBlt(t.dc.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    BitBlt(m.dc.Get(), 0, 0, w, h, mask, mx, my, SRCCOPY);
    GdiFlush();
    const std::size_t n = static_cast<std::size_t>(even) * static_cast<std::size_t>(h) * 4;
    for (std::size_t i = 0; i < n; ++i) t.bits[i] = DarkenByMaskByte(t.bits[i], m.bits[i]);
    return BitBlt(dc, x, y, w, h, t.dc.Get(), 0, 0, SRCCOPY);
}

BOOL DrawGifFrame(HDC dc, CQVGifAnim& image, CQVGifAnim& alpha, int frame, int x, int y)
{
    const int count = image.GetFrameCount(0);
    if (!dc || count <= 0) return FALSE;
    if (frame < 0 || frame >= count) frame = count - 1;
    // The companion must match the image, or the mask would be read out of
    // bounds; a companion with fewer frames shows its last one.
    const int alphaCount = alpha.GetFrameCount(0);
    if (alphaCount <= 0 || alpha.GetWidth() < image.GetWidth() || alpha.GetHeight() < image.GetHeight()) return FALSE;
    const int w = image.GetWidth(), h = image.GetHeight();
    BitmapHandle under(CreateCompatibleBitmap(dc, w, h));
    MemoryDC mem(dc);
    if (!under || !mem) return FALSE;
    {
        SelectGuard sel(mem.Get(), under.Get());
        BitBlt(mem.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    }
    BitmapHandle frameBmp(image.RenderFrame(0, frame));
    BitmapHandle alphaBmp(alpha.RenderFrame(0, frame < alphaCount ? frame : alphaCount - 1));
    CQVMemBitmap target, src, mask;
    if (!frameBmp || !alphaBmp || !target.CreateFromBitmap(under.Get()) || !src.CreateFromBitmap(frameBmp.Get()) ||
        !mask.CreateFromBitmap(alphaBmp.Get()))
        return FALSE;
    target.AlphaMaskBlendFrom(mask, src, nullptr, 0, 0);
    return target.Draw(dc, nullptr, x, y);
}

void OffsetRect2(RECT* rect, int dx, int dy)
{
    if (!rect) return;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
}
