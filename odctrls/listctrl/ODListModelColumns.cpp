// Columns of the grid: definitions, the shown order, widths, the saved
// layout; sorting and the copy text.
#include "odctrls/listctrl/ODListModel.h"

#include "odctrls/listctrl/ODCellText.h"
#include "odctrls/listctrl/ODColumnState.h"
#include "odctrls/listctrl/ODMbcsText.h"
#include "odctrls/listctrl/ODStableSort.h"
#include "base/GbkText.h"

#include <algorithm>
#include <cstdio>

namespace {

// A negative width in the description asks for the default, while 0 is kept as given. The limits
// are only copied here; ClampWidth applies them when a width is set later. The image index counts
// only if the format carries ODLCCF_IMAGE, and a null title becomes an empty one.
ODLCCOLUMN ColumnFromDesc(const ODLCCOLUMNDESC& desc, std::int32_t defaultWidth)
{
    ODLCCOLUMN column;
    column.nFormat = desc.nFormat;
    column.cx = desc.cx < 0 ? defaultWidth : desc.cx;
    column.cxMin = desc.cxMin;
    column.cxMax = desc.cxMax;
    column.iImage = (desc.nFormat & ODLCCF_IMAGE) != 0 ? desc.iImage : 0;
    column.strText = desc.pszText != nullptr ? desc.pszText : "";
    return column;
}

// A maximum of 0 or less means no upper limit. The default width is clamped too: with a default of
// 200 and a maximum of 120, a width of -1 gives 120. The maximum is applied last, so it wins over
// a larger minimum.
std::int32_t ClampWidth(const ODLCCOLUMN& column, std::int32_t width, std::int32_t defaultWidth)
{
    if (width < 0) {
        width = defaultWidth;
    }
    width = std::max(width, column.cxMin);
    if (column.cxMax > 0) {
        width = std::min(width, column.cxMax);
    }
    return width;
}

}  // namespace

// Defines a column but does not show it: the new index is not added to the display order, so it
// stays hidden until ShowColumn. An index past the end appends, and the return value is the index
// really used.
std::int32_t CODListModel::InsertColumn(std::int32_t index, const ODLCCOLUMNDESC* pDesc, bool notifyChooser)
{
    if (pDesc == nullptr || index < 0) {
        return -1;
    }
    index = std::min(index, GetDefinedColumnCount());
    m_arrColumns.insert(m_arrColumns.begin() + index, ColumnFromDesc(*pDesc, m_nDefColumnWidth));
    // The display order stores column indexes, so those at or after the new column move up by one.
    // Inserting at 1 turns the order {0, 2, 1} into {0, 3, 2}.
    for (std::int32_t& column : m_arrHeaderOrder) {
        if (column >= index) {
            ++column;
        }
    }
    if (m_nSortColumn >= index) {
        ++m_nSortColumn;
    }
    // A record keeps its cells in one string by column index, so the default record and the stored
    // items need an empty cell at the same place, or later cells would be read under the wrong
    // column.
    ODCellText::InsertEmpty(m_DefaultItem.strCells, index);
    if (IsVirtual()) {
        FreeExtraRecord(-2);  // cached cells sit at the old positions
    } else {
        for (ODLCITEMDATA& item : m_arrItems) {
            ODCellText::InsertEmpty(item.strCells, index);
        }
    }
    m_pHost->OnColumnsChanged();  // shown columns after it were renumbered
    if (notifyChooser) {
        m_pHost->RefreshColumnChooser();
    }
    return index;
}

// Replaces the whole definition, then sends the wanted width through SetColumnWidth, which clamps
// it to the limits just stored and tells the host if the column is shown. A wanted width of 50
// with a new minimum of 80 ends as 80.
std::int32_t CODListModel::SetColumn(std::int32_t index, const ODLCCOLUMNDESC* pDesc, bool notifyChooser)
{
    if (pDesc == nullptr || index < 0 || index >= GetDefinedColumnCount()) {
        return 0;
    }
    ODLCCOLUMN& column = m_arrColumns[static_cast<std::size_t>(index)];
    const std::int32_t width = column.cx;
    column = ColumnFromDesc(*pDesc, m_nDefColumnWidth);
    const std::int32_t wanted = column.cx;
    column.cx = width;
    const std::int32_t result = SetColumnWidth(index, wanted);
    if (notifyChooser) {
        m_pHost->RefreshColumnChooser();  // the title may have changed
    }
    return result;
}

