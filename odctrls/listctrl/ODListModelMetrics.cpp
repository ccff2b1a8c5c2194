// Options of the grid and the arithmetic of rows and cell parts.
#include "odctrls/listctrl/ODListModel.h"

#include "odctrls/listctrl/ODCellText.h"

#include <cstdio>

namespace {

// Option 11 stores one of these flags, or 0 for neither, in slot 11 of m_dwDrawOptions, and
// GetDrawOption(11) hands it back.
constexpr std::uint32_t kCheckFlat = 0x4000;  // the system's flat frame-control look
constexpr std::uint32_t kCheckMono = 0x8000;  // the system's monochrome look

// A format that names exactly one text argument and nothing else.
bool IsOneTextFormat(const char* format)
{
    // Walks the string once and counts "%s". A doubled percent sign is skipped as plain text, so
    // "By %s (100%%)" counts one text and passes. "%d" and "%5s" fail at the character after the
    // percent sign, and a string without "%s" fails at the final count.
    int texts = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        // A lone percent sign at the end also leaves here: p then stands on the terminator, and
        // returning now keeps the loop's own increment from stepping past the end of the string.
        if (*p != 's') {
            return false;
        }
        ++texts;
    }
    return texts == 1;
}

// A cell separator must not be a character of the cell's number part, nor a
// byte of a double-byte character.
bool IsUsableSeparator(std::uintptr_t value)
{
    // The range is tested on the full value, before it is narrowed to a char. 0x141 is refused
    // here, while its low byte alone would pass as a letter.
    if (value == 0 || value > 0x7F) {
        return false;
    }
    const char c = static_cast<char>(value);
    return !(c >= '0' && c <= '9') && c != '-' && c != '(' && c != ')' && c != ',';
}

}  // namespace

// One entry point for every option: value is a number, a packed pair or a pointer to text,
// depending on code. A refused value returns 0 before anything is stored. An accepted one falls
// out of the switch, so the host hears of the change once and the result is 1.
std::int32_t CODListModel::SetOption(std::uint32_t code, std::uintptr_t value)
{
    const char* text = reinterpret_cast<const char*>(value);
    const auto number = static_cast<std::int32_t>(value);
    switch (code) {
    case 1:
        if (number < 0) {
            return 0;
        }
        m_nCellMargin = number;
        break;
    case 2:
        // The width is in the low 16 bits and the height in the next 16: 0x00100020 means 32 wide
        // and 16 high. Both halves are masked, so neither can come out negative.
        SetStateImageSize(static_cast<std::int32_t>(value & 0xFFFF), static_cast<std::int32_t>((value >> 16) & 0xFFFF));
        break;
    case 3:
        if (text == nullptr) {
            return 0;
        }
        m_strDrawText = text;
        break;
    case 4:
        if (value > 2) {
            return 0;
        }
        // Stored in reverse: 0 becomes 2, 1 stays 1 and 2 becomes 0. Code that reads slot 4 gets
        // the reversed number, not the one passed in.
        m_dwDrawOptions[4] = static_cast<std::uint32_t>(2 - value);
        break;
    case 5:
        // GetColumnTip fills this text in later and knows just "%s" and a doubled percent sign, so
        // a format with anything else is turned away here.
        if (text == nullptr || !IsOneTextFormat(text)) {
            return 0;
        }
        m_strSortTip = text;
        break;
    case 6:
        m_dwNotifyMask = static_cast<std::uint32_t>(value);
        break;
    case 7:
    case 9:
    case 10:
        // The three switches share one range check. It also makes sure that number, which is cut
        // to 32 bits, is exactly 0 or 1.
        if (value > 1) {
            return 0;
        }
        if (code == 7) {
            m_bCacheRecords = number;
            // Dropping the kept records makes the next look at an item of a virtual list ask the
            // parent again, whichever way the switch was turned.
            FreeExtraRecord(-2);
        } else if (code == 9) {
            m_bVarRowHeight = number;
        } else {
            m_dwDrawOptions[10] = static_cast<std::uint32_t>(value);
        }
        break;
    case 8:
        // Every stored cell string holds the current separator, so it can
        // only change while this list holds no items.
        if (!IsUsableSeparator(value) || (!IsVirtual() && !m_arrItems.empty())) {
            return 0;
        }
        // The separator has to change first: the empty cells of the default item are built with
        // the one in force. The kept records of a virtual list still hold the old separator in
        // their strings, so they are released as well.
        ODCellText::SetSeparator(static_cast<char>(value));
        m_DefaultItem.strCells = ODCellText::EmptyCells(GetDefinedColumnCount());
        FreeExtraRecord(-2);
        break;
    case 11:
        if (value > 2) {
            return 0;
        }
        // Turns the small option number into a flag: 0 gives 0x4000, 1 gives 0x8000 and 2 gives no
        // flag.
        m_dwDrawOptions[11] = value == 0 ? kCheckFlat : (value == 1 ? kCheckMono : 0);
        break;
    case 12:
    case 13:
        // The code itself is the slot number, and the value is stored unchecked.
        m_dwDrawOptions[code] = static_cast<std::uint32_t>(value);
        break;
    case 14:
        // Has to fit one byte and not be zero. Digits and signs are allowed here, unlike in the
        // cell separator of option 8.
        if (value == 0 || value > 0xFF) {
            return 0;
        }
        m_chCopySeparator = static_cast<char>(value);
        break;
    case 15:
        if (text == nullptr) {
            return 0;
        }
        m_strCopyIndent = text;
        break;
    default:
        return 0;
    }
    // Reached by accepted options alone, since each refusal and the default case return earlier.
    m_pHost->OnMetricsChanged();
    return 1;
}

