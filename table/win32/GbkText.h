// Table texts are GBK (code page 936) whatever the system's code page: the
// server's names and the program's own strings. They are turned into
// UTF-16 before they are drawn, so the glyphs come from the font's Unicode
// map and not from whatever the system makes of the bytes.
#pragma once

#include <windows.h>

#include <string>

std::wstring GbkToWide(const char* text);
int DrawGbkText(HDC dc, const char* text, RECT* rect, UINT format);
// The table's text font: a face that holds the Chinese characters, picked
// by its Unicode map; a width narrower than the face's own condenses it.
HFONT CreateTableFont(int height, int weight, int width = 0);
// A font of the named face (GBK) whose text runs at escapement tenths of a
// degree; a face the system lacks gives way to the table's face, which
// holds the Chinese characters.
HFONT CreateTurnedFont(HDC dc, const char* face, int height, int weight, int escapement);

// The height of the table's texts. The Chinese face's built-in bitmap
// sizes (16 px and below) come out with strokes missing, so that "电脑"
// reads as other characters; from 17 px on the glyphs are drawn from their
// outlines.
constexpr int kTableTextHeight = 17;
