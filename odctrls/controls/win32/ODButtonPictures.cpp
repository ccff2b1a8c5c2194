// The skinned button's pictures: bitmaps and icons for mouse in and out
// (the out picture may be a darkened or greyed copy of the in one), sizing
// the button to them, and the transparent background.
#include "odctrls/controls/win32/ODButton.h"

#include "graphics/win32/IconUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "odctrls/paint/win32/ODResourceNames.h"

#include <cstring>
#include <vector>

namespace {

// A bitmap's pixels as top-down 32-bit values, and the header that reads
// and writes them; false when the bitmap cannot be read.
bool ReadPixels(HBITMAP source, BITMAPINFO* bi, std::vector<std::uint32_t>* pixels)
{
    // Fails without touching the outputs on a null handle, one GetObject cannot describe, or a
    // picture with no area; callers must not use them after false.
    BITMAP bm = {};
    if (source == nullptr || ::GetObject(source, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    *bi = BITMAPINFO{};
    bi->bmiHeader.biSize = sizeof(bi->bmiHeader);
    bi->bmiHeader.biWidth = bm.bmWidth;
    // The negative height asks GetDIBits for the top row first, so pixel (x, y) is entry y * width
    // + x. CopyBitmap turns the sign back when it reports the height.
    bi->bmiHeader.biHeight = -bm.bmHeight;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 32;
    bi->bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so exactly width times height values hold the
    // picture; the vector must have this size before GetDIBits writes into it.
    pixels->assign(static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight), 0);
    kel::WindowDC screen(nullptr);
    return ::GetDIBits(screen.Get(), source, 0, static_cast<UINT>(bm.bmHeight), pixels->data(), bi,
                       DIB_RGB_COLORS) != 0;
}

// A new section holding the pixels ReadPixels gave; null when it cannot be
// made.
HBITMAP MakeSection(const BITMAPINFO& bi, const std::vector<std::uint32_t>& pixels)
{
    kel::WindowDC screen(nullptr);
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The section is made from the same header the pixels were read with, so the row order and
    // stride agree and one block copy fills it.
    if (section != nullptr)
        std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    return section;
}

// A 32-bit copy of a bitmap; with darken, every pixel but the key colour
// at three quarters of each channel. Null when the bitmap cannot be read.
HBITMAP CopyBitmap(HBITMAP source, bool darken, COLORREF key, int* width, int* height)
{
    BITMAPINFO bi;
    std::vector<std::uint32_t> pixels;
    if (!ReadPixels(source, &bi, &pixels))
        return nullptr;
    if (darken) {
        for (std::uint32_t& p : pixels) {
            // The pixel holds red in bits 16 to 23 while a COLORREF holds it in bits 0 to 7, so
            // the channels are taken apart before comparing: pure red is 0x00FF0000 here and
            // RGB(255, 0, 0), which is 0x000000FF, as a key.
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Key pixels stay exactly as they are, so the same key still finds the transparent
            // parts in the darkened copy. A key with anything in its top byte matches no pixel,
            // and the whole picture is darkened.
            if (RGB(r, g, b) == key)
                continue;
            p = ODDarkPixel(p);
        }
    }
    HBITMAP copy = MakeSection(bi, pixels);
    // The sizes are written only on success; on failure the caller's width and height keep their
    // values.
    if (copy == nullptr)
        return nullptr;
    *width = bi.bmiHeader.biWidth;
    *height = -bi.bmiHeader.biHeight;
    return copy;
}

// A copy of an icon with every colour pixel greyed or darkened; the mask
// is kept. Null when the icon cannot be read.
HICON IconCopy(HICON icon, bool grey)
{
    ICONINFO info = {};
    if (icon == nullptr || !::GetIconInfo(icon, &info))
        return nullptr;
    // GetIconInfo makes two new bitmaps that the caller must delete. These handles do so on each
    // return below, and CreateIconIndirect takes its own copies, so nothing in the new icon
    // depends on them.
    kel::BitmapHandle mask(info.hbmMask);
    kel::BitmapHandle color(info.hbmColor);
    BITMAPINFO bi;
    std::vector<std::uint32_t> pixels;
    // A black and white icon has no colour bitmap, so it ends here with null.
    if (!ReadPixels(color.Get(), &bi, &pixels))
        return nullptr;
    for (std::uint32_t& p : pixels)
        p = grey ? ODGreyPixel(p) : ODDarkPixel(p);
    kel::BitmapHandle copy(MakeSection(bi, pixels));
    if (!copy)
        return nullptr;
    // Starting from the old info keeps the icon-or-cursor flag and the hot spot; only the two
    // bitmaps are replaced.
    ICONINFO made = info;
    made.hbmColor = copy.Get();
    made.hbmMask = mask.Get();
    return ::CreateIconIndirect(&made);
}

} // namespace

// Bitmaps and icons go together, because SetBitmaps and SetIcons both start here: a button has one
// kind of picture or the other, never a mix. The captured background is left alone.
void CODButton::ReleasePictures()
{
    m_In = Picture();
    m_Out = Picture();
    m_hIconIn.Reset();
    m_hIconOut.Reset();
    m_szIconIn = m_szIconOut = SIZE{0, 0};
}

// Stores copies, so the caller's bitmaps stay the caller's unless bDelete hands them over. hOut is
// a bitmap or one of the codes kGreyCopy and kDarkCopy cast to a handle; for bitmaps both codes
// give the same darkened copy of hIn. With a null hIn the button just loses its pictures, hOut is
// not used and the result is kOk.
int CODButton::SetBitmaps(BOOL bDelete, HBITMAP hIn, COLORREF crInKey, HBITMAP hOut, COLORREF crOutKey)
{
    ReleasePictures();
    int result = kOk;
    const INT_PTR outCode = reinterpret_cast<INT_PTR>(hOut);
    // The codes must be recognised before hOut is used as a handle, both for copying and for
    // deleting.
    const bool outFromIn = outCode == kGreyCopy || outCode == kDarkCopy;
    if (hIn != nullptr) {
        m_bThemed = FALSE;
        m_In.bitmap.Reset(CopyBitmap(hIn, false, crInKey, &m_In.width, &m_In.height));
        m_In.key = crInKey;
        if (!m_In.bitmap)
            result = kBadImage;
        if (result == kOk && outFromIn) {
            // The out picture takes the in picture's key too, since its untouched key pixels come
            // from hIn; crOutKey is ignored here.
            m_Out.bitmap.Reset(CopyBitmap(hIn, true, crInKey, &m_Out.width, &m_Out.height));
            m_Out.key = crInKey;
        } else if (result == kOk && hOut != nullptr) {
            m_Out.bitmap.Reset(CopyBitmap(hOut, false, crOutKey, &m_Out.width, &m_Out.height));
            m_Out.key = crOutKey;
            if (!m_Out.bitmap)
                result = kBadImage;
        }
    }
    // Runs on failure as well, so a caller that passes TRUE never has to delete anything
    // afterwards.
    if (bDelete) {
        // The caller's pictures go now that they are copied (one picture
        // given for both goes once).
        const kel::BitmapHandle in(hIn);
        const kel::BitmapHandle out(!outFromIn && hOut != hIn ? hOut : nullptr);
    }
    // All or nothing: if either given bitmap cannot be copied, the button ends with no pictures,
    // not with the in picture alone or the former ones.
    if (result != kOk)
        ReleasePictures();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return result;
}

// An nIn of 0 stands for no picture and so clears the button. The bitmaps are loaded here for this
// one call, which is why SetBitmaps is told to delete them.
int CODButton::SetBitmapsFromId(UINT nIn, COLORREF crInKey, INT_PTR nOut, COLORREF crOutKey)
{
    auto load = [](UINT id) {
        return static_cast<HBITMAP>(::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
    };
    HBITMAP in = nIn != 0 ? load(nIn) : nullptr;
    // The copy codes are tested first and pass through unloaded for SetBitmaps to interpret; a
    // positive number is a resource to load, and zero or another negative number means no out
    // picture.
    HBITMAP out = nOut == kGreyCopy || nOut == kDarkCopy ? reinterpret_cast<HBITMAP>(nOut)
                  : nOut > 0                            ? load(static_cast<UINT>(nOut))
                                                        : nullptr;
    return SetBitmaps(TRUE, in, crInKey, out, crOutKey);
}

int CODButton::SetBitmapsFromResource(UINT nIn, COLORREF crInKey, INT_PTR nOut, COLORREF crOutKey,
                                      const char* typeName, int typeIndex, WORD language)
{
    HBITMAP in = ODLoadResourceBitmap(nIn, typeName, typeIndex, language);
    // Returns before SetBitmaps is reached, so a missing resource leaves the button's present
    // pictures in place.
    if (in == nullptr)
        return kBadImage;
    HBITMAP out = nOut == kGreyCopy || nOut == kDarkCopy
                      ? reinterpret_cast<HBITMAP>(nOut)
                      : (nOut > 0 ? ODLoadResourceBitmap(static_cast<UINT>(nOut), typeName, typeIndex, language)
                                  : nullptr);
    return SetBitmaps(TRUE, in, crInKey, out, crOutKey);
}

// A null path stands for no picture, so a null lpszIn clears the button, while a named file that
// cannot be loaded returns kBadImage and changes nothing.
int CODButton::SetBitmapsFromFile(LPCTSTR lpszIn, COLORREF crInKey, LPCTSTR lpszOut, COLORREF crOutKey)
{
    auto load = [](LPCTSTR path) {
        return path != nullptr ? static_cast<HBITMAP>(::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
                               : nullptr;
    };
    const INT_PTR outCode = reinterpret_cast<INT_PTR>(lpszOut);
    HBITMAP in = load(lpszIn);
    if (lpszIn != nullptr && in == nullptr)
        return kBadImage;
    // lpszOut may carry a copy code in place of a path; it must be sorted out before load, which
    // would otherwise read the code as the address of a string.
    HBITMAP out = outCode == kGreyCopy || outCode == kDarkCopy ? reinterpret_cast<HBITMAP>(outCode) : load(lpszOut);
    return SetBitmaps(TRUE, in, crInKey, out, crOutKey);
}

// The sizes are passed to LoadImage as they are; 0 there means the size stored in the resource.
// nOut follows the same rules as in SetBitmapsFromId.
int CODButton::SetIconsFromId(UINT nIn, int cxIn, int cyIn, INT_PTR nOut, int cxOut, int cyOut)
{
    auto load = [](UINT id, int cx, int cy) {
        return id != 0 ? static_cast<HICON>(
                             ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0))
                       : nullptr;
    };
    HICON in = load(nIn, cxIn, cyIn);
    HICON out = nOut == kGreyCopy || nOut == kDarkCopy ? reinterpret_cast<HICON>(nOut)
                : nOut > 0                            ? load(static_cast<UINT>(nOut), cxOut, cyOut)
                                                      : nullptr;
    return SetIcons(in, out);
}

// Unlike SetBitmaps, this keeps the handles it is given: the button owns both icons from here on
// and the caller must not destroy them. With a copy code, IconCopy makes the out icon from hIn,
// truly grey for kGreyCopy and darkened for kDarkCopy.
int CODButton::SetIcons(HICON hIn, HICON hOut)
{
    ReleasePictures();
    m_hIconIn.Reset(hIn);
    m_szIconIn = GetIconSize(hIn);
    const INT_PTR outCode = reinterpret_cast<INT_PTR>(hOut);
    if (outCode == kGreyCopy || outCode == kDarkCopy)
        m_hIconOut.Reset(IconCopy(hIn, outCode == kGreyCopy));
    else if (hOut != hIn)  // the same icon for both is held once, as the "in" one
        m_hIconOut.Reset(hOut);
    // Measured from the stored handle, not from hOut, which may be a code or the same icon as hIn.
    m_szIconOut = GetIconSize(m_hIconOut.Get());
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    // A size of zero for a given icon means it could not be measured. A null hIn is a plain
    // request to clear and counts as success.
    return hIn != nullptr && m_szIconIn.cx == 0 ? kBadImage : kOk;
}

// An icon wins over a bitmap. With neither, the function returns early and both the size and
// m_ptMargin stay as they were. bMakeIrregular matters for bitmaps only.
void CODButton::SizeToContent(BOOL bMakeIrregular)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE;
    if (m_hIconIn) {
        SetWindowPos(nullptr, 0, 0, m_szIconIn.cx, m_szIconIn.cy, flags);
    } else if (m_In.bitmap) {
        // An earlier irregular shape is taken off first; it would go on clipping the button at its
        // new size.
        SetWindowRgn(nullptr, FALSE);
        SetWindowPos(nullptr, 0, 0, m_In.width, m_In.height, flags);
        if (bMakeIrregular) {
            // The opaque pixels: those unlike the top-left one.
            kel::MemoryDC dc(nullptr);
            kel::SelectGuard select(dc.Get(), m_In.bitmap.Get());
            const COLORREF key = ::GetPixel(dc.Get(), 0, 0);
            kel::RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
            // Each row is cut into runs of opaque pixels, and each run becomes a rectangle one
            // pixel high, with right and bottom edges exclusive. In a row 6 wide with the key at x
            // 0, 1 and 5, the first pass stops at start 2 and x 5 and adds (2, y, 5, y + 1); the
            // second finds start and x both 6 and adds nothing.
            for (int y = 0; y < m_In.height; ++y) {
                int x = 0;
                while (x < m_In.width) {
                    while (x < m_In.width && ::GetPixel(dc.Get(), x, y) == key)
                        ++x;
                    const int start = x;
                    while (x < m_In.width && ::GetPixel(dc.Get(), x, y) != key)
                        ++x;
                    if (x > start) {
                        kel::RegionHandle run(::CreateRectRgn(start, y, x, y + 1));
                        ::CombineRgn(region.Get(), region.Get(), run.Get(), RGN_OR);
                    }
                }
            }
            // The region is moved in because a window owns the region it is given; it must not be
            // deleted or used here afterwards.
            kel::GiveWindowRegion(GetSafeHwnd(), std::move(region), false);
        }
    } else {
        return;
    }
    m_ptMargin = CPoint(0, 0);
}

// The DC given as like fixes the colour format of the new bitmap. It has to be a real one: a
// bitmap compatible with a fresh memory DC would be monochrome. The earlier capture is replaced.
void CODButton::CaptureFrom(HDC source, POINT at, int width, int height, HDC like)
{
    m_Background.Reset(::CreateCompatibleBitmap(like, width, height));
    kel::MemoryDC copy(like);
    // Declared after the memory DC, so the bitmap is selected out before that DC goes and
    // m_Background is free to be selected elsewhere.
    kel::SelectGuard select(copy.Get(), m_Background.Get());
    ::BitBlt(copy.Get(), 0, 0, width, height, source, at.x, at.y, SRCCOPY);
}

// Works only after SetTransparent; before that it answers kBadShade. Without a usable parent DC or
// a parent window it answers kOk but captures nothing.
int CODButton::CaptureBackground(CDC* pParentDC)
{
    if (!m_bTransparent)
        return kBadShade;
    const HWND parent = ::GetParent(GetSafeHwnd());
    if (pParentDC == nullptr || pParentDC->GetSafeHdc() == nullptr || parent == nullptr)
        return kOk;
    // The window rectangle comes in screen coordinates and is mapped to the parent's client area,
    // where the parent DC has its origin. Mapping both corners in one call treats them as a
    // rectangle, which stays well formed in a mirrored parent.
    CRect inParent;
    GetWindowRect(&inParent);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inParent), 2);
    CaptureFrom(pParentDC->GetSafeHdc(), inParent.TopLeft(), inParent.Width(), inParent.Height(),
                pParentDC->GetSafeHdc());
    return kOk;
}

