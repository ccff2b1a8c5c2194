/*
 * Holds the menu's columns of rows, the hovered position and the measured sizes, and answers keys
 * and points from them. Reset sets the number of columns and AddItem fills them; MeasureItems must
 * run before the geometry methods reflect the rows' contents. A row's nState follows its flags and
 * the hover, so changes go through SetRowFlag, SetHover or ClearHighlight to keep them in step.
 * OnKey moves the hover itself but only reports opening, executing or closing, which is left to
 * the caller.
 */
#include "odctrls/menu/ODMenuModel.h"

#include <algorithm>

namespace {

// Virtual-key codes the menu answers; the values are the platform's.
constexpr std::uint32_t kVkBack = 0x08;
constexpr std::uint32_t kVkTab = 0x09;
constexpr std::uint32_t kVkReturn = 0x0D;
constexpr std::uint32_t kVkEscape = 0x1B;
constexpr std::uint32_t kVkEnd = 0x23;
constexpr std::uint32_t kVkHome = 0x24;
constexpr std::uint32_t kVkLeft = 0x25;
constexpr std::uint32_t kVkUp = 0x26;
constexpr std::uint32_t kVkRight = 0x27;
constexpr std::uint32_t kVkDown = 0x28;

} // namespace

std::int32_t ODMenuRow::RestingState() const
{
    // Disabled wins over checked, so a disabled row never rests as checked.
    if (!bEnabled) return ODMenuRowDisabled;
    return bChecked ? ODMenuRowChecked : ODMenuRowNormal;
}

bool ODMenuModel::Reset(std::int32_t columns)
{
    // Zero columns is accepted and gives an empty menu. The old rows are dropped, so pointers from
    // GetItem are no longer valid.
    if (columns < 0) return false;
    m_Columns.assign(static_cast<std::size_t>(columns), {});
    m_Hover = {};
    return true;
}

std::int32_t ODMenuModel::RowCount(std::int32_t column) const
{
    // A bad column counts as having no rows, which lets GetItem, IsSeparator and HoverValid reject
    // it with their index test alone.
    if (column < 0 || column >= ColumnCount()) return 0;
    return static_cast<std::int32_t>(m_Columns[static_cast<std::size_t>(column)].size());
}

std::int32_t ODMenuModel::AddItem(const std::string& text, std::uint32_t id, const std::string& tipText,
                                  bool commandWithSubmenu, std::int32_t column)
{
    if (column < 0 || column >= ColumnCount()) return kNoRow;
    ODMenuRow row;
    // An empty text makes a separator, and its id and tip are ignored.
    if (text.empty()) {
        row.bSeparator = true;
    } else {
        row.szText = text;
        row.szTipText = tipText;
        row.nCommandId = id;
        row.bCommandWithSubmenu = commandWithSubmenu;
    }
    auto& rows = m_Columns[static_cast<std::size_t>(column)];
    rows.push_back(std::move(row));
    // The index counts separators as well, as do all the row indexes here.
    return static_cast<std::int32_t>(rows.size()) - 1;
}

const ODMenuRow* ODMenuModel::GetItem(std::int32_t index, std::int32_t column) const
{
    if (index < 0 || index >= RowCount(column)) return nullptr;
    const ODMenuRow& row = m_Columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)];
    // Separators answer null, so they can't be enabled, checked, highlighted or executed through
    // this.
    return row.bSeparator ? nullptr : &row;
}

ODMenuRow* ODMenuModel::GetItem(std::int32_t index, std::int32_t column)
{
    return const_cast<ODMenuRow*>(static_cast<const ODMenuModel*>(this)->GetItem(index, column));
}

bool ODMenuModel::IsSeparator(std::int32_t index, std::int32_t column) const
{
    if (index < 0 || index >= RowCount(column)) return false;
    return m_Columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)].bSeparator;
}

namespace {

bool SetRowFlag(ODMenuRow* row, bool ODMenuRow::*flag, bool value, bool* changed)
{
    if (changed) *changed = false;
    if (!row) return false;
    // The comparison must come before the write, or it would always report no change.
    if (changed) *changed = (row->*flag != value);
    row->*flag = value;
    // A highlighted row keeps its highlight while it stays enabled; disabling it takes the
    // highlight away at once.
    if (row->nState != ODMenuRowHighlighted || !row->bEnabled) row->nState = row->RestingState();
    return true;
}

} // namespace

