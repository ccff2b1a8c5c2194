/*
 * Extends the system header control with skin colours and images, per-column width limits and
 * tips, and columns that can be fitted to the parent's width. m_Columns holds one record per item
 * and is kept in step by the insert and delete handlers. The skin is read into one shared theme,
 * which ApplyTheme copies into each header. WindowProc sees messages first and offers the mouse to
 * the drag and resize code; what is not used there goes on to the message map and the system
 * control.
 */
#include "odctrls/lists/win32/ODHeaderCtrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "odctrls/lists/ODHeaderDrag.h"
#include "odctrls/lists/win32/ODHeaderDragWnd.h"
#include "odctrls/lists/win32/ODHeaderDropWnd.h"
#include "odctrls/paint/win32/ODBitmapDraw.h"
#include "odctrls/paint/win32/ODResourceNames.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/AnsiText.h"

namespace {

constexpr const char* kHeaderSection = "ODHeaderCtrl";
constexpr std::uintptr_t kHeaderTag = 0x100C;
// The one tool id of the column tips.
constexpr UINT_PTR kTipToolId = 0xFF37ED5D;

// The values here stand wherever the skin has no setting. An image id of 0 means that the skin
// names no image.
struct HeaderTheme {
    COLORREF crText = 0xAFC8D4;
    COLORREF crDividerLight = 0x598096;
    COLORREF crDividerDark = 0x00020A;
    int nHeaderImageId = 0;
    int nLeftShadowImageId = 0;
};
HeaderTheme g_theme;

// Set during static initialisation, so the loader is registered without any header having been
// made.
const bool g_headerLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::HeaderCtrl, &CODHeaderCtrl::LoadTheme);

// Zero width and height keep the size of the source. The result is a separate bitmap with its own
// owner.
HBITMAP CopyBitmap(HBITMAP bitmap)
{
    return static_cast<HBITMAP>(::CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
}

} // namespace

IMPLEMENT_DYNCREATE(CODHeaderCtrl, CHeaderCtrl)

void CODHeaderCtrl::LoadTheme()
{
    // Each value is its own default, so a second skin changes only the settings it contains.
    g_theme.crText = ODGetColor(kHeaderSection, "ColorText", g_theme.crText);
    g_theme.crDividerLight = ODGetColor(kHeaderSection, "ColorDividerLight", g_theme.crDividerLight);
    g_theme.crDividerDark = ODGetColor(kHeaderSection, "ColorDividerDark", g_theme.crDividerDark);
    g_theme.nHeaderImageId = ODGetInt(kHeaderSection, "HeaderImageID", g_theme.nHeaderImageId);
    g_theme.nLeftShadowImageId = ODGetInt(kHeaderSection, "LeftShadowImageID", g_theme.nLeftShadowImageId);
}

// Colours come from the theme as it stands now. The GUI font is only a start; WM_SETFONT replaces
// it.
CODHeaderCtrl::CODHeaderCtrl()
    : m_crBack(::GetSysColor(COLOR_BTNFACE)), m_crText(g_theme.crText), m_crDividerLight(g_theme.crDividerLight),
      m_crDividerDark(g_theme.crDividerDark)
{
    (void)g_headerLoaderRegistered;
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_LogFont), &m_LogFont);
}

// The drop and drag windows are destroyed while the objects that wrap them still exist.
CODHeaderCtrl::~CODHeaderCtrl()
{
    if (m_pDropWnd && m_pDropWnd->GetSafeHwnd() != nullptr)
        m_pDropWnd->DestroyWindow();
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->DestroyWindow();
}

void CODHeaderCtrl::OnCreated()
{
    // Has to come before the image is set below: ApplyTheme sets the same image stretched, and the
    // later call turns it to tiled.
    ApplyTheme();
    // Created, the background image tiles; a theme change stretches it.
    if (g_theme.nHeaderImageId != 0)
        SetHeaderImage(TRUE, ODGetImage(g_theme.nHeaderImageId, "QVImage"), kODBitmapTile, FALSE);
    ODTagWindow(GetSafeHwnd(), "ODHeaderCtrl", kHeaderTag);
}

