// File associations "Quorvane.<type>" under HKEY_CLASSES_ROOT, and the
// platform's path macros expanded against this installation.
#pragma once

#include <cstddef>

// Through the platform launcher run.exe; 1 when every entry was written.
int QVRegisterFileType(const char* type, const char* game, const char* description, const char* extension,
                       int iconIndex, int print, int printTo);
// Commands that start the game itself from its own "Path".
int QVRegisterFileTypeDirect(const char* type, const char* game, const char* description, const char* extension,
                             int iconIndex, int print, int printTo);

// Expands a macro of the path in place within size bytes; 1 when replaced.
int QVExpandPathMacro(char* path, std::size_t size);