std::uint32_t CODListModel::GetDrawOption(std::uint32_t code) const
{
    // The division gives the number of slots, so a code beyond the array reads as 0. SetOption
    // fills slots 4 and 10 to 13; the other options live in members of their own and are not found
    // here.
    return code < sizeof m_dwDrawOptions / sizeof m_dwDrawOptions[0] ? m_dwDrawOptions[code] : 0;
}

void CODListModel::SetRowHeight(std::int32_t height)
{
    // Zero and negative heights are ignored, which keeps each row at least one pixel high for the
    // loops that add up rows.
    if (height > 0) {
        m_nRowHeight = height;
        m_pHost->OnMetricsChanged();
    }
}

void CODListModel::SetImageSize(std::int32_t cx, std::int32_t cy)
{
    m_cxImage = cx > 0 ? cx : 0;
    m_cyImage = cy > 0 ? cy : 0;
    // The row height grows to hold the image and one more pixel, but never shrinks here: a 16
    // pixel image lifts a height of 12 to 17 and leaves a height of 20 alone.
    if (m_cyImage + 1 > m_nRowHeight) {
        m_nRowHeight = m_cyImage + 1;
    }
}

void CODListModel::SetStateImageSize(std::int32_t cx, std::int32_t cy)
{
    m_cxStateImage = cx > 0 ? cx : 0;
    m_cyStateImage = cy > 0 ? cy : 0;
}

// Puts the column's text into the tip format by hand instead of passing the stored string to a
// printf function. With the format "Sort by %s" and a column named Name the result is "Sort by
// Name". Percent signs inside the column's own text are copied as they are. An unknown column, or
// one without ODLCCF_SORTTIP, gives an empty string.
std::string CODListModel::GetColumnTip(std::int32_t column) const
{
    const ODLCCOLUMN* record = GetColumn(column);
    if (record == nullptr || (record->nFormat & ODLCCF_SORTTIP) == 0) {
        return std::string();
    }
    std::string tip;
    for (std::size_t i = 0; i < m_strSortTip.size(); ++i) {
        if (m_strSortTip[i] == '%' && i + 1 < m_strSortTip.size()) {
            tip += m_strSortTip[i + 1] == 's' ? record->strText : std::string(1, '%');
            // Steps over the second character of the pair; without this the "s" would be added to
            // the tip again.
            ++i;
        } else {
            tip += m_strSortTip[i];
        }
    }
    return tip;
}