// Overwrites colours set through SetTextColor and SetDividerColors. With an image id of 0 the
// present image stays.
void CODHeaderCtrl::ApplyTheme()
{
    m_crText = g_theme.crText;
    m_crDividerLight = g_theme.crDividerLight;
    m_crDividerDark = g_theme.crDividerDark;
    if (g_theme.nHeaderImageId != 0)
        SetHeaderImage(TRUE, ODGetImage(g_theme.nHeaderImageId, "QVImage"), kODBitmapStretch, FALSE);
    if (g_theme.nLeftShadowImageId != 0)
        SetLeftShadowImage(TRUE, ODGetImage(g_theme.nLeftShadowImageId, "QVImage"), FALSE);
}

// --- Columns ------------------------------------------------------------------

BOOL CODHeaderCtrl::SetColumn(int index, const ODHDCOLUMN* pColumn)
{
    // The record is stored before the width is worked out, so that ClampWidth below already uses
    // the new limits.
    if (pColumn == nullptr || index < 0 || index >= GetItemCount() || !m_Columns.Set(index, *pColumn))
        return FALSE;
    char text[kTextChars + 1] = {};
    HDITEMA item{};
    if (!ReadItem(index, &item, text, sizeof(text)))
        return FALSE;
    int width = item.cxy;
    // Without kFitContent the present width is only brought within the limits.
    if ((pColumn->dwFlags & ODHDCOLUMN::kFitContent) != 0)
        width = CalcItemWidth(&item, (pColumn->dwFlags & ODHDCOLUMN::kFitSortArrow) != 0);
    HDITEMA set{};
    set.mask = HDI_WIDTH;
    set.cxy = m_Columns.ClampWidth(index, width);
    return SetItem(index, &set);
}

// Stores the record and leaves the item's width alone, where SetColumn adjusts it as well.
BOOL CODHeaderCtrl::SetColumnRecord(int index, const ODHDCOLUMN* pColumn)
{
    return pColumn != nullptr && m_Columns.Set(index, *pColumn);
}

BOOL CODHeaderCtrl::GetColumnInfo(int index, ODHDCOLUMN* pColumn) const
{
    const ODHDCOLUMN* record = m_Columns.Get(index);
    if (record == nullptr || pColumn == nullptr)
        return FALSE;
    *pColumn = *record;
    // A fixed column reports its present width as both limits: one drawn from 100 to 180 gives 80
    // and 80.
    if (m_Columns.IsFixed(index)) {
        RECT rect{};
        GetItemRect(index, &rect);
        pColumn->cxMin = pColumn->cxMax = rect.right - rect.left;
    }
    return TRUE;
}

// Starts with one margin and adds each part with a margin after it. With a margin of 4, an image
// 16 wide and a text 50 wide, the width is 4 + 20 + 54 = 78; an arrow 8 wide makes it 90.
int CODHeaderCtrl::CalcItemWidth(HDITEMA* pItem, BOOL withSortArrow)
{
    if (pItem == nullptr)
        return 0;
    int width = m_nMargin;
    if ((pItem->fmt & HDF_IMAGE) != 0)
        width += m_ImageSize.cx + m_nMargin;
    if ((pItem->fmt & HDF_BITMAP) != 0)
        width += ODBitmapSize(pItem->hbm).cx + m_nMargin;
    if (withSortArrow)
        width += m_ArrowSize.cx + m_nMargin;
    if ((pItem->mask & HDI_TEXT) != 0 && (pItem->fmt & HDF_STRING) != 0 && pItem->pszText != nullptr) {
        // These three are released in reverse order, so the old font is back in the DC before the
        // new one is deleted and the DC is given up.
        const kel::WindowDC dc(GetSafeHwnd());
        const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
        const kel::SelectGuard keep(dc.Get(), font.Get());
        SIZE size{};
        ::GetTextExtentPoint32A(dc.Get(), pItem->pszText, lstrlenA(pItem->pszText), &size);
        width += size.cx + m_nMargin;
    }
    return width;
}

