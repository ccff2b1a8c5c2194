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

constexpr const char* kSection = "ODHeaderCtrl";
constexpr std::uintptr_t kHeaderTag = 0x100C;
constexpr int kTextChars = 80;
// The one tool id of the column tips.
constexpr UINT_PTR kTipToolId = 0xFF37ED5D;

struct HeaderTheme {
    COLORREF crText = 0xAFC8D4;
    COLORREF crDividerLight = 0x598096;
    COLORREF crDividerDark = 0x00020A;
    int nHeaderImageId = 0;
    int nLeftShadowImageId = 0;
};
HeaderTheme g_theme;

const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::HeaderCtrl, &CODHeaderCtrl::LoadTheme);

void Line(HDC dc, int x, int top, int bottom, COLORREF color)
{
    const kel::PenHandle pen(::CreatePen(PS_SOLID, 1, color));
    const kel::SelectGuard keep(dc, pen.Get());
    ::MoveToEx(dc, x, top, nullptr);
    ::LineTo(dc, x, bottom);
}

HBITMAP CopyBitmap(HBITMAP bitmap)
{
    return static_cast<HBITMAP>(::CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace

IMPLEMENT_DYNCREATE(CODHeaderCtrl, CHeaderCtrl)

void CODHeaderCtrl::LoadTheme()
{
    g_theme.crText = ODGetColor(kSection, "ColorText", g_theme.crText);
    g_theme.crDividerLight = ODGetColor(kSection, "ColorDividerLight", g_theme.crDividerLight);
    g_theme.crDividerDark = ODGetColor(kSection, "ColorDividerDark", g_theme.crDividerDark);
    g_theme.nHeaderImageId = ODGetInt(kSection, "HeaderImageID", g_theme.nHeaderImageId);
    g_theme.nLeftShadowImageId = ODGetInt(kSection, "LeftShadowImageID", g_theme.nLeftShadowImageId);
}

CODHeaderCtrl::CODHeaderCtrl()
    : m_crBack(::GetSysColor(COLOR_BTNFACE)), m_crText(g_theme.crText), m_crDividerLight(g_theme.crDividerLight),
      m_crDividerDark(g_theme.crDividerDark)
{
    (void)g_loaderRegistered;
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_LogFont), &m_LogFont);
}

CODHeaderCtrl::~CODHeaderCtrl()
{
    if (m_pDropWnd && m_pDropWnd->GetSafeHwnd() != nullptr)
        m_pDropWnd->DestroyWindow();
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->DestroyWindow();
}

void CODHeaderCtrl::OnCreated()
{
    ApplyTheme();
    // Created, the background image tiles; a theme change stretches it.
    if (g_theme.nHeaderImageId != 0)
        SetHeaderImage(TRUE, ODGetImage(g_theme.nHeaderImageId, "QVImage"), kODBitmapTile, FALSE);
    ODTagWindow(GetSafeHwnd(), "ODHeaderCtrl", kHeaderTag);
}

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
    if (pColumn == nullptr || index < 0 || index >= GetItemCount() || !m_Columns.Set(index, *pColumn))
        return FALSE;
    char text[kTextChars + 1] = {};
    HDITEMA item{};
    if (!ReadItem(index, &item, text, sizeof(text)))
        return FALSE;
    int width = item.cxy;
    if ((pColumn->dwFlags & ODHDCOLUMN::kFitContent) != 0)
        width = CalcItemWidth(&item, (pColumn->dwFlags & ODHDCOLUMN::kFitSortArrow) != 0);
    HDITEMA set{};
    set.mask = HDI_WIDTH;
    set.cxy = m_Columns.ClampWidth(index, width);
    return SetItem(index, &set);
}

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
    if (m_Columns.IsFixed(index)) {
        RECT rect{};
        GetItemRect(index, &rect);
        pColumn->cxMin = pColumn->cxMax = rect.right - rect.left;
    }
    return TRUE;
}