std::int32_t CODListModel::GetRowExtent(std::int32_t row)
{
    // Extra height exists just for stored items while option 9 is on. A virtual list has one
    // height for all rows, so measuring does not ask the parent for records, and the default row
    // at -1 also has the plain height.
    if (m_bVarRowHeight == 0 || row < 0 || IsVirtual()) {
        return m_nRowHeight;
    }
    const std::int32_t item = OrderToIndex(row);
    if (item < 0 || item >= static_cast<std::int32_t>(m_arrItems.size())) {
        return m_nRowHeight;
    }
    return m_nRowHeight + m_arrItems[static_cast<std::size_t>(item)].cyExtra;
}

// Counts the rows that fit into height, one GetRowExtent at a time. Downward it starts at *pFirst,
// or at topRow without that pointer, and reports the last row reached. Upward it starts at *pLast,
// which is then required, and reports the first. The reported row is -1 when nothing fits. With
// height 50 and rows of 20, left runs 30, 10, -10: three rows, or two with wholeOnly.
std::int32_t CODListModel::RowsInView(std::int32_t height, std::int32_t topRow, bool wholeOnly,
                                      std::int32_t* pFirst, std::int32_t* pLast, bool upward)
{
    std::int32_t count = 0;
    std::int32_t left = height;
    if (!upward) {
        std::int32_t row = pFirst != nullptr ? *pFirst : topRow;
        std::int32_t last = -1;
        for (row = row < 0 ? 0 : row; row < m_nRowCount && left > 0; ++row) {
            left -= GetRowExtent(row);
            if (wholeOnly && left <= 0) {
                break;
            }
            ++count;
            last = row;
        }
        if (pLast != nullptr) {
            *pLast = last;
        }
        return count;
    }
    if (pLast == nullptr) {
        return 0;
    }
    std::int32_t first = -1;
    // A start beyond the end is pulled back to the last row. In an empty list that gives -1, so
    // the loop does not run and the count stays 0.
    for (std::int32_t row = *pLast < m_nRowCount ? *pLast : m_nRowCount - 1; row >= 0 && left > 0; --row) {
        left -= GetRowExtent(row);
        if (wholeOnly && left <= 0) {
            break;
        }
        ++count;
        first = row;
    }
    if (pFirst != nullptr) {
        *pFirst = first;
    }
    return count;
}

std::int32_t CODListModel::GetPositionLeft(std::int32_t position) const
{
    std::int32_t left = 0;
    // Walks in display order: m_arrHeaderOrder turns a position into the column's index in
    // m_arrColumns. A position past the last column gives the sum of all widths.
    for (std::int32_t p = 0; p < position && p < GetColumnCount(); ++p) {
        left += m_arrColumns[static_cast<std::size_t>(m_arrHeaderOrder[static_cast<std::size_t>(p)])].cx;
    }
    return left;
}

// Cuts one part out of a cell rectangle supplied by the caller: code 0 is the whole cell, 1 the
// image, 2 the state image, and 3 and 4 the text. Returns 0 and leaves *pRect untouched when the
// part is absent or does not fit. The parts follow each other with one cell margin between them,
// the same layout that HitTest walks.
std::int32_t CODListModel::GetSubItemRect(std::int32_t item, std::int32_t column, const ODLCRECT& cell,
                                          std::int32_t code, ODLCRECT* pRect)
{
    const std::int32_t position = ColumnToPosition(column);
    if (pRect == nullptr || code < 0 || code > 4 || position < 0) {
        return 0;
    }
    ODLCITEM record{};
    record.mask = ODLCIF_IMAGE | ODLCIF_STATEIMAGE | ODLCIF_INDENT;
    record.iItem = item;
    record.iSubItem = column;
    if (GetItem(&record) == 0) {
        return 0;
    }
    ODLCRECT part = cell;
    if (code == 0) {
        *pRect = part;
        return 1;
    }
    const std::int32_t limit = cell.right - m_nCellMargin;
    // One indent level is as wide as a row is high: level 2 with a height of 20 moves the parts 40
    // to the right. It applies in the first displayed column, and with code 4 in whichever column
    // is asked for.
    if ((position == 0 || code == 4) && record.iIndent >= 0) {
        part.left += record.iIndent * m_nRowHeight;
        if (part.left > limit) {
            return 0;
        }
    }
    const bool hasImage = record.iImage >= 0;
    const bool hasState = record.iStateImage >= 0;
    switch (code) {
    case 1:
        if (!hasImage) {
            return 0;
        }
        part.left += m_nCellMargin;
        part.right = part.left + m_cxImage;
        break;
    case 2:
        if (!hasState) {
            return 0;
        }
        part.left += m_nCellMargin + (hasImage ? m_cxImage + m_nCellMargin : 0);
        part.right = part.left + m_cxStateImage;
        break;
    default:
        // With a margin of 2, an image of 16 and no state image, the text begins 2 + 18 = 20 to
        // the right of the start. A missing image takes its margin with it.
        part.left += m_nCellMargin + (hasImage ? m_cxImage + m_nCellMargin : 0) +
                     (hasState ? m_cxStateImage + m_nCellMargin : 0);
        part.right = limit;
        if (part.left > part.right) {
            return 0;
        }
        break;
    }
    if (part.right > limit) {
        return 0;
    }
    *pRect = part;
    return 1;
}

