// The value forms of the owner-draw skin: colours and integers ("#r#g#b" or
// a decimal number), points "(x,y)", the resource DLL's name beside the ini,
// the package's resource keys, and the comma splitter of image specs.
#pragma once

#include <cstdint>
#include <string>

// "#r#g#b" (missing parts 0) gives RGB; an empty value gives the default;
// anything else is atoi (a COLORREF written as a decimal number).
std::uint32_t ODParseColorValue(const char* value, std::uint32_t defaultValue);

// 0 for an empty value (x, y untouched); otherwise 1 with x, y from
// "(%d,%d)", each 0 when it does not scan.
int ODParsePoint(const char* value, std::int32_t& x, std::int32_t& y);

// A bare name (no backslash) sits beside the ini file; a name with a
// backslash, or an ini path without one, is used as it stands.
std::string ODResolveResFile(const char* iniPath, const char* resFile);

// The [Resource] key naming a package item: kind "QVImage", "Cursor" or
// "Dialog" followed by the id.
std::string ODResourceKey(const char* kind, int id);

// Cuts text at each separator into at most maxFields caller buffers (each
// large enough for its field); returns the number of fields, which may be
// more than maxFields. maxFields 0 writes nothing and returns 0.
int SplitString(char separator, const char* text, int maxFields, ...);
