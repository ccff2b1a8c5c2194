/*
 * Draws text through GDI in three styles and keeps no state between calls. Wrapping is worked out
 * by WrapText, which asks a callback measuring with the font selected in the caller's DC, so that
 * font must be selected beforehand. The outlined style makes its own font, measures the text once
 * at the starting height and again at the fitted height, then centres it. Text colours changed on
 * the way are put back before returning.
 */
#include "graphics/win32/TextEffects.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "graphics/TextLayout.h"

using namespace kel;

int DrawWrappedText(HDC dc, const char* text, int lineWidth, RECT* rect, BOOL measureOnly)
{
    // Null text counts as success with nothing to do, and rect stays as it was, even when
    // measuring.
    if (!text) return 1;
    if (!dc || !rect) return 0;
    const std::string s(text);
    int lineHeight = 0;
    const FitMeasurer fit = [&](const char* p, int len, int maxWidth, int* fitBytes) {
        SIZE sz{};
        INT n = 0;
        if (!GetTextExtentExPointA(dc, p, len, maxWidth, &n, nullptr, &sz)) return false;
        *fitBytes = n;
        // Keeps the tallest extent seen, so the lines share one spacing.
        if (sz.cy > lineHeight) lineHeight = sz.cy;
        return true;
    };
    std::vector<TextLine> lines;
    if (!WrapText(s, lineWidth, fit, &lines)) return 0;
    // If no measurement gave a height, the font's own height is used, so y can still advance.
    if (lineHeight == 0) {
        TEXTMETRICA tm{};
        if (GetTextMetricsA(dc, &tm)) lineHeight = tm.tmHeight;
    }
    int y = rect->top;
    for (const TextLine& line : lines) {
        if (!measureOnly) {
            std::string drawn = LineForDrawing(s, line);
            RECT r{rect->left, y, rect->right, rect->bottom};
            DrawTextA(dc, drawn.c_str(), static_cast<int>(drawn.size()), &r, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        }
        // With top 10 and three lines of 16, y ends at 58, which measuring stores as the bottom.
        y += lineHeight;
    }
    if (measureOnly) {
        rect->right = rect->left + lineWidth;
        rect->bottom = y;
    }
    return 1;
}

int DrawEtchedText(HDC dc, const RECT* rect, const char* text, BOOL disabled)
{
    if (!dc || !rect || !text) return 1;
    const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT moved = *rect;
    OffsetRect(&moved, 1, 1);
    RECT r = *rect;
    // The highlight goes first so that the text proper covers it where they overlap. The
    // background mode is the caller's.
    DrawTextA(dc, text, -1, &moved, DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 0));
    DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, old);
    return 1;
}

int DrawOutlinedTextInRect(HDC dc, const char* text, const RECT* rect, COLORREF color, const LOGFONTA* font)
{
    if (!dc || !text || !rect) return 0;
    LOGFONTA lf{};
    if (font) lf = *font;
    else GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    if (lf.lfHeight == 0) lf.lfHeight = 20;
    // Zero width lets GDI choose one to suit the height; zero angles keep the text level for the
    // centring below.
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = 1000;
    const int len = static_cast<int>(std::strlen(text));
    const int W = rect->right - rect->left, H = rect->bottom - rect->top;

    FontHandle first(CreateFontIndirectA(&lf));
    if (!first) return 0;
    SIZE sz{};
    {
        SelectGuard sel(dc, first.Get());
        GetTextExtentPoint32A(dc, text, len, &sz);
    }
    lf.lfHeight = FitFontHeight(lf.lfHeight, W, H, sz.cx, sz.cy);
    FontHandle fitted(CreateFontIndirectA(&lf));
    if (!fitted) return 0;
    // Declared after the fitted font, so the selection ends before the font is destroyed.
    SelectGuard sel(dc, fitted.Get());
    GetTextExtentPoint32A(dc, text, len, &sz);
    // In a width of 100, text 60 wide starts 20 + 3 = 23 pixels from the left edge.
    const int x0 = rect->left + (W - sz.cx) / 2 + 3;
    const int y0 = rect->top + (H - sz.cy) / 2 + 3;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = GetTextColor(dc);
    struct Pass { int sysColor; int dx[3]; int dy[3]; };
    // Order matters: the passes reaching 2 pixels out come first, and those 1 pixel out then draw
    // over them. Dark colours go down and right, light ones up and left.
    static const Pass kPasses[] = {
        {COLOR_3DDKSHADOW, {-2, 2, 2}, {2, -2, 2}},
        {COLOR_3DHILIGHT, {1, -2, -2}, {-2, 1, -2}},
        {COLOR_BTNSHADOW, {-1, 1, 1}, {1, -1, 1}},
        {COLOR_3DLIGHT, {0, -1, -1}, {-1, 0, -1}},
    };
    for (const Pass& p : kPasses) {
        SetTextColor(dc, GetSysColor(p.sysColor));
        for (int i = 0; i < 3; ++i) TextOutA(dc, x0 + p.dx[i], y0 + p.dy[i], text, len);
    }
    SetTextColor(dc, color);
    TextOutA(dc, x0, y0, text, len);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    return 1;
}
