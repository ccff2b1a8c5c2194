// The theme store's images: one table names every bitmap and animated image
// of a theme, where each is looked for and what the log says when it is
// missing; one loop loads them in table order.
#include "graphics/win32/ThemeResource.h"

#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "graphics/win32/CodecBinders.h"
#include "graphics/win32/QVGifFile.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/ThemeReadAhead.h"
#include "platform/util/win32/QVFiles.h"

using namespace kel;

namespace {

// How an image is read.
enum Kind {
    kSized,      // "<folder>\L<name>"
    kPlain,      // "<folder>\<name>"
    kPng,        // "<folder>\<name>" through the PNG codec
    kGif,        // animated "<folder>\L<name>" with its "_a" companion from the same folder
    kPlainGif,   // the same without the "L"
    kFollowGif,  // plain, the companion from the folder the image came from, without fallback
};

// The folders an image is looked for in, first to last.
enum Where {
    kThemePair,   // the skin's theme folder, then the relative one
    kThemeFirst,  // the skin's theme folder only
    kTheme,       // the relative theme folder only
    kTilePair,    // the skin's tile folder, then the relative one
    kTile,        // the relative tile folder only
    kProgram,     // "default" in the program's folder
    kWorking,     // the name is a path from the working directory
};

// What the failure line shows after its text.
enum Shown {
    kShowName,  // the file's name
    kShowPath,  // the last folder looked in and the file's name
    kShowText,  // the text alone
};

enum Into { kIntoImages, kIntoTileBody, kIntoTileFace };

enum Need {
    kRequired,  // missing: logged, and the load fails
    kOptional,  // missing: nothing happens
    kAlerted,   // missing: a message box with the theme name, logged, and the load fails
};

// What follows a row's last image.
enum Then { kThenNothing, kThenChatSwitchSize, kThenTileMetrics };

struct BitmapRow {
    const char* name;  // with one %d (or %02d) when first..last counts through it
    Kind kind;
    Where where;
    const char* text;  // of the failure line
    Shown shown;
    int first = 0;
    int last = 0;
    Into into = kIntoImages;
    Need need = kRequired;
    Then then = kThenNothing;
    const char* suffix = "";  // of the failure line
};

// The failure lines' texts, each spelt as the log has always had it.
constexpr char kResouce[] = "Load Resouce Error::";
constexpr char kResource[] = "Load Resource Error::";
constexpr char kSpaced[] = "Load Resource Error :: ";
constexpr char kSpaceAfter[] = "Load Resource Error:: ";
constexpr char kOneColon[] = "Load Resource Error:";

const BitmapRow kBitmapRows[] = {
    // The table, the centre and the round.
    {"mainback.bmp", kSized, kThemePair, kResouce, kShowName},
    {"CenterLogo.bmp", kSized, kThemePair, "", kShowName, 0, 0, kIntoImages, kOptional},
    {"notactivatetitle.bmp", kSized, kThemePair, kResource, kShowName},
    {"RoundWind.bmp", kSized, kThemePair, kResource, kShowName},
    {"wind.bmp", kSized, kThemePair, kResource, kShowName},
    {"wind_alpha.bmp", kSized, kThemePair, kResource, kShowName},
    {"flower.bmp", kSized, kThemePair, kResource, kShowName},
    {"minihelp.bmp", kSized, kThemePair, kResource, kShowName},
    // Buttons, discards, melds, seat states and timers.
    {"mainbutton0.bmp", kPlain, kThemePair, kResource, kShowName},
    {"mainbutton%d.bmp", kSized, kThemePair, kResouce, kShowName, 1, 21},
    {"discardtileshadow.bmp", kSized, kThemePair, kResource, kShowName},
    {"showgroup%d.bmp", kSized, kThemePair, kResouce, kShowName, 0, 1},
    {"state.bmp", kPlain, kThemePair, kResouce, kShowPath},
    {"timer%d.bmp", kSized, kThemePair, kResouce, kShowName, 0, 5},
    {"calltip.bmp", kSized, kThemePair, kResouce, kShowName},
    // The result and score windows.
    {"ResultWnd.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ResultWndBtnStart.bmp", kSized, kThemePair, kResouce, kShowName},
    {"WinFirst.bmp", kSized, kThemePair, kResouce, kShowName},
    {"WinSecond.bmp", kSized, kThemePair, kResouce, kShowName},
    {"winstate.bmp", kSized, kThemePair, kResouce, kShowName},
    {"timernumber.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ResultMark.bmp", kSized, kThemePair, kResouce, kShowName},
    {"WinMode.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ResultWndDrawn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"resultnumber1.bmp", kSized, kThemePair, kResouce, kShowName},
    {"resultsign1.bmp", kSized, kThemePair, kResouce, kShowName},
    {"resultnumber2.bmp", kSized, kThemePair, kResouce, kShowName},
    {"resultsign2.bmp", kSized, kThemePair, kResouce, kShowName},
    {"digit.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ResultGroupBkg.bmp", kSized, kThemePair, kSpaced, kShowName},
    {"ScoreWnd.bmp", kSized, kThemePair, kResouce, kShowName},
    {"Scrollbar.bmp", kSized, kThemePair, kResouce, kShowName},
    {"OKBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    // The notice box: backgrounds of one and two buttons, the OK, Cancel and
    // trustee strips. Older themes have none; the notice then shows in the
    // program's message box.
    {"PromptWnd%d.bmp", kSized, kThemePair, kResouce, kShowName, 1, 2, kIntoImages, kOptional},
    {"PromptBtn%d.bmp", kSized, kThemePair, kResouce, kShowName, 0, 2, kIntoImages, kOptional},
    // The seat states, still and animated, and the animations.
    {"state%d.gif", kGif, kThemePair, kResouce, kShowName, 0, 0},
    {"state%d.bmp", kSized, kThemePair, kResouce, kShowName, 1, 3},
    {"state%d.gif", kGif, kThemePair, kResouce, kShowName, 4, 9},
    {"state10.bmp", kSized, kThemePair, kResouce, kShowName},
    {"award%d.gif", kGif, kThemePair, kResouce, kShowName, 0, 2},
    {"lightball.gif", kGif, kThemePair, kResouce, kShowPath},
    // The flying item between two seats; without it the flight is not drawn.
    {"ItemFly.gif", kGif, kThemePair, kResouce, kShowName, 0, 0, kIntoImages, kOptional},
    {"FinalWin%d.gif", kPlainGif, kThemePair, kResouce, kShowPath, 0, 1},
    {"RankUpgrade.gif", kFollowGif, kThemePair, kResouce, kShowPath},
    // The theme sound window and the chat switch.
    {"ThemeSoundWnd.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ThemeSoundLine%02d.bmp", kSized, kThemePair, kResouce, kShowName, 0, 1},
    {"ThemeSoundSelect.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ThemeSoundTip.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ChatSwitch.bmp", kSized, kThemePair, kResouce, kShowName, 0, 0, kIntoImages, kRequired, kThenChatSwitchSize},
    {"ThemeSoundBtn%d.bmp", kSized, kThemePair, kResouce, kShowName, 0, 6},
    // Help, multiple score, fan helper and the item windows.
    {"HelpWnd.bmp", kSized, kThemePair, kResouce, kShowName},
    {"HelpWndBtnClose.bmp", kSized, kThemePair, kResouce, kShowName},
    {"multiplescore.bmp", kSized, kThemePair, kResouce, kShowName},
    {"MultipleScoreBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"autoflag.bmp", kSized, kThemePair, kResouce, kShowName},
    {"Award.bmp", kSized, kThemePair, kResouce, kShowName},
    {"WinFail.bmp", kSized, kThemePair, kResouce, kShowName},
    {"FanHelperWnd.bmp", kSized, kThemePair, kResouce, kShowName},
    {"FanHelperTile.bmp", kSized, kThemePair, kResouce, kShowName},
    {"FanHelperHead.bmp", kSized, kThemePair, kResouce, kShowName},
    {"FanHelperBtn%d.bmp", kSized, kThemePair, kResouce, kShowName, 0, 3},
    // The calculator's check boxes and tile faces are our own art: a theme
    // without them still loads.
    {"FanHelperCheck%d.bmp", kSized, kThemePair, "", kShowName, 0, 4, kIntoImages, kOptional},
    {"FanHelperFaces.bmp", kSized, kThemePair, "", kShowName, 0, 0, kIntoImages, kOptional},
    {"huntile.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemFindWnd.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemFindBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"DoubleState.bmp", kSized, kThemePair, kResouce, kShowName},
    {"TortoiseState.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemDlgYesno.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemDlgYesnoOKBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemDlgYesnoCancelBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemDlgMopai.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemDlgMopaiAgainBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemDlgMopaiOKBtn.bmp", kSized, kThemePair, kResouce, kShowName},
    {"ItemChangeMark.bmp", kSized, kThemePair, kResouce, kShowName},
    {"88番.bmp", kSized, kThemePair, kResouce, kShowName},
    {"Logo.bmp", kSized, kThemeFirst, "", kShowName, 0, 0, kIntoImages, kOptional},
    // Ranks, gifts, win order, birthday, mood and props.
    {"Rank%02d.png", kPng, kThemePair, kSpaced, kShowPath, 1, 32},
    {"Rank_alpha%d.png", kPng, kThemePair, kResource, kShowPath, 1, 4},
    {"Gift1.bmp", kPlain, kProgram, kResouce, kShowName},
    {"Gift2.bmp", kPlain, kProgram, kResouce, kShowName},
    {"WinOrder%d.bmp", kPlain, kThemePair, kSpaceAfter, kShowPath, 1, 2, kIntoImages, kRequired, kThenNothing, "!"},
    {"BirthdayCake.bmp", kPlain, kThemePair, kSpaceAfter, kShowPath},
    {"Mood.png", kPng, kThemePair, kSpaced, kShowPath},
    {"Mood_Alpha.png", kPng, kThemePair, kResource, kShowPath},
    {"SendProps.bmp", kSized, kThemePair, kResouce, kShowName, 0, 0, kIntoImages, kAlerted},
    // The tiles: bodies 6, 10, 14, 15, 18 and 19 and faces 16-18 share
    // another kind's image.
    {"tilebody%d.bmp", kSized, kTilePair, kResouce, kShowName, 0, 5, kIntoTileBody},
    {"tilebody%d.bmp", kSized, kTilePair, kResouce, kShowName, 7, 9, kIntoTileBody},
    {"tilebody%d.bmp", kSized, kTilePair, kResouce, kShowName, 11, 13, kIntoTileBody},
    {"tilebody%d.bmp", kSized, kTilePair, kResouce, kShowName, 16, 17, kIntoTileBody},
    {"tileface%d.bmp", kSized, kTilePair, kResouce, kShowName, 3, 7, kIntoTileFace},
    {"tileface%d.bmp", kSized, kTile, kResouce, kShowName, 19, 19, kIntoTileFace, kRequired, kThenTileMetrics},
    {"gaintilemarkl.bmp", kSized, kTilePair, kResouce, kShowPath},
    {"gaintilemarkm.bmp", kSized, kTilePair, kResouce, kShowPath},
    {"Dice.bmp", kPlain, kTilePair, kResouce, kShowPath},
    // The message, avatar, upgrade and study windows, from the relative
    // folder only.
    {"MessageDlg%d.bmp", kSized, kTheme, "Load Resource Error:MessageDlg.bmp", kShowText, 0, 1},
    {"MessageBtn%d.bmp", kSized, kTheme, "Load Resource Error:m_sMessageDlgBmpInfo.hbmpBtn[ i ]", kShowText, 0, 3},
    {"default\\normaltip.bmp", kPlain, kWorking, kResource, kShowName},
    {"AvatarWnd.bmp", kSized, kTheme, kOneColon, kShowName},
    {"AvatarBtn%d.bmp", kSized, kTheme, "Load Resource Error:m_sAvatarBmpInfo.hbmpBtn[ i ]", kShowText, 0, 2},
    {"PrepareFinish.bmp", kSized, kTheme, kOneColon, kShowName},
    // The seats' name plates by orientation; a theme without them has
    // plain plates.
    {"AvatarBack%d.bmp", kSized, kTheme, "", kShowName, 0, 3, kIntoImages, kOptional},
    {"Upgrade.bmp", kSized, kTheme, kOneColon, kShowName},
    {"UpgradeBtn%d.bmp", kSized, kTheme, "Load Resource Error:m_sUpgradeBmpinfo.hBtnBmp[ i ]", kShowText, 0, 2},
    {"HitStudy.bmp", kSized, kTheme, kOneColon, kShowName},
    {"Exit.bmp", kSized, kTheme, kOneColon, kShowName},
    {"StudyBk.bmp", kSized, kTheme, kOneColon, kShowName},
};

// Tile kinds drawn with another kind's image: {kind, kind whose image it shares}.
constexpr int kSharedBodies[][2] = {{6, 4}, {10, 8}, {14, 12}, {15, 13}, {18, 16}, {19, 17}};
constexpr int kSharedFaces[][2] = {{16, 4}, {17, 5}, {18, 6}};

std::string Fmt(const char* format, int i)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

// "<folder>\<name>"; the name alone without a folder.
std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "\\" + name;
}

// The executable's folder with its trailing backslash, or empty.
std::string ExeFolder()
{
    char folder[kQVMaxPath] = {};
    return QVGetAppDir(folder) ? std::string(folder) + "\\" : std::string();
}

// The folders of the theme being loaded.
struct ThemeFolders {
    std::string first;       // the skin's theme folder
    std::string second;      // the relative theme folder (the theme's name)
    std::string tileFirst;   // the skin's tile folder
    std::string tileSecond;  // the relative tile folder
    std::string program;     // "default" in the program's folder

    std::vector<std::string> For(Where where) const
    {
        switch (where) {
        case kThemePair: return {first, second};
        case kThemeFirst: return {first};
        case kTheme: return {second};
        case kTilePair: return {tileFirst, tileSecond};
        case kTile: return {tileSecond};
        case kProgram: return {program};
        case kWorking: return {std::string()};
        }
        return {};
    }
};

ThemeFolders FoldersOf(const std::string& skin, const std::string& theme)
{
    return ThemeFolders{skin + "\\" + theme, theme, skin + "\\tile", "tile", ExeFolder() + "default"};
}

// The last file looked for, and its folder: what a failure line names.
struct Miss {
    std::string folder;
    std::string file;
};

std::string FailureLine(const BitmapRow& row, const Miss& miss)
{
    switch (row.shown) {
    case kShowName: return row.text + miss.file + row.suffix;
    case kShowPath: return row.text + Join(miss.folder, miss.file) + row.suffix;
    case kShowText: break;
    }
    return std::string(row.text) + row.suffix;
}

bool IsAnimated(Kind kind) { return kind == kGif || kind == kPlainGif || kind == kFollowGif; }

HBITMAP LoadPng(const std::string& path)
{
    HPALETTE palette = nullptr;
    int w = 0, h = 0;
    HBITMAP got = nullptr;
    const bool ok = QVPng::LoadPNGFile(path.c_str(), &got, &palette, &w, &h) != 0;
    // Whatever the decoder handed over is ours, also when it failed.
    BitmapHandle image(got);
    const PaletteHandle unused(palette);
    return ok ? image.Release() : nullptr;
}

// What a picture is read ahead under: the same name is looked for in other
// ways by other rows.
std::string ReadKey(const BitmapRow& row, const std::string& name)
{
    return std::to_string(row.kind) + "|" + std::to_string(row.where) + "|" + name;
}

HBITMAP ReadImageFile(const char* path, bool win9x);

// "<folder>\L<name>", or "M" for the smaller size.
std::string SizedPath(const std::string& folder, const std::string& name, int sizeFlag)
{
    return folder + "\\" + (sizeFlag ? "M" : "L") + name;
}

// A still image from the first folder that has it.
HBITMAP LoadStill(bool win9x, Kind kind, const std::vector<std::string>& folders, const std::string& name, Miss* miss)
{
    HBITMAP b = nullptr;
    miss->file = name;
    for (const std::string& folder : folders) {
        miss->folder = folder;
        if (kind == kSized) b = ReadImageFile(SizedPath(folder, name, 0).c_str(), win9x);
        else if (kind == kPng) b = LoadPng(Join(folder, name));
        else b = ReadImageFile(Join(folder, name).c_str(), win9x);
        if (b) break;
    }
    return b;
}

// An animated image and its companion from the first folder of the pair
// that has both (the image's folder for kFollowGif).
std::unique_ptr<ThemeGif> LoadAnimated(Kind kind, const std::vector<std::string>& folders, const std::string& name,
                                       Miss* miss)
{
    auto gif = std::make_unique<ThemeGif>();
    const std::string alphaName = name.substr(0, name.size() - 4) + "_a.gif";
    auto load = [&](CQVGifAnim& anim, const std::string& folder, const std::string& file) {
        miss->folder = folder;
        miss->file = file;
        if (kind == kGif) return CThemeResource::LoadSizedImage(anim, folder, file, 0) != 0;
        return anim.LoadFile(Join(folder, file).c_str(), 1) != 0;
    };
    const std::string& first = folders.front();
    const std::string& second = folders.back();
    if (kind == kFollowGif) {
        const std::string* from = &first;
        if (!load(gif->image, first, name)) {
            from = &second;
            if (!load(gif->image, second, name)) return nullptr;
        }
        if (!load(gif->alpha, *from, alphaName)) return nullptr;
        return gif;
    }
    if (load(gif->image, first, name) && load(gif->alpha, first, alphaName)) return gif;
    gif->image.Clear();
    gif->alpha.Clear();
    if (!load(gif->image, second, name) || !load(gif->alpha, second, alphaName)) return nullptr;
    return gif;
}

} // namespace

int CThemeResource::TileBodySource(int kind)
{
    for (const auto& share : kSharedBodies)
        if (share[0] == kind) return share[1];
    return kind;
}

int CThemeResource::TileFaceSource(int kind)
{
    for (const auto& share : kSharedFaces)
        if (share[0] == kind) return share[1];
    return kind;
}

namespace {

HBITMAP ReadImageFile(const char* path, bool win9x)
{
    if (!path) return nullptr;
    if (win9x) return LoadBitmapFromResourceOrFile(nullptr, path, nullptr, 0);
    // The file is opened and read once. A plain bitmap file becomes the
    // screen bitmap the system's own reader would make of it, from the bytes
    // read here, without an OLE picture in between (that path costs several
    // times as much); other kinds of bitmap file go to the system's reader.
    // The picture reads everything else, and a bitmap file the system's
    // reader refuses.
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.empty()) return nullptr;
    if (bytes.size() > 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        if (HBITMAP image = CreateScreenBitmapFromBmpBytes(bytes.data(), bytes.size())) return image;
        if (HBITMAP image = LoadBitmapFile(nullptr, path)) return image;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, FALSE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    IPicture* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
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

} // namespace

HBITMAP CThemeResource::LoadImageFile(const char* path) const { return ReadImageFile(path, m_bWin9x); }

HBITMAP CThemeResource::LoadSizedBitmap(const std::string& folder, const std::string& name, int sizeFlag) const
{
    return LoadImageFile(SizedPath(folder, name, sizeFlag).c_str());
}

BOOL CThemeResource::LoadSizedImage(CQVGifAnim& anim, const std::string& folder, const std::string& name, int sizeFlag)
{
    return anim.LoadFile(SizedPath(folder, name, sizeFlag).c_str(), CQVGifFile::kFromSignature) ? TRUE : FALSE;
}

void CThemeResource::PrefetchImages()
{
    m_pPrefetch.reset();
    if (DetectWin9x()) return;
    const std::string theme = IniThemeName();
    if (!theme.empty()) StartPrefetch(theme);
}

void CThemeResource::StartPrefetch(const std::string& theme)
{
    struct Job {
        Kind kind;
        std::vector<std::string> folders;
        std::string name;
    };
    const ThemeFolders folders = FoldersOf(m_strSkinFolder, theme);
    std::vector<std::string> keys;
    std::vector<Job> jobs;
    for (const BitmapRow& row : kBitmapRows) {
        for (int i = row.first; i <= row.last; ++i) {
            const std::string name = Fmt(row.name, i);
            keys.push_back(ReadKey(row, name));
            jobs.push_back(Job{row.kind, folders.For(row.where), name});
        }
    }
    auto prefetch = std::make_unique<ThemeReadAhead<ThemeReadImage>>();
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
    prefetch->Start(std::move(keys), [jobs = std::move(jobs)](std::size_t j) {
        const Job& job = jobs[j];
        Miss miss;
        ThemeReadImage read;
        if (IsAnimated(job.kind)) read.animated = LoadAnimated(job.kind, job.folders, job.name, &miss);
        else read.still.Reset(LoadStill(false, job.kind, job.folders, job.name, &miss));
        return read;
    }, threads);
    m_pPrefetch = std::move(prefetch);
    m_strPrefetchFor = m_strSkinFolder + "|" + theme;
}

BOOL CThemeResource::LoadBitmaps()
{
    ++m_nBitmapGeneration;
    const ThemeFolders folders = FoldersOf(m_strSkinFolder, m_szThemeName);
    // The pictures are read on threads of their own; those read ahead
    // for another theme or skin are thrown away.
    if (m_pPrefetch && m_strPrefetchFor != m_strSkinFolder + "|" + m_szThemeName) m_pPrefetch.reset();
    if (!m_pPrefetch && !m_bWin9x) StartPrefetch(m_szThemeName);
    struct DropPrefetch {
        std::unique_ptr<ThemeReadAhead<ThemeReadImage>>& prefetch;
        ~DropPrefetch() { prefetch.reset(); }
    } drop{m_pPrefetch};
    auto keep = [this](const BitmapRow& row, int index, const std::string& name, HBITMAP b) {
        if (!b) return false;
        if (row.into == kIntoImages) return Keep(name, b);
        (row.into == kIntoTileBody ? m_TileBody : m_TileFace)[index].Reset(b);
        return true;
    };
    for (const BitmapRow& row : kBitmapRows) {
        const std::vector<std::string> where = folders.For(row.where);
        for (int i = row.first; i <= row.last; ++i) {
            const std::string name = Fmt(row.name, i);
            Miss miss;
            bool kept = false;
            ThemeReadImage read = m_pPrefetch ? m_pPrefetch->Take(ReadKey(row, name)) : ThemeReadImage{};
            // A failure is looked for again here: the log names where.
            if (IsAnimated(row.kind)) {
                std::unique_ptr<ThemeGif> gif = std::move(read.animated);
                if (!gif) gif = LoadAnimated(row.kind, where, name, &miss);
                kept = gif != nullptr;
                if (kept) m_Gifs[name] = std::move(gif);
            } else {
                HBITMAP b = read.still.Release();
                if (!b) b = LoadStill(m_bWin9x, row.kind, where, name, &miss);
                kept = keep(row, i, name, b);
            }
            if (kept || row.need == kOptional) continue;
            if (row.need == kAlerted) MessageBoxA(nullptr, m_szThemeName, "Kelmora", MB_OK | MB_ICONERROR);
            Log(FailureLine(row, miss));
            return FALSE;
        }
        switch (row.then) {
        case kThenNothing:
            break;
        case kThenChatSwitchSize:
            m_szChatSwitch = BitmapSize(GetBitmap("ChatSwitch.bmp"));
            break;
        case kThenTileMetrics:
            ComputeTileMetrics();
            m_nTileFaceOffset = 22;
            break;
        }
    }
    return TRUE;
}

void CThemeResource::ComputeTileMetrics()
{
    static const int kSteps[kTileKinds] = {26, 6, 26, 23, 12, 13, 12, 20, 9, 9, 9, 20, 9, 9, 9, 9, 12, 12, 12, 12};
    for (int k = 0; k < kTileKinds; ++k) {
        if (HBITMAP body = GetTileBody(k)) {
            const SIZE s = BitmapSize(body);
            m_nTileBodyW[k] = s.cx / 4;
            m_nTileBodyH[k] = s.cy;
        }
        if (HBITMAP face = GetTileFace(k)) {
            const SIZE s = BitmapSize(face);
            m_nTileFaceW[k] = (s.cx - 8) / 9;
            m_nTileFaceH[k] = (s.cy - 4) / 5;
        }
        m_nTileStep[k] = kSteps[k];
    }
}
