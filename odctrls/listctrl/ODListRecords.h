// Records of the tree-list grid that callers fill and read: the item record,
// the column description, the search record, the tree node and the hit-test
// record, with their mask, state, style and handle values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/QVRect.h"

// Mask bits of ODLCITEM.
constexpr std::uint32_t ODLCIF_TEXT = 0x001;
constexpr std::uint32_t ODLCIF_VALUE = 0x002;
constexpr std::uint32_t ODLCIF_IMAGE = 0x004;
constexpr std::uint32_t ODLCIF_STATEIMAGE = 0x008;
constexpr std::uint32_t ODLCIF_PARAM = 0x010;
constexpr std::uint32_t ODLCIF_EXTRA = 0x020;
constexpr std::uint32_t ODLCIF_STATE = 0x040;
constexpr std::uint32_t ODLCIF_LPARAM = 0x080;
constexpr std::uint32_t ODLCIF_INDENT = 0x100;
constexpr std::uint32_t ODLCIF_OVERLAY = 0x200;

// Item state bits.
constexpr std::uint32_t ODLCIS_FOCUSED = 0x01;
constexpr std::uint32_t ODLCIS_SELECTED = 0x02;
constexpr std::uint32_t ODLCIS_BOLD = 0x04;
constexpr std::uint32_t ODLCIS_READONLY = 0x08;
constexpr std::uint32_t ODLCIS_OWNERDRAW = 0x10;
constexpr std::uint32_t ODLCIS_COLLAPSED = 0x20;
constexpr std::uint32_t ODLCIS_EXPANDED = 0x40;
// Bits that only the selection, focus and tree operations may change.
constexpr std::uint32_t ODLCIS_MANAGED = 0x63;

// Own style bits (low word of the window style).
constexpr std::uint32_t ODLCS_SINGLESEL = 0x0001;
constexpr std::uint32_t ODLCS_GRIDOFFSET = 0x0010;
// The header window is hidden; the rows start at the top.
constexpr std::uint32_t ODLCS_NOHEADER = 0x0040;
constexpr std::uint32_t ODLCS_NOSORT = 0x0080;
// A header column dragged out of the header (dropped nowhere or on the
// column chooser) is hidden.
constexpr std::uint32_t ODLCS_DRAGHIDE = 0x0100;
constexpr std::uint32_t ODLCS_DEFAULTROW = 0x0200;
constexpr std::uint32_t ODLCS_VIRTUAL = 0x0800;
// The focus is on one cell (the focus column) instead of the whole row.
constexpr std::uint32_t ODLCS_CELLFOCUS = 0x1000;
// The mouse resting on a cell's text calls the grid's hover hook.
constexpr std::uint32_t ODLCS_HOVERHOOK = 0x2000;
constexpr std::uint32_t ODLCS_TREEROWS = 0x4000;
constexpr std::uint32_t ODLCS_TREE = 0x8000;

// Column format bits beyond the header's own low word.
constexpr std::uint32_t ODLCCF_IMAGE = 0x0800;
constexpr std::uint32_t ODLCCF_TEXT = 0x4000;
constexpr std::uint32_t ODLCCF_SORTTIP = 0x08u << 16;
constexpr std::uint32_t ODLCCF_KEEPIMAGE = 0x01000000;
constexpr std::uint32_t ODLCCF_KEEPSTATEIMAGE = 0x02000000;
constexpr std::uint32_t ODLCCF_NOFOCUS = 0x04000000;

// Caller's item record; every field is one 32-bit word on the 32-bit build.
struct ODLCITEM {
    std::uint32_t mask;
    std::int32_t iItem;
    std::int32_t iSubItem;
    char* pszText;
    std::int32_t cchTextMax;
    std::int32_t iValue;
    std::int32_t iImage;
    std::int32_t iStateImage;
    std::int32_t nParam;
    std::int32_t cyExtra;
    std::int32_t iIndent;
    std::uint32_t nState;
    std::uint32_t lParam;
    std::int32_t iOverlay;
};

// Tree node; the root is a sentinel owned by the list.
struct ODLCNODE {
    ODLCNODE* pParent;
    ODLCNODE* pFirstChild;
    ODLCNODE* pNext;
    std::int32_t nItem;
    std::int32_t nRowColumn;
    std::int32_t bExpanded;
    std::int32_t nDepth;
};

// Handle values that stand for the root and for insert positions.
constexpr std::uintptr_t ODLC_HROOT = 0xFFFF0000u;
constexpr std::uintptr_t ODLC_HFIRST = 0xFFFF0001u;
constexpr std::uintptr_t ODLC_HLAST = 0xFFFF0002u;
constexpr std::uintptr_t ODLC_HSORT = 0xFFFF0003u;

