// The theme store on the generated theme under Wine: loading, the exact
// failure texts, folder fallback, and a table drawn through the theme's
// operations into a window (saved as table_screenshot.bmp).
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graphics/win32/GdiBlit.h"
#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/ThemeResource.h"
#include "graphics/ThemeSystem.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Copies a folder with its subfolders and overwrites files that are already there. A source that
// cannot be listed leaves just an empty target folder and reports nothing, so the tests notice it
// only when an image is missing.
void CopyTree(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA fd{};
    HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = fd.cFileName;
        // Following "." or ".." would make the recursion run in circles or climb out of the tree.
        if (name == "." || name == "..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) CopyTree(from + "\\" + name, to + "\\" + name);
        else CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// A private copy of the generated theme, made the current directory.
class ThemeTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one copy of the theme. A test that
    // renames, edits or adds files has to undo it for the tests that follow.
    static void SetUpTestSuite()
    {
        // LoadThroughPicture relies on OLE for its streams and pictures.
        OleInitialize(nullptr);
        s_scratch = new kel::test::ScratchFolder("theme_copy");
        s_dir = s_scratch->Path();
        const std::string bin = kel::test::ProgramFolder();
        CopyTree(bin + "\\default", s_dir + "\\default");
        CopyTree(bin + "\\tile", s_dir + "\\tile");
        CopyFileA((bin + "\\default.thm").c_str(), (s_dir + "\\default.thm").c_str(), FALSE);
        CopyFileA((bin + "\\Kelmora.ini").c_str(), (s_dir + "\\Kelmora.ini").c_str(), FALSE);
    }
    static void TearDownTestSuite()
    {
        delete s_scratch;
        s_scratch = nullptr;
    }
    void SetUp() override
    {
        // The tests name theme files by relative paths such as "default\\Lmainback.bmp", so the
        // copy has to be the current directory while they run.
        GetCurrentDirectoryA(MAX_PATH, m_OldDir);
        ASSERT_TRUE(SetCurrentDirectoryA(s_dir.c_str()));
    }
    // Windows does not remove a directory that is a process's current one, so each test steps back
    // out of the copy.
    void TearDown() override { SetCurrentDirectoryA(m_OldDir); }

    // The sink is set before Init so that load failures are caught. It holds the bare pointer, so
    // log must live for as long as the theme may report.
    BOOL InitCapturing(CThemeResource& theme, std::vector<std::string>* log)
    {
        theme.SetLogSink([log](const std::string& m) { log->push_back(m); });
        return theme.Init(nullptr, 1024, 740);
    }

    static kel::test::ScratchFolder* s_scratch;
    static std::string s_dir;
    char m_OldDir[MAX_PATH] = {};
};

kel::test::ScratchFolder* ThemeTest::s_scratch = nullptr;
std::string ThemeTest::s_dir;

SIZE SizeOf(HBITMAP bmp)
{
    // The zeros are what the caller gets if GetBitmapSize writes nothing.
    int w = 0, h = 0;
    GetBitmapSize(bmp, &w, &h);
    return SIZE{w, h};
}

} // namespace

