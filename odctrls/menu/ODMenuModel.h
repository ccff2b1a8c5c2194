// The skinned popup menu's rows without a window: columns of rows (a
// separator is a row without text), each row's flags and drawing state, the
// hovered row and how the keys move it, the measured metrics and the
// geometry painting and hit-testing share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/QVRect.h"

// Drawing state of a row; also the state index of the menu's colour table.
enum ODMenuRowState : std::int32_t
{
    ODMenuRowNormal = 0,
    ODMenuRowChecked = 1,
    ODMenuRowHighlighted = 2,
    ODMenuRowDisabled = 3,
};

struct ODMenuRow
{
    bool bSeparator = false;
    std::string szText;
    std::string szTipText;
    std::uint32_t nCommandId = 0;
    bool bCommandWithSubmenu = false; // executes on click even with a submenu
    bool bHasSubmenu = false;
    bool bChecked = false;
    bool bEnabled = true;
    std::int32_t nState = ODMenuRowNormal;

    // The state a row rests in when it is not hovered.
    std::int32_t RestingState() const;
};

// The sizes of one row's pieces, as the window measures them; an absent
// piece is 0 by 0.
struct ODMenuRowSizes
{
    std::int32_t leftCx = 0, leftCy = 0;
    std::int32_t rightCx = 0, rightCy = 0;
    std::int32_t textCx = 0, textCy = 0;
};

struct ODMenuMetrics
{
    std::int32_t nTextIndent = 8;
    std::int32_t nRowLeftMargin = 2;
    std::int32_t nRowRightMargin = 2;
    std::int32_t nRowGap = 2;
    std::int32_t nRowExtraHeight = 2;
    std::int32_t nSeparatorHeight = 5;
    std::int32_t nColumnGap = 1;
    std::int32_t nIconWidth = 16;
    std::int32_t nRightWidth = 16;
    std::int32_t nItemHeight = 20;
    std::int32_t nTextWidth = 0;
    std::int32_t nColumnWidth = 0;
    std::int32_t nColumnHeight = 0;
};

struct ODMenuPos
{
    std::int32_t nColumn = -1;
    std::int32_t nIndex = -1;
    friend bool operator==(const ODMenuPos& a, const ODMenuPos& b)
    {
        return a.nColumn == b.nColumn && a.nIndex == b.nIndex;
    }
};

// What a key asks the window to do once the model has moved the hover.
enum class ODMenuKeyAction
{
    None,        // not a menu key
    Moved,       // the hover moved: repaint
    Execute,     // execute the row at the returned position
    OpenSubmenu, // open the submenu of the row at the returned position
    ToParent,    // give the focus back to the parent menu and hide
    CloseAll,    // destroy the root
};

struct ODMenuKeyResult
{
    ODMenuKeyAction action = ODMenuKeyAction::None;
    ODMenuPos pos;
};

class ODMenuModel
{
public:
    static constexpr std::int32_t kNoRow = -1;

    // Drops every row and leaves `columns` empty columns; false (and no
    // change) for a negative count.
    bool Reset(std::int32_t columns);
    std::int32_t ColumnCount() const { return static_cast<std::int32_t>(m_Columns.size()); }
    std::int32_t RowCount(std::int32_t column) const;

    // Appends a row (a separator for empty text); the new row's index, or
    // kNoRow for a column out of range, which no row index can be.
    std::int32_t AddItem(const std::string& text, std::uint32_t id, const std::string& tipText,
                         bool commandWithSubmenu, std::int32_t column);
    // The row, or null out of range or for a separator.
    ODMenuRow* GetItem(std::int32_t index, std::int32_t column);
    const ODMenuRow* GetItem(std::int32_t index, std::int32_t column) const;
    bool IsSeparator(std::int32_t index, std::int32_t column) const;

    // Set the flag; the drawing state follows the flags unless the row is
    // hovered. Return whether the row exists; `changed` tells whether the
    // flag moved.
    bool EnableItem(std::int32_t index, bool enabled, std::int32_t column, bool* changed = nullptr);
    bool CheckItem(std::int32_t index, bool checked, std::int32_t column, bool* changed = nullptr);
    bool SetHasSubmenu(std::int32_t index, bool has, std::int32_t column);

    // Whether a click, Enter or a Ctrl digit on the row runs its command.
    bool CanExecute(std::int32_t index, std::int32_t column) const;

    ODMenuPos Hover() const { return m_Hover; }
    bool HoverValid() const;
    // Moves the highlight: the old hovered row rests, the new one (when it
    // exists and is enabled) is highlighted.
    void SetHover(ODMenuPos pos);
    // Every highlighted row rests and nothing is hovered (a fresh showing
    // or the pointer left the window).
    void ClearHighlight();

    // Key navigation over the hover; `ctrlHeld` matters for the digits.
    ODMenuKeyResult OnKey(std::uint32_t virtualKey, bool ctrlHeld);

    // Grows the metrics from the rows; `measure` gives a row's piece sizes.
    using Measurer = std::function<ODMenuRowSizes(std::int32_t column, std::int32_t index)>;
    void MeasureItems(const Measurer& measure);
    ODMenuMetrics& Metrics() { return m_Metrics; }
    const ODMenuMetrics& Metrics() const { return m_Metrics; }

    // Geometry inside the item area (the client less borders and bands).
    std::int32_t ColumnLeft(const kel::QVRect& area, std::int32_t column) const;
    std::int32_t RowHeight(std::int32_t index, std::int32_t column) const;
    // The painted rectangle of a row: its column less the row margins.
    kel::QVRect RowRect(const kel::QVRect& area, std::int32_t index, std::int32_t column) const;
    // The row whose painted rectangle holds the point (a separator counts),
    // or an invalid position.
    ODMenuPos RowAt(const kel::QVRect& area, std::int32_t x, std::int32_t y) const;
    // The window size the metrics need before borders and bands.
    std::int32_t ContentWidth() const;
    std::int32_t ContentHeight() const { return m_Metrics.nColumnHeight; }

private:
    void SkipSeparatorsDown();
    void SkipSeparatorsUp();

    std::vector<std::vector<ODMenuRow>> m_Columns;
    ODMenuPos m_Hover;
    ODMenuMetrics m_Metrics;
};