int CODHeaderCtrl::CalcItemWidth(HDITEMA* pItem, BOOL withSortArrow)
{
    if (pItem == nullptr)
        return 0;
    int width = m_nMargin;
    if ((pItem->fmt & HDF_IMAGE) != 0)
        width += m_ImageSize.cx + m_nMargin;
    if ((pItem->fmt & HDF_BITMAP) != 0)
        width += BitmapSize(pItem->hbm).cx + m_nMargin;
    if (withSortArrow)
        width += m_ArrowSize.cx + m_nMargin;
    if ((pItem->mask & HDI_TEXT) != 0 && (pItem->fmt & HDF_STRING) != 0 && pItem->pszText != nullptr) {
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

int CODHeaderCtrl::SetOption(int option, DWORD_PTR value)
{
    switch (option) {
    case 1:
        m_nMargin = static_cast<int>(value);
        break;
    case 2:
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

void CODHeaderCtrl::SetDropColor(COLORREF color)
{
    m_crDrop = color;
    if (m_pDropWnd)
        m_pDropWnd->SetColor(color);
}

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
    pItem->mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE | HDI_LPARAM;
    pItem->pszText = text;
    pItem->cchTextMax = textSize;
    return GetItem(index, pItem);
}

int CODHeaderCtrl::OrderOf(int index) const
{
    const int count = GetItemCount();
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
    if (m_nFixedHeight > 0) {
        pLayout->pwpos->cy = m_nFixedHeight;
        pLayout->prc->top = pLayout->pwpos->y + m_nFixedHeight;
    }
    if (m_bFitMode && !m_bResizing && !m_bRefitting)
        Refit(-1);
}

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
    if (target < 0)
        return;
    const std::vector<int> widths = kel::ODRefitWidths(fit, target);
    m_bRefitting = TRUE;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = widths[i];
        SetItem(order[static_cast<std::size_t>(firstOrder) + i], &item);
    }
    m_bRefitting = FALSE;
}

// --- Painting ---------------------------------------------------------------------

void CODHeaderCtrl::DrawItem(DRAWITEMSTRUCT*) {}

void CODHeaderCtrl::DrawBackground(CDC* pDC, const RECT& rect)
{
    if (m_HeaderImage.Get() != nullptr) {
        DrawBitmapMode(pDC, &rect, m_HeaderImage.Get(), m_nHeaderImageMode);
    } else {
        const kel::BrushHandle brush(::CreateSolidBrush(m_crBack));
        ::FillRect(pDC->GetSafeHdc(), &rect, brush.Get());
    }
}

void CODHeaderCtrl::DrawSortArrow(HDC dc, int left, int top, int bottom, BOOL ascending) const
{
    const int w = m_ArrowSize.cx;
    const int h = m_ArrowSize.cy;
    const int y = top + (bottom - top - h) / 2;
    const POINT apex = ascending ? POINT{left + w / 2, y} : POINT{left + w / 2, y + h};
    const POINT baseLeft = ascending ? POINT{left, y + h} : POINT{left, y};
    const POINT baseRight = ascending ? POINT{left + w, y + h} : POINT{left + w, y};
    const kel::PenHandle light(::CreatePen(PS_SOLID, 1, m_crArrowLight));
    const kel::PenHandle dark(::CreatePen(PS_SOLID, 1, m_crArrowDark));
    {
        const kel::SelectGuard keep(dc, light.Get());
        ::MoveToEx(dc, apex.x, apex.y, nullptr);
        ::LineTo(dc, baseRight.x, baseRight.y);
        if (ascending)
            ::LineTo(dc, baseLeft.x, baseLeft.y);
    }
    const kel::SelectGuard keep(dc, dark.Get());
    ::MoveToEx(dc, apex.x, apex.y, nullptr);
    ::LineTo(dc, baseLeft.x, baseLeft.y);
    if (!ascending)
        ::LineTo(dc, baseRight.x, baseRight.y);
}

void CODHeaderCtrl::DrawHeaderItem(CDC* pDC, int left, int top, int right, int bottom, HDITEMA* pItem,
                                   BOOL isSortColumn, BOOL ascending)
{
    const HDC dc = pDC->GetSafeHdc();
    const bool arrow = isSortColumn && m_bShowSortArrow && right - left >= m_ArrowSize.cx;
    int x = left;
    int textRight = right;
    const int align = pItem->fmt & HDF_JUSTIFYMASK;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(::SendMessageA(GetSafeHwnd(), HDM_GETIMAGELIST, 0, 0));
    if ((pItem->fmt & HDF_IMAGE) != 0 && images != nullptr && m_ImageSize.cx <= right - x) {
        ImageList_Draw(images, pItem->iImage, dc, x, top + (bottom - top - m_ImageSize.cy) / 2, ILD_TRANSPARENT);
        x += m_ImageSize.cx + m_nMargin;
    }
    // The bitmap: at the right end with HDF_BITMAP_ON_RIGHT; otherwise a
    // left-aligned item has it after its text and sort arrow, and the
    // others right after the image.
    const bool hasBitmap = (pItem->fmt & HDF_BITMAP) != 0 && pItem->hbm != nullptr;
    const SIZE bitmapSize = hasBitmap ? BitmapSize(pItem->hbm) : SIZE{0, 0};
    const bool bitmapOnRight = (pItem->fmt & HDF_BITMAP_ON_RIGHT) != 0;
    const bool bitmapFollowsText = hasBitmap && !bitmapOnRight && align == HDF_LEFT;
    int bitmapX = -1;
    if (hasBitmap && bitmapSize.cx <= textRight - x) {
        if (bitmapOnRight || bitmapFollowsText) {
            bitmapX = textRight - bitmapSize.cx;
            textRight = bitmapX - m_nMargin;
        } else {
            bitmapX = x;
            x += bitmapSize.cx + m_nMargin;
        }
    }
    int arrowX = -1;
    if (arrow) {
        if (align == HDF_LEFT) {
            // After the text: reserve the slot at the right.
            arrowX = textRight - m_ArrowSize.cx;
            textRight = arrowX - m_nMargin;
        } else if (align == HDF_RIGHT) {
            arrowX = textRight - m_ArrowSize.cx;
            textRight = arrowX - m_nMargin;
        } else {
            arrowX = x;
            x += m_ArrowSize.cx + m_nMargin;
        }
    }
    // Where the text ends, for what follows it in a left-aligned item.
    int textEnd = x - m_nMargin;
    if ((pItem->fmt & HDF_STRING) != 0 && pItem->pszText != nullptr && textRight > x) {
        RECT textRect{x, top, textRight, bottom};
        UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        format |= align == HDF_RIGHT ? DT_RIGHT : align == HDF_CENTER ? DT_CENTER : DT_LEFT;
        if (align == HDF_LEFT) {
            RECT measure = textRect;
            ::DrawTextA(dc, pItem->pszText, -1, &measure, format | DT_CALCRECT);
            textEnd = std::min(static_cast<int>(measure.right), textRight);
        }
        ::DrawTextA(dc, pItem->pszText, -1, &textRect, format);
    }
    if (align == HDF_LEFT) {
        // The arrow follows the text directly, and a plain bitmap the arrow.
        if (arrowX >= 0) {
            arrowX = std::min(arrowX, textEnd + m_nMargin);
            textEnd = arrowX + m_ArrowSize.cx;
        }
        if (bitmapFollowsText && bitmapX >= 0)
            bitmapX = std::min(bitmapX, textEnd + m_nMargin);
    }
    if (bitmapX >= 0) {
        RECT place{bitmapX, top + (bottom - top - bitmapSize.cy) / 2, bitmapX + bitmapSize.cx, 0};
        place.bottom = place.top + bitmapSize.cy;
        DrawBitmapMode(pDC, &place, pItem->hbm, kODBitmapCopy);
    }
    if (arrowX >= left)
        DrawSortArrow(dc, arrowX, top, bottom, ascending);
}

void CODHeaderCtrl::PaintColumnPicture(CDC* pDC, const RECT& rect, int column)
{
    const HDC dc = pDC->GetSafeHdc();
    DrawBackground(pDC, rect);
    char text[kTextChars + 1] = {};
    HDITEMA item{};
    if (!ReadItem(column, &item, text, sizeof(text)))
        return;
    const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
    const kel::SelectGuard keep(dc, font.Get());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const kel::DcColorsGuard colours(dc);
    ::SetTextColor(dc, m_crText);
    DrawHeaderItem(pDC, rect.left + m_nMargin, rect.top, rect.right - m_nMargin, rect.bottom, &item,
                   column == m_nSortColumn, m_bSortAscending);
    ::SetBkMode(dc, oldMode);
}

void CODHeaderCtrl::Paint()
{
    PAINTSTRUCT ps{};
    const HDC target = ::BeginPaint(GetSafeHwnd(), &ps);
    RECT client{};
    ::GetClientRect(GetSafeHwnd(), &client);
    kel::BitmapDC buffer;
    if (!buffer.Open(target) ||
        !buffer.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(target, client.right, client.bottom)))) {
        ::EndPaint(GetSafeHwnd(), &ps);
        return;
    }
    const HDC dc = buffer.Get();
    CDC* pDC = CDC::FromHandle(dc);
    DrawBackground(pDC, client);
    if (m_LeftShadow.Get() != nullptr) {
        const SIZE size = BitmapSize(m_LeftShadow.Get());
        const RECT place{0, 0, size.cx, size.cy};
        DrawBitmapMode(pDC, &place, m_LeftShadow.Get(), kODBitmapCopy);
    }
    const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
    const kel::SelectGuard keep(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, m_crBack);
    ::SetTextColor(dc, m_crText);
    const int count = GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        ::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
    for (int index : order) {
        RECT rect{};
        GetItemRect(index, &rect);
        RECT common{};
        if (!::IntersectRect(&common, &rect, &ps.rcPaint))
            continue;
        char text[kTextChars + 1] = {};
        HDITEMA item{};
        if (!ReadItem(index, &item, text, sizeof(text)))
            continue;
        if ((item.fmt & HDF_OWNERDRAW) != 0) {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_HEADER;
            draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
            draw.itemID = static_cast<UINT>(index);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.hwndItem = GetSafeHwnd();
            draw.hDC = dc;
            draw.rcItem = rect;
            draw.itemData = static_cast<ULONG_PTR>(item.lParam);
            DrawItem(&draw);
        } else {
            DrawHeaderItem(pDC, rect.left + m_nMargin, rect.top, rect.right - m_nMargin, rect.bottom, &item,
                           index == m_nSortColumn, m_bSortAscending);
        }
        if (m_crDividerDark != static_cast<COLORREF>(-1))
            Line(dc, rect.right - 1, rect.top + 2, rect.bottom - 2, m_crDividerDark);
        if (m_crDividerLight != static_cast<COLORREF>(-1))
            Line(dc, rect.right, rect.top + 2, rect.bottom - 2, m_crDividerLight);
    }
    ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ::EndPaint(GetSafeHwnd(), &ps);
}