std::int32_t CODListModel::SetColumnAlignment(std::int32_t index, std::uint32_t alignment)
{
    if (index < 0 || index >= GetDefinedColumnCount()) {
        return 0;
    }
    ODLCCOLUMN& column = m_arrColumns[static_cast<std::size_t>(index)];
    // Only the two alignment bits are replaced. Format 6 with alignment 1 becomes 5: bit 2
    // survives and the low bits change from 2 to 1.
    column.nFormat = (column.nFormat & ~3u) | (alignment & 3u);
    m_pHost->InvalidateAll();
    return 1;
}

std::int32_t CODListModel::DeleteColumn(std::int32_t index)
{
    if (index < 0 || index >= GetDefinedColumnCount()) {
        return 0;
    }
    // This must run while the index still names the column. It takes the column out of the display
    // order and clears a sort mark on it, which is why the renumbering below only has to look at
    // greater indexes.
    RemoveShownColumn(index);  // the chooser is refreshed once, below
    // RemoveShownColumn may have just put the stretch on the new first column. It is taken off
    // again because m_nStretchColumn is an index, which the erase could leave pointing at another
    // column.
    TakeStretchBack();
    m_arrColumns.erase(m_arrColumns.begin() + index);
    for (std::int32_t& column : m_arrHeaderOrder) {
        if (column > index) {
            --column;
        }
    }
    if (m_nSortColumn > index) {
        --m_nSortColumn;
    }
    ODCellText::Delete(m_DefaultItem.strCells, index);
    if (IsVirtual()) {
        FreeExtraRecord(-2);
    } else {
        for (ODLCITEMDATA& item : m_arrItems) {
            ODCellText::Delete(item.strCells, index);
        }
    }
    ApplyStretch();
    m_pHost->OnColumnsChanged();
    m_pHost->RefreshColumnChooser();
    return 1;
}

std::int32_t CODListModel::DeleteAllColumns()
{
    // Index 0 stays valid until the list is empty, since the remaining columns move down after
    // each deletion. Every pass does the full work of DeleteColumn, host calls included.
    while (!m_arrColumns.empty()) {
        DeleteColumn(0);
    }
    return 1;
}

// The pointer leads into the column vector, so inserting or deleting columns can invalidate it.
// While a column carries the stretch, its cx and limits include it; GetColumnWidth gives the own
// width.
const ODLCCOLUMN* CODListModel::GetColumn(std::int32_t index) const
{
    if (index < 0 || index >= GetDefinedColumnCount()) {
        return nullptr;
    }
    return &m_arrColumns[static_cast<std::size_t>(index)];
}

std::int32_t CODListModel::ShowColumn(std::int32_t column, std::int32_t position)
{
    if (column < 0 || column >= GetDefinedColumnCount() || IsColumnShown(column) != 0) {
        return -1;
    }
    // Out-of-range positions are pulled in rather than refused: with three columns shown, 99
    // becomes 3 (last) and -5 becomes 0.
    position = std::max(0, std::min(position, GetColumnCount()));
    // The stretch belongs to whichever column is first, and inserting at position 0 changes that.
    // So it comes off before the order changes and goes back on afterwards.
    TakeStretchBack();
    m_arrHeaderOrder.insert(m_arrHeaderOrder.begin() + position, column);
    ApplyStretch();
    // Needed even after ApplyStretch, which returns without counting when no stretch width is set.
    RecountWidth();
    m_pHost->OnMetricsChanged();
    m_pHost->OnColumnsChanged();
    m_pHost->RefreshColumnChooser();
    return position;
}

std::int32_t CODListModel::HideColumn(std::int32_t column)
{
    if (RemoveShownColumn(column) == 0) {
        return 0;
    }
    m_pHost->RefreshColumnChooser();
    return 1;
}

// Shared by HideColumn and DeleteColumn, and leaves the chooser refresh to them so that a deletion
// causes just one. Hiding the sorted column drops the sort mark and resets the direction to
// ascending, but the rows stay in their present order.
std::int32_t CODListModel::RemoveShownColumn(std::int32_t column)
{
    const std::int32_t position = ColumnToPosition(column);
    if (position < 0) {
        return 0;
    }
    if (m_nSortColumn == column) {
        m_nSortColumn = -1;
        m_bSortAscending = true;
        m_pHost->OnSortChanged();
    }
    TakeStretchBack();
    m_arrHeaderOrder.erase(m_arrHeaderOrder.begin() + position);
    ApplyStretch();
    RecountWidth();
    m_pHost->OnMetricsChanged();
    m_pHost->OnColumnsChanged();
    return 1;
}

