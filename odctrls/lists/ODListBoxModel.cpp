/*
 * Holds the list's items together with their selection bits, plus two indexes: the anchor for
 * shift ranges and the hot item under the mouse. Insertions and deletions shift both indexes so
 * that they stay on the same item, while sorting and resetting drop them. Vertical positions come
 * from a table of running tops, which changes to items or heights mark as stale and the next
 * position query rebuilds. Click, Hover and Key read the style bits or the current selection and
 * then change the selection through ClearSel and SetSel.
 */
#include "odctrls/lists/ODListBoxModel.h"

#include <algorithm>
#include <cstring>

namespace kel {

namespace {

// An index kept on an item while the item at removed goes away.
std::int32_t FollowDelete(std::int32_t kept, std::int32_t removed)
{
    // An index on the removed item becomes -1, and one behind it drops by one: with item 2
    // removed, 5 becomes 4. An index of -1 stays -1.
    if (kept == removed)
        return -1;
    return kept > removed ? kept - 1 : kept;
}

} // namespace

std::int32_t ODListBoxModel::Insert(std::int32_t index, const ODListBoxItem& item)
{
    ODListBoxItem copy = item;
    copy.nState = 0;
    if ((copy.nFlags & ODListBoxItem::kHasText) == 0)
        copy.strText.clear();
    const std::int32_t count = GetCount();
    const std::int32_t at = index <= 0 ? 0 : std::min(index, count);
    m_Items.insert(m_Items.begin() + at, std::move(copy));
    // An item at the insertion point itself moves down, hence >= and not >. An unset index of -1
    // is never shifted, because at is at least 0.
    if (m_nAnchor >= at)
        ++m_nAnchor;
    if (m_nHot >= at)
        ++m_nHot;
    Touch();
    return at;
}

std::int32_t ODListBoxModel::Delete(std::int32_t index)
{
    if (!IsValid(index))
        return -1;
    m_Items.erase(m_Items.begin() + index);
    m_nAnchor = FollowDelete(m_nAnchor, index);
    m_nHot = FollowDelete(m_nHot, index);
    Touch();
    // Removing the last remaining item returns 0, so only -1 means failure.
    return GetCount();
}

void ODListBoxModel::Reset()
{
    m_Items.clear();
    m_nAnchor = -1;
    m_nHot = -1;
    Touch();
}

// The pointer leads into the vector: after Insert, Delete, Reset or Sort it may dangle or show
// another item.
const ODListBoxItem* ODListBoxModel::Item(std::int32_t index) const
{
    return IsValid(index) ? &m_Items[static_cast<std::size_t>(index)] : nullptr;
}

bool ODListBoxModel::SetText(std::int32_t index, const char* text)
{
    if (!IsValid(index) || text == nullptr)
        return false;
    ODListBoxItem& item = m_Items[static_cast<std::size_t>(index)];
    item.strText = text;
    item.nFlags |= ODListBoxItem::kHasText;
    return true;
}

bool ODListBoxModel::SetData(std::int32_t index, std::uint32_t data)
{
    if (!IsValid(index))
        return false;
    m_Items[static_cast<std::size_t>(index)].dwData = data;
    return true;
}

void ODListBoxModel::Sort(const Compare& compare)
{
    // Items that compare equal keep their present order. A supplied compare must be consistent,
    // since std::stable_sort requires a strict weak ordering.
    std::stable_sort(m_Items.begin(), m_Items.end(), [&compare](const ODListBoxItem& a, const ODListBoxItem& b) {
        if (compare)
            return compare(a, b) < 0;
        return std::strcmp(a.strText.c_str(), b.strText.c_str()) < 0;
    });
    m_nAnchor = -1;
    m_nHot = -1;
    Touch();
}

std::int32_t ODListBoxModel::FindStringExact(std::int32_t start, const char* text) const
{
    if (text == nullptr)
        return -1;
    // A start of -1 or less searches from the first item. The search does not wrap, so a match at
    // or before start is not found.
    for (std::int32_t i = std::max(start + 1, 0); i < GetCount(); ++i) {
        const ODListBoxItem& item = m_Items[static_cast<std::size_t>(i)];
        // The flag is tested as well, so searching for an empty text finds only items that were
        // given one.
        if ((item.nFlags & ODListBoxItem::kHasText) != 0 && item.strText == text)
            return i;
    }
    return -1;
}

void ODListBoxModel::SetDefaultHeight(std::int32_t height)
{
    m_nItemHeight = std::max(height, 0);
    Touch();
}

std::int32_t ODListBoxModel::GetItemHeight(std::int32_t index) const
{
    if (IsVariable() && IsValid(index))
        return m_Items[static_cast<std::size_t>(index)].nHeight;
    return m_nItemHeight;
}

void ODListBoxModel::SetItemHeight(std::int32_t index, std::int32_t height)
{
    height = std::max(height, 0);
    if (!IsVariable()) {
        m_nItemHeight = height;
    } else if (IsValid(index)) {
        m_Items[static_cast<std::size_t>(index)].nHeight = height;
    }
    Touch();
}

void ODListBoxModel::RebuildTops() const
{
    if (!m_bTopsDirty)
        return;
    // Entry i is the top of item i and also the bottom of item i - 1; the extra last entry is the
    // total height. Two items of 12 give {0, 12, 24}.
    m_arrTops.assign(m_Items.size() + 1, 0);
    for (std::size_t i = 0; i < m_Items.size(); ++i)
        m_arrTops[i + 1] = m_arrTops[i] + GetItemHeight(static_cast<std::int32_t>(i));
    m_bTopsDirty = false;
}

std::int32_t ODListBoxModel::GetItemTop(std::int32_t index) const
{
    RebuildTops();
    // The index is clamped, so a negative one gives the first top and one past the end gives the
    // total height.
    index = std::clamp(index, 0, GetCount());
    return m_arrTops[static_cast<std::size_t>(index)];
}

std::int32_t ODListBoxModel::GetTotalHeight() const
{
    return GetItemTop(GetCount());
}

std::int32_t ODListBoxModel::ItemFromPoint(std::int32_t x, std::int32_t y, std::int32_t width) const
{
    if (x < 0 || x >= width || y < 0 || GetCount() == 0)
        return -1;
    RebuildTops();
    // The last top not past y; zero-height items never hold a point.
    const auto it = std::upper_bound(m_arrTops.begin(), m_arrTops.end(), y);
    // The search finds the first top beyond y, and the item before it holds the point. With tops
    // {0, 12, 24}, y 12 gives item 1, while y 24 gives index 2, which is past the last item.
    const auto index = static_cast<std::int32_t>(it - m_arrTops.begin()) - 1;
    if (index >= GetCount())
        return -1;
    return y < m_arrTops[static_cast<std::size_t>(index) + 1] ? index : -1;
}

std::int32_t ODListBoxModel::GetTopIndex(std::int32_t scrollY, std::int32_t viewHeight) const
{
    if (GetCount() == 0 || viewHeight <= 0)
        return -1;
    RebuildTops();
    // The first item whose bottom lies below the view's top.
    const auto it = std::upper_bound(m_arrTops.begin() + 1, m_arrTops.end(), scrollY);
    if (it == m_arrTops.end())
        return -1;
    // The search began at the second entry, the first item's bottom, so stepping back one entry
    // turns a bottom into its item's index.
    const auto index = static_cast<std::int32_t>(it - m_arrTops.begin()) - 1;
    // An item that starts at or below the view's lower edge is not visible, for instance when
    // scrollY is far above the content.
    return m_arrTops[static_cast<std::size_t>(index)] < scrollY + viewHeight ? index : -1;
}

bool ODListBoxModel::IsSelected(std::int32_t index) const
{
    const ODListBoxItem* item = Item(index);
    return item != nullptr && (item->nState & ODListBoxItem::kSelected) != 0;
}

std::int32_t ODListBoxModel::GetCurSel() const
{
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if (IsSelected(i))
            return i;
    }
    return -1;
}

