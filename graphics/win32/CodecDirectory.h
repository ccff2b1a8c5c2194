#pragma once
// The process-wide folder of the codec libraries, shared by their binders:
// when set, "NAME.dll" is loaded from it, otherwise by bare name through
// the system's search order (the program's folder first).

#include <windows.h>

#include <string>

void QVSetCodecDirectory(const char* directory);
std::string QVGetCodecDirectory();

// LoadLibrary of "<codec dir>\NAME" or of the bare NAME.
HMODULE QVLoadCodecLibrary(const char* fileName);