inline ODLCNODE* ODNodeHandle(std::uintptr_t value) { return reinterpret_cast<ODLCNODE*>(value); }
inline bool ODIsNodeHandle(const ODLCNODE* node, std::uintptr_t value)
{
    return reinterpret_cast<std::uintptr_t>(node) == value;
}

// Caller's column description.
struct ODLCCOLUMNDESC {
    std::uint32_t nFormat;
    std::int32_t cx;
    std::int32_t cxMin;
    std::int32_t cxMax;
    std::int32_t iImage;
    const char* pszText;
};

// Search flags and record.
constexpr std::uint32_t ODLCFI_TEXT = 0x01;
constexpr std::uint32_t ODLCFI_PARTIAL = 0x02;
constexpr std::uint32_t ODLCFI_IMAGE = 0x04;
constexpr std::uint32_t ODLCFI_STATEIMAGE = 0x08;
constexpr std::uint32_t ODLCFI_DATA = 0x10;
constexpr std::uint32_t ODLCFI_WRAP = 0x100;
constexpr std::uint32_t ODLCFI_BACKWARD = 0x200;

struct ODLCFINDINFO {
    std::uint32_t flags;
    const char* pszText;
    std::int32_t iImage;
    std::int32_t iStateImage;
    std::uint32_t lParam;
};

// The grid's rectangles are the portable rectangle, laid out as the
// system's RECT.
using ODLCRECT = kel::QVRect;

// Hit-test flags.
constexpr std::uint32_t ODLCHT_NOWHERE = 0x001;
constexpr std::uint32_t ODLCHT_IMAGE = 0x002;
constexpr std::uint32_t ODLCHT_STATEIMAGE = 0x004;
constexpr std::uint32_t ODLCHT_LABEL = 0x008;
constexpr std::uint32_t ODLCHT_EXTRA = 0x010;
constexpr std::uint32_t ODLCHT_EXPANDBOX = 0x020;
constexpr std::uint32_t ODLCHT_DEFAULTROW = 0x040;
constexpr std::uint32_t ODLCHT_ABOVE = 0x100;
constexpr std::uint32_t ODLCHT_BELOW = 0x200;
constexpr std::uint32_t ODLCHT_TORIGHT = 0x400;
constexpr std::uint32_t ODLCHT_TOLEFT = 0x800;

struct ODLCHITTEST {
    std::int32_t x;
    std::int32_t y;
    std::uint32_t flags;
    ODLCNODE* pNode;
    std::int32_t iItem;
    std::int32_t iSubItem;
    std::int32_t iRow;
    std::int32_t iPosition;
    ODLCRECT rcCell;
};

// The records are word arrays on the 32-bit build, where pointers are words too.
constexpr std::size_t kODWord = 4;
constexpr std::size_t kODPtr = sizeof(void*);

constexpr std::size_t ODAlignToPtr(std::size_t offset) { return (offset + kODPtr - 1) / kODPtr * kODPtr; }

static_assert(offsetof(ODLCITEM, pszText) == ODAlignToPtr(3 * kODWord), "ODLCITEM layout");
static_assert(offsetof(ODLCITEM, cchTextMax) == offsetof(ODLCITEM, pszText) + kODPtr, "ODLCITEM layout");
static_assert(offsetof(ODLCITEM, iOverlay) == offsetof(ODLCITEM, cchTextMax) + 9 * kODWord, "ODLCITEM layout");
static_assert(kODPtr != 4 || sizeof(ODLCITEM) == 14 * kODWord, "ODLCITEM is 14 words");
static_assert(offsetof(ODLCNODE, nItem) == 3 * kODPtr, "ODLCNODE layout");
static_assert(sizeof(ODLCNODE) == 3 * kODPtr + 4 * kODWord, "ODLCNODE layout");
static_assert(sizeof(ODLCRECT) == 4 * kODWord, "ODLCRECT layout");
static_assert(offsetof(ODLCHITTEST, pNode) == ODAlignToPtr(3 * kODWord), "ODLCHITTEST layout");
static_assert(offsetof(ODLCHITTEST, rcCell) == offsetof(ODLCHITTEST, pNode) + kODPtr + 4 * kODWord,
              "ODLCHITTEST layout");
static_assert(kODPtr != 4 || sizeof(ODLCHITTEST) == 12 * kODWord, "ODLCHITTEST is 12 words");
static_assert(kODPtr != 4 || sizeof(ODLCCOLUMNDESC) == 6 * kODWord, "ODLCCOLUMNDESC is 6 words");
static_assert(kODPtr != 4 || sizeof(ODLCFINDINFO) == 5 * kODWord, "ODLCFINDINFO is 5 words");
