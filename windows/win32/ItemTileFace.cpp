/*
 * Draws a tile as centred text in a white cell with a grey frame, using the host's face text or,
 * when that is empty, the tile code in hex.
 */
#include "windows/win32/ItemTileFace.h"

#include <cstdio>
#include <string>

#include "windows/win32/HandEndPaint.h"

namespace kel {

namespace {

constexpr int kCellWidth = 36;
constexpr int kCellHeight = 48;

}  // namespace

void DrawItemTileFace(HDC dc, const HandEndHost& host, std::uint32_t code, const QVPoint& at)
{
    std::string text;
    if (host.tileText)
        text = host.tileText(code);
    if (text.empty()) {
        char hex[16];
        // The mask keeps three hex digits, so code 0x1023 is shown as "023".
        std::snprintf(hex, sizeof hex, "%03X", code & 0xFFFu);
        text = hex;
    }
    RECT cell{at.x, at.y, at.x + kCellWidth, at.y + kCellHeight};
    ::FillRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FrameRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    HandEndPaint::DrawTextIn(dc, cell, text, RGB(0, 0, 0), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                             HandEndPaint::TextFont());
}

}  // namespace kel