// --- Sorting and options --------------------------------------------------------

void CODHeaderCtrl::SetSortColumn(int column, BOOL ascending)
{
    // Only the mark is stored; the rows are not sorted here.
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CODHeaderCtrl::GetSortColumn(BOOL* pAscending) const
{
    if (pAscending != nullptr)
        *pAscending = m_bSortAscending;
    return m_nSortColumn;
}

void CODHeaderCtrl::ShowSortArrow(BOOL show, BOOL bRedraw)
{
    m_bShowSortArrow = show;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Returns 1 for an option it knows and 0 for any other, which changes nothing and causes no
// repaint.
int CODHeaderCtrl::SetOption(int option, DWORD_PTR value)
{
    switch (option) {
    case 1:
        m_nMargin = static_cast<int>(value);
        break;
    case 2:
        // The size is packed into one value, width in the low word: 0x00050008 gives an arrow 8
        // wide and 5 high.
        m_ArrowSize = CSize(LOWORD(value), HIWORD(value));
        break;
    case 3:
        m_bBorder = value != 0;
        break;
    case 4:
        m_nDragCursorId = static_cast<UINT>(value);
        break;
    case 5:
        m_hDropTarget = reinterpret_cast<HWND>(value);
        break;
    case 6:
        m_bTooltips = value != 0;
        EnableToolTips(m_bTooltips);
        break;
    case 7:
        m_bFitMode = value != 0;
        // Only the value 1 fits the columns at once. Another nonzero value turns the mode on and
        // leaves the fitting to the next layout.
        if (value == 1)
            Refit(-1);
        break;
    default:
        return 0;
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return 1;
}

// --- Look -------------------------------------------------------------------------

COLORREF CODHeaderCtrl::SetTextColor(COLORREF color, BOOL bRedraw)
{
    // The colour lasts until the next theme change, when ApplyTheme puts the skin's colour back.
    const COLORREF old = m_crText;
    m_crText = color;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return old;
}

void CODHeaderCtrl::SetDividerColors(COLORREF dark, COLORREF light, BOOL bRedraw)
{
    m_crDividerDark = dark;
    m_crDividerLight = light;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// With bDeleteAfter the header takes the bitmap itself, and the caller must not delete it.
// Otherwise the header keeps a copy and the caller's bitmap stays the caller's. A null bitmap
// removes the image and gives FALSE.
BOOL CODHeaderCtrl::SetHeaderImage(BOOL bDeleteAfter, HBITMAP bitmap, int drawMode, BOOL bRedraw)
{
    m_HeaderImage = kel::BitmapHandle(bDeleteAfter || bitmap == nullptr ? bitmap : CopyBitmap(bitmap));
    m_nHeaderImageMode = drawMode;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return m_HeaderImage.Get() != nullptr;
}

BOOL CODHeaderCtrl::SetHeaderImageId(UINT id, int drawMode, BOOL bRedraw)
{
    // The bitmap was loaded for this header alone, so it is handed over instead of copied.
    return SetHeaderImage(TRUE, ODLoadBitmapId(id), drawMode, bRedraw);
}

BOOL CODHeaderCtrl::SetHeaderImageFromResource(UINT id, const char* typeName, int typeIndex, WORD language,
                                               int drawMode, BOOL bRedraw)
{
    return SetHeaderImage(TRUE, ODLoadResourceBitmap(id, typeName, typeIndex, language), drawMode, bRedraw);
}

BOOL CODHeaderCtrl::SetHeaderImageFromFile(const char* path, int drawMode, BOOL bRedraw)
{
    return SetHeaderImage(TRUE, ODLoadBitmapFile(path), drawMode, bRedraw);
}

BOOL CODHeaderCtrl::SetLeftShadowImage(BOOL bDeleteAfter, HBITMAP bitmap, BOOL bRedraw)
{
    m_LeftShadow = kel::BitmapHandle(bDeleteAfter || bitmap == nullptr ? bitmap : CopyBitmap(bitmap));
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return m_LeftShadow.Get() != nullptr;
}

// The colour is kept even when there is no drop window yet.
void CODHeaderCtrl::SetDropColor(COLORREF color)
{
    m_crDrop = color;
    if (m_pDropWnd)
        m_pDropWnd->SetColor(color);
}

// Gives -1 while there is no drop window, even if a colour has been set.
COLORREF CODHeaderCtrl::GetDropColor() const
{
    return m_pDropWnd ? m_crDrop : static_cast<COLORREF>(-1);
}

int CODHeaderCtrl::GetHeight() const
{
    if (m_nFixedHeight > 0)
        return m_nFixedHeight;
    RECT rect{};
    GetWindowRect(&rect);
    return rect.bottom - rect.top;
}

// --- Items and geometry -------------------------------------------------------------

BOOL CODHeaderCtrl::ReadItem(int index, HDITEMA* pItem, char* text, int textSize) const
{
    *pItem = HDITEMA{};
    // The item's text pointer leads into the caller's buffer, so the item must not be used after
    // that buffer is gone.
    pItem->mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE | HDI_LPARAM;
    pItem->pszText = text;
    pItem->cchTextMax = textSize;
    return GetItem(index, pItem);
}

// Turns an item index into its display position. The array lists indexes from left to right: with
// {2, 0, 1}, item 0 is at position 1. An unknown index or a failed query gives -1.
int CODHeaderCtrl::OrderOf(int index) const
{
    const int count = GetItemCount();
    // GetItemCount gives -1 on failure, which must not become a huge size.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0 || !::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data())))
        return -1;
    const auto it = std::find(order.begin(), order.end(), index);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

int CODHeaderCtrl::HitTest(CPoint point, UINT* pFlags) const
{
    HDHITTESTINFO info{};
    info.pt = point;
    ::SendMessageA(GetSafeHwnd(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return info.iItem;
}

void CODHeaderCtrl::OnLayout(HDLAYOUT* pLayout)
{
    if (pLayout == nullptr || pLayout->pwpos == nullptr || pLayout->prc == nullptr)
        return;
    // The parent's remaining area has to begin where the fixed height ends, so both rectangles
    // change together.
    if (m_nFixedHeight > 0) {
        pLayout->pwpos->cy = m_nFixedHeight;
        pLayout->prc->top = pLayout->pwpos->y + m_nFixedHeight;
    }
    // No fitting while the user pulls a divider, or while Refit itself sets widths, which could
    // bring another layout and so call it again.
    if (m_bFitMode && !m_bResizing && !m_bRefitting)
        Refit(-1);
}

// Fits the columns to the parent's width. With a column given, only those to its right change, so
// a width the user has just set is kept. With -1 all of them take part.
void CODHeaderCtrl::Refit(int column)
{
    const int count = GetItemCount();
    CWnd* parent = GetParent();
    if (count <= 0 || parent == nullptr || m_bRefitting)
        return;
    std::vector<int> order(static_cast<std::size_t>(count));
    if (!::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data())))
        return;
    int firstOrder = 0;
    int leftPart = 0;
    const int columnOrder = column >= 0 ? OrderOf(column) : -1;
    // With the order {2, 0, 1} and column 0, the position is 1, so only item 1 is fitted and the
    // space up to item 0's right edge is taken as used. The last column has nothing to its right,
    // so then all columns are fitted.
    if (columnOrder >= 0 && columnOrder < count - 1) {
        firstOrder = columnOrder + 1;
        RECT rect{};
        GetItemRect(column, &rect);
        leftPart = rect.right;
    }
    std::vector<kel::ODFitColumn> fit;
    int sumMin = 0;
    for (int o = firstOrder; o < count; ++o) {
        const int index = order[static_cast<std::size_t>(o)];
        RECT rect{};
        GetItemRect(index, &rect);
        fit.push_back({rect.right - rect.left, m_Columns.MinWidth(index), m_Columns.MaxWidth(index)});
        sumMin += fit.back().cxMin;
    }
    RECT client{};
    parent->GetClientRect(&client);
    const int target = kel::ODFitTarget(client.right - client.left, leftPart, sumMin);
    // A negative target leaves the widths as they are.
    if (target < 0)
        return;
    const std::vector<int> widths = kel::ODRefitWidths(fit, target);
    m_bRefitting = TRUE;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = widths[i];
        // The widths come in display order, counted from firstOrder, and have to be mapped back to
        // item indexes.
        SetItem(order[static_cast<std::size_t>(firstOrder) + i], &item);
    }
    m_bRefitting = FALSE;
}

// All columns share one tool id, but the result is the column's index. MFC sees a new value when
// the mouse crosses into another column and renews the tip.
INT_PTR CODHeaderCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!m_bTooltips)
        return -1;
    HDHITTESTINFO hit{};
    hit.pt = point;
    const int index = static_cast<int>(::SendMessageA(GetSafeHwnd(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (index < 0)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = GetSafeHwnd();
        pTI->uId = kTipToolId;
        // The text is asked for only when the tip is shown, which brings the notice answered in
        // OnTipText.
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(GetSafeHwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&pTI->rect));
    }
    return index;
}

// Answers both the ANSI and the wide request; any other notice gives FALSE and goes its normal
// way.
BOOL CODHeaderCtrl::OnTipText(NMHDR* pHeader, LRESULT* pResult)
{
    if (pHeader == nullptr || pHeader->idFrom != kTipToolId ||
        (pHeader->code != TTN_NEEDTEXTA && pHeader->code != TTN_NEEDTEXTW))
        return FALSE;
    *pResult = 0;
    // The notice carries only the shared tool id, so the column is found again from the cursor.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HDHITTESTINFO hit{};
    hit.pt = cursor;
    const int index = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    const ODHDCOLUMN* column = m_Columns.Get(index);
    // Kept in a member because the tip control reads the text after this method has returned.
    // Without a column or a tip text the pointer is null and no tip appears.
    m_strTipText = column != nullptr ? column->strTip : std::string();
    if (pHeader->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(pHeader);
        info->szText[0] = '\0';
        info->hinst = nullptr;
        info->lpszText = m_strTipText.empty() ? nullptr : const_cast<char*>(m_strTipText.c_str());
        return TRUE;
    }
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pHeader);
    // The skin's texts are GBK.
    m_strTipTextW = kel::WideFromAnsi(m_strTipText.c_str(), 936);
    info->szText[0] = L'\0';
    info->hinst = nullptr;
    info->lpszText = m_strTipTextW.empty() ? nullptr : const_cast<wchar_t*>(m_strTipTextW.c_str());
    return TRUE;
}

BEGIN_MESSAGE_MAP(CODHeaderCtrl, CHeaderCtrl)
    ON_MESSAGE(HDM_INSERTITEMA, OnInsertItem)
    ON_MESSAGE(HDM_INSERTITEMW, OnInsertItem)
    ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
    ON_MESSAGE(HDM_LAYOUT, OnLayoutMsg)
    ON_MESSAGE(HDM_SETHOTDIVIDER, OnSetHotDividerMsg)
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeMsg)
END_MESSAGE_MAP()

LRESULT CODHeaderCtrl::OnInsertItem(WPARAM wParam, LPARAM)
{
    // The record is made first, so that it is there if the control asks for a layout during the
    // insert. When the insert fails it is taken out again.
    const int at = m_Columns.InsertDefault(static_cast<int>(wParam));
    const LRESULT result = Default();
    if (result < 0)
        m_Columns.Remove(at);
    return result;
}

LRESULT CODHeaderCtrl::OnDeleteItem(WPARAM wParam, LPARAM)
{
    m_Columns.Remove(static_cast<int>(wParam));
    return Default();
}

LRESULT CODHeaderCtrl::OnSetImageList(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    int cx = 0;
    int cy = 0;
    // The size is what CalcItemWidth adds for a column with an image. Removing the image list
    // keeps the last size.
    if (lParam != 0 && ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(lParam), &cx, &cy))
        m_ImageSize = CSize(cx, cy);
    return result;
}

