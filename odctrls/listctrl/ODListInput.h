// What the grid's keys, wheel and in-place editor start keys do, without a
// window: the row a navigation key leads to, how Shift and Ctrl turn that
// row into a selection, how many lines or pages a wheel turn scrolls, and
// how an editor treats the key that opened it.
#pragma once

#include <cstdint>
#include <optional>

namespace kel {

enum class ODListNavKey { Up, Down, PageUp, PageDown, Home, End };

// The rows as the keys see them. focusRow -2 is no focus, -1 the fixed top
// row (allowed only with hasTopRow).
struct ODListRowView {
    std::int32_t nFocusRow = -2;
    std::int32_t nRowCount = 0;
    std::int32_t nFirstVisible = 0; // first and last wholly visible rows
    std::int32_t nLastVisible = 0;
    bool bHasTopRow = false;
};

// A navigation key's new focus row; nullopt when the key does nothing
// there (Up at the top, Down at the last row, Home at row 0). Page keys on
// the edge row set *pScrollFirst: the list scrolls a page and asks again.
std::optional<std::int32_t> ODListKeyTarget(ODListNavKey key, const ODListRowView& view, bool* pScrollFirst);

// One SelectRange call and the anchor afterwards.
struct ODListSelectStep {
    std::int32_t nFrom = 0; // becomes the focus row
    std::int32_t nTo = 0;
    bool bSelect = true;
    bool bKeepOthers = false;
    bool bToggle = false;
    std::int32_t nAnchor = 0;
};

// A row reached by Up, Down or a page key: Ctrl moves only the focus, Shift
// selects from the anchor, neither selects the row alone.
ODListSelectStep ODListKeySelect(std::int32_t row, std::int32_t anchor, bool ctrl, bool shift);
// Home (toEnd false) or End: the range from the first or last row to the
// anchor (which, without Shift, becomes that row); Ctrl only moves.
ODListSelectStep ODListEdgeSelect(bool toEnd, std::int32_t lastRow, std::int32_t anchor, bool ctrl, bool shift);
// A click on row r with the modifiers.
ODListSelectStep ODListClickSelect(std::int32_t row, std::int32_t anchor, bool ctrl, bool shift);

// A wheel turn: delta times the lines per notch over 120, toward zero; -1
// lines per notch scrolls delta / 120 pages. At most maxSteps steps, so
// an absurd setting cannot flood the queue.
struct ODListWheelScroll {
    std::int32_t nSteps = 0; // positive up, negative down
    bool bPages = false;
};
ODListWheelScroll ODListWheel(std::int32_t delta, std::int32_t linesPerNotch, std::int32_t maxSteps);

// How an in-place editor starts from the key that opened it.
enum class ODEditStart {
    CaretAtEnd, // Enter or a mouse start (1)
    DeleteLast, // Backspace: caret to the end, then the key is typed
    SelectAll,  // Tab, Space and the navigation keys 33-40
    Replace,    // anything else: all selected, then the key is typed
};
ODEditStart ODEditStartFor(std::uint32_t key);

} // namespace kel