// The screen pixels of a bitmap, 32 bits each.
static std::vector<std::uint32_t> PixelsOf(HBITMAP bmp)
{
    const SIZE size = SizeOf(bmp);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size.cx;
    // A negative height asks for the top row first, so pixel (x, y) is at y * width + x. At 32
    // bits the rows need no padding, which is why the vector can be exactly width times height.
    bi.bmiHeader.biHeight = -size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    // GetDIBits requires that the bitmap is not selected into a DC at the time of the call.
    GetDIBits(screen, bmp, 0, static_cast<UINT>(size.cy), pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The image file as an OLE picture reads it, copied out of the picture.
static HBITMAP LoadThroughPicture(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const DWORD size = GetFileSize(file, nullptr);
    // CreateStreamOnHGlobal needs a movable block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    DWORD read = 0;
    ReadFile(file, GlobalLock(block), size, &read, nullptr);
    GlobalUnlock(block);
    CloseHandle(file);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, whose last Release frees it; freeing it here as well
    // would release it twice.
    CreateStreamOnHGlobal(block, TRUE, &stream);
    IPicture* picture = nullptr;
    OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    if (!picture) return nullptr;
    OLE_HANDLE handle = 0;
    picture->get_Handle(&handle);
    // The picture owns its handle and destroys the bitmap with its last Release, so the copy has
    // to be made first. The caller owns the copy and must delete it.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    picture->Release();
    return copy;
}

// Every bitmap file of the generated theme reads to the same pixels as
// through an OLE picture; a file that only claims to be a bitmap is refused
// without harm.
TEST_F(ThemeTest, BitmapFilesReadAsThePictureReadsThem)
{
    // Init is not called: LoadImageFile is used here with a path alone, apart from the loaded
    // theme.
    CThemeResource theme;
    int files = 0;
    for (const char* folder : {"default", "tile"}) {
        WIN32_FIND_DATAA fd{};
        HANDLE h = FindFirstFileA((std::string(folder) + "\\*.bmp").c_str(), &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << folder;
        do {
            const std::string path = std::string(folder) + "\\" + fd.cFileName;
            kel::BitmapHandle mine(theme.LoadImageFile(path.c_str()));
            kel::BitmapHandle reference(LoadThroughPicture(path));
            ASSERT_NE(mine.Get(), nullptr) << path;
            ASSERT_NE(reference.Get(), nullptr) << path;
            // Sizes are compared first so that a mismatch is reported as numbers. Pixel lists of
            // 200 by 3 and 3 by 200 have the same length and could even be equal.
            ASSERT_EQ(SizeOf(mine.Get()).cx, SizeOf(reference.Get()).cx) << path;
            ASSERT_EQ(SizeOf(mine.Get()).cy, SizeOf(reference.Get()).cy) << path;
            // Compared with == inside ASSERT_TRUE, so that a failure prints the path and not two
            // long lists of pixels.
            ASSERT_TRUE(PixelsOf(mine.Get()) == PixelsOf(reference.Get())) << path;
            ++files;
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    EXPECT_GT(files, 0);
    const char kBroken[] = "BM\x10\x00\x00\x00not a bitmap at all";
    HANDLE out = CreateFileA("broken.bmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // The array has zero bytes inside, so strlen would stop after 3 bytes; sizeof less 1 writes it
    // all without the closing zero.
    WriteFile(out, kBroken, sizeof kBroken - 1, &written, nullptr);
    CloseHandle(out);
    EXPECT_EQ(theme.LoadImageFile("broken.bmp"), nullptr);
    DeleteFileA("broken.bmp");
}

TEST_F(ThemeTest, LoadsTheGeneratedTheme)
{
    CThemeResource theme;
    std::vector<std::string> log;
    ASSERT_TRUE(InitCapturing(theme, &log)) << (log.empty() ? "" : log[0]);
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(theme.GetThemeName(), "default");
    EXPECT_EQ(SizeOf(theme.GetBitmap("mainback.bmp")).cx, 1024);
    EXPECT_NE(theme.GetBitmap("88番.bmp"), nullptr);
    EXPECT_NE(theme.GetBitmap("Rank32.png"), nullptr);
    // Tile kinds may share one image: body 6 is the very handle of body 4, and face 18 that of
    // face 6. Code that frees handles kind by kind would free such an image twice.
    EXPECT_EQ(theme.GetTileBody(6), theme.GetTileBody(4));
    EXPECT_EQ(theme.GetTileFace(18), theme.GetTileFace(6));
    EXPECT_EQ(theme.m_nTileFaceW[3], 26);
    EXPECT_EQ(theme.m_nTileFaceH[3], 34);
    EXPECT_EQ(theme.m_nTileBodyW[3], 32);
    EXPECT_EQ(theme.m_nTileStep[0], 26);
    EXPECT_EQ(theme.m_nTileFaceOffset, 22);
    EXPECT_EQ(theme.Layout().callTip.width, 64);
    EXPECT_EQ(theme.Layout().resultWnd.width, 600);
    EXPECT_EQ(theme.Timing().loops[kel::kDice], 60);
    for (int i = 0; i < 4; ++i) EXPECT_NE(theme.GetFont(i), nullptr);
    ThemeGif* state = theme.GetGif("state0.gif");
    ASSERT_NE(state, nullptr);
    // DrawGifFrame draws from a picture and a companion that holds its transparency, so the two
    // need the same number of frames.
    EXPECT_EQ(state->image.GetFrameCount(0), 6);
    EXPECT_EQ(state->alpha.GetFrameCount(0), 6);

    // The centre images: colour bitmaps, with the logo origin and offsets.
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(theme.GetLogoOrigin(&x0, &y0));
    // The centre image is 200 wide on a 1024-wide background, and (1024 - 200) / 2 = 412 centres
    // it.
    EXPECT_EQ(x0, 412);
    EXPECT_EQ(y0, 230);
    for (int k = 0; k < 5; ++k) {
        BITMAP bm{};
        ASSERT_TRUE(GetObjectA(theme.GetCenterImage(k), sizeof bm, &bm));
        // A bitmap created to match a fresh memory DC would be monochrome, 1 bit per pixel; this
        // catches centre images made that way.
        EXPECT_GT(bm.bmBitsPixel, 1) << k;
        EXPECT_EQ(bm.bmWidth, 200);
    }
    int dx = 0, dy = 0;
    // Seats run from 0 to 3. Seat 4 is refused, and the -1 shows that the output is still written.
    EXPECT_FALSE(theme.GetSeatOffset(4, &dx, &dy));
    EXPECT_EQ(dx, -1);
    EXPECT_TRUE(theme.GetSeatOffset(0, &dx, &dy));
    EXPECT_EQ(dx, 24);
    EXPECT_EQ(dy, 80);

    // Switching to the same theme reloads nothing; an empty name is refused.
    HBITMAP back = theme.GetBitmap("mainback.bmp");
    EXPECT_TRUE(theme.SwitchTheme("default"));
    // The same handle as before shows that the bitmap was kept and not loaded again.
    EXPECT_EQ(theme.GetBitmap("mainback.bmp"), back);
    EXPECT_FALSE(theme.SwitchTheme(""));
    EXPECT_EQ(log.back(), "Load Resouce Error::ThemeName");

    const int before = theme.Layout().resultWnd.rcFans.top;
    theme.ShiftLayoutY();
    theme.ShiftLayoutY();
    // Each call moves the layout down by 19, so the two calls add up to 38.
    EXPECT_EQ(theme.Layout().resultWnd.rcFans.top, before + 2 * 19);
    theme.SetPlayerCount(9); // more seats than there are: only four move
    // The arguments are the old size followed by the new one; the design width then follows the
    // new size, which later moves have to start from.
    theme.MoveLayout(1024, 740, 1124, 840);
    EXPECT_EQ(theme.GetDesignWidth(), 1124);
}

// A bitmap's pixels with its size, colour bytes only.
struct Picture {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    // The top byte is masked off because GDI does not give it a defined value in 32-bit pixels.
    // There is no range check, so callers must keep x and y inside the picture.
    std::uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + x] & 0xFFFFFF; }
};

static Picture Read(HBITMAP bmp)
{
    const SIZE s = SizeOf(bmp);
    return Picture{PixelsOf(bmp), s.cx, s.cy};
}

// `under` with `colour` laid over it through the mask pixel's blue byte.
static std::uint32_t Over(std::uint32_t under, std::uint32_t colour, std::uint32_t mask)
{
    // Blends the blue, green and red bytes in turn, at shifts 0, 8 and 16, with one mask byte for
    // all three. The tests ask for exact equality, so the theme's own blending must round as
    // BlendByMaskByte does.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::uint32_t(kel::BlendByMaskByte(std::uint8_t(under >> shift), std::uint8_t(colour >> shift),
                                                  std::uint8_t(mask))) << shift;
    return out;
}

// The logo is blended into the background itself; every centre image is
// that background under the logo with the orb on it, and image k (k < 4)
// has seat k's arrow frame on top, image 4 none.
TEST_F(ThemeTest, CentreImagesLightOneSeatArrowEach)
{
    CThemeResource theme;
    std::vector<std::string> log;
    ASSERT_TRUE(InitCapturing(theme, &log));
    // Read straight from the file, this is the background before the logo was blended in; the
    // theme's "mainback.bmp" is the same picture afterwards.
    kel::BitmapHandle plain(LoadThroughPicture("default\\Lmainback.bmp"));
    ASSERT_TRUE(plain);
    const Picture before = Read(plain.Get()), back = Read(theme.GetBitmap("mainback.bmp"));
    const Picture logo = Read(theme.GetBitmap("CenterLogo.bmp"));
    const Picture orb = Read(theme.GetBitmap("timer0.bmp")), arrows = Read(theme.GetBitmap("timer1.bmp"));
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(theme.GetLogoOrigin(&x0, &y0));
    // The logo file holds the colours in its left half and the mask in its right half. A file 400
    // wide gives w = 200, and the mask for column x is at 200 + x.
    const int w = logo.w / 2, h = logo.h;
    // The margins are strict because the checks below also read one pixel outside the logo, at x0
    // - 1 and at (x0 + w, y0 + h), and At does not check its range.
    ASSERT_TRUE(x0 > 0 && y0 > 0 && x0 + w < back.w && y0 + h < back.h);

    // Mismatches are counted and tested once, so a wrong blend gives one message instead of
    // thousands.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += back.At(x0 + x, y0 + y) != Over(before.At(x0 + x, y0 + y), logo.At(x, y), logo.At(w + x, y));
    EXPECT_EQ(wrong, 0) << "logo blended into the background";
    // The pixels just outside the logo must be unchanged, which shows that the blend kept to its
    // rectangle.
    EXPECT_EQ(back.At(x0 - 1, y0), before.At(x0 - 1, y0));
    EXPECT_EQ(back.At(x0 + w, y0 + h), before.At(x0 + w, y0 + h));

    const kel::ThemeLayout::Timer& t = theme.Layout().timer;
    // The layout gives the orb in background coordinates; subtracting the logo origin turns them
    // into positions inside the centre image. The orb picture is split into colour and mask halves
    // like the logo.
    const int ox = t.rcOrb.left - x0, oy = t.rcOrb.top - y0, ow = orb.w / 2;
    // The colour expected before any arrow: the background, which already contains the logo, and
    // inside the orb's rectangle the orb blended over it.
    auto unlit = [&](int x, int y) {
        const std::uint32_t under = back.At(x0 + x, y0 + y);
        const int i = x - ox, j = y - oy;
        return i >= 0 && i < ow && j >= 0 && j < orb.h ? Over(under, orb.At(i, j), orb.At(ow + i, j)) : under;
    };
    // The sheet has four frames side by side, one per seat, with the colours in the upper row and
    // the masks in the lower. Seat 2's frame starts at x = 2 * fw, and its mask is fh rows further
    // down.
    const int fw = arrows.w / 4, fh = arrows.h / 2;
    for (int k = 0; k < 5; ++k) {
        const Picture centre = Read(theme.GetCenterImage(k));
        ASSERT_EQ(centre.w, w);
        ASSERT_EQ(centre.h, h);
        // Image 4 has no arrow, so rcArrow is not indexed for it, and the k < 4 test below keeps
        // its zero offsets from being used.
        const int ax = k < 4 ? t.rcArrow[k].left - x0 : 0, ay = k < 4 ? t.rcArrow[k].top - y0 : 0;
        int wrongHere = 0, lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t want = unlit(x, y);
                const int i = x - ax, j = y - ay;
                if (k < 4 && i >= 0 && i < fw && j >= 0 && j < fh) {
                    // The arrow goes over the result that includes the orb. Blending in the other
                    // order would give different colours where the two overlap.
                    want = Over(want, arrows.At(k * fw + i, j), arrows.At(k * fw + i, fh + j));
                    lit += arrows.At(k * fw + i, fh + j) != 0;
                }
                wrongHere += centre.At(x, y) != want;
            }
        EXPECT_EQ(wrongHere, 0) << "centre image " << k;
        if (k < 4) {
            // With an empty mask the comparison above would pass without any arrow being drawn, so
            // at least one mask pixel has to be nonzero.
            EXPECT_GT(lit, 0) << "seat " << k << "'s arrow shows";
        }
    }
}

TEST_F(ThemeTest, ReloadingAndDestroyingReturnEveryGdiObject)
{
    // Taken before the theme exists, so that the last check covers loading, reloading and
    // destruction together.
    const long before = kel::LiveGdiObjects();
    HBITMAP sharedBody = nullptr;
    {
        CThemeResource theme;
        std::vector<std::string> log;
        ASSERT_TRUE(InitCapturing(theme, &log));
        const long loaded = kel::LiveGdiObjects();
        EXPECT_GT(loaded, before);
        // Tile kinds that share an image refer to the one held.
        sharedBody = theme.GetTileBody(17);
        EXPECT_EQ(theme.GetTileBody(19), sharedBody);
        // The images and fonts of a reload replace the old set, not add to it.
        theme.FreeAll();
        // GetObjectType answers 0 for a deleted handle. This must be asked before the reload,
        // since GDI may give the same value to a new object.
        EXPECT_EQ(GetObjectType(sharedBody), 0u);
        ASSERT_TRUE(theme.LoadBitmaps());
        kel::ProfileIniText ini = theme.ReadThemeFile();
        ASSERT_TRUE(theme.LoadFonts(ini));
        // Equal counts mean that the reload created as many objects as FreeAll had released.
        // Bitmaps and fonts both have to be loaded again for the numbers to meet.
        EXPECT_EQ(kel::LiveGdiObjects(), loaded);
    }
    EXPECT_EQ(kel::LiveGdiObjects(), before);
}

TEST(ThemeProbe, SystemRecord)
{
    EXPECT_FALSE(CThemeResource::ProbeSystem(nullptr));
    SystemInfo info;
    // The fill leaves no zero byte behind, so the length check on osName passes only if
    // ProbeSystem ended the text itself.
    std::memset(&info, 0x55, sizeof info);
    ASSERT_TRUE(CThemeResource::ProbeSystem(&info));
    EXPECT_GT(info.ramKb, 0u);
    EXPECT_GE(info.osMajor, 5u);
    EXPECT_LT(std::strlen(info.osName), sizeof info.osName);
    // The limit itself is not wide: 800 is the last width that counts as normal.
    EXPECT_TRUE(CThemeResource::IsWide(801));
    EXPECT_FALSE(CThemeResource::IsWide(800));
}

TEST_F(ThemeTest, AnimatedFramesAndBlendBounds)
{
    CThemeResource theme;
    std::vector<std::string> log;
    ASSERT_TRUE(InitCapturing(theme, &log));
    ThemeGif* gif = theme.GetGif("state5.gif");
    ASSERT_NE(gif, nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen and not the new memory DC, which still holds its 1-bit default
    // bitmap and would yield a monochrome one.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 200, 200);
    HGDIOBJ old = SelectObject(dc, bmp);
    PatBlt(dc, 0, 0, 200, 200, BLACKNESS);
    // Out-of-range frames draw the last one.
    for (int frame : {-1, 5, 99}) EXPECT_TRUE(DrawGifFrame(dc, gif->image, gif->alpha, frame, 10, 10)) << frame;
    // The frames were drawn at (10, 10), so this is the point (32, 32) inside them. The bitmap was
    // blackened first, so any colour here comes from the drawing.
    EXPECT_NE(GetPixel(dc, 42, 42), RGB(0, 0, 0)); // the glow's centre shows
    // A companion of another size is refused rather than read past its end.
    ThemeGif* big = theme.GetGif("award0.gif");
    EXPECT_FALSE(DrawGifFrame(dc, big->image, gif->alpha, 0, 0, 0));
    // Sprites larger than the 800 × 201 back buffer are refused, not cut.
    EXPECT_FALSE(theme.AlphaBlendMasked(dc, 0, 0, 801, 20, dc, 0, 0, 128, FALSE));
    EXPECT_TRUE(theme.AlphaBlendMasked(dc, 0, 0, 20, 20, dc, 0, 0, 128, FALSE));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    // FreeAll releases each handle once (shared tile handles included).
    const DWORD loaded = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    theme.FreeAll();
    const DWORD freed = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // GetGuiResources answers 0 when it fails, and then there is nothing to compare.
    if (loaded != 0) {
        // More than 200 objects must be gone. The counts are unsigned, so adding to freed avoids a
        // subtraction that could wrap below zero.
        EXPECT_LT(freed + 200, loaded);
    }
    // After FreeAll the lookups answer null and do not hand out handles that have been deleted.
    EXPECT_EQ(theme.GetBitmap("mainback.bmp"), nullptr);
    EXPECT_EQ(theme.GetTileBody(6), nullptr);
}

TEST_F(ThemeTest, MissingItemsFailWithTheirText)
{
    // The texts are compared letter by letter, so "Resouce" in some and "Resource" in others, like
    // the spacing around the colons, are part of what is checked.
    struct Case { const char* file; const char* message; };
    const Case cases[] = {
        {"default\\Lmainback.bmp", "Load Resouce Error::mainback.bmp"},
        {"default\\Lnotactivatetitle.bmp", "Load Resource Error::notactivatetitle.bmp"},
        {"default\\mainbutton0.bmp", "Load Resource Error::mainbutton0.bmp"},
        {"default\\Lmainbutton7.bmp", "Load Resouce Error::mainbutton7.bmp"},
        {"default\\Lstate4_a.gif", "Load Resouce Error::state4_a.gif"},
        {"default\\Llightball.gif", "Load Resouce Error::default\\lightball.gif"},
        {"default\\FinalWin1.gif", "Load Resouce Error::default\\FinalWin1.gif"},
        {"default\\Rank07.png", "Load Resource Error :: default\\Rank07.png"},
        {"default\\WinOrder2.bmp", "Load Resource Error:: default\\WinOrder2.bmp!"},
        {"default\\L88番.bmp", "Load Resouce Error::88番.bmp"},
        {"tile\\Ltilebody5.bmp", "Load Resouce Error::tilebody5.bmp"},
        {"tile\\Lgaintilemarkm.bmp", "Load Resouce Error::tile\\gaintilemarkm.bmp"},
        {"default\\normaltip.bmp", "Load Resource Error::default\\normaltip.bmp"},
        {"default\\LUpgradeBtn1.bmp", "Load Resource Error:m_sUpgradeBmpinfo.hBtnBmp[ i ]"},
        {"default\\LMessageDlg1.bmp", "Load Resource Error:MessageDlg.bmp"},
        {"default\\LResultGroupBkg.bmp", "Load Resource Error :: ResultGroupBkg.bmp"},
        {"default\\LThemeSoundLine01.bmp", "Load Resouce Error::ThemeSoundLine01.bmp"},
        {"default\\state.bmp", "Load Resouce Error::default\\state.bmp"},
        {"default\\RankUpgrade_a.gif", "Load Resouce Error::default\\RankUpgrade_a.gif"},
        {"default\\Mood_Alpha.png", "Load Resource Error::default\\Mood_Alpha.png"},
        {"tile\\Ltileface19.bmp", "Load Resouce Error::tileface19.bmp"},
        {"tile\\Dice.bmp", "Load Resouce Error::tile\\Dice.bmp"},
    };
    const std::string bin = kel::test::ProgramFolder();
    for (const Case& c : cases) {
        const std::string moved = std::string(c.file) + ".away";
        ASSERT_TRUE(MoveFileA(c.file, moved.c_str())) << c.file;
        // A fresh theme for each case, so that nothing loaded earlier can cover for the missing
        // file.
        CThemeResource theme;
        std::vector<std::string> log;
        EXPECT_FALSE(InitCapturing(theme, &log)) << c.file;
        // Exactly one message shows that loading stops at the first missing item.
        ASSERT_EQ(log.size(), 1u) << c.file;
        EXPECT_EQ(log[0], c.message) << c.file;
        // The name goes back before the next case, which would otherwise fail on this file instead
        // of its own.
        MoveFileA(moved.c_str(), c.file);
    }
    // Without the optional centre logo the theme loads, with no centre.
    ASSERT_TRUE(MoveFileA("default\\LCenterLogo.bmp", "default\\LCenterLogo.bmp.away"));
    {
        CThemeResource theme;
        std::vector<std::string> log;
        EXPECT_TRUE(InitCapturing(theme, &log));
        EXPECT_TRUE(log.empty());
        int x = 0, y = 0;
        // The missing logo is reported by the return value alone: Init succeeded and logged
        // nothing, so callers have to check for it before drawing the centre.
        EXPECT_FALSE(theme.GetLogoOrigin(&x, &y));
        EXPECT_EQ(theme.GetCenterImage(0), nullptr);
    }
    MoveFileA("default\\LCenterLogo.bmp.away", "default\\LCenterLogo.bmp");
    // No theme name: a clear refusal, not paths at the drive root.
    CopyFileA("Kelmora.ini", "Kelmora.ini.keep", FALSE);
    // The ".\\" is needed: given a bare name, the system would write to a file in the Windows
    // directory and leave this one alone.
    WritePrivateProfileStringA("theme", "theme", "", ".\\Kelmora.ini");
    {
        CThemeResource theme;
        std::vector<std::string> log;
        EXPECT_FALSE(InitCapturing(theme, &log));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "Load Resouce Error::ThemeName");
    }
    // The copy is shared by the suite, so the theme name has to be there again for the tests that
    // follow.
    CopyFileA("Kelmora.ini.keep", "Kelmora.ini", FALSE);
    DeleteFileA("Kelmora.ini.keep");
}

// A skin folder holding only a red background.
static std::string MakeRedSkin(const std::string& dir)
{
    // CreateDirectoryA makes one level at a time, so the outer folder comes first. Where the
    // folders remain from an earlier call it simply fails, and the file is written into them.
    const std::string skin = dir + "\\skin";
    CreateDirectoryA(skin.c_str(), nullptr);
    CreateDirectoryA((skin + "\\default").c_str(), nullptr);
    CQVMemImage red;
    red.Create(1024, 740);
    // In RGB565 red takes the top five bits: 31 << 11 is 0xF800, which the tests read back as
    // RGB(255, 0, 0).
    red.FillRect(0, 0, 1024, 740, 0xF800);
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(red.GetBitmapInfo()),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
    // The section was created from the image's own header, so both have the same row layout and
    // one copy of stride times 740 rows covers the picture.
    std::memcpy(bits, red.GetBits(), static_cast<std::size_t>(red.GetStride()) * 740);
    ReleaseDC(nullptr, screen);
    HGLOBAL dib = BitmapToPackedDIB(section, BI_RGB, nullptr);
    EXPECT_EQ(SaveDIBToFile((skin + "\\default\\Lmainback.bmp").c_str(), dib), 1);
    FreeGlobalHandle(dib);
    DeleteObject(section);
    return skin;
}

TEST_F(ThemeTest, FirstFolderWinsOverTheRelativeOne)
{
    // The background comes from the skin folder, the rest from the relative
    // folder.
    const std::string skin = MakeRedSkin(s_dir);
    CThemeResource theme;
    // The skin has to be set before Init, which is when the images are looked up and loaded.
    theme.SetSkinFolder(skin.c_str());
    std::vector<std::string> log;
    ASSERT_TRUE(InitCapturing(theme, &log));
    EXPECT_EQ(GetBitmapPixel(theme.GetBitmap("mainback.bmp"), nullptr), RGB(255, 0, 0));
    // The skin has no flower.bmp, so finding one shows that the search goes on file by file to the
    // relative folder.
    EXPECT_NE(theme.GetBitmap("flower.bmp"), nullptr);
    DeleteFileA((skin + "\\default\\Lmainback.bmp").c_str());
}

// Images read ahead are kept only for the skin and theme they were read
// for, and none is left behind, also when the theme is never loaded.
TEST_F(ThemeTest, ImagesReadAheadFollowTheSkinFolder)
{
    const std::string skin = MakeRedSkin(s_dir);
    // Counted after MakeRedSkin, so the objects it creates and deletes do not enter the
    // comparison.
    const long before = kel::LiveGdiObjects();
    {
        CThemeResource theme;
        theme.SetSkinFolder(skin.c_str());
        // Reading ahead follows SetSkinFolder, because the images are read for the folder set at
        // that moment.
        theme.PrefetchImages();
        std::vector<std::string> log;
        ASSERT_TRUE(InitCapturing(theme, &log));
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(GetBitmapPixel(theme.GetBitmap("mainback.bmp"), nullptr), RGB(255, 0, 0));
        EXPECT_NE(theme.GetBitmap("flower.bmp"), nullptr);
        EXPECT_NE(theme.GetTileBody(17), nullptr);
        EXPECT_NE(theme.GetBitmap("default\\normaltip.bmp"), nullptr);
    }
    {
        // The skin went away before the theme loaded.
        CThemeResource theme;
        theme.SetSkinFolder(skin.c_str());
        theme.PrefetchImages();
        // The red background may already have been read by now. Init must still drop it, because
        // it belongs to a skin that is no longer set.
        theme.SetSkinFolder("");
        std::vector<std::string> log;
        ASSERT_TRUE(InitCapturing(theme, &log));
        EXPECT_TRUE(log.empty());
        EXPECT_NE(GetBitmapPixel(theme.GetBitmap("mainback.bmp"), nullptr), RGB(255, 0, 0));
    }
    {
        CThemeResource theme;
        // The theme is destroyed straight after the reading starts, so images finished or still
        // being read have to be freed by the destructor.
        theme.PrefetchImages();
    }
    EXPECT_EQ(kel::LiveGdiObjects(), before);
    DeleteFileA((skin + "\\default\\Lmainback.bmp").c_str());
}

TEST_F(ThemeTest, WindowRegionCutsEachCornerPixelOnce)
{
    // All pixels are the key and the strips overlap: every tested pixel
    // leaves the region once and does not come back.
    CThemeResource theme;
    std::vector<std::string> log;
    ASSERT_TRUE(InitCapturing(theme, &log));
    // A popup without a frame, so the bitmap's pixels and the window region use the same
    // coordinates.
    HWND wnd = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 3, 3, nullptr, nullptr, nullptr, nullptr);
    HBITMAP bmp = CreateDIBSectionEx(3, 3, 32, nullptr);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
        RECT r{0, 0, 3, 3};
        FillRect(dc, &r, key);
        DeleteObject(key);
        // Deselected before use, since a bitmap can be selected into only one DC at a time.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Strips of 2 pixels from opposite sides of a 3-pixel window share the middle one. If a shared
    // pixel were toggled instead of removed, it would return to the region.
    ASSERT_TRUE(theme.SetWindowRgnFromBitmap(wnd, bmp, 2, RGB(255, 0, 255)));
    // GetWindowRgn copies into a region that must already exist. It returns NULLREGION for an
    // empty one and ERROR when there is none, so the check tells the two apart.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(wnd, rgn), NULLREGION);
    DeleteObject(rgn);
    DeleteObject(bmp);
    DestroyWindow(wnd);
}