// Gives back a one-bit mask, white where the picture has the key colour, and changes hBitmap
// itself: its key pixels turn black. The caller owns the mask. hBitmap must not be selected in
// another DC, as a bitmap fits in one at a time.
HBITMAP CODButton::CreateMask(HBITMAP hBitmap, int nWidth, int nHeight, COLORREF crKey)
{
    if (hBitmap == nullptr || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    kel::BitmapHandle mask(::CreateBitmap(nWidth, nHeight, 1, 1, nullptr));
    kel::MemoryDC picture(nullptr);
    kel::MemoryDC monochrome(nullptr);
    if (!mask || !picture || !monochrome)
        return nullptr;
    kel::SelectGuard selectPicture(picture.Get(), hBitmap);
    kel::SelectGuard selectMask(monochrome.Get(), mask.Get());
    // Colour to monochrome: pixels of the background colour become white.
    ::SetBkColor(picture.Get(), crKey);
    ::BitBlt(monochrome.Get(), 0, 0, nWidth, nHeight, picture.Get(), 0, 0, SRCCOPY);
    // Monochrome to colour: white stays white, black stays black; the
    // picture keeps what the inverted mask lets through.
    ::SetBkColor(picture.Get(), RGB(255, 255, 255));
    ::SetTextColor(picture.Get(), RGB(0, 0, 0));
    // Keeps the destination only where the source is black. At a key pixel the mask is white,
    // 0xFFFFFF, its inverse is 0 and the pixel turns black; at an opaque one the mask is 0, its
    // inverse is 0xFFFFFF and the colour stays.
    constexpr DWORD kAndNotSource = 0x00220326;
    ::BitBlt(picture.Get(), 0, 0, nWidth, nHeight, monochrome.Get(), 0, 0, kAndNotSource);
    return mask.Release();
}

// Drops any earlier capture, so CaptureBackground has to run again after each call.
int CODButton::SetTransparent(BOOL bRepaint)
{
    m_bTransparent = TRUE;
    m_Background.Reset();
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return kOk;
}
