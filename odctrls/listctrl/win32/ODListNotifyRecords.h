// The records that the grid's parent reads through WM_NOTIFY.
#pragma once

#include <windows.h>

#include <cstddef>

#include "odctrls/listctrl/ODListRecords.h"

// Item, click, selection and header notices.
struct ODLCNMITEM {
    NMHDR hdr;
    std::int32_t nInfo;
    std::int32_t hit[3];
    ODLCNODE* pNode;
    std::int32_t iItem;
    std::int32_t iSubItem;
    std::int32_t nValue1;
    std::int32_t nValue2;
};

// The virtual mode's request for an item's fields: the parent fills item.
struct ODLCNMITEMDATA {
    NMHDR hdr;
    ODLCITEM item;
};

// A drawing request: a cell for the parent to draw (-2063), or the extra
// band under a row (-2048), with the DC and the rectangle to draw in.
struct ODLCNMDRAW {
    NMHDR hdr;
    ODLCITEM item;
    HDC hdc;
    RECT rc;
};

static_assert(sizeof(ODLCRECT) == sizeof(RECT) && offsetof(ODLCRECT, bottom) == offsetof(RECT, bottom),
              "ODLCRECT is a RECT");
static_assert(offsetof(ODLCNMITEM, nInfo) == sizeof(NMHDR), "ODLCNMITEM layout");
static_assert(offsetof(ODLCNMITEM, iItem) == offsetof(ODLCNMITEM, pNode) + sizeof(void*), "ODLCNMITEM layout");
static_assert(sizeof(void*) != 4 || sizeof(ODLCNMITEM) == 12 * 4, "ODLCNMITEM is 12 words");
static_assert(sizeof(void*) != 4 || offsetof(ODLCNMITEMDATA, item) == 3 * 4, "ODLCNMITEMDATA layout");