bool ODMenuModel::EnableItem(std::int32_t index, bool enabled, std::int32_t column, bool* changed)
{
    return SetRowFlag(GetItem(index, column), &ODMenuRow::bEnabled, enabled, changed);
}

bool ODMenuModel::CheckItem(std::int32_t index, bool checked, std::int32_t column, bool* changed)
{
    return SetRowFlag(GetItem(index, column), &ODMenuRow::bChecked, checked, changed);
}

bool ODMenuModel::SetHasSubmenu(std::int32_t index, bool has, std::int32_t column)
{
    ODMenuRow* row = GetItem(index, column);
    if (!row) return false;
    row->bHasSubmenu = has;
    return true;
}

bool ODMenuModel::CanExecute(std::int32_t index, std::int32_t column) const
{
    const ODMenuRow* row = GetItem(index, column);
    // A row that opens a submenu can execute only if it was added as a command with a submenu.
    return row && row->bEnabled && (row->bCommandWithSubmenu || !row->bHasSubmenu);
}

bool ODMenuModel::HoverValid() const
{
    return m_Hover.nIndex >= 0 && m_Hover.nIndex < RowCount(m_Hover.nColumn);
}

void ODMenuModel::SetHover(ODMenuPos pos)
{
    // The old row goes back to rest first, so setting the same position again still ends
    // highlighted. A disabled row can hold the hover, but its state is left alone.
    if (ODMenuRow* old = GetItem(m_Hover.nIndex, m_Hover.nColumn); old && old->bEnabled)
        old->nState = old->RestingState();
    m_Hover = pos;
    if (ODMenuRow* row = GetItem(pos.nIndex, pos.nColumn); row && row->bEnabled)
        row->nState = ODMenuRowHighlighted;
}

void ODMenuModel::ClearHighlight()
{
    // Every row is checked, not just the hovered one, so a highlight is cleared wherever it is.
    for (auto& rows : m_Columns)
        for (auto& row : rows)
            if (!row.bSeparator && row.nState == ODMenuRowHighlighted) row.nState = row.RestingState();
    m_Hover = {};
}

void ODMenuModel::SkipSeparatorsDown()
{
    // The walk stops at the last row, so a column ending in separators can leave the hover on one.
    // It never moves to another column.
    const std::int32_t last = RowCount(m_Hover.nColumn) - 1;
    while (IsSeparator(m_Hover.nIndex, m_Hover.nColumn) && m_Hover.nIndex < last) ++m_Hover.nIndex;
}

void ODMenuModel::SkipSeparatorsUp()
{
    while (m_Hover.nIndex > 0 && IsSeparator(m_Hover.nIndex, m_Hover.nColumn)) --m_Hover.nIndex;
}

