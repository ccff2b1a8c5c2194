/*
 * Computes navigation, selection, scrolling and editor-start decisions purely from the arguments.
 * A key yields a target row, which together with the current anchor can be turned into a selection
 * step; that step carries the anchor to use next time. Nothing is stored here, so focus and anchor
 * have to be kept by the caller.
 */
#include "odctrls/listctrl/ODListInput.h"

#include <algorithm>
#include <cstdlib>

namespace kel {

std::optional<std::int32_t> ODListKeyTarget(ODListNavKey key, const ODListRowView& view, bool* pScrollFirst)
{
    if (pScrollFirst != nullptr)
        *pScrollFirst = false;
    const std::int32_t focus = view.nFocusRow;
    const std::int32_t last = view.nRowCount - 1;
    switch (key) {
    case ODListNavKey::Up:
        if (focus == -1 || focus == -2 || (focus == 0 && !view.bHasTopRow))
            return std::nullopt;
        return focus - 1;
    case ODListNavKey::Down:
        if (focus >= last)
            return std::nullopt;
        if (focus == -2)
            return view.bHasTopRow ? -1 : 0;
        return focus + 1;
    case ODListNavKey::PageUp:
        if (view.nRowCount <= 0)
            return std::nullopt;
        if (focus == view.nFirstVisible && pScrollFirst != nullptr)
            *pScrollFirst = true;
        // The smaller index is taken so that the target does not pass nLastVisible when that lies
        // before nFirstVisible.
        return std::min(view.nFirstVisible, view.nLastVisible);
    case ODListNavKey::PageDown:
        if (view.nRowCount <= 0)
            return std::nullopt;
        if (focus == view.nLastVisible && pScrollFirst != nullptr)
            *pScrollFirst = true;
        return std::min(view.nLastVisible, last);
    case ODListNavKey::Home:
        if (focus <= 0)
            return std::nullopt;
        return 0;
    case ODListNavKey::End:
        if (focus >= view.nRowCount || view.nRowCount <= 0)
            return std::nullopt;
        return last;
    }
    return std::nullopt;
}

ODListSelectStep ODListKeySelect(std::int32_t row, std::int32_t anchor, bool ctrl, bool shift)
{
    ODListSelectStep step;
    step.nFrom = row;
    step.nTo = row;
    step.nAnchor = anchor;
    // Ctrl is tested first, so Ctrl with Shift also just moves the focus and resets the anchor to
    // the new row.
    if (ctrl) {
        step.bSelect = false;
        step.nAnchor = row;
    } else if (shift) {
        step.nTo = anchor;
    } else {
        step.nAnchor = row;
    }
    return step;
}

ODListSelectStep ODListEdgeSelect(bool toEnd, std::int32_t lastRow, std::int32_t anchor, bool ctrl, bool shift)
{
    const std::int32_t edge = toEnd ? lastRow : 0;
    ODListSelectStep step;
    // Here Shift keeps the anchor even when Ctrl is down, unlike in ODListKeySelect.
    step.nAnchor = shift ? anchor : edge;
    step.nFrom = edge;
    step.nTo = step.nAnchor;
    step.bSelect = !ctrl;
    return step;
}

ODListSelectStep ODListClickSelect(std::int32_t row, std::int32_t anchor, bool ctrl, bool shift)
{
    ODListSelectStep step;
    step.nFrom = row;
    step.nTo = row;
    step.nAnchor = row;
    if (shift && !ctrl) {
        step.nTo = anchor;
        step.nAnchor = anchor;
    } else if (ctrl && !shift) {
        step.bKeepOthers = true;
        step.bToggle = true;
    } else if (ctrl && shift) {
        // Ctrl with Shift adds the range up to the old anchor and then moves the anchor to the
        // clicked row, whereas Shift alone leaves it in place.
        step.nTo = anchor;
        step.bKeepOthers = true;
    }
    return step;
}

ODListWheelScroll ODListWheel(std::int32_t delta, std::int32_t linesPerNotch, std::int32_t maxSteps)
{
    ODListWheelScroll scroll;
    // A negative limit would hand std::clamp a lower bound above its upper one, which is
    // undefined.
    maxSteps = std::max(maxSteps, 0);
    std::int64_t steps = 0;
    if (linesPerNotch == -1) {
        scroll.bPages = true;
        steps = delta / 120;
    } else {
        // Multiplying in 64 bits before dividing avoids overflow and keeps part notches: delta -60
        // at 3 lines is -180 / 120, one line down.
        steps = static_cast<std::int64_t>(delta) * std::max(linesPerNotch, 0) / 120;
    }
    scroll.nSteps = static_cast<std::int32_t>(std::clamp<std::int64_t>(steps, -maxSteps, maxSteps));
    return scroll;
}

ODEditStart ODEditStartFor(std::uint32_t key)
{
    if (key == 13 || key == 1)
        return ODEditStart::CaretAtEnd;
    if (key == 8)
        return ODEditStart::DeleteLast;
    if (key == 9 || key == 32 || (key >= 33 && key <= 40))
        return ODEditStart::SelectAll;
    return ODEditStart::Replace;
}

} // namespace kel
