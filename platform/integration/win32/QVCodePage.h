// The code page of the game's texts and the platform's converter DLL
// "codecvt.dll".
#pragma once

#include <cstdint>

// Code page from string 29936 of the resource DLL, then binds the converter.
// 1 only when all three converter entry points are found.
int QVLoadCodePage();
void QVFreeCodePage();
// 936 until QVLoadCodePage read another.
std::uint32_t QVGetCodePage();
// Converts through "TranStrCodePage" (1), or copies the text unchanged (0).
// The converter is called with (source, destination, b, a, c): callers pass
// a = target page, b = source page, c = default character; the destination
// needs room for four bytes per source byte.
int QVConvertString(char* destination, const char* source, int a, int b, int c);

// Entry points of codecvt.dll.
extern "C" {
typedef int(__stdcall* QVTranCodePageFn)(const char* source, char* destination, int length, int fromCodePage,
                                         int toCodePage);
typedef int(__stdcall* QVTranDatCodePageFn)(void* data, int length, int fromCodePage, int toCodePage);
// (source, destination, from code page, to code page, default character)
typedef int(__stdcall* QVTranStrCodePageFn)(const char* source, char* destination, int fromCodePage,
                                            int toCodePage, int defaultChar);
}
