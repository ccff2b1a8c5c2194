/*
 * Moves text by offsets and leaves the rows themselves unchanged. The calls that fill the table
 * keep one horizontal offset per row; Advance adds the steps to these and to the block's vertical
 * offset. Paint measures through Layout, then Walk goes from block to row to cells, taking block
 * and row twice, one period apart, so that text leaving one edge comes in at the other.
 * InvalidateRows takes the same path without drawing and relies on sizes from an earlier Layout.
 * Painting also finds the hot cell, which GetHotCellText and MarkHotCellVisited use afterwards.
 */
#include "odctrls/controls/ODTxtMovModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2; steps below one pixel still add up
// because the offsets themselves stay fractional.
std::int32_t Whole(float value)
{
    return static_cast<std::int32_t>(value);
}

// An offset whose whole part has gone past the period starts again at 0.
void WrapOffset(float* offset, std::int32_t period)
{
    // With a period of 110, 110.9 still counts as 110 and stays, while 111 or -111 goes back to 0.
    if (std::abs(Whole(*offset)) > period)
        *offset = 0.0f;
}

// Where a row or block starts when its alignment places it in the room.
std::int32_t Aligned(std::int32_t start, std::int32_t room, std::int32_t length, std::int32_t align)
{
    // Text longer than the room gives a negative shift: room 100 and length 140 move a centred
    // start by -20 and a right-aligned one by -40.
    if (align == kODAlignCenter)
        return start + (room - length) / 2;
    if (align == kODAlignRight)
        return start + (room - length);
    return start;
}

} // namespace

ODTxtMovModel::ODTxtMovModel(const std::uint32_t colors[kColorCount])
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i] = ODThemed<std::uint32_t>(colors[i]);
}

std::uint32_t ODTxtMovModel::SetColor(int index, std::uint32_t color)
{
    if (index < 0 || index >= kColorCount)
        return kODNoColor;
    return m_Colors[index].Set(color);
}

std::uint32_t ODTxtMovModel::GetColor(int index) const
{
    return index >= 0 && index < kColorCount ? m_Colors[index].Get() : kODNoColor;
}

void ODTxtMovModel::FollowColors(const std::uint32_t colors[kColorCount])
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i].Follow(colors[i]);
}

void ODTxtMovModel::Reset()
{
    m_Rows.clear();
    m_RowOffsets.clear();
    m_RowWidths.clear();
    m_RowHeights.clear();
    m_nContentHeight = 0;
    // The indices point into the rows just cleared. The vertical offset, the defaults and the
    // hit-test switch are kept.
    m_nHotRow = -1;
    m_nHotCell = -1;
}

void ODTxtMovModel::AppendText(const std::string& text)
{
    for (ODTxtRow& row : ODSplitTextRows(text, m_nDefaultPos, m_nDefaultAlign)) {
        row.step = m_fDefaultStep;
        m_Rows.push_back(std::move(row));
    }
    // Only the new rows start at offset 0; rows already moving keep theirs. Widths and heights
    // stay as they were until the next Layout.
    m_RowOffsets.resize(m_Rows.size(), 0.0f);
}

void ODTxtMovModel::SetMarkup(const char* markup)
{
    Reset();
    m_Rows = ODParseTxtMarkup(markup, m_nDefaultPos, m_nDefaultAlign);
    m_RowOffsets.assign(m_Rows.size(), 0.0f);
}

bool ODTxtMovModel::SetRowAttrs(int row, const ODTxtRow& attrs)
{
    if (row < 0 || row >= static_cast<int>(m_Rows.size()))
        return false;
    ODTxtRow& target = m_Rows[static_cast<std::size_t>(row)];
    target.pos = attrs.pos;
    target.step = attrs.step;
    target.maxOffset = attrs.maxOffset;
    target.align = attrs.align;
    return true;
}

bool ODTxtMovModel::GetRowAttrs(int row, ODTxtRow* attrs) const
{
    if (attrs == nullptr || row < 0 || row >= static_cast<int>(m_Rows.size()))
        return false;
    const ODTxtRow& source = m_Rows[static_cast<std::size_t>(row)];
    attrs->pos = source.pos;
    attrs->step = source.step;
    attrs->maxOffset = source.maxOffset;
    attrs->align = source.align;
    return true;
}

bool ODTxtMovModel::ValidCell(int row, int cell) const
{
    return row >= 0 && row < static_cast<int>(m_Rows.size()) && cell >= 0 &&
           cell < static_cast<int>(m_Rows[static_cast<std::size_t>(row)].cells.size());
}

bool ODTxtMovModel::SetCell(int row, int cell, const ODTxtCell& value)
{
    if (!ValidCell(row, cell))
        return false;
    ODTxtCell& target = m_Rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(cell)];
    target = value;
    // The state passed in is dropped and worked out again from the link target alone, so a hot or
    // visited mark in value does not carry over.
    target.state = ODTxtCell::StateFor(target.href);
    return true;
}

