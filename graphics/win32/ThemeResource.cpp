// The theme store: set-up and switching, what it holds, the layout, timing
// and fonts read from the theme's file, and the centre timer images. The
// images are loaded in ThemeResourceBitmaps.cpp, drawn in
// ThemeResourceDraw.cpp.
#include "graphics/win32/ThemeResource.h"

#include <cstdio>
#include <cstring>

#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "platform/log/LogFile.h"
#include "graphics/ThemeSystem.h"
#include "graphics/win32/ThemeReadAhead.h"
#include "graphics/win32/ProfileIniFile.h"

using namespace kel;

namespace {

// The leading ".\" matters: the profile functions look for a bare file name in the Windows
// directory.
const char kIniPath[] = ".\\Kelmora.ini";

} // namespace

CThemeResource::CThemeResource() { std::strcpy(m_szThemeName, "default"); }

CThemeResource::~CThemeResource() = default;

// The fallback passes the text as an argument to "%s", so percent signs in it are not read as
// formats.
void CThemeResource::Log(const std::string& text) const
{
    if (m_LogSink) m_LogSink(text);
    else CLogFile::Log(nullptr, "%s", text.c_str());
}

std::string CThemeResource::FirstFolder() const { return m_strSkinFolder + "\\" + m_szThemeName; }
std::string CThemeResource::TileFirstFolder() const { return m_strSkinFolder + "\\tile"; }