std::int32_t CODListModel::HideAllColumns()
{
    // Walks column indexes instead of display positions, because each HideColumn shortens the
    // display order while the definitions stay put.
    for (std::int32_t column = 0; column < GetDefinedColumnCount(); ++column) {
        if (IsColumnShown(column) != 0 && HideColumn(column) == 0) {
            return 0;
        }
    }
    return 1;
}

std::int32_t CODListModel::GetColumnIndex(std::int32_t position) const
{
    if (position < 0 || position >= GetColumnCount()) {
        return -1;
    }
    return m_arrHeaderOrder[static_cast<std::size_t>(position)];
}

// The reverse of GetColumnIndex, found by a linear search of the display order; -1 means the
// column is hidden or unknown.
std::int32_t CODListModel::ColumnToPosition(std::int32_t column) const
{
    if (column < 0) {
        return -1;
    }
    const auto found = std::find(m_arrHeaderOrder.begin(), m_arrHeaderOrder.end(), column);
    return found == m_arrHeaderOrder.end() ? -1 : static_cast<std::int32_t>(found - m_arrHeaderOrder.begin());
}

std::int32_t CODListModel::MoveColumn(std::int32_t column, std::int32_t position)
{
    const std::int32_t from = ColumnToPosition(column);
    if (from < 0 || position < 0 || position >= GetColumnCount()) {
        return 0;
    }
    TakeStretchBack();
    m_arrHeaderOrder.erase(m_arrHeaderOrder.begin() + from);
    // The position counts after the column has been taken out, so it is the place where the column
    // ends up. Moving column 0 to position 2 in {0, 1, 2, 3} gives {1, 2, 3} and then {1, 2, 0,
    // 3}.
    m_arrHeaderOrder.insert(m_arrHeaderOrder.begin() + position, column);
    ApplyStretch();
    RecountWidth();
    return 1;
}

// Works on the stored width, which for the stretched column includes the stretch, as do its
// limits. With a stretch of 100 and an own minimum of 50, asking for 120 gives 150 on screen;
// SetColumnWidthEx with 120 gives 220. A hidden column just stores the width.
std::int32_t CODListModel::SetColumnWidth(std::int32_t column, std::int32_t width)
{
    if (column < 0 || column >= GetDefinedColumnCount()) {
        return 0;
    }
    ODLCCOLUMN& record = m_arrColumns[static_cast<std::size_t>(column)];
    record.cx = ClampWidth(record, width, m_nDefColumnWidth);
    if (IsColumnShown(column) != 0) {
        RecountWidth();
        m_pHost->OnMetricsChanged();
        m_pHost->OnColumnsChanged();
    }
    return 1;
}

void CODListModel::SetStretchWidth(std::int32_t width)
{
    // Must come before the new value is stored, because taking the stretch back subtracts the
    // current m_nStretchWidth.
    TakeStretchBack();
    m_nStretchWidth = std::max(width, 0);
    ApplyStretch();
    RecountWidth();
    m_pHost->OnMetricsChanged();
}

// Does nothing if a column already carries the stretch, so repeated calls cannot add it twice.
// With a stretch of 100, a column of width 150, minimum 40 and maximum 300 becomes 250, 140 and
// 400; a maximum of 0 stays 0 and keeps meaning no limit.
void CODListModel::ApplyStretch()
{
    if (m_nStretchColumn >= 0 || m_nStretchWidth <= 0 || m_arrHeaderOrder.empty()) {
        return;
    }
    m_nStretchColumn = m_arrHeaderOrder.front();
    ODLCCOLUMN& record = m_arrColumns[static_cast<std::size_t>(m_nStretchColumn)];
    record.cx += m_nStretchWidth;
    record.cxMin += m_nStretchWidth;
    if (record.cxMax > 0) {
        record.cxMax += m_nStretchWidth;
    }
    RecountWidth();
}