// Narrows a point down in steps: outside the control, default row band or list row, extra area
// below the cells, column, and last the part within the cell. Each step returns as soon as the
// answer is settled, with the fields found so far left in *pHit. The returned item is -1 for the
// default row and -2 for none.
std::int32_t CODListModel::HitTest(ODLCHITTEST* pHit, const ODLCVIEWAREA& view)
{
    if (pHit == nullptr) {
        return -1;
    }
    // The results are cleared first because the early returns leave the later fields as they are
    // here; just x and y are input.
    pHit->flags = 0;
    pHit->pNode = nullptr;
    pHit->iItem = -2;
    pHit->iSubItem = -1;
    pHit->iRow = -2;
    pHit->iPosition = -1;
    pHit->rcCell = ODLCRECT{};
    const std::int32_t x = pHit->x;
    const std::int32_t y = pHit->y;

    ODLCRECT band = view.rcBand;
    band.bottom -= view.cyBandFrame;
    // The frame is no part of the band, so a point on it is tested against the list instead. A
    // band with no height left cannot be hit.
    const bool inBand = band.bottom > band.top && band.Contains(x, y);
    if (!inBand && !view.rcList.Contains(x, y)) {
        // The flags add up: a point beyond the upper left corner gets both ODLCHT_ABOVE and
        // ODLCHT_TOLEFT.
        pHit->flags |= y < view.rcList.top ? ODLCHT_ABOVE : 0;
        pHit->flags |= y >= view.rcList.bottom ? ODLCHT_BELOW : 0;
        pHit->flags |= x < view.rcList.left ? ODLCHT_TOLEFT : 0;
        pHit->flags |= x >= view.rcList.right ? ODLCHT_TORIGHT : 0;
        return pHit->iItem;
    }

    // The left edge of the first column after scrolling: a list at 10 scrolled by 50 starts at
    // -40.
    const std::int32_t left0 = view.rcList.left - view.nScrollX;
    std::int32_t rowTop = band.top;
    if (inBand) {
        if (x >= left0 + m_nTotalWidth) {
            pHit->flags = ODLCHT_NOWHERE;
            return pHit->iItem;
        }
        pHit->iRow = -1;
        pHit->iItem = -1;
        pHit->flags = ODLCHT_DEFAULTROW;
    } else {
        rowTop = view.rcList.top;
        std::int32_t row = view.nTopRow < 0 ? 0 : view.nTopRow;
        for (; row < m_nRowCount && rowTop < view.rcList.bottom; ++row) {
            const std::int32_t extent = GetRowExtent(row);
            // Rows can differ in height, so the row is found by adding extents from the top row
            // instead of dividing. With extents 20 and 35, an offset of 30 falls into the second
            // row, and rowTop is then 20.
            if (y < rowTop + extent) {
                break;
            }
            rowTop += extent;
        }
        if (row >= m_nRowCount || rowTop >= view.rcList.bottom) {
            pHit->flags = ODLCHT_NOWHERE;
            return pHit->iItem;
        }
        pHit->iRow = row;
        pHit->iItem = OrderToIndex(row);
        pHit->pNode = IsTree() ? GetItemNode(pHit->iItem) : nullptr;
        // Below the cell line lies the row's extra height. It belongs to no column, so the item
        // and row are reported while iSubItem and iPosition stay -1.
        if (m_bVarRowHeight != 0 && y >= rowTop + m_nRowHeight) {
            pHit->flags = ODLCHT_EXTRA;
            return pHit->iItem;
        }
    }

    // The column: a node may stand for its whole row.
    ODLCRECT cell{0, rowTop, 0, rowTop + m_nRowHeight};
    // Such a node's cell spans the total width and counts as position 0, so the indent and expand
    // box tests below still apply to it.
    if (pHit->pNode != nullptr && pHit->pNode->nRowColumn >= 0) {
        pHit->iSubItem = pHit->pNode->nRowColumn;
        pHit->iPosition = 0;
        cell.left = left0;
        cell.right = left0 + m_nTotalWidth;
    } else {
        std::int32_t left = left0;
        for (std::int32_t position = 0; position < GetColumnCount(); ++position) {
            const std::int32_t width = GetShownWidth(GetColumnIndex(position));
            // The right edge belongs to the next column, so neighbours never both match and a
            // column of width 0 cannot be hit.
            if (x >= left && x < left + width) {
                pHit->iPosition = position;
                pHit->iSubItem = GetColumnIndex(position);
                cell.left = left;
                cell.right = left + width;
                break;
            }
            left += width;
        }
        if (pHit->iPosition < 0) {
            // Right of the last column the item and row stay filled in, so a caller has to look at
            // the flag and not at iItem alone.
            pHit->flags |= ODLCHT_NOWHERE;
            return pHit->iItem;
        }
    }
    pHit->rcCell = cell;

    ODLCITEM record{};
    record.mask = ODLCIF_IMAGE | ODLCIF_STATEIMAGE | ODLCIF_INDENT | ODLCIF_STATE;
    record.iItem = pHit->iItem;
    record.iSubItem = pHit->iSubItem;
    if (GetItem(&record) == 0) {
        // Without a record the cell counts as having no images, indent or state, and the hit can
        // still end as a label.
        record.iImage = record.iStateImage = record.iIndent = -1;
        record.nState = 0;
    }
    std::int32_t start = cell.left;
    if (pHit->iPosition == 0 && record.iIndent >= 0) {
        start += record.iIndent * m_nRowHeight;
        // The expand box is the square just left of the cell's content. With the cell at 0, indent
        // 2 and row height 20, start is 40 and the box covers x from 20 to 39. Items with neither
        // the collapsed nor the expanded bit have no box.
        if ((record.nState & (ODLCIS_COLLAPSED | ODLCIS_EXPANDED)) != 0 && x >= start - m_nRowHeight && x < start) {
            pHit->flags |= ODLCHT_EXPANDBOX;
            pHit->rcCell = ODLCRECT{start - m_nRowHeight, cell.top, start, cell.bottom};
            return pHit->iItem;
        }
    }
    // The edge moves right past each part that is present, and the margin after a part counts as
    // that part. With start 40, margin 2 and both images 16 wide, x below 60 is the image and x
    // below 78 the state image.
    std::int32_t edge = start + m_nCellMargin;
    if (record.iImage >= 0) {
        edge += m_cxImage + m_nCellMargin;
        if (x < edge) {
            pHit->flags |= ODLCHT_IMAGE;
            return pHit->iItem;
        }
    }
    if (record.iStateImage >= 0) {
        edge += m_cxStateImage + m_nCellMargin;
        if (x < edge) {
            pHit->flags |= ODLCHT_STATEIMAGE;
            return pHit->iItem;
        }
    }
    pHit->flags |= x < cell.right - m_nCellMargin ? ODLCHT_LABEL : ODLCHT_NOWHERE;
    return pHit->iItem;
}