// Speed and memory are filled in before the version query, so they are usable even when this
// returns FALSE for an unreadable version.
BOOL CThemeResource::ProbeSystem(SystemInfo* info)
{
    if (!info) return FALSE;
    *info = SystemInfo{};
    RegKey cpu;
    if (cpu.Open(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", KEY_READ)) {
        DWORD type = 0, value = 0, size = sizeof(value);
        const LONG rc = RegQueryValueExA(cpu.Get(), "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        // A missing or wrongly typed value gives 666; if the key itself cannot be opened, the
        // speed stays 0.
        info->cpuMhz = rc == ERROR_SUCCESS && type == REG_DWORD && size == 4 ? value : 666;
    }
    MEMORYSTATUS ms{};
    ms.dwLength = sizeof(ms);
    GlobalMemoryStatus(&ms);
    // Bytes to kilobytes: 1073741824 >> 10 is 1048576.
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

// Empty when the entry is missing, which Init treats as an error. The buffer limits the name to 31
// characters.
std::string CThemeResource::IniThemeName()
{
    char name[32] = {};
    GetPrivateProfileStringA("theme", "theme", "", name, sizeof name, kIniPath);
    return name;
}

bool CThemeResource::DetectWin9x()
{
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof(vi);
    return GetVersionExA(&vi) && NameOperatingSystem(vi.dwPlatformId, vi.dwMajorVersion, vi.dwMinorVersion).win9x;
}

// The steps depend on each other: the machine probe decides quality and font choices, the layout
// needs the sizes of loaded bitmaps, and the centre images need both bitmaps and layout.
BOOL CThemeResource::Init(void* view, int width, int height)
{
    ProbeSystem(&m_SysInfo);
    m_bQuality = IsQualityMachine(m_SysInfo.ramKb, m_SysInfo.cpuMhz);
    m_bWin9x = DetectWin9x();

    WindowDC screen;
    if (!m_Draw.Open(screen.Get()) || !m_Back.Open(screen.Get())) {
        Log("CreateCompatibleDC Error!");
        m_Draw.Close();
        m_Back.Close();
        return FALSE;
    }
    // Made from the screen DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    if (!m_Back.Hold(BitmapHandle(CreateCompatibleBitmap(screen.Get(), 800, 201)))) {
        Log("CreateCompatibleBitmap Error!");
        return FALSE;
    }
    m_pView = view;
    m_nWidth = width;
    m_nHeight = height;

    const std::string name = IniThemeName();
    if (name.empty()) {
        // Without a name every path would point at the drive root.
        Log("Load Resouce Error::ThemeName");
        return FALSE;
    }
    std::snprintf(m_szThemeName, sizeof m_szThemeName, "%s", name.c_str());

    if (!LoadBitmaps()) return FALSE;
    // The layout, the timing and the fonts come from one reading of the file.
    ProfileIniText ini = ReadThemeFile();
    if (!LoadLayout(ini)) return FALSE;
    LoadCartoonConfig(ini);
    LoadFonts(ini);
    if (GetBitmap("CenterLogo.bmp")) BuildCenterImages();
    return TRUE;
}

// Asking for the current theme succeeds at once without reloading anything.
BOOL CThemeResource::SwitchTheme(const char* name)
{
    if (!name || !*name) {
        Log("Load Resouce Error::ThemeName");
        return FALSE;
    }
    if (std::strcmp(name, m_szThemeName) == 0) return TRUE;
    // Bitmap, animation and font pointers handed out earlier end here; callers must fetch them
    // again after a switch.
    FreeAll();
    std::snprintf(m_szThemeName, sizeof m_szThemeName, "%s", name);
    if (!LoadBitmaps()) return FALSE;
    ProfileIniText ini = ReadThemeFile();
    if (!LoadLayout(ini)) return FALSE;
    LoadFonts(ini);
    // The centre images follow the new background and logo.
    for (BitmapHandle& c : m_hCenter) c.Reset();
    // The five images were emptied first because BuildCenterImages can return early, which would
    // otherwise leave the former theme's pictures in place.
    if (GetBitmap("CenterLogo.bmp")) BuildCenterImages();
    return TRUE;
}

// The centre images, layout and timing are not touched here; SwitchTheme clears the centre images
// itself.
void CThemeResource::FreeAll()
{
    m_Images.clear();
    m_Gifs.clear();
    for (BitmapHandle& b : m_TileBody) b.Reset();
    for (BitmapHandle& b : m_TileFace) b.Reset();
    for (FontHandle& f : m_hFont) f.Reset();
}

// The store keeps ownership, so the caller must not delete the handle. Null when the theme has no
// such image.
HBITMAP CThemeResource::GetBitmap(const std::string& name) const
{
    const auto it = m_Images.find(name);
    return it == m_Images.end() ? nullptr : it->second.Get();
}

ThemeGif* CThemeResource::GetGif(const std::string& name) const
{
    const auto it = m_Gifs.find(name);
    return it == m_Gifs.end() ? nullptr : it->second.get();
}

// Takes ownership of the bitmap, replacing one already kept under the name. A null handle leaves
// an existing entry alone.
bool CThemeResource::Keep(const std::string& name, HBITMAP bmp)
{
    if (!bmp) return false;
    m_Images[name].Reset(bmp);
    return true;
}


SIZE CThemeResource::BitmapSize(HBITMAP bmp)
{
    int w = 0, h = 0;
    GetBitmapSize(bmp, &w, &h);
    return SIZE{w, h};
}

// Theme "default" reads ".\default.thm".
ProfileIniText CThemeResource::ReadThemeFile() const
{
    return ReadProfileIniFile(std::string(".\\") + m_szThemeName + ".thm");
}

// The call tip, result and help window sizes come from the stored bitmaps, so LoadBitmaps has to
// run first.
BOOL CThemeResource::LoadLayout(ThemeIniReader& ini)
{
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
    return LoadThemeLayout(ini, img, &m_Layout, [this](const std::string& m) { Log(m); }) ? TRUE : FALSE;
}

int CThemeResource::LoadCartoonConfig(ThemeIniReader& ini)
{
    // The kel:: is needed: inside the class the plain name finds this method, not the free
    // function.
    return kel::LoadCartoonConfig(ini, m_bQuality, &m_Timing);
}

BOOL CThemeResource::LoadFonts(ThemeIniReader& ini)
{
    ThemeFontSpec specs[4];
    LoadFontSpecs(ini, m_bWin9x, specs);
    // Index i here is the FontIndex that GetFont takes, so the order of specs must match that
    // enum.
    for (int i = 0; i < 4; ++i) {
        LOGFONTA lf{};
        lf.lfHeight = specs[i].height;
        lf.lfWeight = specs[i].weight;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", specs[i].face.c_str());
        m_hFont[i].Reset(CreateFontIndirectA(&lf));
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
    LogoOrigin(m_Layout.timer.rcSandglass, L.cx, L.cy, &x0, &y0);
    // The logo file holds colour in its left half and the mask in its right: a file 200 wide gives
    // a logo 100 wide, with its mask starting at x = 100.
    const int halfW = L.cx / 2;
    if (halfW <= 0 || L.cy <= 0 || !back) return;
    {
        MemoryDC bg(m_Back.Get());
        SelectGuard sel(bg.Get(), back);
        // Blends into the stored background bitmap itself, so the logo becomes part of
        // "mainback.bmp". Running this again on the same bitmap would blend the logo twice.
        AlphaBlendByMask(bg.Get(), x0, y0, halfW, L.cy, logo, 0, 0, logo, halfW, 0);
    }
    WindowDC screen;
    MemoryDC scratch(m_Back.Get()), bg(m_Back.Get());
    // A bitmap can be selected into one DC at a time, hence the inner scope that ended the earlier
    // selection of back.
    SelectGuard selBg(bg.Get(), back);
    const SIZE T0 = BitmapSize(timer0), T1 = BitmapSize(timer1);
    // Images 0 to 3 each show one seat's arrow; image 4 has none.
    for (int k = 0; k < 5; ++k) {
        // Compatible with the screen: the drawing DC holds a monochrome bitmap.
        m_hCenter[k].Reset(CreateCompatibleBitmap(screen.Get(), halfW, L.cy));
        if (!m_hCenter[k]) continue;
        // Scoped to the loop body, so each finished image leaves the scratch DC before the next is
        // selected.
        SelectGuard sel(scratch.Get(), m_hCenter[k].Get());
        BitBlt(scratch.Get(), 0, 0, halfW, L.cy, bg.Get(), x0, y0, SRCCOPY);
        // The layout holds window positions, so the logo origin is subtracted to get positions
        // inside the small image. The orb file is also colour left, mask right.
        if (timer0 && T0.cx >= 2)
            AlphaBlendByMask(scratch.Get(), m_Layout.timer.rcOrb.left - x0, m_Layout.timer.rcOrb.top - y0, T0.cx / 2,
                             T0.cy, timer0, 0, 0, timer0, T0.cx / 2, 0);
        // The arrow file has four columns, one per seat, with colour in the top row and masks
        // below. At 160 x 80 a cell is 40 x 40, so seat 2 takes colour from (80, 0) and mask from
        // (80, 40).
        if (k < 4 && timer1 && T1.cx >= 4 && T1.cy >= 2) {
            const int fw = T1.cx / 4, fh = T1.cy / 2;
            AlphaBlendByMask(scratch.Get(), m_Layout.timer.rcArrow[k].left - x0, m_Layout.timer.rcArrow[k].top - y0,
                             fw, fh, timer1, k * fw, 0, timer1, k * fw, fh);
        }
    }
}

// Either pointer may be null. Without a logo neither output is written.
BOOL CThemeResource::GetLogoOrigin(int* x, int* y) const
{
    HBITMAP logo = GetBitmap("CenterLogo.bmp");
    if (!logo) return FALSE;
    const SIZE s = BitmapSize(logo);
    int ox = 0, oy = 0;
    LogoOrigin(m_Layout.timer.rcSandglass, s.cx, s.cy, &ox, &oy);
    if (x) *x = ox;
    if (y) *y = oy;
    return TRUE;
}

// Gives the arrow's place inside the centre image: an arrow at x = 480 with the logo at 430 gives
// 50. Both outputs are set to -1 first, so that is what a failure leaves.
BOOL CThemeResource::GetSeatOffset(int seat, int* dx, int* dy) const
{
    if (dx) *dx = -1;
    if (dy) *dy = -1;
    int x0 = 0, y0 = 0;
    if (seat < 0 || seat > 3 || !GetLogoOrigin(&x0, &y0)) return FALSE;
    if (dx) *dx = m_Layout.timer.rcArrow[seat].left - x0;
    if (dy) *dy = m_Layout.timer.rcArrow[seat].top - y0;
    return TRUE;
}

// Unlike GetSeatOffset, a failure leaves the outputs unchanged.
BOOL CThemeResource::GetCenterOffset(int* dx, int* dy) const
{
    int x0 = 0, y0 = 0;
    if (!GetLogoOrigin(&x0, &y0)) return FALSE;
    if (dx) *dx = m_Layout.timer.rcOrb.left - x0;
    if (dy) *dy = m_Layout.timer.rcOrb.top - y0;
    return TRUE;
}

// Moves the result window's parts down by the theme's own offset. Each call adds it again, so call
// it once per loaded layout.
void CThemeResource::ShiftLayoutY()
{
    ThemeLayout::ResultWnd& r = m_Layout.resultWnd;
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

// Shifts the layout by the change in window size, each part following the edge or centre it
// belongs to. From 1024 x 740 to 1280 x 800, dx is 256 and dy 60: the main buttons move by the
// full amounts, the walls by 128 and 30. Halves are cut to whole pixels, so two steps of 1 move a
// wall by 0 where one step of 2 moves it by 1.
void CThemeResource::MoveLayout(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    const int dx = newWidth - oldWidth, dy = newHeight - oldHeight;
    m_nWidth = newWidth;
    m_nHeight = newHeight;
    ThemeLayout& L = m_Layout;
    auto move = [](QVRect& r, int x, int y) { r = QVRect{r.left + x, r.top + y, r.right + x, r.bottom + y}; };
    for (int i = 0; i < 3; ++i) move(L.rcMainButton[i], dx, dy);
    // The seat arrays hold four seats, whatever count the game reports.
    const int seats = m_nPlayerCount < 0 ? 0 : (m_nPlayerCount > 4 ? 4 : m_nPlayerCount);
    for (int s = 0; s < seats; ++s) {
        move(L.rcTileWall[s], dx / 2, dy / 2);
        move(L.rcDiscardTile[s], dx / 2, dy / 2);
        // Seat 1's hand and shown tiles stay where they are; the other seats' follow the bottom
        // edge.
        if (s != 1) {
            L.ptHandFirstTile[s].y += dy;
            L.ptShowFirstTile[s].y += dy;
        }
    }
    move(L.rcDiceDomain, dx / 2, dy / 2);
    // Avatar 0 keeps its distance from the bottom left corner and avatar 2 from the bottom right;
    // the others stay put.
    move(L.rcAvatar[0], 0, dy);
    move(L.rcAvatar[2], dx, dy);
    // The timer parts all move by the same dy, so their positions relative to each other hold.
    move(L.timer.rcOrb, 0, dy);
    move(L.timer.rcNumber, 0, dy);
    move(L.timer.rcSandglass, 0, dy);
    for (QVRect& r : L.timer.rcArrow) move(r, 0, dy);
}
