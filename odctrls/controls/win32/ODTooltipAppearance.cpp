// The rich tooltip's appearance: colours, sizes, font, delays, the notify
// window, and the image list and named images the markup refers to.
#include "odctrls/controls/win32/ODTooltip.h"

#include <commctrl.h>

#include "base/win32/GdiHandles.h"
#include "odctrls/paint/win32/ODResourceNames.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores the look that the painting code reads: a palette of 25 colours, eleven sizes, one font
// description, the delays, the notify window, and the images markup can name. The setters only
// change members; nothing here redraws or measures again, so a new value shows when the tip is
// next laid out or painted. Indexed setters ignore an index out of range. The tooltip owns the
// image list, while named images are mere records holding a resource id.
constexpr COLORREF kBasicColors[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xC0C0C0, 0xFFFFFF};

} // namespace

void CODTooltip::SetColor(int nIndex, COLORREF color)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return;
    // Slots 0 to 15 can be changed too, so the basic colours are per tooltip and not constants.
    m_crColors[nIndex] = color;
    m_bColorSet[nIndex] = TRUE;
}

COLORREF CODTooltip::GetColor(int nIndex) const
{
    // A bad index reads the text colour, so GetColor(25) gives slot 16.
    if (nIndex < 0 || nIndex >= kColorCount)
        nIndex = kColorText;
    return m_crColors[nIndex];
}

// Overwrites whatever SetColor stored. The theme is copied by value, so a tooltip keeps its old
// colours after s_crTheme changes until this runs again. The set marks of slots 0 to 15 are left
// alone.
void CODTooltip::SetDefaultColors(BOOL bFixed)
{
    std::copy(std::begin(kBasicColors), std::end(kBasicColors), m_crColors);
    for (int i = 0; i < 9; ++i) {
        m_crColors[kColorText + i] = s_crTheme[i];
        m_bColorSet[kColorText + i] = bFixed;
    }
}

void CODTooltip::SetSize(int nIndex, int nValue)
{
    if (nIndex >= 0 && nIndex < kSizeCount)
        m_nSizes[nIndex] = nValue;
}

int CODTooltip::GetSize(int nIndex) const
{
    return nIndex >= 0 && nIndex < kSizeCount ? m_nSizes[nIndex] : 0;
}

void CODTooltip::SetDefaultSizes(BOOL bBalloon)
{
    // Both tables follow the order of the kSize enumerators, so a new enumerator needs its value
    // at the same place in each. A balloon gets 12 pixel margins, a 4 pixel shadow and a tail 12
    // wide and 16 high.
    static constexpr int kBalloon[kSizeCount] = {16, 16, 12, 12, 4, 4, 12, 16, 16, 1, 1};
    static constexpr int kPlain[kSizeCount] = {0, 0, 3, 1, 0, 0, 0, 0, 0, 1, 1};
    std::copy_n(bBalloon ? kBalloon : kPlain, kSizeCount, m_nSizes);
}

void CODTooltip::SetFont(CFont* pFont)
{
    LOGFONT lf;
    // Only the description is copied, so the caller's font may be destroyed afterwards. A null or
    // empty font keeps the current one.
    if (pFont != nullptr && ::GetObject(pFont->GetSafeHandle(), sizeof(lf), &lf) != 0)
        m_LogFont = lf;
}

void CODTooltip::SetFont(const LOGFONT* pLogFont)
{
    if (pLogFont != nullptr)
        m_LogFont = *pLogFont;
}

