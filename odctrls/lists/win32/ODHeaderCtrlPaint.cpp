// The skinned header's painting: its background and left shadow, each
// item's image, text, sort arrow and bitmap, and the dividers.
#include "odctrls/lists/win32/ODHeaderCtrl.h"

#include <algorithm>
#include <vector>

#include "odctrls/paint/win32/ODBitmapDraw.h"

namespace {

// LineTo leaves out its end point, so the line covers top to bottom - 1.
void Line(HDC dc, int x, int top, int bottom, COLORREF color)
{
    const kel::PenHandle pen(::CreatePen(PS_SOLID, 1, color));
    // Declared after the pen so that it is destroyed first: a pen must not be deleted while still
    // selected into the DC.
    const kel::SelectGuard keep(dc, pen.Get());
    ::MoveToEx(dc, x, top, nullptr);
    ::LineTo(dc, x, bottom);
}

} // namespace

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

// Outlines a triangle with a light right side and a dark left side; the base is light when
// ascending and dark when descending. An 8 by 8 arrow in a row from 0 to 20 starts at y = 6, so
// ascending has its apex at 6 and its base at 14.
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

// Lays out one item between left and right by shrinking the free span x..textRight as each part
// claims its place. A left-aligned item first reserves slots at the right end, then pulls them in
// behind the measured text. Example: span 6..94, margin 6, arrow 8, bitmap 16: the bitmap reserves
// 78, the arrow 64, and text may run to 58. If the text ends at 40, the arrow moves to 46 and the
// bitmap to 60.
void CODHeaderCtrl::DrawHeaderItem(CDC* pDC, int left, int top, int right, int bottom, HDITEMA* pItem,
                                   BOOL isSortColumn, BOOL ascending)
{
    const HDC dc = pDC->GetSafeHdc();
    const bool arrow = isSortColumn && m_bShowSortArrow && right - left >= m_ArrowSize.cx;
    int x = left;
    int textRight = right;
    const int align = pItem->fmt & HDF_JUSTIFYMASK;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(::SendMessageA(GetSafeHwnd(), HDM_GETIMAGELIST, 0, 0));
    // An image too wide for the column is left out and takes no space, so the text starts at the
    // left edge instead.
    if ((pItem->fmt & HDF_IMAGE) != 0 && images != nullptr && m_ImageSize.cx <= right - x) {
        ImageList_Draw(images, pItem->iImage, dc, x, top + (bottom - top - m_ImageSize.cy) / 2, ILD_TRANSPARENT);
        x += m_ImageSize.cx + m_nMargin;
    }
    // The bitmap: at the right end with HDF_BITMAP_ON_RIGHT; otherwise a
    // left-aligned item has it after its text and sort arrow, and the
    // others right after the image.
    const bool hasBitmap = (pItem->fmt & HDF_BITMAP) != 0 && pItem->hbm != nullptr;
    const SIZE bitmapSize = hasBitmap ? ODBitmapSize(pItem->hbm) : SIZE{0, 0};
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
            // Centred items have the arrow in front of the text, which is then centred in what
            // remains.
            arrowX = x;
            x += m_ArrowSize.cx + m_nMargin;
        }
    }
    // Where the text ends, for what follows it in a left-aligned item.
    int textEnd = x - m_nMargin;
    // Initially one margin before x, so that with no text drawn the arrow or bitmap lands exactly
    // at x.
    if ((pItem->fmt & HDF_STRING) != 0 && pItem->pszText != nullptr && textRight > x) {
        RECT textRect{x, top, textRight, bottom};
        UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        format |= align == HDF_RIGHT ? DT_RIGHT : align == HDF_CENTER ? DT_CENTER : DT_LEFT;
        if (align == HDF_LEFT) {
            // DT_CALCRECT overwrites the rectangle it is given, so a copy is measured and the real
            // drawing keeps the full slot. The result is capped because long text, shortened with
            // an ellipsis, must not push the arrow out of its slot.
            RECT measure = textRect;
            ::DrawTextA(dc, pItem->pszText, -1, &measure, format | DT_CALCRECT);
            textEnd = std::min(static_cast<int>(measure.right), textRight);
        }
        ::DrawTextA(dc, pItem->pszText, -1, &textRect, format);
    }
    if (align == HDF_LEFT) {
        // The arrow follows the text directly, and a plain bitmap the arrow.
        if (arrowX >= 0) {
            // The min only ever moves the arrow left of its reserved slot, never past it.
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
    // Also rejects an arrow that the image and bitmap have squeezed out past the left edge.
    if (arrowX >= left)
        DrawSortArrow(dc, arrowX, top, bottom, ascending);
}

void CODHeaderCtrl::PaintColumnPicture(CDC* pDC, const RECT& rect, int column)
{
    char text[kTextChars + 1] = {};
    HDITEMA item{};
    // When the column cannot be read, the picture is just the header background.
    if (!ReadItem(column, &item, text, sizeof(text))) {
        DrawBackground(pDC, rect);
        return;
    }
    PaintPicture(pDC, rect, &item, column == m_nSortColumn);
}

void CODHeaderCtrl::PaintItemPicture(CDC* pDC, const RECT& rect, HDITEMA* pItem)
{
    PaintPicture(pDC, rect, pItem, FALSE);
}

// Draws into a DC owned by the caller, so the background mode, font and colours are put back
// afterwards. It builds its own font from m_LogFont, as Paint does, to match the header on screen.
void CODHeaderCtrl::PaintPicture(CDC* pDC, const RECT& rect, HDITEMA* pItem, BOOL isSortColumn)
{
    const HDC dc = pDC->GetSafeHdc();
    DrawBackground(pDC, rect);
    const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
    const kel::SelectGuard keep(dc, font.Get());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const kel::DcColorsGuard colours(dc);
    ::SetTextColor(dc, m_crText);
    DrawHeaderItem(pDC, rect.left + m_nMargin, rect.top, rect.right - m_nMargin, rect.bottom, pItem, isSortColumn,
                   m_bSortAscending);
    ::SetBkMode(dc, oldMode);
}

// Composes the whole header in a memory bitmap and copies it over in one go, which avoids flicker.
// The background is painted once for the full client area, before any item, so items must not
// erase their own.
void CODHeaderCtrl::Paint()
{
    PAINTSTRUCT ps{};
    const HDC target = ::BeginPaint(GetSafeHwnd(), &ps);
    RECT client{};
    ::GetClientRect(GetSafeHwnd(), &client);
    kel::BitmapDC buffer;
    // EndPaint is needed on this path too; without it the update region stays invalid and WM_PAINT
    // keeps coming back.
    if (!buffer.Open(target) ||
        !buffer.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(target, client.right, client.bottom)))) {
        ::EndPaint(GetSafeHwnd(), &ps);
        return;
    }
    const HDC dc = buffer.Get();
    CDC* pDC = CDC::FromHandle(dc);
    DrawBackground(pDC, client);
    if (m_LeftShadow.Get() != nullptr) {
        const SIZE size = ODBitmapSize(m_LeftShadow.Get());
        const RECT place{0, 0, size.cx, size.cy};
        DrawBitmapMode(pDC, &place, m_LeftShadow.Get(), kODBitmapCopy);
    }
    const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
    const kel::SelectGuard keep(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, m_crBack);
    ::SetTextColor(dc, m_crText);
    const int count = GetItemCount();
    // Item indexes by display position; an empty header skips the query and shows only its
    // background and shadow.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        ::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
    for (int index : order) {
        RECT rect{};
        GetItemRect(index, &rect);
        RECT common{};
        // Columns outside the invalid area are skipped, and so are those of zero width, since an
        // empty rectangle intersects nothing.
        if (!::IntersectRect(&common, &rect, &ps.rcPaint))
            continue;
        char text[kTextChars + 1] = {};
        HDITEMA item{};
        if (!ReadItem(index, &item, text, sizeof(text)))
            continue;
        // Owner-drawn items go to the virtual DrawItem, whose version here draws nothing, so a
        // derived class has to supply the content. The dividers below are still added.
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
        // A divider colour of -1 turns that line off. The dark line is the column's last pixel and
        // the light one the next column's first: for a column 0..100 they are at 99 and 100. The
        // light line survives because the next column does not repaint its background.
        if (m_crDividerDark != static_cast<COLORREF>(-1))
            Line(dc, rect.right - 1, rect.top + 2, rect.bottom - 2, m_crDividerDark);
        if (m_crDividerLight != static_cast<COLORREF>(-1))
            Line(dc, rect.right, rect.top + 2, rect.bottom - 2, m_crDividerLight);
    }
    ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ::EndPaint(GetSafeHwnd(), &ps);
}