namespace {

// One tile as the game draws it: the body cell, the face glyph at (2, 2),
// then AND with the mask cell and OR with the composite.
void DrawTile(CThemeResource& theme, HDC dc, int kind, int faceKind, int row, int col, int x, int y)
{
    // The body image holds two cells of width w: the tile's picture at x = 0 and its mask at x =
    // w.
    const int w = theme.m_nTileBodyW[kind], h = theme.m_nTileBodyH[kind];
    HDC work = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(work, bmp);
    theme.BltBitmap(work, 0, 0, w, h, theme.GetTileBody(kind), 0, 0, SRCCOPY);
    // A negative faceKind draws the body alone, as for the other seats' concealed tiles.
    if (faceKind >= 0) {
        const int cw = theme.m_nTileFaceW[faceKind], ch = theme.m_nTileFaceH[faceKind];
        // Glyph cells are one pixel apart. With a face of 26 by 34, row 1 and column 4 start at x
        // = 4 * 27 = 108 and y = 35.
        theme.BltBitmap(work, 2, 2, cw, ch, theme.GetTileFace(faceKind), col * (cw + 1), row * (ch + 1), SRCCOPY);
    }
    // The AND keeps the background where the mask is white and clears it where it is black, and
    // the OR then fills in the tile. The composite has to be black outside the tile's shape, or
    // the OR would brighten the background there.
    theme.BltBitmap(dc, x, y, w, h, theme.GetTileBody(kind), w, 0, SRCAND);
    BitBlt(dc, x, y, w, h, work, 0, 0, SRCPAINT);
    SelectObject(work, old);
    DeleteObject(bmp);
    DeleteDC(work);
}

} // namespace