ODMenuKeyResult ODMenuModel::OnKey(std::uint32_t key, bool ctrlHeld)
{
    const ODMenuPos old = m_Hover;
    const std::int32_t columns = ColumnCount();
    // The keys change m_Hover directly. The old position is put back before SetHover runs, because
    // SetHover takes the highlight off whatever row m_Hover names; without this the row just left
    // would stay highlighted.
    auto finish = [&](ODMenuKeyAction action) {
        const ODMenuPos now = m_Hover;
        m_Hover = old;
        SetHover(now);
        return ODMenuKeyResult{action, now};
    };
    auto validColumn = [&] {
        if (m_Hover.nColumn < 0 || m_Hover.nColumn >= columns) m_Hover.nColumn = 0;
    };

    switch (key) {
    case kVkUp:
    case kVkBack:
        // With no columns, the wrap below would divide by zero.
        if (columns == 0) return {ODMenuKeyAction::None, m_Hover};
        validColumn();
        if (m_Hover.nIndex > 0) {
            --m_Hover.nIndex;
        } else {
            // Adding columns before the remainder keeps it from going negative: column 0 of 3
            // gives (0 + 3 - 1) % 3 = 2. An empty column gives index -1, which SkipSeparatorsUp
            // leaves alone.
            m_Hover.nColumn = (m_Hover.nColumn + columns - 1) % columns;
            m_Hover.nIndex = RowCount(m_Hover.nColumn) - 1;
        }
        SkipSeparatorsUp();
        return finish(ODMenuKeyAction::Moved);
    case kVkDown:
    case kVkTab:
        if (columns == 0) return {ODMenuKeyAction::None, m_Hover};
        validColumn();
        if (m_Hover.nIndex < RowCount(m_Hover.nColumn) - 1) {
            ++m_Hover.nIndex;
        } else {
            // Past the last row the hover goes to the top of the next column, and from the last
            // column back to the first.
            m_Hover.nColumn = (m_Hover.nColumn + 1) % columns;
            m_Hover.nIndex = 0;
        }
        SkipSeparatorsDown();
        return finish(ODMenuKeyAction::Moved);
    case kVkHome:
        if (columns == 0) return {ODMenuKeyAction::None, m_Hover};
        m_Hover = {0, 0};
        SkipSeparatorsDown();
        return finish(ODMenuKeyAction::Moved);
    case kVkEnd:
        if (columns == 0) return {ODMenuKeyAction::None, m_Hover};
        m_Hover.nColumn = columns - 1;
        m_Hover.nIndex = RowCount(m_Hover.nColumn) - 1;
        SkipSeparatorsUp();
        return finish(ODMenuKeyAction::Moved);
    case kVkReturn: {
        const ODMenuRow* row = GetItem(m_Hover.nIndex, m_Hover.nColumn);
        // GetItem also answers null for a separator or a hover outside the rows, so Return does
        // nothing there.
        if (!row || !row->bEnabled) return {ODMenuKeyAction::None, m_Hover};
        // A submenu comes first, even on a row that is a command as well.
        return {row->bHasSubmenu ? ODMenuKeyAction::OpenSubmenu : ODMenuKeyAction::Execute, m_Hover};
    }
    case kVkRight:
        // No check is made that the hovered row has a submenu; the caller gets the position and
        // must decide.
        return {ODMenuKeyAction::OpenSubmenu, m_Hover};
    case kVkLeft:
        return {ODMenuKeyAction::ToParent, m_Hover};
    case kVkEscape:
        return {ODMenuKeyAction::CloseAll, m_Hover};
    default:
        break;
    }

    // The virtual-key codes of the top-row digits equal their characters; the numeric keypad has
    // other codes and is not matched.
    if (key < '0' || key > '9') return {ODMenuKeyAction::None, m_Hover};
    // Key 1 picks the first row and 0 the tenth, index 9.
    const std::int32_t wanted = key == '0' ? 9 : static_cast<std::int32_t>(key - '1');
    validColumn();
    for (std::int32_t i = 0, seen = 0; i < RowCount(m_Hover.nColumn); ++i) {
        // Separators are not counted: in the rows item, separator, item, key 2 picks index 2. A
        // digit beyond the last item leaves the index as it was.
        if (IsSeparator(i, m_Hover.nColumn)) continue;
        if (seen++ == wanted) {
            m_Hover.nIndex = i;
            break;
        }
    }
    if (ctrlHeld) {
        const ODMenuRow* row = GetItem(m_Hover.nIndex, m_Hover.nColumn);
        // Ctrl runs only a command row whose submenu is not present; any other row is treated as
        // if Ctrl were up.
        if (row && row->bEnabled && row->bCommandWithSubmenu && !row->bHasSubmenu)
            return {ODMenuKeyAction::Execute, m_Hover};
    }
    SkipSeparatorsDown();
    return finish(ODMenuKeyAction::OpenSubmenu);
}