// An invalid index still clears the selection and returns true, so -1 deselects everything.
bool ODListBoxModel::SetCurSel(std::int32_t index)
{
    if (IsMultiple() || IsExtended())
        return false;
    ClearSel();
    SetSel(index, true);
    return true;
}

void ODListBoxModel::SetSel(std::int32_t index, bool select)
{
    if (!IsValid(index))
        return;
    std::uint32_t& state = m_Items[static_cast<std::size_t>(index)].nState;
    state = select ? (state | ODListBoxItem::kSelected) : (state & ~ODListBoxItem::kSelected);
}

void ODListBoxModel::ClearSel()
{
    for (ODListBoxItem& item : m_Items)
        item.nState &= ~ODListBoxItem::kSelected;
}

std::int32_t ODListBoxModel::GetSelCount() const
{
    return static_cast<std::int32_t>(GetSelItems().size());
}

std::vector<std::int32_t> ODListBoxModel::GetSelItems() const
{
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if (IsSelected(i))
            out.push_back(i);
    }
    return out;
}

bool ODListBoxModel::Click(std::int32_t index, bool ctrl, bool shift)
{
    if (!IsValid(index))
        return false;
    if (IsMultiple()) {
        // Multiple selection toggles whatever ctrl and shift say, and it takes precedence when the
        // extended style is set too.
        SetSel(index, !IsSelected(index));
    } else if (IsExtended()) {
        if (ctrl) {
            SetSel(index, !IsSelected(index));
            m_nAnchor = index;
        } else if (shift) {
            ClearSel();
            // The anchor stays put, so repeated shift clicks pivot on it: with anchor 2, a click
            // on 5 selects 2 to 5 and a click on 1 then selects 1 to 2. Without an anchor the
            // range starts at item 0.
            const std::int32_t from = IsValid(m_nAnchor) ? m_nAnchor : 0;
            for (std::int32_t i = std::min(from, index); i <= std::max(from, index); ++i)
                SetSel(i, true);
        } else {
            ClearSel();
            SetSel(index, true);
            m_nAnchor = index;
        }
    } else {
        ClearSel();
        SetSel(index, true);
    }
    return true;
}

