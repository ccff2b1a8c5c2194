// One value under the platform's user key HKCU "Software\Quorvane\".
#pragma once

#include <windows.h>

// Reads subkey's value into buffer (size bytes, terminated). On a failed
// open or query the default bytes (terminated, cut to the buffer) are
// copied into the buffer and 0 is returned; else 1.
int ReadUserRegValue(const char* subkey, const char* valueName, char* buffer, DWORD size, const char* defaultValue);