// Undoes ApplyStretch and is harmless when no column carries the stretch. Call it before changing
// the stretch width or the first shown column, and follow it with ApplyStretch.
void CODListModel::TakeStretchBack()
{
    if (m_nStretchColumn < 0) {
        return;
    }
    ODLCCOLUMN& record = m_arrColumns[static_cast<std::size_t>(m_nStretchColumn)];
    m_nStretchColumn = -1;
    record.cx -= m_nStretchWidth;
    record.cxMin -= m_nStretchWidth;
    if (record.cxMax > 0) {
        // The floor of 1 keeps a limited column limited, since a maximum of 0 would read as no
        // limit.
        record.cxMax = std::max(record.cxMax - m_nStretchWidth, 1);
    }
    // A column narrowed by hand inside its stretch keeps a usable width.
    if (record.cxMin < 1) {
        // With a stretch of 100 and an own minimum of 0, a column dragged to 110 would be left
        // with 10 here, so it is raised to 20.
        record.cxMin = std::max(record.cxMin, 0);
        if (record.cx < kMinUnstretchedWidth) {
            record.cx = kMinUnstretchedWidth;
        }
    }
    RecountWidth();
}

std::int32_t CODListModel::SetColumnWidthEx(std::int32_t column, std::int32_t width)
{
    if (column < 0 || column >= GetDefinedColumnCount()) {
        return 0;
    }
    TakeStretchBack();
    ODLCCOLUMN& record = m_arrColumns[static_cast<std::size_t>(column)];
    record.cx = ClampWidth(record, width, m_nDefColumnWidth);
    ApplyStretch();
    RecountWidth();
    if (IsColumnShown(column) != 0) {
        m_pHost->OnMetricsChanged();
        m_pHost->OnColumnsChanged();
    }
    return 1;
}

std::int32_t CODListModel::GetColumnWidth(std::int32_t column) const
{
    const std::int32_t width = GetShownWidth(column);
    return column == m_nStretchColumn ? width - m_nStretchWidth : width;
}

// Returns the stored width even for a hidden column, and 0 for an unknown one.
std::int32_t CODListModel::GetShownWidth(std::int32_t column) const
{
    const ODLCCOLUMN* record = GetColumn(column);
    return record != nullptr ? record->cx : 0;
}

// Must run after each change to the display order or to a shown column's width, since
// GetTotalWidth only returns the stored sum. Hidden columns are left out; the stretch is included.
void CODListModel::RecountWidth()
{
    m_nTotalWidth = 0;
    for (const std::int32_t column : m_arrHeaderOrder) {
        m_nTotalWidth += m_arrColumns[static_cast<std::size_t>(column)].cx;
    }
}

std::string CODListModel::SaveColumnState() const
{
    // The saved widths are the columns' own, without the stretch.
    ODColumnState state;
    for (const ODLCCOLUMN& column : m_arrColumns) {
        state.widths.push_back(column.cx);
    }
    if (m_nStretchColumn >= 0) {
        state.widths[static_cast<std::size_t>(m_nStretchColumn)] -= m_nStretchWidth;
    }
    state.shown = m_arrHeaderOrder;
    return state.Format();
}

std::int32_t CODListModel::LoadColumnState(const std::string& text)
{
    const std::optional<ODColumnState> state = ODColumnState::Parse(text, GetDefinedColumnCount());
    if (!state) {
        return 0;
    }
    // The saved widths are own widths, so they have to be clamped against the own limits, not the
    // stretched ones.
    TakeStretchBack();
    for (std::size_t i = 0; i < m_arrColumns.size(); ++i) {
        // Relies on Parse having returned one width for each defined column.
        m_arrColumns[i].cx = ClampWidth(m_arrColumns[i], state->widths[i], m_nDefColumnWidth);
    }
    for (std::size_t position = 0; position < state->shown.size(); ++position) {
        ShowColumn(state->shown[position], static_cast<std::int32_t>(position));
    }
    // ShowColumn already puts the stretch back after each column it shows, in which case this call
    // does nothing. It matters when the loop showed no column.
    ApplyStretch();
    RecountWidth();
    m_pHost->OnMetricsChanged();
    m_pHost->OnColumnsChanged();
    return 1;
}

// --- Sorting ------------------------------------------------------------------

std::int32_t CODListModel::SetCompareFunc(ODLCCOMPAREFUNC fn, std::uintptr_t param)
{
    m_pfnCompare = fn;
    m_lCompareParam = param;
    return 1;
}