LRESULT CODHeaderCtrl::OnLayoutMsg(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    // The border option lays the header over the border round the
    // rectangle: it grows by a border on every side before the layout.
    if (m_bBorder && layout != nullptr && layout->prc != nullptr) {
        const int border = ::GetSystemMetrics(SM_CXBORDER);
        ::InflateRect(layout->prc, border, border);
    }
    // The control lays itself out first; OnLayout then puts the fixed height over its result.
    const LRESULT result = Default();
    OnLayout(layout);
    return result;
}

LRESULT CODHeaderCtrl::OnSetHotDividerMsg(WPARAM wParam, LPARAM lParam)
{
    // With wParam set, lParam is a screen position, otherwise the divider's index. The signed
    // macros keep positions left of or above the main monitor negative.
    if (wParam != 0) {
        CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ScreenToClient(&at);
        // From outside (a column chooser) no column has a place yet.
        return SetHotDivider(DropPositionAt(at, m_bDragging ? OrderOf(m_nDragColumn) : -2));
    }
    return SetHotDivider(static_cast<int>(lParam));
}

BOOL CODHeaderCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    // During a drag the cursor is left as it is.
    if (m_bDragging)
        return TRUE;
    CPoint at;
    ::GetCursorPos(&at);
    ScreenToClient(&at);
    UINT flags = 0;
    const int index = HitTest(at, &flags);
    // A fixed column cannot be resized, so its divider shows the plain arrow instead of the
    // control's resize cursor.
    if ((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 && m_Columns.IsFixed(index)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CODHeaderCtrl::OnCancelMode()
{
    // The drag ends without a drop. The cursor clipping and both mouse states are cleared as well,
    // so that no later mouse move continues a cancelled action.
    if (m_bDragging)
        EndDrag(FALSE);
    ::ClipCursor(nullptr);
    m_bResizing = FALSE;
    m_bPressed = FALSE;
    Default();
}

void CODHeaderCtrl::OnPaint()
{
    Paint();
}

BOOL CODHeaderCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased to avoid flicker; the whole area is therefore left to
    // Paint.
    return TRUE;
}

LRESULT CODHeaderCtrl::OnSetFontMsg(WPARAM wParam, LPARAM)
{
    // The font's description is copied, not its handle, so the header does not depend on how long
    // the caller keeps the font.
    if (wParam != 0)
        ::GetObjectA(reinterpret_cast<HFONT>(wParam), sizeof(m_LogFont), &m_LogFont);
    return Default();
}

LRESULT CODHeaderCtrl::OnSysColorChangeMsg(WPARAM, LPARAM)
{
    // The arrows get fixed colours, the same as the default divider colours of HeaderTheme. The
    // text and divider colours are left alone.
    m_crArrowLight = 0x598096;
    m_crArrowDark = 0x00020A;
    m_crBack = ::GetSysColor(COLOR_BTNFACE);
    return Default();
}

LRESULT CODHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This message number is known only at run time, so it cannot be a case of the switch. The
    // theme must be loaded before it is applied.
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        Invalidate(TRUE);
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    }
    // Means a position only for the mouse messages below.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: {
        // However the window is made, it takes the skin and its tags.
        const LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
        if (result != -1)
            OnCreated();
        return result;
    }
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnTipText(reinterpret_cast<NMHDR*>(lParam), &result))
            return result;
        break;
    }
    case WM_LBUTTONDOWN:
    // A double click is offered to the same handler as a press, so a quick second press is not
    // lost.
    case WM_LBUTTONDBLCLK: {
        LRESULT result = 0;
        if (OnButtonDown(point, &result))
            return result;
        break;
    }
    case WM_MOUSEMOVE:
        if (OnMouseMove(wParam, point))
            return 0;
        break;
    case WM_LBUTTONUP:
        if (m_bResizing) {
            // The column is noted before OnButtonUp, which may change the hit state. The control
            // still gets the message, and the columns to the right are fitted last, when the new
            // width stands.
            const int column = m_nHitColumn;
            OnButtonUp(point);
            const LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
            if (m_bFitMode)
                Refit(column);
            return result;
        }
        if (OnButtonUp(point))
            return 0;
        break;
    default:
        break;
    }
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}
