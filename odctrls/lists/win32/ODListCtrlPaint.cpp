// The grid's painting: the background (a colour, or the skin's picture
// tiled with its edge pictures), the visible rows cut into cells by the
// header's columns, each cell's image, state image and text, the expand
// boxes, grid lines, focus frames and dotted tree lines.
#include "odctrls/lists/win32/ODListCtrl.h"

#include <algorithm>
#include <cstring>

#include "odctrls/listctrl/win32/ODListNotifyRecords.h"
#include "odctrls/paint/win32/ODImageList.h"

namespace {

// Callers of ReadCell must pass a buffer of at least this many characters: it takes a bare pointer
// and reports this size as cchTextMax.
constexpr int kCellText = CODListModel::kTextBuffer;

// An opaque text call with no text fills the rectangle without creating a brush. It leaves the
// DC's background colour changed, which does not show behind later text because DrawItems sets the
// TRANSPARENT mode.
void FillColor(HDC dc, const RECT& rect, COLORREF color)
{
    ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// LineTo leaves out the end point, so callers pass one past the last pixel wanted: from 7 to 12
// paints 7 to 11. The pen is whatever the caller has selected.
void LineBetween(HDC dc, int x0, int y0, int x1, int y1)
{
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

// Tiles a picture over a rectangle, the first tile starting at (x0, y0).
void TilePicture(HDC dc, const CQVMemBitmap& picture, const RECT& rect, int x0, int y0)
{
    // A width or height of zero would keep the loops below from advancing, so such a picture is
    // turned away first.
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (w <= 0 || h <= 0 || ::IsRectEmpty(&rect))
        return;
    // Tiles are drawn whole and may overhang the rectangle on each side. The clip cuts them off,
    // and saving the DC lets the caller's own clip come back afterwards.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    for (int y = y0; y < rect.bottom; y += h) {
        for (int x = x0; x < rect.right; x += w)
            picture.Draw(dc, nullptr, x, y);
    }
    ::RestoreDC(dc, saved);
}

// Every second point of a dotted line.
struct DotWriter {
    HDC dc;
    COLORREF color;
    // Alternates between 0 and 1 from point to point; a pixel is set when it is 1.
    int phase;
};

// LineDDA calls this once for each point of the line, with the writer's address passed through as
// data.
void CALLBACK PlotDot(int x, int y, LPARAM data)
{
    auto* writer = reinterpret_cast<DotWriter*>(data);
    if (writer->phase == 1)
        ::SetPixel(writer->dc, x, y, writer->color);
    writer->phase ^= 1;
}

// The phase starts at 0, so the first point stays blank, and LineDDA leaves out the end point. A
// line from x 10 to 16 sets 11, 13 and 15. The writer can live on the stack because LineDDA makes
// its callbacks before it returns.
void DottedLine(HDC dc, COLORREF color, int x0, int y0, int x1, int y1)
{
    DotWriter writer{dc, color, 0};
    ::LineDDA(x0, y0, x1, y1, &PlotDot, reinterpret_cast<LPARAM>(&writer));
}

}  // namespace

// Gathers what the kel colour functions need to choose fills and text colours. The palette is
// passed as a pointer to the member, so the state must not outlive the control.
kel::ODListPaintState CODListCtrl::PaintState() const
{
    kel::ODListPaintState state;
    // The 3D face bit is also taken from the real window style, which can be asked for only once
    // the window exists.
    state.style = GetOwnStyle() | (GetSafeHwnd() != nullptr ? (GetStyle() & ODLCS_3DFACE) : 0);
    state.colors = m_clr;
    state.palette = &m_arrPalColors;
    state.hasFocus = m_bHasFocus != FALSE;
    state.hasPicture = HasBkPicture();
    return state;
}

// DrawBackground divides by both sizes when it places the first tile, so a true answer here has to
// guarantee that neither is zero.
bool CODListCtrl::HasBkPicture() const
{
    return !m_bkImage.IsEmpty() && m_nBkWidth > 0 && m_nBkHeight > 0;
}

// Paints into a bitmap the size of the dirty rectangle and copies it over in one step, which
// avoids flicker. If the bitmap cannot be made, DrawItems works on the window's DC directly.
void CODListCtrl::Paint()
{
    PAINTSTRUCT ps{};
    const HDC target = ::BeginPaint(GetSafeHwnd(), &ps);
    // BeginPaint and EndPaint must still run for a hidden window: they validate the update region,
    // and without them WM_PAINT would keep coming.
    if (!IsWindowVisible()) {
        ::EndPaint(GetSafeHwnd(), &ps);
        return;
    }
    const bool paletteDevice = (::GetDeviceCaps(target, RASTERCAPS) & RC_PALETTE) != 0 && m_palette;
    {
        // The inner block ends the life of the guards and the buffer before EndPaint gives the
        // target DC back.
        kel::PaletteGuard targetPalette(target, paletteDevice ? m_palette.Get() : nullptr);
        if (targetPalette.Ok())
            ::RealizePalette(target);
        RECT dirty = ps.rcPaint;
        const int header = HeaderHeight();
        // The header's strip is left out. With a header 20 high, a dirty top of 0 becomes 20, and
        // a dirty area wholly inside the header becomes empty and draws nothing.
        dirty.top = std::max(dirty.top, static_cast<LONG>(header));
        if (!::IsRectEmpty(&dirty)) {
            const int width = dirty.right - dirty.left;
            const int height = dirty.bottom - dirty.top;
            kel::BitmapDC buffer;
            if (buffer.Open(target) && buffer.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(target, width, height)))) {
                // The shifted window origin lets DrawItems use client coordinates on the small
                // bitmap: for a dirty area starting at (40, 20), that client point lands on bitmap
                // pixel (0, 0). The origin returns to zero before the copy, so that BitBlt's
                // source corner is the bitmap's corner.
                const HDC dc = buffer.Get();
                ::SetWindowOrgEx(dc, dirty.left, dirty.top, nullptr);
                ::IntersectClipRect(dc, dirty.left, dirty.top, dirty.right, dirty.bottom);
                kel::PaletteGuard bufferPalette(dc, paletteDevice ? m_palette.Get() : nullptr);
                if (bufferPalette.Ok())
                    ::RealizePalette(dc);
                DrawItems(dc);
                ::SetWindowOrgEx(dc, 0, 0, nullptr);
                // An open editor keeps its pixels, also one the parent placed
                // over the grid as a window of its own.
                if (m_hEdit != nullptr && ::IsWindowVisible(m_hEdit)) {
                    // The editor's rectangle comes in screen coordinates and is mapped to the
                    // grid's client area before it is cut out of the target.
                    RECT edit{};
                    ::GetWindowRect(m_hEdit, &edit);
                    ::MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&edit), 2);
                    ::ExcludeClipRect(target, edit.left, edit.top, edit.right, edit.bottom);
                }
                ::BitBlt(target, dirty.left, dirty.top, width, height, dc, 0, 0, SRCCOPY);
            } else {
                DrawItems(target);
            }
        }
    }
    ::EndPaint(GetSafeHwnd(), &ps);
}

