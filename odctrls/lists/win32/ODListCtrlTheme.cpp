// The grid's skin: the library-wide colours and picture ids of section
// "ODListCtrl", each grid's own colours over them, the background and edge
// pictures, and the palette of the program's colours and the background's.
#include "odctrls/lists/win32/ODListCtrl.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "base/win32/GdiHandles.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "odctrls/win32/ODInit.h"

namespace {

constexpr const char* kListCtrlSection = "ODListCtrl";
constexpr int kKeyedColors = 12;
// The order is that of the first twelve slots of g_colors, and the first seven are also the
// indexes 1 to 7 of SetColor and GetColor. Moving a key means moving its slot as well.
constexpr const char* kListColorKeys[kKeyedColors] = {
    "ColorBackground", "ColorBkSelected", "ColorBkSelectedNoFocus", "ColorText", "ColorTextSelected",
    "ColorTextSelectedNoFocus", "ColorGrid", "Color3DFace", "Color3DLight", "Color3DShadow", "Color3DHilight",
    "Color3DDarkShadow"};

// The library-wide values: the system's colours until a skin is read; the
// tree lines have no key and stay black.
COLORREF g_colors[CODListCtrl::kColorCount] = {
    ::GetSysColor(COLOR_WINDOW),     ::GetSysColor(COLOR_HIGHLIGHT),     ::GetSysColor(COLOR_BTNFACE),
    ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_WINDOWTEXT),
    ::GetSysColor(COLOR_BTNFACE),    ::GetSysColor(COLOR_BTNFACE),       ::GetSysColor(COLOR_3DLIGHT),
    ::GetSysColor(COLOR_BTNSHADOW),  ::GetSysColor(COLOR_BTNHIGHLIGHT),  ::GetSysColor(COLOR_3DDKSHADOW),
    RGB(0, 0, 0)};

// The last enumerator is the count. The names and ids below are indexed by the others and must
// keep the same order.
enum ImageKey { kBkImage, kTopLeftImage, kTopImage, kLeftImage, kImageKeys };
constexpr const char* kImageKeyNames[kImageKeys] = {"BkImageID", "TopLeftImageID", "TopImageID", "LeftImageID"};
int g_imageIds[kImageKeys] = {};

// Stands below g_colors and g_imageIds so that both hold their starting values before the loader
// is registered.
const bool g_listCtrlLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ListCtrl, &CODListCtrl::LoadTheme);

// An id of 0 means that the skin has no such picture.
HBITMAP ThemeImage(ImageKey key)
{
    return g_imageIds[key] != 0 ? ODGetImage(g_imageIds[key], "QVImage") : nullptr;
}

// Fills a picture from a bitmap (none leaves it empty).
void FillPicture(std::unique_ptr<CQVMemBitmap>& picture, HBITMAP source)
{
    // The picture object is made even without a source, so the pointer is not null afterwards.
    picture = std::make_unique<CQVMemBitmap>();
    if (source != nullptr)
        picture->CreateFromBitmap(source);
}

// Entries of a picture's colour table: its own count, or 2 to the power of
// its depth when it gives none.
int ColorTableEntries(const CQVMemBitmap& picture)
{
    const BITMAPINFO* info = picture.GetInfo();
    if (info == nullptr || picture.IsEmpty())
        return 0;
    if (info->bmiHeader.biClrUsed != 0)
        return static_cast<int>(info->bmiHeader.biClrUsed);
    // A depth of 8 gives 256 entries. From 31 bits up the shift would overflow an int, so the
    // largest int stands in. Any such count is far over 256 and leads RebuildPalette to the
    // halftone palette.
    return info->bmiHeader.biBitCount >= 31 ? 0x7FFFFFFF : 1 << info->bmiHeader.biBitCount;
}

}  // namespace

// Changes only the library-wide values. A grid takes them over in ResetColors or ApplyTheme, so
// one of these has to follow before a new skin shows.
void CODListCtrl::LoadTheme()
{
    (void)g_listCtrlLoaderRegistered;
    for (int i = 0; i < kKeyedColors; ++i)
        g_colors[i] = ODGetColor(kListCtrlSection, kListColorKeys[i], g_colors[i]);
    for (int i = 0; i < kImageKeys; ++i)
        g_imageIds[i] = ODGetInt(kListCtrlSection, kImageKeyNames[i], g_imageIds[i]);
}

// Also forgets which colours the grid had set for itself, so a later ApplyTheme replaces all of
// them. Nothing is repainted here.
int CODListCtrl::ResetColors()
{
    std::copy(std::begin(g_colors), std::end(g_colors), m_clr);
    std::fill(std::begin(m_bClrSet), std::end(m_bClrSet), FALSE);
    return 0;
}