TEST_F(ThemeTest, TableScreenshot)
{
    CThemeResource theme;
    std::vector<std::string> log;
    ASSERT_TRUE(InitCapturing(theme, &log));
    // The window has to be visible, because the picture is later read back from its DC.
    HWND wnd = CreateWindowA("STATIC", "Kelmora", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 740, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(wnd, nullptr);
    // Draw into a back buffer of the window, as the table view does.
    HDC wdc = GetDC(wnd);
    HDC dc = CreateCompatibleDC(wdc);
    HBITMAP frame = CreateCompatibleBitmap(wdc, 1024, 740);
    HGDIOBJ old = SelectObject(dc, frame);
    const kel::ThemeLayout& L = theme.Layout();
    theme.BltBitmap(dc, 0, 0, 1024, 740, theme.GetBitmap("mainback.bmp"), 0, 0, SRCCOPY);
    int x0 = 0, y0 = 0;
    theme.GetLogoOrigin(&x0, &y0);
    theme.BltBitmap(dc, x0, y0, 200, 200, theme.GetCenterImage(3), 0, 0, SRCCOPY);
    // Own hand: 13 tiles face up, then the drawn tile apart.
    const int N = 14;
    for (int i = 0; i < N; ++i) {
        // The glyph sheet is walked nine to a row: i = 13 gives row 1, column 4.
        const int row = i / 9 % 3, col = i % 9;
        // The last tile stands 12 pixels apart. With a body 32 wide it starts 13 * 32 + 12 = 428
        // pixels from the first.
        const int x = L.ptHandFirstTile[3].x + i * theme.m_nTileBodyW[3] + (i == N - 1 ? 12 : 0);
        DrawTile(theme, dc, 3, 3, row, col, x, L.ptHandFirstTile[3].y);
    }
    for (int i = 0; i < 13; ++i) {
        // The offset falls from 12 steps at i = 0 to none at i = 12, so the hand's first tile is
        // painted last and lies on top where neighbours overlap. For seat 0, with a step of 26,
        // painting starts 312 pixels below that tile.
        DrawTile(theme, dc, 1, -1, 0, 0, L.ptHandFirstTile[1].x - (13 - i - 1) * theme.m_nTileBodyW[1],
                 L.ptHandFirstTile[1].y);
        DrawTile(theme, dc, 0, -1, 0, 0, L.ptHandFirstTile[0].x, L.ptHandFirstTile[0].y + (13 - i - 1) * theme.m_nTileStep[0]);
        DrawTile(theme, dc, 2, -1, 0, 0, L.ptHandFirstTile[2].x, L.ptHandFirstTile[2].y - (13 - i - 1) * theme.m_nTileStep[2]);
    }
    // Discards of the own seat, face up, and one meld.
    for (int i = 0; i < 3; ++i)
        DrawTile(theme, dc, 7, 7, 1, 4, L.ptShowFirstTile[3].x + i * theme.m_nTileBodyW[7], L.ptShowFirstTile[3].y);
    for (int i = 0; i < 6; ++i)
        DrawTile(theme, dc, 17, 19, 3, i, L.rcDiscardTile[3].left + i * theme.m_nTileBodyW[17], L.rcDiscardTile[3].top);
    // The claim buttons.
    for (int i = 0; i < 6; ++i) {
        const kel::QVRect& r = L.rcMainButton[i];
        theme.TransparentBltBitmap(dc, r.left, r.top, r.Width(), r.Height(),
                                   theme.GetBitmap(i == 0 ? "mainbutton0.bmp" : "mainbutton" + std::to_string(i) + ".bmp"),
                                   0, 0, RGB(255, 0, 255));
    }
    // Copied to the window and then read back from it, so the saved picture is what the window
    // holds and not just the back buffer.
    BitBlt(wdc, 0, 0, 1024, 740, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);

    // Read the window back and keep it beside the test program.
    HDC shot = CreateCompatibleDC(wdc);
    HBITMAP shotBmp = CreateCompatibleBitmap(wdc, 1024, 740);
    HGDIOBJ oldShot = SelectObject(shot, shotBmp);
    BitBlt(shot, 0, 0, 1024, 740, wdc, 0, 0, SRCCOPY);
    // The bitmap must leave the DC before its bits are fetched for saving and sampling.
    SelectObject(shot, oldShot);
    DeleteDC(shot);
    ReleaseDC(wnd, wdc);
    HGLOBAL dib = BitmapToPackedDIB(shotBmp, BI_RGB, nullptr);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(SaveDIBToFile((kel::test::ProgramFolder() + "\\table_screenshot.bmp").c_str(), dib), 1);
    FreeGlobalHandle(dib);

    // Pixel samples: felt, the title bar, a tile face and the button colour.
    const POINT kFeltAt{60, 560}, kTitleAt{4, 12};
    const COLORREF felt = GetBitmapPixel(shotBmp, &kFeltAt);
    // Felt must be clearly green; the margin of 20 allows for shading, so an exact colour is not
    // needed.
    EXPECT_GT(GetGValue(felt), GetRValue(felt) + 20);
    const COLORREF title = GetBitmapPixel(shotBmp, &kTitleAt);
    EXPECT_GT(GetRValue(title), GetGValue(title) + 40);
    POINT face{L.ptHandFirstTile[3].x + 4, L.ptHandFirstTile[3].y + 40};
    const COLORREF tile = GetBitmapPixel(shotBmp, &face);
    // The three channels add up to at most 765, so a sum over 600 means an average above 200, a
    // light tile face.
    EXPECT_GT(GetRValue(tile) + GetGValue(tile) + GetBValue(tile), 600);
    POINT button{L.rcMainButton[0].left + 4, L.rcMainButton[0].top + 14};
    const COLORREF btn = GetBitmapPixel(shotBmp, &button);
    EXPECT_GT(GetRValue(btn), 150);
    // The button's corner has the key colour in its bitmap; finding that colour in the window
    // would mean that it was drawn and not skipped.
    POINT corner{L.rcMainButton[0].left, L.rcMainButton[0].top};
    EXPECT_NE(GetBitmapPixel(shotBmp, &corner), RGB(255, 0, 255)); // keyed out
    DeleteObject(shotBmp);
    DestroyWindow(wnd);
}