// A callback, once set, decides alone. Otherwise cells compare by text, and a cell without text
// counts as empty against one that has it. Only when neither has text do image numbers decide.
std::int32_t CODListModel::CompareItems(std::int32_t item1, std::int32_t column1, std::int32_t item2,
                                        std::int32_t column2)
{
    if (m_pfnCompare != nullptr) {
        return m_pfnCompare(item1, column1, item2, column2, m_lCompareParam);
    }
    char text1[kTextBuffer] = {};
    char text2[kTextBuffer] = {};
    ODLCITEM record1{ODLCIF_TEXT, item1, column1, text1, kTextBuffer, -1, -1, -1, -1, 0, -1, 0, 0, -1};
    ODLCITEM record2{ODLCIF_TEXT, item2, column2, text2, kTextBuffer, -1, -1, -1, -1, 0, -1, 0, 0, -1};
    if (GetItem(&record1) == 0) {
        // GetItem reports through the mask what the cell holds. Clearing it after a failure makes
        // the cell count as having no text.
        record1.mask = 0;
    }
    if (GetItem(&record2) == 0) {
        record2.mask = 0;
    }
    const bool hasText1 = (record1.mask & ODLCIF_TEXT) != 0;
    const bool hasText2 = (record2.mask & ODLCIF_TEXT) != 0;
    if (!hasText1 && !hasText2) {
        // State images are used as soon as one side has one. State images -1 and 2 compare as -1
        // against 2, so the cell without one comes first in ascending order.
        const bool byState = record1.iStateImage >= 0 || record2.iStateImage >= 0;
        const std::int32_t a = byState ? record1.iStateImage : record1.iImage;
        const std::int32_t b = byState ? record2.iStateImage : record2.iImage;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return ODMbcsCompare(hasText1 ? text1 : "", hasText2 ? text2 : "");
}

// Compares records the caller has already filled, without the callback. Unlike CompareItems, it
// treats empty text as no text and picks state images by the mask bits, not by their values. A
// null record on either side gives -1.
std::int32_t CODListModel::CompareItemRecords(const ODLCITEM* pRecord1, const ODLCITEM* pRecord2)
{
    if (pRecord1 == nullptr || pRecord2 == nullptr) {
        return -1;
    }
    const char* text1 = pRecord1->pszText != nullptr ? pRecord1->pszText : "";
    const char* text2 = pRecord2->pszText != nullptr ? pRecord2->pszText : "";
    if (*text1 == '\0' && *text2 == '\0') {
        const bool byState = ((pRecord1->mask | pRecord2->mask) & ODLCIF_STATEIMAGE) != 0;
        const std::int32_t a = byState ? pRecord1->iStateImage : pRecord1->iImage;
        const std::int32_t b = byState ? pRecord2->iStateImage : pRecord2->iImage;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return ODMbcsCompare(text1, text2);
}

// Refuses the virtual mode and hidden columns. The sort mark is stored and announced before the
// rows are touched, so an empty flat list keeps the mark although the result is 0.
std::int32_t CODListModel::SortItems(std::int32_t column, bool ascending)
{
    if (IsVirtual() || IsColumnShown(column) == 0) {
        return 0;
    }
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    m_pHost->OnSortChanged();
    if (IsTree()) {
        // The focus is kept as a row number, which sorting makes stale. The node is remembered
        // instead, and its new row is looked up once the rows are rebuilt.
        ODLCNODE* focusNode = GetItemNode(OrderToIndex(m_nFocusRow));
        SortTree(column, &m_Root, ascending, true);
        RebuildRows();
        if (focusNode != nullptr) {
            m_nFocusRow = ItemToRow(focusNode->nItem);
        }
    } else {
        if (m_arrRowOrder.empty()) {
            return 0;
        }
        const std::int32_t focusItem = OrderToIndex(m_nFocusRow);
        QuickSortRows(column, 0, static_cast<std::int32_t>(m_arrRowOrder.size()) - 1, ascending);
        // Set here as well because QuickSortRows returns early for a single row and can be
        // overridden; the lookup below needs a map that matches the new order.
        m_bRowMapDirty = true;
        if (focusItem >= 0) {
            m_nFocusRow = ItemToRow(focusItem);
        }
    }
    m_pHost->InvalidateAll();
    return 1;
}

// Repeats the last sort with the same column and direction; it does not reverse the direction.
std::int32_t CODListModel::SortByHeader()
{
    if (m_nSortColumn < 0) {
        return 0;
    }
    return SortItems(m_nSortColumn, m_bSortAscending);
}

std::int32_t CODListModel::GetSortColumn(std::int32_t* pColumn, bool* pAscending) const
{
    if (pColumn != nullptr) {
        *pColumn = m_nSortColumn;
    }
    if (pAscending != nullptr) {
        *pAscending = m_bSortAscending;
    }
    return m_nSortColumn >= 0 ? 1 : 0;
}

// Both row bounds are inclusive, and a bad range or a single row is left alone.
void CODListModel::QuickSortRows(std::int32_t column, std::int32_t firstRow, std::int32_t lastRow, bool ascending)
{
    const auto rows = static_cast<std::int32_t>(m_arrRowOrder.size());
    if (IsVirtual() || firstRow < 0 || lastRow >= rows || firstRow >= lastRow) {
        return;
    }
    const auto before = [&](std::int32_t a, std::int32_t b) {
        const std::int32_t c = CompareItems(a, column, b, column);
        // Descending order flips the test instead of reversing the result, so equal rows keep
        // their order: B1, A, B2 sorts descending to B1, B2, A.
        return ascending ? c < 0 : c > 0;
    };
    // Sorting a copy leaves m_arrRowOrder complete while the comparisons run, as a callback may
    // read the model.
    std::vector<std::int32_t> run(m_arrRowOrder.begin() + firstRow, m_arrRowOrder.begin() + lastRow + 1);
    ODStableSort(run, before);
    std::copy(run.begin(), run.end(), m_arrRowOrder.begin() + firstRow);
    m_bRowMapDirty = true;
}

// --- Copy text ------------------------------------------------------------------

std::string CODListModel::GetItemTextForCopy(std::int32_t item, char separator)
{
    std::string line;
    const std::int32_t shown = GetColumnCount();
    for (std::int32_t position = 0; position < shown; ++position) {
        char buffer[kTextBuffer] = {};
        ODLCITEM record{};
        record.mask = ODLCIF_TEXT;
        record.iItem = item;
        record.iSubItem = GetColumnIndex(position);
        record.pszText = buffer;
        record.cchTextMax = kTextBuffer;
        std::string cell;
        if (GetItem(&record) != 0) {
            if ((record.mask & ODLCIF_TEXT) != 0) {
                for (std::size_t i = 0; buffer[i] != '\0'; ++i) {
                    // The second byte of a GBK character can have the value of an ASCII character
                    // such as '|', so both bytes are copied without testing for the separator.
                    // Elsewhere a separator inside a cell becomes a space, which keeps the columns
                    // of the line apart.
                    if (kel::GbkCharBytes(buffer + i) == 2) {
                        cell += buffer[i];
                        cell += buffer[++i];
                    } else {
                        cell += buffer[i] == separator ? ' ' : buffer[i];
                    }
                }
            } else if (record.iImage >= 0) {
                cell = std::to_string(record.iImage);
            } else if (record.iStateImage >= 0) {
                cell = std::to_string(record.iStateImage);
            }
            if (IsTree() && position == 0 && (record.mask & ODLCIF_INDENT) != 0) {
                std::string prefix;
                // Starts at 1, so a top-level item at indent 1 gets no indentation. With the
                // default two-space indent, an item at indent 3 that has children gets four spaces
                // and "-" before its text.
                for (std::int32_t level = 1; level < record.iIndent; ++level) {
                    prefix += m_strCopyIndent;
                }
                const ODLCNODE* node = GetItemNode(item);
                prefix += (node != nullptr && node->pFirstChild != nullptr) ? "-" : " ";
                cell = prefix + cell;
            }
        }
        line += cell;
        // Added even when GetItem failed, so an unreadable cell stays as an empty field and later
        // cells keep their column. With no column shown the result is empty, without a newline.
        line += position + 1 < shown ? separator : '\n';
    }
    return line;
}

std::string CODListModel::GetSelectionText()
{
    std::vector<std::int32_t> rows;
    for (const std::int32_t item : m_ListSelected) {
        const std::int32_t row = ItemToRow(item);
        if (row >= 0) {
            rows.push_back(row);
        }
    }
    // The selection list need not follow the display, so the items are turned into rows, sorted,
    // and turned back into items below.
    std::sort(rows.begin(), rows.end());
    std::string text;
    for (const std::int32_t row : rows) {
        text += GetItemTextForCopy(OrderToIndex(row), m_chCopySeparator);
    }
    return text;
}