// Colours given through SetColor survive a change of skin, while the pictures are replaced whether
// or not the program had set its own. Both picture calls take over the bitmaps they are given.
void CODListCtrl::ApplyTheme()
{
    for (int i = 0; i < kColorCount; ++i) {
        if (!m_bClrSet[i])
            m_clr[i] = g_colors[i];
    }
    SetBkBitmap(ThemeImage(kBkImage));
    SetThemeImages(TRUE, ThemeImage(kTopLeftImage), ThemeImage(kLeftImage), ThemeImage(kTopImage));
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Index 3, for example, is slot 2, the selected background without focus. An index outside 1 to 8
// changes nothing and is itself returned.
COLORREF CODListCtrl::SetColor(int index, COLORREF color, BOOL bRedraw)
{
    // 1-7 the first seven keyed colours, 8 the tree lines.
    int slot = -1;
    if (index >= 1 && index <= 7)
        slot = index - 1;
    else if (index == 8)
        slot = kel::kLcTreeLine;
    if (slot < 0)
        return static_cast<COLORREF>(index);
    const COLORREF old = m_clr[slot];
    m_clr[slot] = color;
    // Marked even when the colour is the same as before, so the grid keeps it when the skin
    // changes.
    m_bClrSet[slot] = TRUE;
    if (old != color && bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return old;
}

COLORREF CODListCtrl::GetColor(int index) const
{
    if (index >= 1 && index <= 7)
        return m_clr[index - 1];
    if (index == 8)
        return m_clr[kel::kLcTreeLine];
    return static_cast<COLORREF>(-1);
}

// Takes the slot itself, counted from 0, and so also reaches the 3D colours in slots 7 to 11 that
// GetColor does not offer. The value is this grid's, not the library-wide one.
COLORREF CODListCtrl::GetThemeColor(int slot) const
{
    return slot >= 0 && slot < kColorCount ? m_clr[slot] : CLR_INVALID;
}

// The grid copies each list it is given, but the header receives the handle of the caller's normal
// list. A null normal list clears the header's images and yet leaves the grid's earlier copy in
// use.
int CODListCtrl::SetImageList(CImageList* pNormal, CImageList* pState)
{
    int result = 1;
    if (m_Header.GetSafeHwnd() != nullptr)
        m_Header.SendMessage(HDM_SETIMAGELIST, 0,
                             reinterpret_cast<LPARAM>(pNormal != nullptr ? pNormal->GetSafeHandle() : nullptr));
    struct Slot {
        CImageList* list;
        std::unique_ptr<CODImageList>* own;
        bool state;
    };
    for (const Slot& slot : {Slot{pNormal, &m_pImageList, false}, Slot{pState, &m_pStateImageList, true}}) {
        if (slot.list == nullptr)
            continue;
        if (!*slot.own)
            *slot.own = std::make_unique<CODImageList>();
        IMAGEINFO info{};
        // The size of image 0 counts for the whole list. A list that can't be copied or has no
        // image 0 makes the result 0, but the other list is still handled.
        if (!(*slot.own)->CreateFromImageList(slot.list) || !slot.list->GetImageInfo(0, &info)) {
            result = 0;
            continue;
        }
        const int cx = info.rcImage.right - info.rcImage.left;
        const int cy = info.rcImage.bottom - info.rcImage.top;
        if (slot.state)
            SetStateImageSize(cx, cy);
        else
            SetImageSize(cx, cy);
        // Row height only grows here: images 16 high need rows of at least 17, and higher rows
        // stay as they are.
        if (cy + 1 > GetRowHeight())
            SetRowHeight(cy + 1);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return result;
}

// The palette is rebuilt after the picture has changed because it includes the picture's colour
// table. A bitmap's result is that of the rebuild, and clearing the background returns 0.
int CODListCtrl::SetBkBitmap(HBITMAP hBitmap)
{
    m_bkImage.Free();
    m_nBkWidth = 0;
    m_nBkHeight = 0;
    int result = 0;
    if (hBitmap != nullptr) {
        const kel::BitmapHandle given(hBitmap);  // the list owns it from here
        if (m_bkImage.CreateFromBitmap(given.Get())) {
            m_nBkWidth = m_bkImage.GetWidth();
            m_nBkHeight = m_bkImage.GetHeight();
        }
        result = RebuildPalette();
    } else {
        RebuildPalette();
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return result;
}

// A name that can't be loaded clears the present background. Loading as a DIB section keeps the
// picture's own colour table, which RebuildPalette reads.
int CODListCtrl::SetBkImage(LPCSTR lpszName)
{
    const HMODULE module = ODGetResourceModule();
    const HANDLE image = module != nullptr && lpszName != nullptr
                             ? ::LoadImageA(module, lpszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)
                             : nullptr;
    if (image == nullptr) {
        SetBkBitmap(nullptr);
        return 0;
    }
    return SetBkBitmap(static_cast<HBITMAP>(image));
}

// The pictures are copied before any source is deleted. Without bDeleteSource the caller still
// owns the bitmaps, and a null one empties its picture.
void CODListCtrl::SetThemeImages(BOOL bDeleteSource, HBITMAP hTopLeft, HBITMAP hLeft, HBITMAP hTop)
{
    FillPicture(m_pTopLeftImage, hTopLeft);
    FillPicture(m_pLeftImage, hLeft);
    FillPicture(m_pTopImage, hTop);
    if (bDeleteSource) {
        // A bitmap given twice is deleted once.
        if (hTopLeft != nullptr)
            ::DeleteObject(hTopLeft);
        if (hLeft != nullptr && hLeft != hTopLeft)
            ::DeleteObject(hLeft);
        if (hTop != nullptr && hTop != hTopLeft && hTop != hLeft)
            ::DeleteObject(hTop);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CODListCtrl::InsertPaletteColor(int index, COLORREF color)
{
    if (index < 0)
        return -1;
    // An index past the end grows the table with black up to it, so the
    // colour sits where the rows and cells that name it look.
    const auto at = static_cast<std::size_t>(index);
    try {
        // With 2 colours and index 5, the table grows to 5 and the insertion makes it 6, entries 2
        // to 4 being black. Inserting inside the table moves the later colours up by one, so
        // indexes kept elsewhere shift.
        if (at > m_arrPalColors.size())
            m_arrPalColors.resize(at, RGB(0, 0, 0));
        m_arrPalColors.insert(m_arrPalColors.begin() + index, color);
    } catch (const std::exception&) {
        return -1;
    }
    // A result of -1 here means that no palette could be made. The colour stays in the table all
    // the same.
    return RebuildPalette() ? index : -1;
}

// Later colours move down by one index. The result tells whether the entry was removed, not
// whether a palette could be made.
int CODListCtrl::RemovePaletteColor(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_arrPalColors.size())
        return 0;
    m_arrPalColors.erase(m_arrPalColors.begin() + index);
    RebuildPalette();
    return 1;
}

// Returns FALSE when the background has no colour table either, since there is then nothing to
// make a palette from.
int CODListCtrl::RemoveAllPaletteColors()
{
    m_arrPalColors.clear();
    return RebuildPalette();
}

COLORREF CODListCtrl::GetPaletteColor(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_arrPalColors.size())
        return static_cast<COLORREF>(-1);
    return m_arrPalColors[static_cast<std::size_t>(index)];
}

// The program's colours come first and the picture's follow, so an index into m_arrPalColors is
// also an index into the palette. Ten colours with a 16-colour picture make 26 entries, but with a
// 256-colour picture they make 266, over the limit, and the system's halftone palette is used. The
// old palette is dropped first, so FALSE means that the grid has none.
BOOL CODListCtrl::RebuildPalette()
{
    m_palette.Reset();
    const long long pictureColors = ColorTableEntries(m_bkImage);
    const long long count = static_cast<long long>(m_arrPalColors.size()) + pictureColors;
    if (count == 0)
        return FALSE;
    if (count > 256) {
        const kel::WindowDC screen(nullptr);
        m_palette.Reset(::CreateHalftonePalette(screen.Get()));
        return m_palette ? TRUE : FALSE;
    }
    // LOGPALETTE already holds one entry, so the block has room for one more than is used.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(count));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    std::size_t n = 0;
    for (const COLORREF color : m_arrPalColors)
        palette->palPalEntry[n++] = PALETTEENTRY{GetRValue(color), GetGValue(color), GetBValue(color), 0};
    if (pictureColors > 0) {
        std::vector<RGBQUAD> table(static_cast<std::size_t>(pictureColors));
        const HDC dc = m_bkImage.GetDC();
        const UINT read = dc != nullptr ? ::GetDIBColorTable(dc, 0, static_cast<UINT>(pictureColors), table.data()) : 0;
        if (dc != nullptr)
            m_bkImage.ReleaseDC(dc);
        for (UINT i = 0; i < static_cast<UINT>(pictureColors); ++i) {
            // Entries the picture did not deliver become black, so that all the entries announced
            // in palNumEntries are filled.
            const RGBQUAD q = i < read ? table[i] : RGBQUAD{};
            palette->palPalEntry[n++] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
        }
    }
    m_palette.Reset(::CreatePalette(palette));
    return m_palette ? TRUE : FALSE;
}

BOOL CODListCtrl::SetTreeLines(BOOL bOn)
{
    const BOOL previous = m_bTreeLines;
    m_bTreeLines = bOn ? TRUE : FALSE;
    if (previous != m_bTreeLines && GetSafeHwnd() != nullptr && IsWindowVisible())
        Invalidate(FALSE);
    return previous;
}

// Only the former colour is returned, so a caller that wants to restore the frame must remember
// the pen style itself.
COLORREF CODListCtrl::SetFocusFrame(COLORREF color, int nPenStyle)
{
    const COLORREF previous = m_crFocusFrame;
    m_crFocusFrame = color;
    m_nFocusPenStyle = nPenStyle;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return previous;
}
