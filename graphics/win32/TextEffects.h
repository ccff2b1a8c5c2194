#pragma once
// Text drawn wrapped to a width, etched, or outlined and fitted into a
// rectangle.

#include <windows.h>

// Draws (or, with `measureOnly`, measures) the text in lines of at most
// `lineWidth` pixels from rect->top down; measuring sets rect->right to
// left + lineWidth and rect->bottom to the end of the last line. 0 when the
// text cannot be measured.
int DrawWrappedText(HDC dc, const char* text, int lineWidth, RECT* rect, BOOL measureOnly);
// A highlight copy one pixel right and down, then the text itself (shadow
// colour when disabled, else black). 1.
int DrawEtchedText(HDC dc, const RECT* rect, const char* text, BOOL disabled);
// The text centred in the rectangle in a font fitted to it, with a
// three-level 3D outline around it in the system colours.
int DrawOutlinedTextInRect(HDC dc, const char* text, const RECT* rect, COLORREF color, const LOGFONTA* font);