bool ODTxtMovModel::GetCell(int row, int cell, ODTxtCell* value) const
{
    if (value == nullptr || !ValidCell(row, cell))
        return false;
    *value = m_Rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(cell)];
    return true;
}

void ODTxtMovModel::SetAlign(std::int32_t align)
{
    m_nDefaultAlign = align;
    for (ODTxtRow& row : m_Rows)
        row.align = align;
}

float ODTxtMovModel::SetDefaultStep(float step)
{
    for (ODTxtRow& row : m_Rows)
        row.step = step;
    return std::exchange(m_fDefaultStep, step);
}

std::int32_t ODTxtMovModel::SetDefaultRowPos(std::int32_t pos)
{
    return std::exchange(m_nDefaultPos, pos);
}

std::int32_t ODTxtMovModel::SetVerticalAlign(std::int32_t align)
{
    return std::exchange(m_nVerticalAlign, align);
}

std::int32_t ODTxtMovModel::SetVerticalGap(std::int32_t gap)
{
    return std::exchange(m_nVerticalGap, gap);
}

float ODTxtMovModel::SetVerticalStep(float step)
{
    return std::exchange(m_fVerticalStep, step);
}

void ODTxtMovModel::SetHitTest(bool on, ODPoint point)
{
    m_nHotRow = -1;
    m_nHotCell = -1;
    m_bHitTest = on;
    m_ptHit = point;
}

bool ODTxtMovModel::GetHotCellText(std::string* out, int kind) const
{
    if (out == nullptr || !m_bHitTest || !ValidCell(m_nHotRow, m_nHotCell))
        return false;
    const ODTxtCell& cell = m_Rows[static_cast<std::size_t>(m_nHotRow)].cells[static_cast<std::size_t>(m_nHotCell)];
    *out = kind == kHotHref ? cell.href : kind == kHotToolTip ? cell.tooltip : cell.text;
    return true;
}

void ODTxtMovModel::MarkHotCellVisited()
{
    if (!ValidCell(m_nHotRow, m_nHotCell))
        return;
    ODTxtCell& cell = m_Rows[static_cast<std::size_t>(m_nHotRow)].cells[static_cast<std::size_t>(m_nHotCell)];
    // The assignment replaces the whole state instead of adding a bit to it.
    if (cell.state & kODCellLink)
        cell.state = kODCellVisited;
}

// A row is as wide as the sum of its cells' positions and widths and as high as its tallest cell;
// its own position counts as space above it. Two rows with pos 5 and heights 20 and 30 give a
// content height of 60.
ODSize ODTxtMovModel::Layout(ODTxtSurface& surface)
{
    m_RowWidths.assign(m_Rows.size(), 0);
    m_RowHeights.assign(m_Rows.size(), 0);
    m_nContentHeight = 0;
    for (std::size_t r = 0; r < m_Rows.size(); ++r) {
        for (const ODTxtCell& cell : m_Rows[r].cells) {
            const ODSize size = surface.MeasureCell(cell, IsUnderlined(cell));
            m_RowWidths[r] += cell.pos + size.cx;
            m_RowHeights[r] = std::max(m_RowHeights[r], size.cy);
        }
        m_nContentHeight += m_Rows[r].pos + m_RowHeights[r];
    }
    return Extent();
}

ODSize ODTxtMovModel::Extent() const
{
    ODSize size;
    for (std::int32_t width : m_RowWidths)
        size.cx = std::max(size.cx, width);
    size.cy = m_nContentHeight;
    return size;
}

// Wrapping is left to the walk, since the period depends on the rectangle being painted.
void ODTxtMovModel::Advance()
{
    for (std::size_t r = 0; r < m_Rows.size() && r < m_RowOffsets.size(); ++r)
        m_RowOffsets[r] += m_Rows[r].step;
    m_fVerticalOffset += m_fVerticalStep;
}

void ODTxtMovModel::ResetOffsets()
{
    m_fVerticalOffset = 0.0f;
    std::fill(m_RowOffsets.begin(), m_RowOffsets.end(), 0.0f);
}

float ODTxtMovModel::GetRowOffset(int row) const
{
    return row >= 0 && row < static_cast<int>(m_RowOffsets.size()) ? m_RowOffsets[static_cast<std::size_t>(row)]
                                                                    : 0.0f;
}

std::int32_t ODTxtMovModel::RowWidth(std::size_t row) const
{
    // Rows added since the last Layout have no entry yet and count as 0.
    return row < m_RowWidths.size() ? m_RowWidths[row] : 0;
}

std::int32_t ODTxtMovModel::RowHeight(std::size_t row) const
{
    return row < m_RowHeights.size() ? m_RowHeights[row] : 0;
}