void ODMenuModel::MeasureItems(const Measurer& measure)
{
    ODMenuMetrics& m = m_Metrics;
    // Only the text width starts afresh; the other maxima grow from the values already in
    // m_Metrics.
    m.nTextWidth = 0;
    bool anyLeftImage = false;
    for (std::int32_t c = 0; c < ColumnCount(); ++c) {
        for (std::int32_t i = 0; i < RowCount(c); ++i) {
            if (IsSeparator(i, c)) continue;
            const ODMenuRowSizes s = measure(c, i);
            if (s.leftCx > 0 || s.leftCy > 0) {
                anyLeftImage = true;
                // A left image of 16 by 16 asks for an icon width of 17 and an item height of 18
                // plus nRowExtraHeight.
                m.nIconWidth = std::max(m.nIconWidth, s.leftCx + 1);
                m.nItemHeight = std::max(m.nItemHeight, s.leftCy + m.nRowExtraHeight + 2);
            }
            if (s.rightCx > 0 || s.rightCy > 0) {
                m.nRightWidth = std::max(m.nRightWidth, s.rightCx + 1);
                m.nItemHeight = std::max(m.nItemHeight, s.rightCy + m.nRowExtraHeight + 2);
            }
            if (s.textCx > 0 || s.textCy > 0) {
                m.nTextWidth = std::max(m.nTextWidth, s.textCx);
                m.nItemHeight = std::max(m.nItemHeight, s.textCy + m.nRowExtraHeight + 2);
            }
        }
    }
    // The icon column is one for the whole menu: it narrows to 8 only when no
    // column shows a left image, so a plain column never cuts the icons of
    // another.
    if (!anyLeftImage) m.nIconWidth = 8;
    const std::int32_t width = m.nRightWidth + m.nIconWidth + m.nRowRightMargin + m.nRowLeftMargin +
                               m.nTextIndent + m.nTextWidth;
    // All columns share one width, set by the widest parts found in any of them.
    m.nColumnWidth = std::max(m.nColumnWidth, width);
    // Heights are summed once every row has raised the item height.
    for (std::int32_t c = 0; c < ColumnCount(); ++c) {
        // One gap lies above the first row and one below each row. With a gap of 2, two items of
        // 20 and a separator of 5 give 2 + 22 + 22 + 7 = 53.
        std::int32_t height = m.nRowGap;
        for (std::int32_t i = 0; i < RowCount(c); ++i) height += RowHeight(i, c) + m.nRowGap;
        m.nColumnHeight = std::max(m.nColumnHeight, height);
    }
}

std::int32_t ODMenuModel::ContentWidth() const
{
    const std::int32_t n = ColumnCount();
    if (n == 0) return 0;
    // Gaps lie only between columns: three of width 100 with a gap of 2 give 304.
    return m_Metrics.nColumnWidth * n + (n - 1) * m_Metrics.nColumnGap;
}

std::int32_t ODMenuModel::ColumnLeft(const kel::QVRect& area, std::int32_t column) const
{
    return area.left + column * (m_Metrics.nColumnWidth + m_Metrics.nColumnGap);
}

std::int32_t ODMenuModel::RowHeight(std::int32_t index, std::int32_t column) const
{
    return IsSeparator(index, column) ? m_Metrics.nSeparatorHeight : m_Metrics.nItemHeight;
}

kel::QVRect ODMenuModel::RowRect(const kel::QVRect& area, std::int32_t index, std::int32_t column) const
{
    std::int32_t top = area.top + m_Metrics.nRowGap;
    // The walk uses the same gaps as the column height in MeasureItems; change both together.
    for (std::int32_t i = 0; i < index; ++i) top += RowHeight(i, column) + m_Metrics.nRowGap;
    const std::int32_t left = ColumnLeft(area, column);
    return kel::QVRect{left + m_Metrics.nRowLeftMargin, top,
                       left + m_Metrics.nColumnWidth - m_Metrics.nRowRightMargin,
                       top + RowHeight(index, column)};
}

ODMenuPos ODMenuModel::RowAt(const kel::QVRect& area, std::int32_t x, std::int32_t y) const
{
    // Hits are tested against RowRect itself, so points in gaps and side margins belong to no row.
    // A separator can be returned, and callers that need an item must check for it.
    for (std::int32_t c = 0; c < ColumnCount(); ++c)
        for (std::int32_t i = 0; i < RowCount(c); ++i)
            if (RowRect(area, i, c).Contains(x, y)) return {c, i};
    return {};
}