bool ODListBoxModel::Hover(std::int32_t index)
{
    if (!IsValid(index))
        index = -1;
    // Movement within the same item stops here, so it neither reselects the item nor reports a
    // change.
    if (index == m_nHot)
        return false;
    m_nHot = index;
    // A list holding several selected items keeps them while the mouse
    // passes; a single-selection list follows the mouse.
    if (index >= 0 && !IsMultiple() && !IsExtended()) {
        ClearSel();
        SetSel(index, true);
    }
    return true;
}

ODListBoxKeyResult ODListBoxModel::Key(bool up, bool down)
{
    ODListBoxKeyResult result;
    // Must be read before ClearSel. With several items selected, the first counts as current and
    // the others lose their selection.
    const std::int32_t cur = GetCurSel();
    ClearSel();
    std::int32_t next = cur;
    if (up) {
        next = cur - 1;
        result.nStep = -2;
    } else if (down) {
        next = cur + 1;
        result.nStep = 2;
    }
    if (GetCount() > 0) {
        // With nothing selected cur is -1, so up gives -2 and any other key -1, both wrapping to
        // the last item, while down gives 0.
        if (next < 0)
            next = GetCount() - 1;
        else if (next >= GetCount())
            next = 0;
        m_nHot = next;
        SetSel(next, true);
    } else {
        next = -1;
    }
    result.nItem = next;
    // Wrapping in a list of one item lands on the same item, so this is false although nStep still
    // reports the key.
    result.bChanged = next != cur;
    return result;
}

} // namespace kel
