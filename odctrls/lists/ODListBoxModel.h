// The self-drawn list box's items and selection without a window: the item
// store, where items sit vertically, which item a point or the top of the
// view falls on, and what a click, a hover or a key does to the selection.
// The window turns the answers into notifications and repaints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

// List box styles the model reads.
namespace ODListBoxStyle {
constexpr std::uint32_t kMultipleSel = 0x0008;
constexpr std::uint32_t kOwnerDrawFixed = 0x0010;
constexpr std::uint32_t kOwnerDrawVariable = 0x0020;
constexpr std::uint32_t kExtendedSel = 0x0800;
} // namespace ODListBoxStyle

// One item: the record as callers pass it in and read it back.
struct ODListBoxItem {
    static constexpr std::uint32_t kHasText = 1;
    static constexpr std::uint32_t kHasImage = 2;
    static constexpr std::uint32_t kSelected = 2; // in nState

    std::int32_t nHeight = 0; // kept only for variable-height lists
    std::string strText;
    std::uint32_t dwData = 0;
    std::uint32_t nState = 0;
    std::uint32_t nFlags = 0;
    std::int32_t iImage = -1;
    std::int32_t nImagePlace = 0; // 0 text after the image, 1 text over it
};

// What a key press did: the item now current and whether it moved.
struct ODListBoxKeyResult {
    std::int32_t nItem = -1;
    std::int32_t nStep = 0; // -2 up, +2 down, 0 any other key
    bool bChanged = false;
};

class ODListBoxModel {
public:
    void SetStyle(std::uint32_t style) { m_dwStyle = style; }
    std::uint32_t GetStyle() const { return m_dwStyle; }
    bool IsVariable() const { return (m_dwStyle & ODListBoxStyle::kOwnerDrawVariable) != 0; }
    bool IsMultiple() const { return (m_dwStyle & ODListBoxStyle::kMultipleSel) != 0; }
    bool IsExtended() const { return (m_dwStyle & ODListBoxStyle::kExtendedSel) != 0; }

    // --- Items ---------------------------------------------------------------
    // Inserts a copy (state cleared, text kept only with kHasText): index <= 0
    // at the front, index >= count at the end. Returns where it went.
    std::int32_t Insert(std::int32_t index, const ODListBoxItem& item);
    // Removes one item; returns the new count, or -1 for a bad index. The
    // anchor and the hot item follow the items that move up.
    std::int32_t Delete(std::int32_t index);
    void Reset();
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_Items.size()); }
    bool IsValid(std::int32_t index) const { return index >= 0 && index < GetCount(); }
    const ODListBoxItem* Item(std::int32_t index) const;
    bool SetText(std::int32_t index, const char* text);
    bool SetData(std::int32_t index, std::uint32_t data);
    // Orders the items by compare (negative, 0, positive), or by their texts
    // byte for byte when null; items without text sort first. Selection
    // bits travel with their items; the anchor and hot item are cleared.
    using Compare = std::function<int(const ODListBoxItem&, const ODListBoxItem&)>;
    void Sort(const Compare& compare);
    // The first item after start whose text equals text byte for byte.
    std::int32_t FindStringExact(std::int32_t start, const char* text) const;

    // --- Heights -------------------------------------------------------------
    std::int32_t GetDefaultHeight() const { return m_nItemHeight; }
    void SetDefaultHeight(std::int32_t height);
    // The item's own height in a variable list, else the common height.
    std::int32_t GetItemHeight(std::int32_t index) const;
    // A variable list's item height; for fixed lists the common height.
    void SetItemHeight(std::int32_t index, std::int32_t height);
    std::int32_t GetItemTop(std::int32_t index) const;
    std::int32_t GetTotalHeight() const;
    // The item whose band holds content y (x is checked against width), -1
    // for none.
    std::int32_t ItemFromPoint(std::int32_t x, std::int32_t y, std::int32_t width) const;
    // The first item at least partly inside [scrollY, scrollY + viewHeight).
    std::int32_t GetTopIndex(std::int32_t scrollY, std::int32_t viewHeight) const;

    // --- Selection -----------------------------------------------------------
    bool IsSelected(std::int32_t index) const;
    std::int32_t GetCurSel() const;
    // Single-selection lists only: selects index alone; false otherwise.
    bool SetCurSel(std::int32_t index);
    void SetSel(std::int32_t index, bool select);
    void ClearSel();
    std::int32_t GetSelCount() const;
    std::vector<std::int32_t> GetSelItems() const;
    std::int32_t GetAnchor() const { return m_nAnchor; }
    std::int32_t GetHot() const { return m_nHot; }

    // A click on an item by the list's style; false when index is no item.
    bool Click(std::int32_t index, bool ctrl, bool shift);
    // The mouse over an item (or -1): it becomes the hot item; a
    // single-selection list selects it too. True when the hot item changed.
    bool Hover(std::int32_t index);
    // Arrow keys move the selection with wrap-around; any other key selects
    // the current item again (the last one when nothing was selected).
    ODListBoxKeyResult Key(bool up, bool down);

private:
    void RebuildTops() const;
    void Touch() { m_bTopsDirty = true; }

    std::uint32_t m_dwStyle = 0;
    std::vector<ODListBoxItem> m_Items;
    std::int32_t m_nItemHeight = 12;
    std::int32_t m_nHot = -1;
    std::int32_t m_nAnchor = -1;
    mutable std::vector<std::int32_t> m_arrTops; // count + 1 entries
    mutable bool m_bTopsDirty = true;
};

} // namespace kel
