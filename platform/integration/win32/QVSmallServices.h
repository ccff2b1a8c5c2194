// Small services of the platform framework used across the client.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CFont;

void QVSetStatusText(const char* text);
void QVSetStatusTextRes(UINT stringId);
void QVOpenUrl(const char* address);
int QVIsLowColor();
int QVScreenWidth();
int QVScreenHeight();
int QVIsMainWndVisible();

// A 32-bit bottom-up DIB section; null on failure.
HBITMAP QVCreateDIB(HDC dc, int width, int height, BITMAPINFO* info, void** bits);

// The UI font: height 14, width 7, weight 500, face from string 29931.
HFONT QVCreateUIFont();
// Gives the font object the UI font in place of the one it held (which is
// deleted); the object keeps its font when the UI font cannot be made.
BOOL QVAttachUIFont(CFont* font);

// Copies the source onto the destination except where it has the key colour.
void QVTransparentBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key);
// Mixes the source into the destination; percent is the share that stays.
void QVBlendBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int percent);

// The text fitted into width (see QVFitTextWith), in one shared buffer that
// is valid until the next call.
const char* QVFitText(HDC dc, const char* text, int width, int margin);

// The text of a platform advert record (kinds 517 to 519); *number is the
// extra number of kind 519, else 0.
std::string QVFileAdvertText(const std::uint8_t* message, std::size_t size, std::uint32_t* number);

// Icons of "people.dll" in the share folder; null for a negative index.
HICON QVGetPeopleIcon(int index);
void QVDrawPeopleIcon(HDC dc, int x, int y, int index);
