#pragma once
// The theme store: every bitmap and animated image of the current theme,
// the layout of every game window, the animation timing and the fonts, and
// the drawing operations the game windows put them on screen with. One
// instance lives in the application object; UI thread only.
//
// Images are kept by their file name as the theme names them
// ("mainback.bmp", "mainbutton3.bmp", "Rank01.png", ...), animated images
// by their GIF name ("state0.gif", "FinalWin1.gif", ...).

#include <windows.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <string>

#include "graphics/win32/QVGifAnim.h"
#include "graphics/ProfileIniText.h"
#include "graphics/ThemeLayout.h"
#include "base/win32/GdiHandles.h"

template <class Result>
class ThemeReadAhead;

struct SystemInfo {
    DWORD ramKb;
    DWORD cpuMhz;
    DWORD osMajor;
    DWORD osMinor;
    char osName[64];
};

// An animated image and its per-pixel alpha companion ("_a").
struct ThemeGif {
    CQVGifAnim image;
    CQVGifAnim alpha;
};

// What the theme's read-ahead gives for one picture: a still image or an
// animated one.
struct ThemeReadImage {
    kel::BitmapHandle still;
    std::unique_ptr<ThemeGif> animated;
};

class CThemeResource {
public:
    static constexpr int kTileKinds = 20;

    CThemeResource();
    virtual ~CThemeResource();
    CThemeResource(const CThemeResource&) = delete;
    CThemeResource& operator=(const CThemeResource&) = delete;

    // Set by the application before Init: the platform skin folder (may be
    // empty) and the number of players at the table.
    void SetSkinFolder(const char* folder) { m_strSkinFolder = folder ? folder : ""; }
    void SetPlayerCount(int players) { m_nPlayerCount = players; }
    // Where the store's failure texts go; the program log when not set.
    void SetLogSink(kel::ThemeLog sink) { m_LogSink = std::move(sink); }

    // Starts reading the pictures of the theme ".\Kelmora.ini" names
    // on threads of their own, for the Init that follows; the skin folder
    // is set first. Init reads them all itself when this was not called.
    void PrefetchImages();
    // Probes the machine, makes the DCs, reads the theme name from
    // ".\Kelmora.ini" [theme] and loads bitmaps, layout, timing and fonts.
    // 0 on failure, with the reason in the program log.
    BOOL Init(void* view, int width, int height);
    static BOOL ProbeSystem(SystemInfo* info);
    BOOL SwitchTheme(const char* name);
    void FreeAll();
    static BOOL IsWide(int width) { return width > 800; }
    // The windows paint their backgrounds, and select theme bitmaps into the
    // shared drawing DC, while holding this lock (through kel::ScopedLock).
    void Lock() { m_Lock.lock(); }
    void Unlock() { m_Lock.unlock(); }
    static BOOL ReturnTrue(int, int) { return TRUE; }

    BOOL LoadBitmaps();
    HBITMAP LoadImageFile(const char* path) const;
    HBITMAP LoadSizedBitmap(const std::string& folder, const std::string& name, int sizeFlag) const;
    static BOOL LoadSizedImage(CQVGifAnim& anim, const std::string& folder, const std::string& name, int sizeFlag);
    void ComputeTileMetrics();
    // The theme's layout file ".\<theme>.thm", read once for the passes below.
    kel::ProfileIniText ReadThemeFile() const;
    BOOL LoadLayout(kel::ThemeIniReader& ini);
    int LoadCartoonConfig(kel::ThemeIniReader& ini);
    BOOL LoadFonts(kel::ThemeIniReader& ini);