// Draws back to front: background, gutter, top row, rows, then grid and tree lines, so that row
// fills cannot cover the lines. Everything is in client coordinates, and the DC's clip box decides
// which rows and columns are worth drawing.
void CODListCtrl::DrawItems(HDC dc)
{
    RECT clip{};
    if (::GetClipBox(dc, &clip) == ERROR)
        return;
    const kel::ODListPaintState state = PaintState();
    const COLORREF normal = kel::ODListNormalBack(state);
    DrawBackground(dc, clip, normal);

    // The pen is declared before its guard, so the guard is destroyed first and the pen handle
    // outlives its selection.
    const kel::PenHandle gridPen(::CreatePen(static_cast<int>(GetDrawOption(4)), 1, m_clr[kel::kLcGrid]));
    const kel::SelectGuard keepPen(dc, gridPen.Get());
    const kel::SelectGuard keepFont(dc, m_Font.Get());
    ::SetBkMode(dc, TRANSPARENT);

    const RECT area = ItemsArea();
    // Rows and grid lines share this left edge, so horizontal scrolling moves them together.
    const int bandLeft = area.left - m_nScrollX;
    const int bandRight = bandLeft + GetTotalWidth();
    const std::uint32_t style = state.style;
    // The gutter is one row height wide and shifts with the horizontal scroll; only its part
    // inside the clip is filled.
    if (HasStretchGutter()) {
        RECT client{};
        GetClientRect(&client);
        const RECT gutter{client.left - m_nScrollX, client.top, client.left - m_nScrollX + GetRowHeight(), client.bottom};
        RECT shown{};
        if (::IntersectRect(&shown, &gutter, &clip))
            FillColor(dc, shown, m_clr[kel::kLc3DFace]);
    }
    // With either kind of grid line on, focus frames are drawn one pixel further in, so they do
    // not cover the lines.
    const bool gridInset = (style & (ODLCS_GRIDOFFSET | ODLCS_VGRID)) != 0;
    std::int32_t focusColumn = -1;
    const std::int32_t focusRow = GetFocusCell(&focusColumn);

    if ((style & ODLCS_DEFAULTROW) != 0)
        DrawTopRow(dc, clip, focusRow, focusColumn, gridInset);

    int y = area.top;
    bool allDrawn = true;
    // An empty grid shows its text in a band one row high, centred over the columns or over the
    // visible area, whichever is narrower.
    if (GetRowCount() == 0) {
        const std::string& empty = GetDrawText();
        if (!empty.empty()) {
            RECT band{area.left, area.top + 2, area.left + std::min<int>(area.right - area.left, GetTotalWidth()),
                      area.top + 2 + GetRowHeight()};
            ::SetTextColor(dc, m_clr[kel::kLcText]);
            ::DrawTextA(dc, empty.c_str(), static_cast<int>(empty.size()), &band,
                        DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    } else {
        int row = m_nTopRow;
        // Rows above the clip are still read, because their extra heights decide where the
        // following rows start; the test against clip.top only skips their drawing.
        for (; row < GetRowCount() && y < clip.bottom; ++row) {
            char text[kCellText] = {};
            ODLCITEM record{};
            // Column 0 speaks for the whole row: its record supplies the state, indent, extra
            // height and colour parameter.
            ReadCell(OrderToIndex(row), 0, &record, text);
            RECT rowRect{bandLeft, y, bandRight, y + GetRowHeight()};
            if (GetVarRowHeight())
                rowRect.bottom += record.cyExtra;
            // Each indent level moves the row right by one row height, so level 2 at height 18
            // gives 36 pixels. The right edge is held at or beyond the left, so a deep indent
            // cannot turn the rectangle inside out. A negative indent means none.
            if (record.iIndent >= 0) {
                rowRect.left += record.iIndent * GetRowHeight();
                rowRect.right = std::max(rowRect.right, rowRect.left);
            }
            if (rowRect.bottom > clip.top) {
                // Odd and even follow the shown position, not the item index, so the stripes stay
                // regular whatever order the items are shown in.
                DrawRow(dc, rowRect, clip, row, &record, (row & 1) != 0);
                // The parent paints the strip below the plain row height; the cells' own
                // rectangles reach over it too.
                if (GetVarRowHeight() && (record.mask & ODLCIF_EXTRA) != 0 && record.cyExtra != 0) {
                    const RECT extra{rowRect.left, y + GetRowHeight(), rowRect.right, rowRect.bottom};
                    NotifyDraw(ODLCN_DRAWEXTRA, dc, extra, &record);
                }
                // The line starts at the unindented left edge, so it runs the full width under
                // indented rows as well.
                if ((style & ODLCS_GRIDOFFSET) != 0)
                    LineBetween(dc, bandLeft, rowRect.bottom - 1, bandRight, rowRect.bottom - 1);
                // The frame goes around the whole row unless cell focus is on and a column has it;
                // DrawRow frames single cells. An open editor hides both.
                const bool rowFocus = (style & ODLCS_CELLFOCUS) == 0 || focusColumn < 0;
                if (m_bHasFocus && m_hEdit == nullptr && row == focusRow && rowFocus)
                    DrawFocusFrameIn(dc, rowRect, gridInset, true);
            }
            y = rowRect.bottom;
        }
        // If the loop stopped at the clip's bottom instead, any further lines would lie outside
        // the clip.
        allDrawn = row >= GetRowCount();
    }
    // Owner-drawn grids carry their horizontal lines on below the last row.
    if ((style & ODLCS_GRIDOFFSET) != 0 && (style & ODLCS_OWNERCELLS) != 0 && allDrawn) {
        // The first line lies where the next row would have its own: with y 100 and height 20, at
        // 119 and then 139. The height test keeps a zero height from looping forever.
        for (int line = y + GetRowHeight() - 1; GetRowHeight() > 0 && line < clip.bottom; line += GetRowHeight())
            LineBetween(dc, bandLeft, line, bandRight, line);
    }
    if ((style & ODLCS_VGRID) != 0) {
        int x = bandLeft;
        // Widths add up in shown order, and each line takes its column's last pixel: widths 50 and
        // 30 from 0 give lines at 49 and 79.
        for (int position = 0; position < GetColumnCount() && x <= clip.right; ++position) {
            x += GetShownWidth(GetColumnIndex(position));
            LineBetween(dc, x - 1, clip.top, x - 1, clip.bottom);
        }
    }
    DrawTreeLines(dc);
}

// The top row is item and row -1 throughout. It scrolls sideways with the columns but stays in its
// own band above the rows.
void CODListCtrl::DrawTopRow(HDC dc, const RECT& clip, int focusRow, int focusColumn, bool gridInset)
{
    RECT strip = TopRowBand();
    strip.bottom -= 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    if (::IsRectEmpty(&strip))
        return;
    FillColor(dc, strip, m_clr[kel::kLc3DFace]);
    CDC::FromHandle(dc)->Draw3dRect(&strip, m_clr[kel::kLc3DHilight], m_clr[kel::kLc3DDarkShadow]);
    char text[kCellText] = {};
    ODLCITEM record{};
    ReadCell(-1, 0, &record, text);
    const int left = strip.left - m_nScrollX;
    const RECT rowRect{left, strip.top, left + GetTotalWidth(), strip.top + GetRowHeight()};
    DrawRow(dc, rowRect, clip, -1, &record, FALSE);
    // No horizontal line is drawn along this row's bottom edge, so the frame is not drawn in
    // there.
    if (m_bHasFocus && m_hEdit == nullptr && focusRow == -1 && focusColumn < 0)
        DrawFocusFrameIn(dc, rowRect, gridInset, false);
}

// Fills the row, then walks the columns in shown order. The state and indent in pItem are copied
// into each cell's record, so all cells of a row agree on selection and on expansion.
void CODListCtrl::DrawRow(HDC dc, const RECT& rowRect, const RECT& clip, int row, ODLCITEM* pItem, BOOL bOdd)
{
    const kel::ODListPaintState state = PaintState();
    const COLORREF normal = kel::ODListNormalBack(state);
    const bool selected = (pItem->nState & ODLCIS_SELECTED) != 0;
    // The kind passed is 1 for odd rows, 0 for even ones and -1 for the top row. When no fill is
    // wanted, the background or its picture stays visible.
    const kel::ODRowFill fill = kel::ODListRowFill(state, bOdd ? 1 : (row == -1 ? -1 : 0), pItem->nParam, selected);
    if (fill.fill)
        FillColor(dc, rowRect, fill.color);
    const kel::SelectGuard font(dc, (pItem->nState & ODLCIS_BOLD) != 0 ? BoldFont() : nullptr);
    std::int32_t focusColumn = -1;
    const std::int32_t focusRow = GetFocusCell(&focusColumn);
    const bool cellFocusOn = (GetOwnStyle() & ODLCS_CELLFOCUS) != 0;
    const bool gridInset = (state.style & (ODLCS_GRIDOFFSET | ODLCS_VGRID)) != 0;
    const int indent = pItem->iIndent >= 0 ? pItem->iIndent * GetRowHeight() : 0;
    const int item = pItem->iItem;
    const std::uint32_t rowState = pItem->nState;
    const std::int32_t rowIndent = pItem->iIndent;
    int x = rowRect.left;
    for (int position = 0; position < GetColumnCount() && x < clip.right; ++position) {
        const int column = GetColumnIndex(position);
        int width = GetShownWidth(column);
        // DrawItems has already moved the row's left edge by the indent, so the first column gives
        // up the same amount and later columns stay under their headers. With indent 36 and width
        // 100 the cell spans 36 to 100, and the next begins at 100.
        if (position == 0)
            width -= indent;
        RECT cell{x, rowRect.top, x + width, rowRect.bottom};
        x += width;
        // This test must follow the advance of x, or columns scrolled off to the left would not
        // push the later ones into place.
        if (cell.right <= clip.left)
            continue;
        char text[kCellText] = {};
        ODLCITEM record{};
        ReadCell(item, column, &record, text);
        record.nState = rowState;
        record.iIndent = rowIndent;
        COLORREF textColor = kel::ODListCellTextColor(state, (record.mask & ODLCIF_VALUE) != 0, record.iValue, selected);
        // The focus column is a shown position, not a column index. The top row can have a focused
        // cell even when the cell focus style is off.
        const bool focusCell = focusRow == row && focusColumn == position && (focusRow == -1 || cellFocusOn);
        if (focusCell) {
            // The focused cell is put back to normal colours, so it stands out within a selected
            // row. This does not depend on the window having the focus; only the frame does.
            FillColor(dc, cell, normal);
            textColor = m_clr[kel::kLcText];
        }
        ::SetTextColor(dc, textColor);
        // The box goes into the square, one row height wide, that the indent leaves free to the
        // left of the first cell.
        if (position == 0 && rowIndent >= 0 && (rowState & (ODLCIS_COLLAPSED | ODLCIS_EXPANDED)) != 0)
            DrawExpandBox(dc, cell.left - GetRowHeight(), cell.top, cell.left, cell.top + GetRowHeight(),
                          (rowState & ODLCIS_EXPANDED) != 0);
        RECT inner{cell.left + GetCellMargin(), cell.top, cell.right - GetCellMargin(), cell.bottom};
        DrawCell(dc, inner, &record);
        // The frame comes after the contents, so an image or owner drawing cannot paint over it.
        if (focusCell && m_bHasFocus && m_hEdit == nullptr)
            DrawFocusFrameIn(dc, cell, gridInset, true);
    }
}

// Lays out image, state image and text from left to right, each part reporting the width it used.
// With owner drawing the parent's answer is returned and the grid draws nothing in the cell
// itself.
int CODListCtrl::DrawCell(HDC dc, const RECT& rect, ODLCITEM* pItem)
{
    if ((pItem->nState & ODLCIS_OWNERDRAW) != 0 || (GetOwnStyle() & ODLCS_OWNERCELLS) != 0) {
        return static_cast<int>(NotifyDraw(ODLCN_DRAWCELL, dc, rect, pItem));
    }
    RECT part = rect;
    const int image = DrawImage(dc, part, pItem);
    // A width of 0 has two meanings. With the mask bit set, the image could not be drawn, and the
    // cell ends here; without it, there was no image to show, and the next part starts at the same
    // place.
    if ((pItem->mask & ODLCIF_IMAGE) != 0 && image == 0)
        return 0;
    if (image > 0)
        part.left += image + GetCellMargin();
    const int state = DrawStateImage(dc, part, pItem);
    if ((pItem->mask & ODLCIF_STATEIMAGE) != 0 && state == 0)
        return 0;
    if (state > 0)
        part.left += state + GetCellMargin();
    return DrawText(dc, part, pItem);
}

int CODListCtrl::DrawImage(HDC dc, const RECT& rect, ODLCITEM* pItem)
{
    const ODLCCOLUMN* column = GetColumn(pItem->iSubItem);
    // A column that keeps its image space answers the width even for cells without an image, so
    // that texts line up down the column.
    if ((pItem->mask & ODLCIF_IMAGE) == 0)
        return column != nullptr && (column->nFormat & ODLCCF_KEEPIMAGE) != 0 ? GetImageWidth() : 0;
    if (rect.right <= rect.left || !m_pImageList)
        return 0;
    // Centres the image and moves it one pixel down: in a cell from 0 to 20, an image 16 high
    // starts at 10 - 8 + 1 = 3.
    const int y = (rect.top + rect.bottom) / 2 - m_pImageList->GetImageHeight() / 2 + 1;
    const int flags = kel::ODListImageFlags(GetDrawOption(12), (pItem->nState & ODLCIS_SELECTED) != 0, pItem->nState);
    CDC* pDC = CDC::FromHandle(dc);
    m_pImageList->DrawItem(pDC, pItem->iImage, rect.left, y, flags);
    // The overlay is drawn second, at the same place and with the same flags, so it lies on top of
    // the image.
    if ((pItem->mask & ODLCIF_OVERLAY) != 0)
        m_pImageList->DrawItem(pDC, pItem->iOverlay, rect.left, y, flags);
    return m_pImageList->GetImageWidth();
}

int CODListCtrl::DrawStateImage(HDC dc, const RECT& rect, ODLCITEM* pItem)
{
    const ODLCCOLUMN* column = GetColumn(pItem->iSubItem);
    if ((pItem->mask & ODLCIF_STATEIMAGE) == 0)
        return column != nullptr && (column->nFormat & ODLCCF_KEEPSTATEIMAGE) != 0 ? GetStateImageWidth() : 0;
    const int width = GetStateImageWidth();
    const int height = GetStateImageHeight();
    // There must be more room than the image's width; an exact fit counts as too narrow and,
    // through DrawCell, drops the text too.
    if (rect.right - rect.left <= width)
        return 0;
    const int top = (rect.top + rect.bottom) / 2 - height / 2 + 1;
    // A state image list takes precedence; without one, the system draws a check box or radio
    // button chosen from the image index.
    if (m_pStateImageList) {
        m_pStateImageList->DrawItem(CDC::FromHandle(dc), pItem->iStateImage, rect.left, top, CODImageList::kTransparent);
        return width;
    }
    const kel::ODCheckLook look = kel::ODListCheckLook(pItem->iStateImage);
    UINT flags = static_cast<UINT>(GetDrawOption(11)) | DFCS_BUTTONCHECK;
    if (look.radio)
        flags = (flags & ~DFCS_BUTTONCHECK) | DFCS_BUTTONRADIO;
    if (look.checked)
        flags |= DFCS_CHECKED;
    RECT box{rect.left, top, rect.left + width, top + height};
    ::DrawFrameControl(dc, &box, DFC_BUTTON, flags);
    // The cross is two red diagonals over the finished button, moved one pixel right for the radio
    // shape.
    if (look.cross) {
        const kel::PenHandle red(::CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
        const kel::SelectGuard keep(dc, red.Get());
        const int shift = look.radio ? 1 : 0;
        RECT inner{box.left + 1 + shift, box.top + 1, box.right - 1 + shift, box.bottom - 1};
        LineBetween(dc, inner.left, inner.top, inner.right, inner.bottom);
        LineBetween(dc, inner.right, inner.top, inner.left, inner.bottom);
    }
    return width;
}

// Returns the width the text takes in the selected font, held to the cell: 130 pixels of text in a
// cell 100 wide answers 100.
int CODListCtrl::DrawText(HDC dc, const RECT& rect, ODLCITEM* pItem)
{
    if ((pItem->mask & ODLCIF_TEXT) == 0 || pItem->pszText == nullptr || rect.right <= rect.left)
        return 0;
    const int length = static_cast<int>(std::strlen(pItem->pszText));
    if (length == 0)
        return 0;
    const ODLCCOLUMN* column = GetColumn(pItem->iSubItem);
    const UINT format = kel::ODListTextFormat(column != nullptr ? column->nFormat : 0);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, pItem->pszText, length, &extent);
    // A column aligned as 3 shows no text but still answers its width.
    if (format != 0) {
        RECT place = rect;
        ::DrawTextA(dc, pItem->pszText, length, &place, format | DT_NOPREFIX);
    }
    return std::clamp(static_cast<int>(extent.cx), 0, static_cast<int>(rect.right - rect.left));
}

// Draws a box 9 pixels square: a shadow-coloured fill, then a 7 pixel fill that leaves a one pixel
// border. The horizontal stroke makes the minus, and a collapsed row gets the vertical one for a
// plus. The result is the x just past the box's square.
int CODListCtrl::DrawExpandBox(HDC dc, int left, int top, int right, int bottom, BOOL bExpanded)
{
    if (right < left)
        return right;
    const int cy = (top + bottom) / 2;
    const int cx = left + (bottom - top) / 2;
    const RECT outer{cx - 4, cy - 4, cx + 5, cy + 5};
    FillColor(dc, outer, m_clr[kel::kLc3DShadow]);
    const RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    FillColor(dc, inner, m_clr[kel::kLcBackground]);
    const kel::PenHandle pen(::CreatePen(PS_SOLID, 1, m_clr[kel::kLcText]));
    const kel::SelectGuard keep(dc, pen.Get());
    LineBetween(dc, cx - 2, cy, cx + 3, cy);
    if (!bExpanded)
        LineBetween(dc, cx, cy - 2, cx, cy + 3);
    return left + (bottom - top);
}

// Returns 1 when the picture was used and 0 for a plain colour. The edge pictures are drawn over
// the tiles, the corner last because both strips run through it.
int CODListCtrl::DrawBackground(HDC dc, const RECT& rect, COLORREF color)
{
    if (!HasBkPicture()) {
        FillColor(dc, rect, color);
        return 0;
    }
    const RECT area = ItemsArea();
    RECT place{};
    if (::IntersectRect(&place, &rect, &area)) {
        // Tiles keep their place in the scrolled content, so partial repaints join up with what is
        // already there. With left 50, scroll 30 and picture width 64, 80 % 64 is 16 and the first
        // tile starts at 34. Vertically the pattern stays fixed to the client area and does not
        // follow the rows.
        const int x0 = place.left - ((m_nScrollX + place.left) % m_nBkWidth);
        const int y0 = place.top - (place.top % m_nBkHeight);
        TilePicture(dc, m_bkImage, place, x0, y0);
    }
    RECT client{};
    GetClientRect(&client);
    const int top = client.top + HeaderHeight();
    if (m_pLeftImage && !m_pLeftImage->IsEmpty()) {
        const RECT strip{client.left, top, client.left + m_pLeftImage->GetWidth(), client.bottom};
        TilePicture(dc, *m_pLeftImage, strip, strip.left, strip.top);
    }
    if (m_pTopImage && !m_pTopImage->IsEmpty()) {
        const RECT strip{client.left, top, client.right, top + m_pTopImage->GetHeight()};
        TilePicture(dc, *m_pTopImage, strip, strip.left, strip.top);
    }
    if (m_pTopLeftImage && !m_pTopLeftImage->IsEmpty())
        m_pTopLeftImage->Draw(dc, nullptr, client.left, top);
    return 1;
}

// A last of -2, or one equal to first, means a single row: (3, 3) and (3, -2) both repaint row 3,
// while (3, 7) repaints the whole items area. A first of -1 alone is the top row, and a single row
// above the first visible one needs nothing.
void CODListCtrl::InvalidateItems(int first, int last, BOOL bUpdate)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (first != last && last != -2) {
        const RECT area = ItemsArea();
        InvalidateRect(&area, FALSE);
    } else if (first == -1) {
        const RECT band = TopRowBand();
        InvalidateRect(&band, FALSE);
    } else if (first >= m_nTopRow) {
        // Rows between the top row and this one count with their extra
        // heights, as they are drawn.
        const RECT area = ItemsArea();
        int top = area.top;
        // Positions past the last row count at the plain height, so the place of a row that no
        // longer exists can still be repainted.
        for (int row = m_nTopRow; row < first && top < area.bottom; ++row)
            top += row < GetRowCount() ? GetRowExtent(row) : GetRowHeight();
        if (top < area.bottom) {
            const int extent = first < GetRowCount() ? GetRowExtent(first) : GetRowHeight();
            const RECT band{area.left, top, area.right, top + extent};
            InvalidateRect(&band, FALSE);
        }
    }
    if (bUpdate)
        UpdateWindow();
}

// The flag is kept even before the window exists; the message and the repaint need a window.
void CODListCtrl::SetRedraw(BOOL bRedraw)
{
    m_bRedraw = bRedraw ? TRUE : FALSE;
    if (GetSafeHwnd() == nullptr)
        return;
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(m_bRedraw), 0);
    if (!m_bRedraw)
        return;
    // What changed while redrawing was off shows now: the bars and the
    // scroll positions are taken again and everything is painted.
    ScrollToX(m_nScrollX);
    ScrollToRow(m_nTopRow);
    UpdateScrollBar();
    // The frame flag takes the scroll bars in, and the update flag paints before this call
    // returns.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Sends WM_NOTIFY to the parent if the notify mask lets this code through, and returns its answer,
// or 0 if nobody was asked. The record lives on the stack and its text pointer is the caller's, so
// the parent may use them only during the message.
LRESULT CODListCtrl::NotifyDraw(std::int32_t code, HDC dc, const RECT& rect, const ODLCITEM* pItem)
{
    CWnd* parent = GetParent();
    if (parent == nullptr || (GetNotifyMask() & ODNotifyBit(code)) == 0)
        return 0;
    ODLCNMDRAW record{};
    record.hdr.hwndFrom = GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(code);
    record.item = *pItem;
    record.hdc = dc;
    record.rc = rect;
    return parent->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

// Fills a fresh record for one cell; item -1 is the top row, and anything lower fails without
// asking GetItem.
bool CODListCtrl::ReadCell(int item, int column, ODLCITEM* pRecord, char* text)
{
    *pRecord = ODLCITEM{};
    pRecord->mask = ODLCIF_TEXT;
    pRecord->iItem = item;
    pRecord->iSubItem = column;
    pRecord->pszText = text;
    pRecord->cchTextMax = kCellText;
    if (item >= -1 && GetItem(pRecord))
        return true;
    // A record that cannot be read draws as the defaults: no text or image.
    *pRecord = ODLCITEM{};
    pRecord->iItem = item;
    pRecord->iSubItem = column;
    // Indent 0 would count as a real tree level, so a failed record has to say -1 to mean no
    // indent.
    pRecord->nParam = -1;
    pRecord->iIndent = -1;
    return false;
}

// The rectangle is a copy, so drawing the frame further in does not disturb the caller's layout.
void CODListCtrl::DrawFocusFrameIn(HDC dc, RECT rect, bool gridInset, bool insetBottom)
{
    if (gridInset) {
        ++rect.left;
        --rect.right;
        if (insetBottom)
            --rect.bottom;
    }
    ::SetBkColor(dc, kel::ODListNormalBack(PaintState()));
    ::SetTextColor(dc, m_clr[kel::kLcText]);
    DrawFocusFrame(dc, rect);
}

void CODListCtrl::DrawFocusFrame(HDC dc, RECT rect)
{
    if (m_nFocusPenStyle == PS_NULL || m_crFocusFrame == static_cast<COLORREF>(-1))
        return;
    const kel::PenHandle pen(::CreatePen(m_nFocusPenStyle, 1, m_crFocusFrame));
    const kel::SelectGuard keepPen(dc, pen.Get());
    // Rectangle also fills its inside with the selected brush; the null brush keeps the contents
    // drawn before.
    const kel::SelectGuard keepBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Each row gets a short horizontal line to its content, and a vertical one down to its next
// sibling if it has one.
void CODListCtrl::DrawTreeLines(HDC dc)
{
    if ((GetOwnStyle() & ODLCS_TREE) == 0 || !m_bTreeLines)
        return;
    const RECT area = ItemsArea();
    RECT client{};
    GetClientRect(&client);
    const COLORREF color = m_clr[kel::kLcTreeLine];
    const int size = GetRowHeight();
    // Rows above the top are counted at the plain height, as scrolling does.
    int y = area.top - m_nTopRow * size;
    // The tops of all rows are worked out first, because a row's line ends at a sibling further
    // down. With top row 3, height 20 and an area starting at 20, row 0 gets -40 and row 3 gets
    // 20.
    std::vector<int> tops(static_cast<std::size_t>(GetRowCount()));
    for (int row = 0; row < GetRowCount(); ++row) {
        tops[static_cast<std::size_t>(row)] = y;
        y += row < m_nTopRow ? size : GetRowExtent(row);
    }
    for (int row = 0; row < GetRowCount(); ++row) {
        const int top = tops[static_cast<std::size_t>(row)];
        if (top >= client.bottom)
            break;
        const int item = OrderToIndex(row);
        const ODLCNODE* node = GetItemNode(item);
        // Here -2 stands for no next sibling; one that exists but has no shown row sends the line
        // to the bottom of the client area.
        const int nextRow = node != nullptr && node->pNext != nullptr ? ItemToRow(GetNodeItem(node->pNext)) : -2;
        const bool nextShown = nextRow >= 0 && nextRow < GetRowCount();
        // A row scrolled off the top still leads its line down to a next
        // sibling in view (or past the bottom).
        const bool above = row < m_nTopRow;
        if (above && (nextRow == -2 || (nextShown && nextRow < m_nTopRow)))
            continue;
        ODLCITEM record{};
        record.iItem = item;
        // Set beforehand, so that a call that leaves the indent alone counts as a row without one.
        record.iIndent = -1;
        if (!GetItem(&record) || record.iIndent < 0)
            continue;
        const int x = area.left - m_nScrollX + record.iIndent * size;
        if (!above) {
            const int middle = top + size / 2;
            // Runs from right to left: at height 18 and x 36 it goes from 43 towards 27, the
            // middle of the expand box's square.
            DottedLine(dc, color, x + size / 2 - 2, middle, x - size / 2, middle);
        }
        if (nextRow == -2)
            continue;
        const int full = GetRowExtent(row);
        const int lineX = x - size + full / 2;
        const int bottom = nextShown && tops[static_cast<std::size_t>(nextRow)] < client.bottom
                               ? tops[static_cast<std::size_t>(nextRow)] + 10
                               : client.bottom;
        // The start is held to the top of the items area, so a line from a row scrolled off does
        // not run into the header or the top row.
        DottedLine(dc, color, lineX, std::max(top, static_cast<int>(area.top)), lineX, bottom);
    }
}