void CODTooltip::SetFont(LPCTSTR lpszFace, int nPoints, BYTE bUnderline, BOOL bBold, BYTE bStrikeOut,
                         BYTE bItalic)
{
    // Starting from the current font keeps its face when lpszFace is null, and its character set
    // in either case.
    LOGFONT lf = m_LogFont;
    kel::WindowDC screen(GetSafeHwnd());
    // A negative height asks for character height without internal leading: 9 points at 96 dpi
    // give -12.
    lf.lfHeight = -::MulDiv(nPoints, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = bStrikeOut;
    lf.lfItalic = bItalic;
    if (lpszFace != nullptr) {
        // strncpy writes no terminator when the name fills the limit, hence the explicit one;
        // longer names are cut to 31 characters.
        std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    m_LogFont = lf;
}

void CODTooltip::SetDefaultFont()
{
    NONCLIENTMETRICSA metrics = {};
    // The call fails unless the structure's size is set first; on failure the font stays as it
    // was.
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_LogFont = metrics.lfStatusFont;
}

void CODTooltip::GetFont(CFont* pFont) const
{
    if (pFont != nullptr)
        pFont->CreateFontIndirect(&m_LogFont);
}

void CODTooltip::GetFont(LOGFONT* pLogFont) const
{
    if (pLogFont != nullptr)
        *pLogFont = m_LogFont;
}

void CODTooltip::SetDelayTime(DWORD dwWhich, UINT nMilliseconds)
{
    // The numbers match TTDT_INITIAL (3) and TTDT_AUTOPOP (2); other values are ignored here and
    // read back as 0.
    if (dwWhich == 3)
        m_nInitialDelay = nMilliseconds;
    else if (dwWhich == 2)
        m_nAutoPopDelay = nMilliseconds;
}

UINT CODTooltip::GetDelayTime(DWORD dwWhich) const
{
    if (dwWhich == 3)
        return m_nInitialDelay;
    if (dwWhich == 2)
        return m_nAutoPopDelay;
    return 0;
}

void CODTooltip::SetNotify(BOOL bNotify)
{
    // Takes the owner's handle as it is now, so without an owner TRUE still leaves notifications
    // off.
    m_hNotify = bNotify && m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr;
}

BOOL CODTooltip::SetImageList(UINT nBitmapId, int cx, int cy, int nCount, COLORREF crMask)
{
    // The list copies the pixels, so this bitmap is needed only during the call. A failed load
    // passes null on, which clears the old list and returns FALSE.
    kel::BitmapHandle bitmap(static_cast<HBITMAP>(
        ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nBitmapId), IMAGE_BITMAP, 0, 0, 0)));
    return SetImageList(bitmap.Get(), cx, cy, nCount, crMask);
}

BOOL CODTooltip::SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask)
{
    // The old list goes first, so after a failure there is no list and its size reads 0 by 0.
    m_hImageList.Reset();
    m_szImageList = SIZE{0, 0};
    if (hBitmap == nullptr || cx <= 0 || cy <= 0)
        return FALSE;
    m_hImageList.Reset(::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, std::max(nCount, 0), 1));
    if (!m_hImageList)
        return FALSE;
    ::ImageList_AddMasked(m_hImageList.Get(), hBitmap, crMask);
    m_szImageList = SIZE{cx, cy};
    return TRUE;
}

HIMAGELIST CODTooltip::GetImageList(SIZE* pSize) const
{
    if (pSize != nullptr)
        *pSize = m_szImageList;
    // The tooltip keeps ownership; the handle dies with the next SetImageList.
    return m_hImageList.Get();
}

BOOL CODTooltip::AddImage(CString strName, UINT nResourceId, BYTE nKind, COLORREF crMask)
{
    if (strName.IsEmpty() || nResourceId == 0 || nKind >= 3)
        return FALSE;
    ODTIPIMAGE image;
    image.strName = strName;
    image.nResourceId = nResourceId;
    image.nKind = nKind;
    image.crMask = crMask;
    // Duplicates are accepted, but the searches return the first match, so a later entry of the
    // same name stays hidden until the earlier one is removed.
    m_Images.push_back(image);
    return TRUE;
}

int CODTooltip::FindImage(const CString& strName) const
{
    for (std::size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i].strName.CompareNoCase(strName) == 0)
            return static_cast<int>(i);
    return -1;
}

int CODTooltip::FindImage(UINT nResourceId) const
{
    for (std::size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i].nResourceId == nResourceId)
            return static_cast<int>(i);
    return -1;
}

const ODTIPIMAGE* CODTooltip::GetImage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Images.size()))
        return nullptr;
    // Points into the vector, so adding or removing an image can invalidate it.
    return &m_Images[static_cast<std::size_t>(nIndex)];
}

void CODTooltip::RemoveImage(int nIndex)
{
    // Later images move down by one, so indexes kept from FindImage must be looked up again.
    if (nIndex >= 0 && nIndex < static_cast<int>(m_Images.size()))
        m_Images.erase(m_Images.begin() + nIndex);
}
