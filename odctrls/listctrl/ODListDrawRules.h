// The grid's drawing decisions that need no DC: the colours of a row and of
// a cell in each state, the look of a drawn check box, the image-list draw
// flags, the text format of a column's alignment, and the row height a font
// and an image list give.
#pragma once

#include "odctrls/listctrl/ODListRecords.h"

#include <cstdint>
#include <vector>

// Own style bits that only drawing reads (ODLCS_GRIDOFFSET, 0x0010, draws
// the horizontal grid lines).
constexpr std::uint32_t ODLCS_SELNOFOCUS = 0x0002;
constexpr std::uint32_t ODLCS_OWNTEXTCOLOR = 0x0004;
constexpr std::uint32_t ODLCS_ODDROWS = 0x0008;
constexpr std::uint32_t ODLCS_VGRID = 0x0020;
constexpr std::uint32_t ODLCS_OWNERCELLS = 0x0400;
constexpr std::uint32_t ODLCS_3DFACE = 0x08000000;

namespace kel {

// The grid's thirteen instance colours: the twelve of the skin in the order
// of its keys, then the dotted tree lines.
enum ODListColor : int {
    kLcBackground, kLcBkSelected, kLcBkSelectedNoFocus, kLcText, kLcTextSelected, kLcTextSelectedNoFocus,
    kLcGrid, kLc3DFace, kLc3DLight, kLc3DShadow, kLc3DHilight, kLc3DDarkShadow, kLcTreeLine, kLcColorCount
};

// What the colour choices read of the grid.
struct ODListPaintState {
    std::uint32_t style = 0;  // the window style, own bits in the low word
    const std::uint32_t* colors = nullptr;  // kLcColorCount COLORREFs
    const std::vector<std::uint32_t>* palette = nullptr;  // the program's colour table
    bool hasFocus = false;
    bool hasPicture = false;  // a skin background picture is tiled under the rows
};

struct ODRowFill {
    std::uint32_t color = 0;
    bool fill = true;  // false: the picture under the row shows through
};

// The background of rows and of the area without rows.
std::uint32_t ODListNormalBack(const ODListPaintState& state);
// A row's background: odd rows, its own colour index, the selection.
// An index outside the colour table counts as none.
ODRowFill ODListRowFill(const ODListPaintState& state, std::int32_t row, std::int32_t nParam, bool selected);
// A cell's text colour; hasValue when its record carries a colour index.
std::uint32_t ODListCellTextColor(const ODListPaintState& state, bool hasValue, std::int32_t iValue, bool selected);

// A check box drawn in place of a state image.
struct ODCheckLook {
    bool checked = false;
    bool radio = false;
    bool cross = false;  // a red cross over the box
};
ODCheckLook ODListCheckLook(std::int32_t iStateImage);

// Image-list draw flags (1 transparent, 2 selected, 4 disabled look) of a
// cell image for the grid's image look.
int ODListImageFlags(std::uint32_t look, bool selected, std::uint32_t nState);

// Text format flags of a column's alignment (format bits 0-1); 0 draws no
// text (alignment 3).
std::uint32_t ODListTextFormat(std::uint32_t columnFormat);

// The row height a font gives (its height plus external leading), with
// horizontal grid lines and an image list of the given height (0: none).
std::int32_t ODListRowHeight(std::int32_t fontHeight, std::uint32_t style, std::int32_t imageHeight);

}  // namespace kel