    // Drawing.
    BOOL BltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, DWORD rop);
    BOOL TransparentBltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, COLORREF key);
    BOOL AlphaBlendMasked(HDC dc, int x, int y, int w, int h, HDC src, int unused1, int unused2, BYTE alpha, BOOL masked);
    BOOL SetWindowRgnFromBitmap(HWND wnd, HBITMAP bitmap, int band, COLORREF key);
    BOOL GetLogoOrigin(int* x, int* y) const;
    BOOL GetSeatOffset(int seat, int* dx, int* dy) const;
    BOOL GetCenterOffset(int* dx, int* dy) const;
    void ShiftLayoutY();
    void MoveLayout(int oldWidth, int oldHeight, int newWidth, int newHeight);

    // What the store holds.
    HBITMAP GetBitmap(const std::string& name) const;
    ThemeGif* GetGif(const std::string& name) const;
    // Some kinds are drawn with another kind's image: the store holds that
    // image once, under the kind it is loaded for (TileBodySource and
    // TileFaceSource name it), and every kind that shares it refers to it.
    HBITMAP GetTileBody(int kind) const
    {
        return kind >= 0 && kind < kTileKinds ? m_TileBody[TileBodySource(kind)].Get() : nullptr;
    }
    HBITMAP GetTileFace(int kind) const
    {
        return kind >= 0 && kind < kTileKinds ? m_TileFace[TileFaceSource(kind)].Get() : nullptr;
    }
    // Grows each time the store loads its bitmaps: what was drawn from the
    // ones before may be out of date.
    std::uint32_t BitmapGeneration() const { return m_nBitmapGeneration; }
    static int TileBodySource(int kind);
    static int TileFaceSource(int kind);
    // The centre timer with seat k's arrow lit (k 0..3), or none lit (4).
    HBITMAP GetCenterImage(int k) const { return k >= 0 && k < 5 ? m_hCenter[k].Get() : nullptr; }
    const kel::ThemeLayout& Layout() const { return m_Layout; }
    kel::ThemeLayout& Layout() { return m_Layout; }
    const kel::CartoonTiming& Timing() const { return m_Timing; }
    // The four fonts by index. Small Chinese text takes the text font: the
    // small font's 11 pixels are below the sizes the system's 宋体 draws
    // from bitmaps, and its outlines there lose their thin top strokes.
    enum FontIndex { kTextFont = 0, kSmallFont = 1, kBoldFont = 2, kBoldSmallFont = 3 };
    HFONT GetFont(int i) const { return i >= 0 && i < 4 ? m_hFont[i].Get() : nullptr; }
    const char* GetThemeName() const { return m_szThemeName; }
    HDC GetDrawDC() const { return m_Draw.Get(); }
    HDC GetBackDC() const { return m_Back.Get(); }
    int GetDesignWidth() const { return m_nWidth; }
    int GetDesignHeight() const { return m_nHeight; }
    bool IsQuality() const { return m_bQuality; }
    bool IsWin9x() const { return m_bWin9x; }
    void* GetView() const { return m_pView; }
    SIZE GetChatSwitchSize() const { return m_szChatSwitch; }

    int m_nTileFaceW[kTileKinds] = {};
    int m_nTileFaceH[kTileKinds] = {};
    int m_nTileBodyW[kTileKinds] = {};
    int m_nTileBodyH[kTileKinds] = {};
    int m_nTileStep[kTileKinds] = {};
    int m_nTileFaceOffset = 0;

private:
    static SIZE BitmapSize(HBITMAP bmp);
    std::string FirstFolder() const;
    std::string SecondFolder() const { return m_szThemeName; }
    std::string TileFirstFolder() const;
    void Log(const std::string& text) const;
    bool Keep(const std::string& name, HBITMAP bmp);
    void BuildCenterImages();
    static std::string IniThemeName();
    static bool DetectWin9x();
    void StartPrefetch(const std::string& theme);

    SystemInfo m_SysInfo{};
    bool m_bQuality = false;
    bool m_bWin9x = false;
    char m_szThemeName[32];
    int m_nWidth = 1024;
    int m_nHeight = 740;
    // The drawing DC lends itself to one theme bitmap at a time; the back
    // DC holds an 800 x 201 bitmap that sprites are blended through.
    kel::BitmapDC m_Draw;
    kel::BitmapDC m_Back;
    void* m_pView = nullptr;
    kel::FontHandle m_hFont[4];
    kel::BitmapHandle m_hCenter[5];
    std::string m_strSkinFolder;
    int m_nPlayerCount = 4;
    kel::ThemeLog m_LogSink;
    std::recursive_mutex m_Lock;

    std::map<std::string, kel::BitmapHandle> m_Images;
    std::map<std::string, std::unique_ptr<ThemeGif>> m_Gifs;
    // Empty for the kinds that share another kind's image.
    kel::BitmapHandle m_TileBody[kTileKinds];
    kel::BitmapHandle m_TileFace[kTileKinds];
    SIZE m_szChatSwitch{};
    std::uint32_t m_nBitmapGeneration = 0;
    kel::ThemeLayout m_Layout;
    kel::CartoonTiming m_Timing;
    // The pictures being read ahead, and the skin folder and theme they are
    // read for.
    std::unique_ptr<ThemeReadAhead<ThemeReadImage>> m_pPrefetch;
    std::string m_strPrefetchFor;
};

// Per-pixel blend of a colour area through a grey mask (the mask's blue
// byte is the alpha) onto the target.
BOOL AlphaBlendByMask(HDC dc, int x, int y, int w, int h, HBITMAP colour, int cx, int cy, HBITMAP mask, int mx, int my);
// Multiplies the target by a mask (bytes of 250 and more leave it).
BOOL DarkenByMask(HDC dc, int x, int y, int w, int h, HDC mask, int mx, int my);
// One frame of an animated image blended onto the target through the
// companion's per-pixel alpha; out-of-range frames draw the last one.
BOOL DrawGifFrame(HDC dc, CQVGifAnim& image, CQVGifAnim& alpha, int frame, int x, int y);
void OffsetRect2(RECT* rect, int dx, int dy);
