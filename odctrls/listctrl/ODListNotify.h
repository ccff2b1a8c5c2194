// The grid's own notification codes, the portable form of a notification and
// the window side that the model reports to (parent, repaint, scrolling).
#pragma once

#include "odctrls/listctrl/ODListRecords.h"

#include <cstdint>

constexpr std::int32_t ODLCN_DRAWEXTRA = -2048;
constexpr std::int32_t ODLCN_CLICK = -2049;
constexpr std::int32_t ODLCN_DBLCLICK = -2050;
constexpr std::int32_t ODLCN_ITEMCHANGING = -2051;
constexpr std::int32_t ODLCN_ITEMCHANGED = -2052;
constexpr std::int32_t ODLCN_COLUMNCLICK = -2053;
constexpr std::int32_t ODLCN_COLUMNCHANGED = -2054;
constexpr std::int32_t ODLCN_DELETEITEM = -2055;
constexpr std::int32_t ODLCN_GETITEMDATA = -2056;
constexpr std::int32_t ODLCN_BEGINEDIT = -2057;
constexpr std::int32_t ODLCN_ENDEDIT = -2058;
constexpr std::int32_t ODLCN_KEYDOWN = -2059;
constexpr std::int32_t ODLCN_DIVIDERDBLCLICK = -2060;
constexpr std::int32_t ODLCN_RCLICK = -2061;
constexpr std::int32_t ODLCN_BROWSE = -2062;
constexpr std::int32_t ODLCN_DRAWCELL = -2063;
constexpr std::int32_t ODLCN_ITEMEXPANDING = -2064;
constexpr std::int32_t ODLCN_ITEMEXPANDED = -2065;
constexpr std::int32_t ODLCN_HEADERRCLICK = -2066;
constexpr std::int32_t ODLCN_KILLFOCUS = -2067;

// The bit of the notification mask that gates a code.
constexpr std::uint32_t ODNotifyBit(std::int32_t code)
{
    return 1u << (static_cast<std::uint32_t>(-2048 - code) & 31u);
}

// The fields of an item notification, without the window header; the window
// side adds that and, for the get-item-data request, passes pItem instead.
struct ODLCNOTIFY {
    std::int32_t code = 0;
    std::int32_t nInfo = 0;
    std::int32_t hit[3] = {0, 0, 0};
    ODLCNODE* pNode = nullptr;
    std::int32_t iItem = 0;
    std::int32_t iSubItem = 0;
    std::int32_t nValue1 = 0;
    std::int32_t nValue2 = 0;
    ODLCITEM* pItem = nullptr;  // only for ODLCN_GETITEMDATA
};

// What the model needs of its window. The defaults do nothing, so the model
// also works alone.
class IODListHost {
public:
    virtual ~IODListHost() = default;
    virtual bool HasParent() const { return false; }
    // Sends one notification to the parent and returns its answer.
    virtual std::int32_t SendToParent(const ODLCNOTIFY& /*notify*/) { return 0; }
    virtual void InvalidateRow(std::int32_t /*row*/) {}
    virtual void InvalidateAll() {}
    virtual void UpdateNow() {}
    // Scrolls so that the row is in view; with partial a row already cut
    // off at the bottom counts as in view.
    virtual void ShowRow(std::int32_t /*row*/, bool /*partial*/) {}
    // The row count or the column widths changed: scroll ranges need a look.
    virtual void OnMetricsChanged() {}
    // A column was shown, hidden, inserted or deleted, or a shown column's
    // width was set: the header needs to follow.
    virtual void OnColumnsChanged() {}
    // The sort mark moved to another column or direction, or was cleared.
    virtual void OnSortChanged() {}
    // A column was shown, hidden or deleted, or defined with the chooser to
    // be told: an attached column chooser lists the hidden ones again.
    virtual void RefreshColumnChooser() {}
};
