// Registry values of the platform installation under HKEY_CURRENT_USER.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

constexpr const char* kQVShareKey = "Software\\Quorvane\\Game\\Share";

// At most 1024 bytes of a REG_SZ value; the default (empty for null) when the
// key or value is missing.
std::string QVRegReadString(const char* key, const char* valueName, const char* defaultValue);
// Reads "Software\Quorvane\Game\<game>" value; the buffer is zero-filled first.
int QVGameRegRead(const char* game, const char* valueName, void* buffer, DWORD size, DWORD* type);
int QVGameRegWrite(const char* game, const char* valueName, const char* text);
// "<folder>\<file>": the executable's folder for an empty game, else the
// game's "path" ("qvworld" reads the share key). 0 when the read fails.
int QVGetGamePath(const char* game, const char* file, std::string* path);

// The platform's share folder ("Path" of the Share key).
std::string QVSharePath();

// The application's own profile, and the "Share" profile reached by swapping
// the profile name for the one call.
std::string QVAppProfileString(const char* section, const char* entry);
std::string QVShareProfileString(const char* section, const char* entry);

// The running executable's folder, without a trailing backslash (QVGetAppDir);
// empty when the loader cannot name it.
std::string QVExeFolder();
