/*
 * Turns a paint state and per-row or per-cell values into colours, flags and sizes, keeping no
 * state between calls. Colours are built in layers: a default from the colour array, then a
 * palette entry if its index is valid, then the selection colour. Row fill and cell text apply the
 * same focus test, so a selected row and its text change together.
 */
#include "odctrls/listctrl/ODListDrawRules.h"

namespace kel {

namespace {

// DrawText flags, as the system numbers them.
constexpr std::uint32_t kDtLeft = 0x0000;
constexpr std::uint32_t kDtCenter = 0x0001;
constexpr std::uint32_t kDtRight = 0x0002;
constexpr std::uint32_t kDtVCenterLineEllipsis = 0x8024;  // DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS

// Leaves *color untouched when there is no palette or the index is outside it, so callers load the
// fallback colour first.
bool PaletteEntry(const ODListPaintState& state, std::int32_t index, std::uint32_t* color)
{
    if (state.palette == nullptr || index < 0 || static_cast<std::size_t>(index) >= state.palette->size())
        return false;
    *color = (*state.palette)[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace

std::uint32_t ODListNormalBack(const ODListPaintState& state)
{
    return state.colors[(state.style & ODLCS_3DFACE) != 0 ? kLc3DFace : kLcBackground];
}

ODRowFill ODListRowFill(const ODListPaintState& state, std::int32_t row, std::int32_t nParam, bool selected)
{
    const std::uint32_t normal = ODListNormalBack(state);
    ODRowFill out;
    out.color = normal;
    if ((state.style & ODLCS_ODDROWS) != 0 && (row & 1) != 0)
        PaletteEntry(state, 0, &out.color);
    if (nParam >= 0)
        PaletteEntry(state, nParam, &out.color);
    if (selected) {
        if (state.hasFocus)
            out.color = state.colors[kLcBkSelected];
        else if ((state.style & ODLCS_SELNOFOCUS) != 0)
            out.color = state.colors[kLcBkSelectedNoFocus];
    }
    // The test compares colours, so a row whose palette entry equals the normal background also
    // lets the picture through. Row -1 is filled even then.
    out.fill = !(state.hasPicture && out.color == normal && row != -1);
    return out;
}

std::uint32_t ODListCellTextColor(const ODListPaintState& state, bool hasValue, std::int32_t iValue, bool selected)
{
    std::uint32_t color = state.colors[kLcText];
    const bool own = hasValue && PaletteEntry(state, iValue, &color);
    if (!selected || (own && (state.style & ODLCS_OWNTEXTCOLOR) != 0))
        return color;
    if (state.hasFocus)
        return state.colors[kLcTextSelected];
    if ((state.style & ODLCS_SELNOFOCUS) != 0)
        return state.colors[kLcTextSelectedNoFocus];
    return color;
}

ODCheckLook ODListCheckLook(std::int32_t iStateImage)
{
    ODCheckLook look;
    if (iStateImage < 0 || iStateImage > 7)
        return look;
    look.checked = (iStateImage & 1) != 0;
    look.cross = (iStateImage & 2) != 0;
    look.radio = (iStateImage & 4) != 0;
    return look;
}

int ODListImageFlags(std::uint32_t look, bool selected, std::uint32_t nState)
{
    int flags = 0;
    switch (look) {
    case 1:
        flags = selected ? 4 : 0;
        break;
    case 2:
        flags = (nState & 0x01) != 0 ? 2 : 0;
        break;
    case 3:
        flags = selected ? 4 : ((nState & 0x01) != 0 ? 2 : 0);
        break;
    default:
        flags = (nState & 0x80) != 0 ? 2 : ((nState & 0x100) != 0 ? 4 : 0);
        break;
    }
    return flags | 1;
}

// Column codes 1 and 2 are the reverse of the DT_ values: 1 gives kDtRight (2) and 2 gives
// kDtCenter (1), so the bits cannot be passed straight on.
std::uint32_t ODListTextFormat(std::uint32_t columnFormat)
{
    switch (columnFormat & 3) {
    case 0:
        return kDtVCenterLineEllipsis | kDtLeft;
    case 1:
        return kDtVCenterLineEllipsis | kDtRight;
    case 2:
        return kDtVCenterLineEllipsis | kDtCenter;
    default:
        return 0;
    }
}

std::int32_t ODListRowHeight(std::int32_t fontHeight, std::uint32_t style, std::int32_t imageHeight)
{
    std::int32_t height = fontHeight + 2 + ((style & ODLCS_GRIDOFFSET) != 0 ? 1 : 0);
    // An image needs one pixel beyond its own height: a font height of 14 gives 16, and a 16-pixel
    // image raises that to 17.
    if (imageHeight > 0 && height <= imageHeight + 1)
        height = imageHeight + 1;
    return height;
}

}  // namespace kel
