/*
 * Offers mostly independent helpers for the main window, GDI drawing, fonts, advert records and
 * icons. Strings are looked up in MFC's current resource module, so the texts and the font face
 * depend on which module is set at the time. The blit helpers compose their picture in off-screen
 * bitmaps and copy it to the destination in one step. State kept between calls is limited to the
 * people.dll handle and the text buffer of QVFitText.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVSmallServices.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "base/LittleEndian.h"
#include "base/win32/GdiHandles.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/QVTextFit.h"

namespace {

constexpr UINT kSetMessageString = 0x0362;

using GetIconFn = HICON(__stdcall*)(int index);

HMODULE PeopleDll()
{
    static HMODULE module = nullptr;
    // Only a successful load is remembered; after a failure the next call reads the share path and
    // tries again.
    if (module == nullptr) {
        const std::string path = QVSharePath() + "\\people.dll";
        module = LoadLibraryA(path.c_str());
    }
    return module;
}

} // namespace

void QVSetStatusText(const char* text)
{
    CWnd* main = AfxGetMainWnd();
    // A wParam of 0 tells an MFC frame window to take the text from lParam instead of loading a
    // string by number.
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        SendMessageA(main->GetSafeHwnd(), kSetMessageString, 0, reinterpret_cast<LPARAM>(text));
}

void QVSetStatusTextRes(UINT stringId)
{
    // The buffer starts out empty, so an unknown string number sets an empty status text.
    char text[512] = {};
    LoadStringA(AfxGetResourceHandle(), stringId, text, sizeof text);
    QVSetStatusText(text);
}

void QVOpenUrl(const char* address)
{
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW);
}

int QVIsLowColor()
{
    HWND desktop = GetDesktopWindow();
    if (desktop == nullptr)
        return 1;
    const kel::WindowDC dc(desktop);
    if (!dc)
        return 1;
    // Colour depth is bits per plane times planes: 8 bits on 1 plane give 8 and count as low, 16
    // on 1 plane do not, and 1 bit on 4 planes gives 4.
    const int bits = GetDeviceCaps(dc.Get(), BITSPIXEL) * GetDeviceCaps(dc.Get(), PLANES);
    return bits < 9 ? 1 : 0;
}

int QVScreenWidth()
{
    // This metric is the client width of a maximised window, not the full width of the display.
    return GetSystemMetrics(SM_CXFULLSCREEN);
}

int QVScreenHeight()
{
    // As a client height, this leaves out the caption and the taskbar and is smaller than the
    // display's height.
    return GetSystemMetrics(SM_CYFULLSCREEN);
}

int QVIsMainWndVisible()
{
    CWnd* main = AfxGetMainWnd();
    // Only the window's own style bit is tested, so a minimised or fully covered window still
    // counts as visible.
    return main != nullptr && main->GetSafeHwnd() != nullptr &&
                   (GetWindowLongA(main->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0
               ? 1
               : 0;
}

HBITMAP QVCreateDIB(HDC dc, int width, int height, BITMAPINFO* info, void** bits)
{
    BITMAPINFO local{};
    BITMAPINFO* bi = info ? info : &local;
    // Only the header is cleared; colour entries behind it in a caller's structure stay as they
    // were.
    std::memset(bi, 0, sizeof(BITMAPINFOHEADER));
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = width;
    // A positive height puts the bottom row first in memory. At 32 bits a pixel the rows need no
    // padding: 10 pixels take 40 bytes.
    bi->bmiHeader.biHeight = height;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 32;
    bi->bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // The pixel memory belongs to the bitmap and goes away when the bitmap is deleted.
    if (bits != nullptr)
        *bits = bitmap ? pixels : nullptr;
    return bitmap;
}

HFONT QVCreateUIFont()
{
    char face[LF_FACESIZE] = {};
    LoadStringA(AfxGetResourceHandle(), 29931, face, sizeof face);
    return CreateFontA(14, 7, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

BOOL QVAttachUIFont(CFont* font)
{
    if (font == nullptr)
        return FALSE;
    kel::FontHandle ui(QVCreateUIFont());
    // Attach deletes the font the object held.
    if (!ui || !font->Attach(ui.Get()))
        return FALSE;
    // The font object owns the handle now. Without this release the wrapper would delete a font
    // that is still in use.
    ui.Release();
    return TRUE;
}

void QVTransparentBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key)
{
    if (w <= 0 || h <= 0)
        return;
    kel::BitmapDC copyDC, maskDC;
    if (!copyDC.Open(dest) || !maskDC.Open(dest))
        return;
    copyDC.Hold(kel::BitmapHandle(CreateCompatibleBitmap(dest, w, h)));
    maskDC.Hold(kel::BitmapHandle(CreateBitmap(w, h, 1, 1, nullptr)));
    BitBlt(copyDC.Get(), 0, 0, w, h, dest, x, y, SRCCOPY);
    // When a colour bitmap is copied to a monochrome one, pixels of the source's background colour
    // become 1 and all others 0. Setting the key as background therefore marks the transparent
    // pixels with 1.
    const COLORREF oldBack = SetBkColor(src, key);
    BitBlt(maskDC.Get(), 0, 0, w, h, src, sx, sy, SRCCOPY);
    SetBkColor(src, oldBack);
    // When the mask is copied back to colour, 0 takes the text colour and 1 the background colour.
    // Black and white make the AND below clear the opaque pixels and keep the transparent ones.
    const COLORREF oldText = SetTextColor(copyDC.Get(), RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(copyDC.Get(), RGB(255, 255, 255));
    // XOR, AND, XOR picks one of two pixels. With destination 0x0F and source 0x33 the first step
    // gives 0x3C. Where the mask is white, 0x3C XOR 0x33 restores 0x0F; where it is black, 0 XOR
    // 0x33 gives the source.
    BitBlt(copyDC.Get(), 0, 0, w, h, src, sx, sy, SRCINVERT);
    BitBlt(copyDC.Get(), 0, 0, w, h, maskDC.Get(), 0, 0, SRCAND);
    BitBlt(copyDC.Get(), 0, 0, w, h, src, sx, sy, SRCINVERT);
    SetTextColor(copyDC.Get(), oldText);
    SetBkColor(copyDC.Get(), oldBk);
    BitBlt(dest, x, y, w, h, copyDC.Get(), 0, 0, SRCCOPY);
}

void QVBlendBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int percent)
{
    if (w <= 0 || h <= 0)
        return;
    // An odd width is rounded up, 5 to 6, while 6 stays. The extra column is blended with the rest
    // but not copied back, since the blits use w.
    const int even = (w + 1) & ~1;
    void* destBits = nullptr;
    void* srcBits = nullptr;
    kel::BitmapDC destDC, srcDC;
    if (!destDC.Open(dest) || !srcDC.Open(dest) ||
        !destDC.Hold(kel::BitmapHandle(QVCreateDIB(dest, even, h, nullptr, &destBits))) ||
        !srcDC.Hold(kel::BitmapHandle(QVCreateDIB(dest, even, h, nullptr, &srcBits))))
        return;
    BitBlt(destDC.Get(), 0, 0, w, h, dest, x, y, SRCCOPY);
    BitBlt(srcDC.Get(), 0, 0, w, h, src, sx, sy, SRCCOPY);
    // GDI may still hold the two copies in its batch. They must be finished before the pixels are
    // read directly from memory.
    GdiFlush();
    auto* d = static_cast<unsigned char*>(destBits);
    const auto* s = static_cast<const unsigned char*>(srcBits);
    // The loop runs over every byte of both bitmaps, the unused fourth byte of each pixel
    // included: a 5 by 2 area gives 6 * 2 * 4 = 48 bytes.
    const std::size_t bytes = static_cast<std::size_t>(even) * h * 4;
    for (std::size_t i = 0; i < bytes; ++i)
        d[i] = QVBlendByte(d[i], s[i], percent);
    BitBlt(dest, x, y, w, h, destDC.Get(), 0, 0, SRCCOPY);
}

const char* QVFitText(HDC dc, const char* text, int width, int margin)
{
    static char shared[260];
    const std::string fitted = QVFitTextWith(text, width, margin, [dc](const char* t, std::size_t n) {
        SIZE size{};
        GetTextExtentPoint32A(dc, t, static_cast<int>(n), &size);
        return static_cast<int>(size.cx);
    });
    // A result longer than 259 bytes is cut, and strncpy then writes no terminator, so the next
    // line sets it. Two calls within one expression return the same pointer and show the later
    // text.
    std::strncpy(shared, fitted.c_str(), sizeof shared - 1);
    shared[sizeof shared - 1] = '\0';
    return shared;
}

namespace FileAdvert {
// The advert message: its id word (the two flag bits aside) at 0, a text
// of at most 40 bytes at 8, the number of a text kept in the shared
// profile at 48 (0: the text given) and, for kind 519, a number at 52.
constexpr std::size_t kKindAt = 0;
constexpr std::uint32_t kKindMask = 0x3FFFFFFF;
constexpr std::size_t kTextAt = 8;
constexpr std::size_t kTextBytes = 40;
constexpr std::size_t kFileAt = 48;
constexpr std::size_t kNumberAt = 52;
constexpr std::size_t kMessageBytes = 56;
}  // namespace FileAdvert

std::string QVFileAdvertText(const std::uint8_t* message, std::size_t size, std::uint32_t* number)
{
    // Clearing the number first makes every early return leave 0 there.
    if (number != nullptr)
        *number = 0;
    // The last field starts at 52 and takes 4 bytes, so a record of 56 bytes covers all reads
    // below.
    if (message == nullptr || size < FileAdvert::kMessageBytes)
        return std::string();
    // The mask drops the top two bits: 0xC0000205 becomes 0x205, which is kind 517.
    const std::uint32_t kind = kel::ReadU32LE(message + FileAdvert::kKindAt) & FileAdvert::kKindMask;
    if (kind != 517 && kind != 518 && kind != 519)
        return std::string();
    if (kind == 519 && number != nullptr)
        *number = kel::ReadU32LE(message + FileAdvert::kNumberAt);
    // A number other than 0 takes precedence over the text in the record: 7 reads the entry
    // "File7" of the section "FileAdvert".
    const std::uint32_t file = kel::ReadU32LE(message + FileAdvert::kFileAt);
    if (file != 0)
        return QVShareProfileString("FileAdvert", ("File" + std::to_string(file)).c_str());
    const char* text = reinterpret_cast<const char*>(message + FileAdvert::kTextAt);
    // A text that fills all 40 bytes has no terminator, so the length search is bounded.
    return std::string(text, strnlen(text, FileAdvert::kTextBytes));
}

HICON QVGetPeopleIcon(int index)
{
    if (index < 0)
        return nullptr;
    HMODULE module = PeopleDll();
    if (module == nullptr)
        return nullptr;
    auto getIcon = reinterpret_cast<GetIconFn>(reinterpret_cast<void*>(GetProcAddress(module, "GetIcon")));
    if (getIcon == nullptr)
        return nullptr;
    HICON icon = getIcon(index);
    // The caller receives a copy and has to destroy it; the icon handed out by the DLL is left
    // alone.
    return icon ? CopyIcon(icon) : nullptr;
}

void QVDrawPeopleIcon(HDC dc, int x, int y, int index)
{
    // The wrapper owns the copy from QVGetPeopleIcon and destroys it after drawing.
    const kel::IconHandle icon(QVGetPeopleIcon(index));
    if (icon)
        DrawIconEx(dc, x, y, icon.Get(), 32, 32, 0, nullptr, DI_NORMAL);
}