std::uint32_t ODTxtMovModel::CellColor(const ODTxtCell& cell) const
{
    const bool plain = (cell.state & kODCellPlain) != 0;
    std::uint32_t color;
    if (cell.state & kODCellHot)
        color = cell.focusColor != kODNoColor ? cell.focusColor : GetColor(plain ? kFocus : kLinkFocus);
    else
        color = cell.textColor != kODNoColor ? cell.textColor : GetColor(plain ? kNormal : kLink);
    // Tested last, so a visited link keeps its visited colour even under the pointer. In each case
    // the cell's own colour comes before the model's.
    if (cell.state & kODCellVisited)
        color = cell.visitedColor != kODNoColor ? cell.visitedColor : GetColor(kVisited);
    return color;
}

void ODTxtMovModel::Paint(ODTxtSurface& surface, const kel::QVRect& rect)
{
    m_rcDraw = rect;
    // Must come before Walk, which takes periods, alignment and clipping from the measured sizes.
    Layout(surface);
    Walker walker;
    walker.surface = &surface;
    Walk(rect, walker);
}

void ODTxtMovModel::InvalidateRows(ODTxtInvalidator& target, const kel::QVRect& rect)
{
    Walker walker;
    walker.invalidator = &target;
    Walk(rect, walker);
}

// Places the block at its offset and once more a full period away, on the side opposite to the
// offset. With height 100, content 40 and gap 10 the period is 110: offset 30 puts the copies at
// 30 and -80, offset -30 at -30 and 80, before alignment.
void ODTxtMovModel::Walk(const kel::QVRect& rect, Walker& walker)
{
    const std::int32_t period = std::max(rect.Height(), m_nContentHeight) + m_nVerticalGap;
    WrapOffset(&m_fVerticalOffset, period);
    const std::int32_t top = rect.top + Whole(m_fVerticalOffset);
    WalkBlock(rect, top, walker);
    WalkBlock(rect, m_fVerticalOffset > 0.0f ? top - period : top + period, walker);
}

void ODTxtMovModel::WalkBlock(const kel::QVRect& rect, std::int32_t top, Walker& walker)
{
    // Alignment shifts both copies equally, so they stay one period apart.
    top = Aligned(top, rect.Height(), m_nContentHeight, m_nVerticalAlign);
    if (top + m_nContentHeight <= rect.top || top >= rect.bottom)
        return;
    for (std::size_t r = 0; r < m_Rows.size(); ++r) {
        top += m_Rows[r].pos;
        const std::int32_t height = RowHeight(r);
        // Rows outside the rectangle are skipped, but their height is still added below so that
        // later rows land in the right place.
        if (top < rect.bottom && top + height > rect.top)
            WalkRow(rect, r, top, walker);
        top += height;
    }
}

void ODTxtMovModel::WalkRow(const kel::QVRect& rect, std::size_t row, std::int32_t top, Walker& walker)
{
    if (row >= m_RowOffsets.size())
        return;
    float& offset = m_RowOffsets[row];
    // Here maxOffset acts as the gap between the two copies of a row: rectangle width 200, row
    // width 80 and maxOffset 20 give a period of 220.
    const std::int32_t period = std::max(rect.Width(), RowWidth(row)) + m_Rows[row].maxOffset;
    WrapOffset(&offset, period);
    const std::int32_t x = rect.left + Whole(offset);
    WalkCells(rect, row, x, top, walker);
    WalkCells(rect, row, offset > 0.0f ? x - period : x + period, top, walker);
}

void ODTxtMovModel::WalkCells(const kel::QVRect& rect, std::size_t row, std::int32_t x, std::int32_t top,
                              Walker& walker)
{
    const std::int32_t width = RowWidth(row);
    x = Aligned(x, rect.Width(), width, m_Rows[row].align);
    if (x + width <= rect.left || x >= rect.right)
        return;
    if (walker.surface == nullptr) {
        if (walker.invalidator != nullptr)
            walker.invalidator->InvalidateRow(kel::QVRect{x, top, x + width, top + RowHeight(row)});
        return;
    }
    std::vector<ODTxtCell>& cells = m_Rows[row].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        ODTxtCell& cell = cells[c];
        x += cell.pos;
        if (x >= rect.right)
            break;
        const bool underline = IsUnderlined(cell);
        // Layout keeps row totals only, so the cell is measured again, with the same underline
        // flag as before.
        const ODSize size = walker.surface->MeasureCell(cell, underline);
        const kel::QVRect cellRect{x, top, x + size.cx, top + size.cy};
        // The hot flag is settled before CellColor reads it, and anew for each copy drawn. The hot
        // indices are only set here; SetHitTest and Reset clear them.
        if (m_bHitTest && cellRect.Contains(m_ptHit.x, m_ptHit.y)) {
            cell.state |= kODCellHot;
            m_nHotRow = static_cast<int>(row);
            m_nHotCell = static_cast<int>(c);
        } else {
            cell.state &= ~kODCellHot;
        }
        walker.surface->DrawCell(cell, cellRect, CellColor(cell), underline);
        x += size.cx;
    }
}