// --- Mouse: resizing and column drag --------------------------------------------------

LRESULT CODHeaderCtrl::NotifyParent(UINT code, int item, HDITEMA* pItem)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return 0;
    NMHEADERA header{};
    header.hdr.hwndFrom = GetSafeHwnd();
    header.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.hdr.code = code;
    header.iItem = item;
    header.iButton = 0;
    header.pitem = pItem;
    return parent->SendMessage(WM_NOTIFY, header.hdr.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CODHeaderCtrl::ClipToColumnLimits(int index)
{
    RECT rect{};
    GetItemRect(index, &rect);
    int minRight = rect.left + m_Columns.MinWidth(index);
    int maxRight = rect.left + m_Columns.MaxWidth(index);
    if (m_bFitMode) {
        // The columns to the right give up at most their room above their
        // minimums and take at most their room below their maximums.
        const int order = OrderOf(index);
        const int count = GetItemCount();
        std::vector<int> arr(static_cast<std::size_t>(count));
        ::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(arr.data()));
        int give = 0;
        int take = 0;
        for (int o = order + 1; o < count; ++o) {
            const int other = arr[static_cast<std::size_t>(o)];
            RECT r{};
            GetItemRect(other, &r);
            give += std::max(0, static_cast<int>(r.right - r.left) - m_Columns.MinWidth(other));
            take += std::max(0, m_Columns.MaxWidth(other) - static_cast<int>(r.right - r.left));
        }
        maxRight = std::min(maxRight, static_cast<int>(rect.right) + give);
        minRight = std::max(minRight, static_cast<int>(rect.right) - take);
    }
    RECT client{};
    GetClientRect(&client);
    POINT corners[2] = {{minRight, client.top}, {std::max(minRight, maxRight) + 1, client.bottom}};
    ::MapWindowPoints(GetSafeHwnd(), nullptr, corners, 2);
    const RECT clip{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ::ClipCursor(&clip);
}

int CODHeaderCtrl::DropPositionAt(CPoint point, int draggedOrder) const
{
    UINT flags = 0;
    const int index = HitTest(point, &flags);
    if (index >= 0 && (flags & (HHT_ONHEADER | HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        RECT rect{};
        GetItemRect(index, &rect);
        return kel::ODDropPosition(OrderOf(index), point.x, rect.left, rect.right, draggedOrder);
    }
    // Over no column, the header's empty end included: nowhere to insert.
    return -1;
}

BOOL CODHeaderCtrl::OnButtonDown(CPoint point, LRESULT* pResult)
{
    UINT flags = 0;
    const int index = HitTest(point, &flags);
    m_nHitColumn = index;
    *pResult = 0;
    if ((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        if (m_Columns.IsFixed(index))
            return TRUE; // a fixed column's divider does nothing at all
        m_bPressed = TRUE;
        m_bResizing = TRUE;
        ClipToColumnLimits(index);
        return FALSE;
    }
    if ((flags & HHT_ONHEADER) != 0 && index >= 0) {
        m_bPressed = TRUE;
        m_ptDown = point;
        SetCapture();
        RECT rect{};
        GetItemRect(index, &rect);
        InvalidateRect(&rect, FALSE);
        return TRUE;
    }
    return FALSE;
}

void CODHeaderCtrl::BeginDrag(CPoint point)
{
    HDITEMA item{};
    item.mask = HDI_ORDER;
    item.iOrder = OrderOf(m_nHitColumn);
    m_nDragColumn = m_nHitColumn;
    m_bDragging = TRUE;
    m_nDropPosition = -1;
    m_nDropKind = kDropNowhere;
    if (NotifyParent(HDN_BEGINDRAG, m_nDragColumn, &item) != 0)
        return; // the parent runs this drag itself
    RECT rect{};
    GetItemRect(m_nDragColumn, &rect);
    ::MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    m_pDragWnd = std::make_unique<CODHeaderDragWnd>(this, m_nDragColumn);
    m_pDragWnd->CreateDrag(rect);
    m_rcDropTarget = RECT{};
    if (m_hDropTarget != nullptr && ::IsWindow(m_hDropTarget)) {
        HWND owner = ::GetParent(m_hDropTarget);
        if (::IsWindowVisible(owner != nullptr ? owner : m_hDropTarget))
            ::GetWindowRect(m_hDropTarget, &m_rcDropTarget);
    }
    SetCapture();
    TrackDrag(point);
}

void CODHeaderCtrl::TrackDrag(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->CentreOn(screen);
    UINT flags = 0;
    const int index = HitTest(point, &flags);
    const int position = DropPositionAt(point, OrderOf(m_nDragColumn));
    LPCSTR cursor = IDC_ARROW;
    if (index >= 0 && (flags & (HHT_ONHEADER | HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        m_nDropKind = kDropReorder;
    } else if ((m_Columns.GetFlags(m_nDragColumn) & ODHDCOLUMN::kDragOff) != 0) {
        cursor = IDC_NO;
        m_nDropKind = kDropOff;
    } else if (::PtInRect(&m_rcDropTarget, screen)) {
        m_nDropKind = kDropOnTarget;
    } else {
        cursor = IDC_NO;
        m_nDropKind = kDropNowhere;
    }
    HCURSOR shown = ::LoadCursor(nullptr, cursor);
    if (m_nDropKind == kDropNowhere && m_nDragCursorId != 0) {
        if (HCURSOR own = ODGetCursor(static_cast<int>(m_nDragCursorId)))
            shown = own;
    }
    ::SetCursor(shown);
    if (position != m_nDropPosition) {
        m_nDropPosition = position;
        SetHotDivider(position);
    }
}

void CODHeaderCtrl::EndDrag(BOOL bDrop)
{
    if (bDrop) {
        HDITEMA item{};
        item.mask = HDI_ORDER;
        item.iOrder = m_nDropPosition;
        const LRESULT handled = NotifyParent(HDN_ENDDRAG, m_nDragColumn, &item);
        const int count = GetItemCount();
        if (handled == 0 && m_nDropPosition >= 0 && count > 0) {
            std::vector<int> order(static_cast<std::size_t>(count));
            if (::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()))) {
                order = kel::ODMoveInOrder(order, OrderOf(m_nDragColumn), m_nDropPosition);
                ::SendMessageA(GetSafeHwnd(), HDM_SETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
            }
        }
    }
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->DestroyWindow();
    m_pDragWnd.reset();
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bDragging = FALSE;
    m_bPressed = FALSE;
    m_nDropPosition = -1;
    SetHotDivider(-1);
    Invalidate(FALSE);
}

BOOL CODHeaderCtrl::OnMouseMove(WPARAM keys, CPoint point)
{
    if (m_bResizing || !m_bPressed)
        return FALSE;
    if (m_bDragging) {
        TrackDrag(point);
        return TRUE;
    }
    if ((keys & MK_LBUTTON) == 0 || (GetStyle() & HDS_DRAGDROP) == 0)
        return TRUE;
    const int dx = ::GetSystemMetrics(SM_CXDRAG);
    const int dy = ::GetSystemMetrics(SM_CYDRAG);
    if (std::abs(point.x - m_ptDown.x) > dx || std::abs(point.y - m_ptDown.y) > dy)
        BeginDrag(point);
    return TRUE;
}

BOOL CODHeaderCtrl::OnButtonUp(CPoint point)
{
    if (m_bResizing) {
        ::ClipCursor(nullptr);
        m_bResizing = FALSE;
        m_bPressed = FALSE;
        return FALSE; // the native header finishes the resize first
    }
    if (m_bDragging) {
        EndDrag(TRUE);
        return TRUE;
    }
    if (!m_bPressed)
        return FALSE;
    m_bPressed = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    Invalidate(FALSE);
    UINT flags = 0;
    if (HitTest(point, &flags) == m_nHitColumn && (flags & HHT_ONHEADER) != 0)
        NotifyParent(HDN_ITEMCLICKA, m_nHitColumn, nullptr);
    return TRUE;
}

int CODHeaderCtrl::SetHotDivider(int position)
{
    const int count = GetItemCount();
    if (position < 0 || position > count || count == 0) {
        if (m_pDropWnd && m_pDropWnd->GetSafeHwnd() != nullptr)
            m_pDropWnd->DestroyWindow();
        m_pDropWnd.reset();
        return position;
    }
    RECT client{};
    GetClientRect(&client);
    if (!m_pDropWnd) {
        m_pDropWnd = std::make_unique<CODHeaderDropWnd>(m_crDrop, client.bottom - client.top);
        if (!m_pDropWnd->CreateDrop()) {
            m_pDropWnd.reset();
            return position;
        }
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    ::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
    std::vector<int> lefts;
    std::vector<int> rights;
    for (int index : order) {
        RECT rect{};
        GetItemRect(index, &rect);
        lefts.push_back(rect.left);
        rights.push_back(rect.right);
    }
    POINT at{kel::ODDropArrowX(lefts, rights, position), (client.top + client.bottom) / 2};
    ::MapWindowPoints(GetSafeHwnd(), nullptr, &at, 1);
    m_pDropWnd->PlaceAt(at.x, at.y);
    return position;
}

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
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(GetSafeHwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&pTI->rect));
    }
    return index;
}

BOOL CODHeaderCtrl::OnTipText(NMHDR* pHeader, LRESULT* pResult)
{
    if (pHeader == nullptr || pHeader->idFrom != kTipToolId ||
        (pHeader->code != TTN_NEEDTEXTA && pHeader->code != TTN_NEEDTEXTW))
        return FALSE;
    *pResult = 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HDHITTESTINFO hit{};
    hit.pt = cursor;
    const int index = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    const ODHDCOLUMN* column = m_Columns.Get(index);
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

LRESULT CODHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        Invalidate(TRUE);
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    }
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
    case HDM_INSERTITEMA:
    case HDM_INSERTITEMW: {
        const int at = m_Columns.InsertDefault(static_cast<int>(wParam));
        const LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
        if (result < 0)
            m_Columns.Remove(at);
        return result;
    }
    case HDM_DELETEITEM:
        m_Columns.Remove(static_cast<int>(wParam));
        break;
    case HDM_SETIMAGELIST: {
        const LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
        int cx = 0;
        int cy = 0;
        if (lParam != 0 && ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(lParam), &cx, &cy))
            m_ImageSize = CSize(cx, cy);
        return result;
    }
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        // The border option lays the header over the border round the
        // rectangle: it grows by a border on every side before the layout.
        if (m_bBorder && layout != nullptr && layout->prc != nullptr) {
            const int border = ::GetSystemMetrics(SM_CXBORDER);
            ::InflateRect(layout->prc, border, border);
        }
        const LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
        OnLayout(layout);
        return result;
    }
    case HDM_SETHOTDIVIDER:
        if (wParam != 0) {
            CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ScreenToClient(&at);
            // From outside (a column chooser) no column has a place yet.
            return SetHotDivider(DropPositionAt(at, m_bDragging ? OrderOf(m_nDragColumn) : -2));
        }
        return SetHotDivider(static_cast<int>(lParam));
    case WM_SETCURSOR: {
        if (m_bDragging)
            return TRUE;
        CPoint at;
        ::GetCursorPos(&at);
        ScreenToClient(&at);
        UINT flags = 0;
        const int index = HitTest(at, &flags);
        if ((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 && m_Columns.IsFixed(index)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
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
    case WM_CANCELMODE:
        if (m_bDragging)
            EndDrag(FALSE);
        ::ClipCursor(nullptr);
        m_bResizing = FALSE;
        m_bPressed = FALSE;
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        if (wParam != 0)
            ::GetObjectA(reinterpret_cast<HFONT>(wParam), sizeof(m_LogFont), &m_LogFont);
        break;
    case WM_SYSCOLORCHANGE:
        m_crArrowLight = 0x598096;
        m_crArrowDark = 0x00020A;
        m_crBack = ::GetSysColor(COLOR_BTNFACE);
        break;
    default:
        break;
    }
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}
